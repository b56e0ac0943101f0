// What tests against the servers of servers.py have in common: addresses, and a temporary directory of their
// own, in which nothing may be left behind.
#pragma once

#include "qzurl.h"
#include "support/file_failure.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class FtpTest : public testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(L"TMP", temp.path().c_str());
        ASSERT_NE(std::getenv("QZR_FTP_ROOT"), nullptr) << "run by tests/ftp/servers.py";
        root = std::filesystem::path("Z:" + std::string(std::getenv("QZR_FTP_ROOT")));
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"TMP", usual_temp.c_str());
        EXPECT_EQ(temp.count(), left_behind) << "temporary files";
    }

    // Addresses of the real server: the user's tree, and the anonymous one.
    static std::wstring url(const std::wstring& path) { return L"ftp://user:secret@127.0.0.1/" + path; }
    static std::wstring anonymous(const std::wstring& path) { return L"ftp://127.0.0.1/" + path; }
    // The server that misbehaves as its words tell.
    static std::wstring scripted(const std::wstring& words, const std::wstring& path) {
        return L"ftp://" + words + L":x@127.0.0.2/" + path;
    }
    static std::wstring unreachable() { return L"ftp://user:secret@127.0.0.3/file.bin"; }

    // The file behind url(path), seen without FTP.
    std::filesystem::path on_server(const std::wstring& path) const { return root / "user" / path; }
    std::string contents(const std::wstring& path) const { return work.contents_of(on_server(path)); }

    // Puts a file there without FTP. The server can then replace there.txt alone, and read and delete all.
    void put(const std::wstring& path, std::string_view bytes) const {
        std::ofstream(on_server(path), std::ios::binary) << bytes;
    }

    const std::wstring usual_temp = std::filesystem::temp_directory_path().wstring();
    ScratchFolder work; // the test's own files
    ScratchFolder temp; // where the library's temporary files go
    std::size_t left_behind = 0;
    std::filesystem::path root;
};
