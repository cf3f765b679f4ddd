// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file for the load: the kind is checked on the opened descriptor,
// so nothing but a regular file is read and nothing can block the open.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "files/record_file.h"
#include "files_test_util.h"

namespace zil {
namespace {

TEST(RecordFile, OpensOnlyRegularFilesAndNeverBlocks) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        FileError expected;
    } cases[] = {
        {"regular file", [](const std::string& p) { test::writeFile(p, {'H'}); }, {}},
        {"link to a regular file",
         [](const std::string& p) {
             test::writeFile(p + ".echt", {'H'});
             std::filesystem::create_symlink(p + ".echt", p);
         },
         {}},
        {"missing", [](const std::string&) {}, FileError::system(ENOENT)},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         FileError::system(EISDIR)},
        {"FIFO without a writer",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         FileError::notRegularFile()},
        {"link to a FIFO",
         [](const std::string& p) {
             ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0644), 0);
             std::filesystem::create_symlink(p + ".fifo", p);
         },
         FileError::notRegularFile()},
        {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         FileError::notRegularFile()},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string path = dir.file("bild.zil");
        c.make(path);
        RecordFile file;
        ::alarm(10);  // a blocking open ends the test run instead of hanging it
        const bool opened = file.open(path);
        ::alarm(0);
        EXPECT_EQ(opened, !c.expected) << c.name;
        EXPECT_EQ(file.openError().kind, c.expected.kind) << c.name;
        EXPECT_EQ(file.openError().number, c.expected.number) << c.name;
        Record record{};
        EXPECT_EQ(file.read(1, record), opened) << c.name;
    }
}

TEST(RecordFile, UnreadableFileSaysPermissionDenied) {
    test::ScratchDir dir;
    const std::string path = dir.write({'H', 0, 1});
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    const int status = test::runAsOrdinaryUser(dir, {path}, [&] {
        RecordFile file;
        return file.open(path) ? 0 : file.openError().number;
    });
    EXPECT_EQ(status, EACCES);
}

}  // namespace
}  // namespace zil
