import os

from support import NO, OK, TREE as SOURCES, TROUBLE, ProgramTest

SERVER = "ftp://user:secret@127.0.0.1/"
TREE = "[\\]\nv=i1\n"


class Ftp(ProgramTest):
    """Beside the servers of tests/ftp/servers.py."""

    def remote(self, name):
        return os.path.join(os.environ["QZR_FTP_ROOT"], "user", name)

    def tool(self, *arguments, **options):
        result = super().tool(*arguments, **options)
        self.assertNotIn("secret", result.out + result.err)
        return result

    def test_files_go_and_come(self):
        self.write("a.qzt", TREE)
        self.tool("file", "mkdir", SERVER + "tool/deep")
        self.tool("file", "put", "a.qzt", SERVER + "tool/deep/a.qzt")
        self.tool("file", "get", SERVER + "tool/deep/a.qzt", "b.qzt")
        self.assertEqual(self.read("b.qzt"), TREE.encode())
        self.assertEqual(self.tool("file", "ls", SERVER + "tool/deep").out, "           9  a.qzt\n")
        self.assertIn("deep/\n", self.tool("file", "ls", SERVER + "tool/").out)
        self.assertRegex(self.tool("file", "info", SERVER + "tool/deep/a.qzt").out, "size +9\n")
        self.tool("file", "rm", SERVER + "tool/deep/a.qzt")
        self.assertEqual(os.listdir(self.remote("tool/deep")), [])
        self.tool("file", "rm", SERVER + "tool/deep/a.qzt", code=NO)
        result = self.tool("file", "get", SERVER + "tool/deep/a.qzt", "b.qzt", code=TROUBLE)
        self.assertIn("ftp://user:***@127.0.0.1/tool/deep/a.qzt: cannot be fetched", result.err)
        self.assertEqual(self.read("b.qzt"), TREE.encode())

    def test_trees_on_a_server(self):
        self.write("a.qzt", TREE)
        for place in ("t.qzs", "t.qzc!Settings"):
            with self.subTest(place=place):
                self.tool("convert", "a.qzt", SERVER + place)
                self.tool("set", SERVER + place, "w", "int:2")
                shown = self.tool("show", SERVER + place).out
                self.assertIn(f"ftp://user:***@127.0.0.1/{place} (", shown)
                self.assertEqual(self.tool("get", SERVER + place, "w").out, "2\n")
        self.assertIn("Settings/v", self.tool("storage", "ls", SERVER + "t.qzc").out)
        self.tool("show", "live:" + SERVER + "none.ini", code=TROUBLE)
        result = self.tool("convert", "a.qzt", SERVER + "readonly/a.qzt", code=TROUBLE)
        self.assertIn("cannot be sent", result.err)

    def test_nobody_there(self):
        for arguments in (["show", "ftp://user:secret@127.0.0.3/a.qzt"], ["file", "ls", "ftp://user:secret@127.0.0.3/"],
                          ["file", "mkdir", "ftp://user:secret@127.0.0.3/a"], ["file", "ls", SERVER.replace("secret", "secret2")],
                          ["frob", SERVER], [SERVER]):
            with self.subTest(arguments=arguments):
                self.tool(*arguments, code=TROUBLE)

    def test_a_listing_is_whole_or_none(self):
        def scripted(words, folder=""):
            return f"ftp://{words}:secret@127.0.0.2/{folder}"

        names = self.tool("file", "ls", scripted("honest")).out.split()[1::2]
        self.assertEqual(names, ["empty.bin", "file.bin"])
        self.assertEqual(self.tool("file", "ls", SERVER + "readonly/").out, "           5  fixed.txt\n")
        os.mkdir(self.remote("bare"))
        self.assertEqual(self.tool("file", "ls", SERVER + "bare").out, "")
        for address, reason, *options in (
                (scripted("endless"), "does not come to an end", "--timeout=2"),
                (scripted("list-stall"), "does not come to an end", "--timeout=2"),
                (scripted("list-cut"), "as a whole"), (scripted("list-broken"), "as a whole"), (scripted("nodata"), "no connection"),
                (scripted("honest", "none"), "no such directory"), (SERVER + "none", "no such directory"),
                (SERVER + "\u65e5", "cannot be sent")):
            with self.subTest(address=address):
                result = self.tool("file", "ls", *options, address, code=TROUBLE, env={"QZR_LOCALE": "C.UTF-8"})
                self.assertIn(reason, result.err)
                self.assertEqual(result.out, "")

    def test_example_of_the_manual(self):
        result = self.run_program("guide", "remote", SERVER)
        with open(os.path.join(SOURCES, "examples", "guide", "remote.txt"), encoding="utf-8") as file:
            self.assertEqual(result.out.replace("\r\n", "\n"), file.read())
        self.assertEqual((result.code, os.listdir(self.remote("guide"))), (OK, []))
