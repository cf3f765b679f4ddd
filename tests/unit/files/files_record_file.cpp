// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file for the load: the kind is checked on the opened descriptor,
// so nothing but a regular file is read and nothing can block the open.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
        const auto opened = file.open(path);
        ::alarm(0);
        EXPECT_EQ(opened.has_value(), !c.expected) << c.name;
        const FileError error = opened ? FileError{} : opened.error();
        EXPECT_EQ(error.kind, c.expected.kind) << c.name;
        EXPECT_EQ(error.number, c.expected.number) << c.name;
        Record record{};
        EXPECT_EQ(file.read(1, record), opened.has_value()) << c.name;
    }
}

TEST(RecordFile, UnreadableFileSaysPermissionDenied) {
    test::ScratchDir dir;
    const std::string path = dir.write({'H', 0, 1});
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    const int status = test::runAsOrdinaryUser(dir, {path}, [&] {
        RecordFile file;
        const auto opened = file.open(path);
        return opened ? 0 : opened.error().number;
    });
    EXPECT_EQ(status, EACCES);
}

// A read error is told once: later reads see the file as it is, a short
// one too, and a decoder's stream starts without the error of reads before.
TEST(RecordFile, AFailedReadIsToldOnce) {
    test::ScratchDir dir;
    const std::string path = dir.write({'H', 0, 1});  // shorter than a record
    RecordFile file;
    ASSERT_TRUE(file.open(path));
    Record record{};
    setReadHook([](std::int64_t) { return false; });
    EXPECT_FALSE(file.read(1, record));
    setReadHook({});
    EXPECT_TRUE(file.read(1, record));
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(record[0], 'H');

    std::FILE* stream = file.streamFromStart();
    ASSERT_NE(stream, nullptr);
    setReadHook([](std::int64_t) { return false; });
    char byte = 0;
    EXPECT_EQ(std::fread(&byte, 1, 1, stream), 0u);
    setReadHook({});
    ASSERT_NE(std::ferror(stream), 0);
    stream = file.streamFromStart();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::ferror(stream), 0);
    EXPECT_EQ(std::fread(&byte, 1, 1, stream), 1u);
    EXPECT_EQ(byte, 'H');
}

}  // namespace
}  // namespace zil
