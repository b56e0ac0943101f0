// Remote files against a real server.
#include "contracts/file_contract.h"
#include "ftp_fixture.h"
#include "qzstream.h"
#include "qzstring.h"
#include "support/param_outline.h"
#include "support/refused_call.h"

#include <functional>

#include <wininet.h>

namespace {

using FtpServer = FtpTest;

TEST_F(FtpServer, SendsAndFetchesFilesOfAllSizes) {
    for (const unsigned size : {0u, 1u, 32769u, 64u << 20}) {
        SCOPED_TRACE(size);
        const std::string bytes = file_contract::pattern(size);
        const std::wstring local = work.file(L"out.bin", bytes);
        ASSERT_NE(Fio_UrlPutFile(url(L"sizes.bin").c_str(), local.c_str()), 0);
        EXPECT_TRUE(contents(L"sizes.bin") == bytes);
        const std::wstring fetched = work.file(L"in.bin", "what was there before");
        ASSERT_NE(Fio_DownloadToFile(url(L"sizes.bin").c_str(), fetched.c_str()), 0);
        EXPECT_TRUE(work.contents(L"in.bin") == bytes);
        EXPECT_EQ(work.count(), 2u);
    }
    EXPECT_NE(Fio_UrlDeleteFile(url(L"sizes.bin").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(on_server(L"sizes.bin")));
}

TEST_F(FtpServer, AddressesInAllSpellings) {
    work.file(L"a.txt", "text");
    put(L"a.txt", "text");
    put(L"b%20c.txt", "text");
    put(L"two words.txt", "text");
    for (const std::wstring& address :
         {url(L"a.txt"), url(L"b%20c.txt"), url(L"two words.txt"), url(L"sub/../a.txt"),
          std::wstring(L"ftp:\\\\user:secret@127.0.0.1\\a.txt"),
          std::wstring(L"ftp://user:secret@127.0.0.1:2121/a.txt"), // always port 21
          std::wstring(L"http://user:secret@127.0.0.1/a.txt")}) {  // always FTP
        SCOPED_TRACE(narrow(address.c_str()));
        EXPECT_NE(Fio_DownloadToFile(address.c_str(), work.path(L"in.txt").c_str()), 0);
        EXPECT_EQ(work.contents(L"in.txt"), "text");
    }
    EXPECT_NE(Fio_DownloadToFile(anonymous(L"welcome.txt").c_str(), work.path(L"in.txt").c_str()), 0);
    EXPECT_EQ(work.contents(L"in.txt"), "welcome");
}

TEST_F(FtpServer, InfoOfAFile) {
    put(L"sub/Info.txt", "12345");
    put(L"noextension", "x");
    put(L"with blank.txt", "x");
    put(L"readonly.txt", "x");
    SYSTEMTIME now;
    GetSystemTime(&now);
    FioFileInfo info = {};
    for (const std::wstring& path : {url(L"sub/Info.txt"), url(L"sub/iNFO.txt"), url(L"sub\\Info.txt")}) {
        SCOPED_TRACE(narrow(path.c_str()));
        Fio_GetFileInfo(path.c_str(), &info);
        EXPECT_EQ(info.size, 5u);
        EXPECT_EQ(info.year, now.wYear);
        EXPECT_LE(info.month, 12u);
        EXPECT_EQ(Fio_IsFileExist(path.c_str()), 1);
    }
    const struct {
        const char* what;
        std::wstring url;
        unsigned code;
    } rows[] = {
        {"missing", url(L"missing.txt"), QZERR_NOT_FOUND},
        {"in no directory", url(L"no/where.txt"), QZERR_NOT_FOUND},
        {"without an extension no server finds it", url(L"noextension"), QZERR_NOT_FOUND},
        {"the platform cuts listed names at blanks", url(L"with blank.txt"), QZERR_NOT_FOUND},
        {"a directory", url(L""), QZERR_NOT_FOUND},
        {"no directory either", L"ftp://user:secret@127.0.0.1", QZERR_NOT_FOUND},
        {"wrong password", L"ftp://user:wrong@127.0.0.1/sub/Info.txt", QZERR_OTHER},
        {"unreachable", unreachable(), QZERR_OTHER},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(failure_of([&] { Fio_UrlGetFileInfo(row.url.c_str(), &info); }),
                  failure(row.code, QZOP_FILE_INFO, row.url));
        EXPECT_EQ(Fio_IsFileExist(row.url.c_str()), 0);
        EXPECT_EQ(Fio_UrlDeleteFile(row.url.c_str()), 0);
    }
    EXPECT_EQ(failure_of([&] { Fio_UrlGetFileInfo(url(L"sub/Info.txt").c_str(), nullptr); }),
              failure(QZERR_NOT_FOUND, QZOP_FILE_INFO, url(L"sub/Info.txt")));
    Fio_DeleteFile(url(L"sub/Info.txt").c_str());
    EXPECT_FALSE(std::filesystem::exists(on_server(L"sub/Info.txt")));
    Fio_DeleteFile(url(L"sub/Info.txt").c_str()); // is missing now: nobody is told
}

TEST_F(FtpServer, MakesDirectoriesWithTheirParents) {
    for (const wchar_t* const path : {L"d1", L"d2/e/f", L"d2/e/g/", L"d2//e//h", L"", L"d2/e"}) {
        for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE(narrow(path));
            EXPECT_EQ(failure_of([&] { Fio_CreateDirectory(url(path).c_str()); }), "");
            EXPECT_TRUE(std::filesystem::is_directory(on_server(path)));
        }
    }
    Fio_CreateDirectory(L"ftp://user:secret@127.0.0.1");
    for (const std::wstring& refused :
         {url(L"readonly/x/y"), anonymous(L"x"), std::wstring(L"ftp://user:wrong@127.0.0.1/x"), unreachable(),
          std::wstring(L"ab:x")}) {
        SCOPED_TRACE(narrow(refused.c_str()));
        EXPECT_EQ(failure_of([&] { Fio_CreateDirectory(refused.c_str()); }),
                  failure(QZERR_OTHER, QZOP_OPEN, refused));
    }
    const std::wstring local = work.file(L"a.txt", "nested");
    EXPECT_NE(Fio_UrlPutFile(url(L"d3/e/f/a b.txt").c_str(), local.c_str()), 0);
    EXPECT_EQ(contents(L"d3/e/f/a b.txt"), "nested");
}

TEST_F(FtpServer, ProbesWhetherADirectoryIsWritable) {
    put(L"there.txt", "x");
    const auto files = [&] { return std::distance(std::filesystem::recursive_directory_iterator(root), {}); };
    const auto before = files();
    const struct {
        const char* what;
        std::wstring directory;
        int writable;
    } rows[] = {
        {"root", L"ftp://user:secret@127.0.0.1", 1}, {"directory", url(L"sub"), 1},
        {"missing directory", url(L"missing"), 0},   {"read-only tree", url(L"readonly"), 0},
        {"anonymous", L"ftp://127.0.0.1", 0},        {"wrong password", L"ftp://user:wrong@127.0.0.1", 0},
        {"unreachable", L"ftp://127.0.0.3", 0},      {"no URL", L"C:\\", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Fio_UrlIsWritableDir(row.directory.c_str()), row.writable);
        if (Fio_PathIsURL(row.directory.c_str()) == 0) continue;
        EXPECT_EQ(Fio_IsWritableDir(row.directory.c_str()), row.writable);
        EXPECT_EQ(Fio_IsWritableFile((row.directory + L"/new.txt").c_str()), row.writable);
    }
    EXPECT_EQ(Fio_UrlIsWritableFile(url(L"there.txt").c_str()), 1);
    EXPECT_EQ(Fio_UrlIsWritableFile(url(L"readonly/fixed.txt").c_str()), 0);
    EXPECT_EQ(Fio_UrlIsWritableFile(L"relative"), 0);
    EXPECT_EQ(Fio_UrlIsWritableFile(nullptr), 0);
    EXPECT_EQ(files(), before) << "no probe stays";
}

TEST_F(FtpServer, OpensACopyForReadingAndWriting) {
    put(L"open.txt", "one\ntwo\n");
    const struct {
        int mode;
        unsigned size;
    } rows[] = {{QZFILE_READ, 8}, {QZFILE_WRITE | QZFILE_KEEP, 8}, {QZFILE_WRITE, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        auto file = CQZRef<IXFile>::Adopt(Fio_Open(url(L"open.txt").c_str(), row.mode));
        EXPECT_EQ(file->GetSize(), row.size);
        EXPECT_EQ(std::filesystem::path(file->GetName()).parent_path(), temp.path());
        if (row.mode != QZFILE_READ) file->Write("local", 5);
        auto second = file;
        file.Reset();
        EXPECT_EQ(temp.count(), 1u);
        second.Reset();
        EXPECT_EQ(temp.count(), 0u) << "the copy goes with the last reference";
        EXPECT_EQ(contents(L"open.txt"), "one\ntwo\n") << "what is written stays local";
    }
    EXPECT_EQ(failure_of([&] { Fio_Open(url(L"missing.txt").c_str(), 0); }),
              failure(QZERR_OTHER, QZOP_OPEN, url(L"missing.txt")));
}

TEST_F(FtpServer, SendsAnOutputFileOnCommitAlone) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        put(L"there.txt", "old");
        auto file = CQZRef<IXOutFile>::Adopt(
            Fio_OpenOut(url(L"there.txt").c_str(), QZFILE_WRITE | (keep ? QZFILE_KEEP : 0)));
        EXPECT_EQ(file->GetSize(), 0u) << "it starts empty even when it should keep";
        EXPECT_EQ(std::filesystem::path(file->GetName()).parent_path(), temp.path());
        file->Write("new text", 8);
        EXPECT_EQ(contents(L"there.txt"), "old");
        file->Commit();
        EXPECT_EQ(contents(L"there.txt"), "new text");
        EXPECT_EQ(temp.count(), 0u);
        put(L"there.txt", "other");
        file->Commit();
        file.Reset();
        EXPECT_EQ(contents(L"there.txt"), "other") << "once";
    }
    auto file = CQZRef<IXOutFile>::Adopt(Fio_OpenOut(url(L"dropped.txt").c_str(), QZFILE_WRITE));
    file->Write("x", 1);
    file.Reset();
    EXPECT_FALSE(std::filesystem::exists(on_server(L"dropped.txt")));
    file = CQZRef<IXOutFile>::Adopt(Fio_OpenOut(url(L"there.txt").c_str(), QZFILE_WRITE));
    file->Write("x", 1);
    {
        const RefusedCall disk("DeleteFileW", ERROR_ACCESS_DENIED);
        EXPECT_THROW(file->Commit(), CXFileException);
    }
    file->Commit();
    file.Reset();
    EXPECT_EQ(contents(L"there.txt"), "other")
        << "trying again sends no empty file in the place of a lost one";
    left_behind = 2; // the empty files that stood for them

    for (const std::wstring& refused : {url(L"readonly/new.txt"), anonymous(L"new.txt"), unreachable()})
        EXPECT_EQ(failure_of([&] { Fio_OpenOut(refused.c_str(), QZFILE_WRITE); }), "code 9");
}

TEST_F(FtpServer, FailsToSendWhatItCannot) {
    const std::wstring local = work.file(L"a.txt");
    EXPECT_EQ(Fio_UrlPutFile(url(L"a.txt").c_str(), work.path(L"missing").c_str()), 0);
    EXPECT_EQ(Fio_UrlPutFile(url(L"a.txt").c_str(), nullptr), 0);
    EXPECT_EQ(Fio_UrlPutFile(url(L"readonly/fixed.txt").c_str(), local.c_str()), 0);
    EXPECT_EQ(Fio_UrlPutFile(url(L"readonly/sub/x.txt").c_str(), local.c_str()), 0);
    EXPECT_EQ(Fio_UrlPutFile(unreachable().c_str(), local.c_str()), 0);
    EXPECT_EQ(Fio_UrlPutFile(nullptr, local.c_str()), 0);
    EXPECT_EQ(contents(L"readonly/fixed.txt"), "fixed");
    const std::wstring held = work.file(L"held.txt", "held");
    Fio_LockFile(held.c_str(), false);
    EXPECT_EQ(Fio_DownloadToFile(anonymous(L"welcome.txt").c_str(), held.c_str()), 0) << "locked";
    Fio_UnlockFile(held.c_str(), false);
    EXPECT_EQ(work.contents(L"held.txt"), "held");
    EXPECT_EQ(Fio_DownloadToFile(anonymous(L"welcome.txt").c_str(), work.path(L"no\\where").c_str()), 0);
    EXPECT_EQ(Fio_DownloadToFile(anonymous(L"welcome.txt").c_str(), nullptr), 0);
    EXPECT_EQ(work.count(), 2u);
}

// The object cannot tell that its file was refused.
TEST_F(FtpServer, KeepsTheOldFileOfAServerThatTakesNoLargeOnes) {
    const std::string old(50000, 'o'), large(300000, 'n');
    const std::wstring local = work.file(L"large.bin", large);
    for (const std::wstring directory : {L"limited", L"hidden"}) {
        SCOPED_TRACE(narrow(directory.c_str()));
        const std::wstring name = directory + L"/doc.bin";
        ASSERT_NE(Fio_UrlPutFile(url(name).c_str(), work.file(L"old.bin", old).c_str()), 0);
        EXPECT_EQ(Fio_UrlPutFile(url(name).c_str(), local.c_str()), 0);
        auto file = CQZRef<IXOutFile>::Adopt(Fio_OpenOut(url(name).c_str(), QZFILE_WRITE));
        file->Write(large.data(), static_cast<unsigned>(large.size()));
        EXPECT_EQ(failure_of([&] { file->Commit(); }), "");
        EXPECT_TRUE(contents(name) == old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(on_server(directory)), {}), 1);
    }
}

TEST_F(FtpServer, KeepsACopyInTheCache) {
    put(L"cache.txt", "first");
    const wchar_t* const path = Fio_DownloadToCacheFile(url(L"cache.txt").c_str());
    ASSERT_NE(path, nullptr);
    const std::wstring first = path;
    EXPECT_EQ(ScratchFolder::contents_of(first), "first");
    DWORD size = 0;
    EXPECT_FALSE(GetUrlCacheEntryInfoW(L"ftp://user@127.0.0.1/cache.txt", nullptr, &size));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER}) << "the cache knows it, without its password";
    put(L"cache.txt", "second");
    EXPECT_EQ(Fio_DownloadToCacheFile(url(L"cache.txt").c_str()), path) << "one buffer";
    EXPECT_EQ(ScratchFolder::contents_of(path), "second") << "fresh each time";
    for (const wchar_t* const none : {static_cast<const wchar_t*>(nullptr), L"C:\\x", L"ab:x"})
        EXPECT_EQ(Fio_DownloadToCacheFile(none), nullptr);
    const std::wstring local = work.file(L"a.txt", "third");
    for (const unsigned length : {64u, 65u, 300u}) { // of the extension: a long one is left away
        SCOPED_TRACE(length);
        const std::wstring address = scripted(L"honest", L"a." + std::wstring(length, L'x'));
        EXPECT_NE(Fio_UrlPutFile(address.c_str(), local.c_str()), 0);
        const wchar_t* const copy = Fio_DownloadToCacheFile(address.c_str());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ScratchFolder::contents_of(copy), "third");
        DeleteUrlCacheEntryW((L"ftp://honest@" + address.substr(address.find(L"127"))).c_str());
    }
    EXPECT_EQ(Fio_DownloadToCacheFile(url(L"missing.txt").c_str()), nullptr);
    EXPECT_EQ(Fio_DownloadToCacheFile(unreachable().c_str()), nullptr);
    DeleteUrlCacheEntryW(L"ftp://user@127.0.0.1/cache.txt");
}

TEST_F(FtpServer, OpensACopyOfACompoundFile) {
    const std::wstring local = work.path(L"made.stor");
    {
        const auto made = CQZRef<IXStorage>::Adopt(new_Storage(local.c_str(), 0));
        const auto stream = CQZRef<IXStream>::Adopt(made->CreateStream("note"));
        stream->WriteString("hello");
    }
    ASSERT_NE(Fio_UrlPutFile(url(L"made.stor").c_str(), local.c_str()), 0);
    const std::string original = contents(L"made.stor");
    const std::wstring copy = work.path(L"copy.stor");
    const struct {
        const char* what;
        std::function<IXStorage*()> open;
    } rows[] = {
        {"as any storage", [&] { return open_Storage(url(L"made.stor").c_str(), 0); }},
        {"with a copy of our choice",
         [&] { return open_UrlStorage(url(L"made.stor").c_str(), copy.c_str(), 0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto storage = CQZRef<IXStorage>::Adopt(row.open());
        EXPECT_EQ(url(L"made.stor"), storage->GetName());
        EXPECT_EQ(storage->GetParent(), nullptr);
        char text[16] = "";
        CQZRef<IXStream>::Adopt(storage->OpenStream("note"))->ReadLine(text, 10);
        EXPECT_STREQ(text, "hello");
        CQZRef<IXStorage>::Adopt(storage->CreateStorage("child"));
        EXPECT_EQ(take_names(storage->EnumStorages()), std::vector<std::string>{"child"});
        EXPECT_TRUE(CQZRef<IXStorage>::Adopt(storage->OpenStorage("child")));
        CQZRef<IXStream>::Adopt(storage->CreateStream("other"))->WriteDWord(1);
        storage->DestroyStream("note");
        storage->DestroyStorage("child");
        EXPECT_EQ(take_names(storage->EnumStreams()), std::vector<std::string>{"other"});
        EXPECT_TRUE(take_names(storage->EnumStorages()).empty());
        EXPECT_EQ(storage->Commit(), 0);
        storage.Reset();
        EXPECT_EQ(temp.count() + work.count(), 1u) << "the copy goes with the storage";
        EXPECT_TRUE(contents(L"made.stor") == original) << "nothing is sent back";
    }
    for (const std::wstring& none : {url(L"missing.stor"), unreachable()}) {
        EXPECT_EQ(failure_of([&] { open_Storage(none.c_str(), 0); }), failure(QZERR_NETWORK, QZOP_OPEN, L""));
        work.file(L"copy.stor", "mine");
        EXPECT_EQ(failure_of([&] { open_UrlStorage(none.c_str(), copy.c_str(), 0); }),
                  failure(QZERR_NETWORK, QZOP_OPEN, L""));
        EXPECT_EQ(work.contents(L"copy.stor"), "mine");
    }
    put(L"no.stor", "no compound file");
    EXPECT_THROW(open_Storage(url(L"no.stor").c_str(), 0), CXFileException);
}

TEST_F(FtpServer, OtherOperationsRefuseAddresses) {
    put(L"a.txt", "x");
    const std::wstring a = url(L"a.txt");
    const struct {
        const char* what;
        std::function<void()> call;
        unsigned operation;
    } rows[] = {
        {"copy", [&] { Fio_CopyFile(a.c_str(), work.path(L"x").c_str(), 0); }, QZOP_COPY},
        {"rename", [&] { Fio_RenameFile(a.c_str(), url(L"b.txt").c_str()); }, QZOP_RENAME},
        {"remove", [&] { Fio_DeleteDirectory(a.c_str()); }, QZOP_REMOVE_DIRECTORY},
        {"change", [&] { Fio_SetCurrentDirectory(a.c_str()); }, QZOP_CHANGE_DIRECTORY},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(failure_of(row.call), failure(QZERR_BAD_PATH, row.operation, a));
    }
    CXStringW owner;
    EXPECT_EQ(Fio_GetSecurityInfo(a.c_str(), owner), 0);
    for (const bool missing : {false, true}) {
        const std::wstring path = missing ? url(L"missing.txt") : a;
        Fio_LockFile(path.c_str(), false);
        EXPECT_EQ(Fio_LockCount(path.c_str(), false), missing ? 1 : 0) << "recorded without a handle alone";
        Fio_UnlockFile(path.c_str(), false);
    }
}

// Each call on the way to a server and in the middle of a transfer, failing alone, some without naming an
// error.
TEST_F(FtpServer, FailsWithThePlatform) {
    put(L"fetch.txt", "remote");
    const std::wstring local = work.file(L"local.txt", "local");
    const struct {
        const char* function;
        bool download;
        DWORD error;
    } rows[] = {
        {"WriteFile", true, ERROR_DISK_FULL},
        {"InternetReadFile", true, ERROR_SUCCESS},
        {"MoveFileExW", true, ERROR_DISK_FULL},
        {"FtpOpenFileW", true, ERROR_SUCCESS},
        {"ReadFile", false, ERROR_DISK_FULL},
        {"InternetWriteFile", false, ERROR_SUCCESS},
        {"FtpOpenFileW", false, ERROR_SUCCESS},
        {"CreateThread", false, ERROR_NOT_ENOUGH_MEMORY},
        {"InternetOpenW", false, ERROR_SUCCESS},
        {"InternetConnectW", true, ERROR_SUCCESS},
        {"InternetCrackUrlW", true, ERROR_NOT_ENOUGH_MEMORY},
        {"GetTempFileNameW", true, ERROR_NOT_ENOUGH_MEMORY},
        {"FtpFindFirstFileW", false, ERROR_SUCCESS},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.function) + (row.download ? " fetching" : " sending"));
        {
            const RefusedCall refused(row.function, row.error);
            EXPECT_EQ(row.download ? Fio_DownloadToFile(url(L"fetch.txt").c_str(), local.c_str())
                                   : Fio_UrlPutFile(url(L"sent.txt").c_str(), local.c_str()),
                      0);
        }
        EXPECT_FALSE(std::filesystem::exists(on_server(L"sent.txt")));
        EXPECT_EQ(work.contents(L"local.txt"), "local");
        EXPECT_EQ(work.count(), 1u);
    }
    EXPECT_NE(Fio_UrlPutFile(url(L"sent.txt").c_str(), local.c_str()), 0) << "when nothing fails";
    EXPECT_NE(Fio_DownloadToFile(url(L"fetch.txt").c_str(), local.c_str()), 0);
    EXPECT_EQ(work.contents(L"local.txt"), "remote");
}

// Names go to the server in the system's ANSI code page: a server that takes names for UTF-8 sees other ones,
// the library's own files come back all the same. What the code page lacks is refused.
TEST_F(FtpServer, NamesBeyondAsciiComeBackAsSent) {
    const std::wstring name = GetACP() == 1251 ? L"\x0416\x0443\x043A.txt" : L"\x00C4\x00E9.txt";
    if (GetACP() != 1251 && GetACP() != 1252) return;
    const std::wstring local = work.file(L"a.txt", "letters");
    ASSERT_NE(Fio_UrlPutFile(url(L"sub/" + name).c_str(), local.c_str()), 0);
    FioFileInfo info = {};
    EXPECT_EQ(failure_of([&] { Fio_GetFileInfo(url(L"sub/" + name).c_str(), &info); }), "");
    EXPECT_EQ(info.size, 7u);
    EXPECT_NE(Fio_DownloadToFile(url(L"sub/" + name).c_str(), work.path(L"b.txt").c_str()), 0);
    EXPECT_EQ(work.contents(L"b.txt"), "letters");
    EXPECT_NE(Fio_UrlDeleteFile(url(L"sub/" + name).c_str()), 0);

    // Each would be "?.txt", or "a.txt" for the second in the Western code page, and replace the other one.
    put(L"a.txt", "mine");
    for (const wchar_t* const foreign : {L"sub/\x65E5.txt", L"\x0101.txt"}) {
        const std::wstring address = url(foreign);
        EXPECT_EQ(Fio_UrlPutFile(address.c_str(), local.c_str()), 0);
        EXPECT_EQ(Fio_DownloadToFile(address.c_str(), local.c_str()), 0);
        EXPECT_EQ(Fio_IsWritableFile(address.c_str()), 0);
        EXPECT_EQ(failure_of([&] { Fio_OpenOut(address.c_str(), QZFILE_WRITE); }), "code 9");
        EXPECT_EQ(failure_of([&] { Fio_CreateDirectory(address.c_str()); }),
                  failure(QZERR_OTHER, QZOP_OPEN, address));
        EXPECT_EQ(work.contents(L"a.txt"), "letters");
    }
    EXPECT_EQ(contents(L"a.txt"), "mine");
}

struct UrlKind {
    using File = IXFile;
    static constexpr unsigned kAccess = 1;
    static constexpr FileWriting kWriting = FileWriting::kThrows;
    static constexpr bool kStaysInside = true;
    IXFile* open(std::string_view contents) {
        const std::filesystem::path tree = "Z:" + std::string(std::getenv("QZR_FTP_ROOT")) + "/user";
        std::ofstream(tree / "contract.bin", std::ios::binary) << contents;
        IXFile* const file = Fio_Open(L"ftp://honest:x@127.0.0.2/contract.bin", QZFILE_READ);
        local = file->GetName();
        return file;
    }
    std::wstring name() { return local; }
    bool names(const std::wstring& failing) { return failing == local; }

    std::wstring local;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(FtpUrl, FileContract, UrlKind);
