// What counts as a URL, and how it is taken apart. No server is asked.
#include "qzurl.h"

#include "qzstring.h"
#include "support/file_failure.h"

#include <gtest/gtest.h>

namespace {

std::string show(const CXStringW& text) { return narrow(text.GetData()); }

TEST(Url, IsRecognisedByThePlatform) {
    const struct {
        const wchar_t* path;
        bool url;
    } rows[] = {
        {nullptr, false},     {L"", false},         {L"a", false},        {L"C:\\x", false},
        {L"\\\\s\\x", false}, {L"a/b:c", false},    {L"ab:x", true},      {L"ftp://h/x", true},
        {L"FTP://h", true},   {L"file:///x", true}, {L"fmem::1,2", true}, // memory paths are told apart
                                                                          // before
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path != nullptr ? narrow(row.path) : "null");
        EXPECT_EQ(Fio_PathIsURL(row.path) != 0, row.url);
    }
    EXPECT_EQ(Fio_IsFileExist(L"fmem::1,2"), 1);
}

TEST(Url, Parts) {
    const struct {
        const wchar_t* url;
        const char* parts; // host|user|password|path, or null
    } rows[] = {
        {L"ftp://user:word@host/dir/file.txt", "host|user|word|/dir/file.txt"},
        {L"ftp://user:word@host:2121/dir/file.txt", "host|user|word|/dir/file.txt"},
        {L"ftp://host/file.txt", "host|||/file.txt"},
        {L"ftp://user@host/", "host|user||/"},
        {L"ftp://host", "host|||"},
        {L"ftp:\\\\host\\dir\\file.txt", "host|||/dir/file.txt"},
        {L"ftp://host/dir\\1.tmp", "host|||/dir/1.tmp"},
        {L"ftp://host/a%20b/c d?e#f", "host|||/a%20b/c d?e#f"}, // nothing is decoded or cut
        {L"http://host/x", "host|||/x"},
        {L"ftp:///x", "|||/x"},
        {L"ftp://host/x\r\nDELE y", nullptr},
        {L"ftp://ho\tst/x", nullptr},
        {L"C:\\dir\\file.txt", nullptr},
        {L"file.txt", nullptr},
        {L"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url != nullptr ? narrow(row.url) : "null");
        CXStringW host(L"?");
        CXStringW user(L"?");
        CXStringW password(L"?");
        CXStringW path(L"?");
        EXPECT_EQ(Fio_UrlCrack(row.url, host, user, password, path), row.parts != nullptr ? 1 : 0);
        EXPECT_EQ(show(host) + "|" + show(user) + "|" + show(password) + "|" + show(path),
                  row.parts != nullptr ? row.parts : "?|?|?|?");
    }
    const std::wstring deep = L"ftp://h" + std::wstring(100000, L'/') + L"x";
    CXStringW parts[4];
    EXPECT_EQ(Fio_UrlCrack(deep.c_str(), parts[0], parts[1], parts[2], parts[3]), 1);
    EXPECT_EQ(parts[3].GetLength(), 100001u);
}

} // namespace
