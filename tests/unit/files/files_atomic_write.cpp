// Writing a file so that a failure leaves the old one as it was. The failures
// are real file-system ones: the tests run as root, so a read-only folder
// would not stop a write; a folder in the way, a missing folder and a
// file-size limit do.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/atomic_write.h"
#include "files_test_util.h"

namespace zil {
namespace {

using test::Bytes;

const Bytes kOld = {'a', 'l', 't'};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(AtomicWrite, WritesNewFileWithUmaskMode) {
    test::ScratchDir dir;
    const std::string path = dir.file("neu.zil");
    const Bytes bytes(5000, 0xA5);
    const mode_t mask = ::umask(022);
    const WriteResult result = writeFileAtomically(path, bytes);
    ::umask(mask);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(test::readFile(path), bytes);
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"neu.zil"});
}

TEST(AtomicWrite, ReplacesExistingFileKeepingItsMode) {
    test::ScratchDir dir;
    const std::string path = dir.file("alt.zil");
    test::writeFile(path, Bytes(100, 1));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Bytes bytes = {1, 2, 3};
    ASSERT_TRUE(writeFileAtomically(path, bytes).ok);
    EXPECT_EQ(test::readFile(path), bytes);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"alt.zil"});
}

TEST(AtomicWrite, ThroughASymbolicLinkReplacesTheFileItNames) {
    test::ScratchDir dir;
    const std::string real = dir.file("echt.zil");
    const std::string link = dir.file("verweis.zil");
    test::writeFile(real, kOld);
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(writeFileAtomically(link, Bytes{9, 9}).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readFile(real), (Bytes{9, 9}));
}

TEST(AtomicWrite, FailuresLeaveTheFolderAsItWas) {
    const struct {
        const char* name;
        std::string target;  // relative to the scratch folder
    } cases[] = {
        {"target is a folder", "ordner"},
        {"folder missing", "fehlt/bild.zil"},
        {"a file where the folder should be", "alt.zil/bild.zil"},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        test::writeFile(dir.file("alt.zil"), kOld);
        std::filesystem::create_directory(dir.file("ordner"));
        const auto before = dir.entries();
        const WriteResult result = writeFileAtomically(dir.file(c.target), Bytes(64, 7));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_EQ(dir.entries(), before) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("ordner"))) << c.name;
        EXPECT_EQ(test::readFile(dir.file("alt.zil")), kOld) << c.name;
    }
}

TEST(AtomicWrite, FileSizeLimitKeepsTheOldFile) {
    // The limit holds for the whole process, so the write runs in a child.
    test::ScratchDir dir;
    const std::string path = dir.file("alt.zil");
    test::writeFile(path, kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const WriteResult result = writeFileAtomically(path, Bytes(4096, 0x55));
        ::_exit(result.ok ? 1 : result.error.empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: write succeeded, 2: no reason, 3: no limit";
    EXPECT_EQ(test::readFile(path), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"alt.zil"});
}

TEST(AtomicWrite, RegularFileExists) {
    test::ScratchDir dir;
    test::writeFile(dir.file("bild.zil"), kOld);
    std::filesystem::create_directory(dir.file("ordner.zil"));
    std::filesystem::create_symlink(dir.file("bild.zil"), dir.file("verweis.zil"));
    EXPECT_TRUE(regularFileExists(dir.file("bild.zil")));
    EXPECT_TRUE(regularFileExists(dir.file("verweis.zil")));
    EXPECT_FALSE(regularFileExists(dir.file("ordner.zil")));
    EXPECT_FALSE(regularFileExists(dir.file("fehlt.zil")));
}

}  // namespace
}  // namespace zil
