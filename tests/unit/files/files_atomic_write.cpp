// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a failure leaves the old one as it was, and so that
// the file that is there is respected. Everything is a real file-system
// case; what only stops an ordinary user runs as one (see runAsOrdinaryUser).

#include <acl/libacl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include "files/atomic_write.h"
#include "files_test_util.h"

namespace zil {
namespace {

using test::Bytes;

// The bytes every test puts in place before a write, so a failed write can be checked by finding
// exactly these three bytes unchanged.
const Bytes kOld = {'a', 'l', 't'};

// Masks with 07777 to keep the permission, set-id and sticky bits and drop the file-type bits, so
// the result compares directly with octal modes such as 0644.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// A new file must get the mode a plain create under umask 022 gives, 0644, and the folder must
// hold only the target afterwards, with no temporary file left.
TEST(AtomicWrite, WritesNewFileWithUmaskMode) {
    test::ScratchDir dir;
    const std::string path = dir.file("neu.zil");
    const Bytes bytes(5000, 0xA5);
    // The umask is process-wide, so it is set just for this write and restored at once, before any
    // assertion can return early and leave it changed for later tests.
    const mode_t mask = ::umask(022);
    const WriteResult result = writeFileAtomically(path, bytes);
    ::umask(mask);
    ASSERT_TRUE(result) << result.error().number;
    EXPECT_EQ(test::readFile(path), bytes);
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"neu.zil"});
}

// A replaced file keeps the mode it had (0640 here) rather than one derived from the umask.
TEST(AtomicWrite, ReplacesExistingFileKeepingItsMode) {
    test::ScratchDir dir;
    const std::string path = dir.file("alt.zil");
    test::writeFile(path, Bytes(100, 1));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Bytes bytes = {1, 2, 3};
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    EXPECT_EQ(test::readFile(path), bytes);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"alt.zil"});
}

// Writing through a symbolic link must leave the link a link and put the new bytes into the file
// it points at.
TEST(AtomicWrite, ThroughASymbolicLinkReplacesTheFileItNames) {
    test::ScratchDir dir;
    const std::string real = dir.file("echt.zil");
    const std::string link = dir.file("verweis.zil");
    test::writeFile(real, kOld);
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(writeFileAtomically(link, Bytes{9, 9}));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readFile(real), (Bytes{9, 9}));
}

// Each case starts from a fresh folder holding alt.zil and the folder ordner; after the failed
// write the entry list, the folder and alt.zil's bytes must all be as before, so no temporary file
// may remain.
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
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error().kind, FileError::Kind::None) << c.name;
        EXPECT_EQ(dir.entries(), before) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("ordner"))) << c.name;
        EXPECT_EQ(test::readFile(dir.file("alt.zil")), kOld) << c.name;
    }
}

// Writes under a file-size limit of 100 bytes. The limit holds for the whole
// process, so the write runs in a child. Gives the errno the write failed
// with; -1 when it succeeded, -2 when the limit could not be set.
int writeUnderSizeLimit(const std::string& path, const Bytes& bytes) {
    // The child ignores SIGXFSZ so that passing the limit makes the write fail with EFBIG instead
    // of killing the process; the soft limit is 100 bytes and the hard one stays unlimited. Exit
    // status 255 means success and 254 a failed setrlimit; any other status is the errno.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(254);
        const WriteResult result = writeFileAtomically(path, bytes);
        ::_exit(result ? 255 : result.error().number);
    }
    int status = 0;
    // -3 covers a failed fork, a failed waitpid, or a child that did not exit normally, such as
    // one killed by a signal.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -3;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code == 254 ? -2 : code;
}

TEST(AtomicWrite, FileSizeLimitKeepsTheOldFile) {
    test::ScratchDir dir;
    const std::string path = dir.file("alt.zil");
    test::writeFile(path, kOld);
    // 4096 bytes is far past the 100-byte limit, so the write must fail with EFBIG, the old three
    // bytes stay, and no temporary file remains.
    EXPECT_EQ(writeUnderSizeLimit(path, Bytes(4096, 0x55)), EFBIG);
    EXPECT_EQ(test::readFile(path), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"alt.zil"});
}

// Each case puts something other than a regular file at the target name and gives the exact error
// kind and errno expected: EISDIR for a folder, notRegularFile for a FIFO or a link to a device,
// ENOENT for a dangling link, ELOOP for a link to itself.
TEST(AtomicWrite, ExistingNamesThatAreNoRegularFileAreNeverReplaced) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        FileError expected;
    } cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         FileError::system(EISDIR)},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         FileError::notRegularFile()},
        {"link to a device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
         FileError::notRegularFile()},
        {"dangling link",
         [](const std::string& p) { std::filesystem::create_symlink(p + ".fehlt", p); },
         FileError::system(ENOENT)},
        {"looping link", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         FileError::system(ELOOP)},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string target = dir.file("bild.zil");
        c.make(target);
        // symlink_status does not follow links, so a link that had been replaced by a regular file
        // would show up as a changed type.
        const auto before = std::filesystem::symlink_status(target).type();
        const auto entries = dir.entries();
        const WriteResult result = writeFileAtomically(target, Bytes(64, 7));
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, c.expected.kind) << c.name;
        EXPECT_EQ(result.error().number, c.expected.number) << c.name;
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), before) << c.name;
        EXPECT_EQ(dir.entries(), entries) << c.name;
    }
}

// The permission cases run as an ordinary user, because root is not stopped by these mode bits;
// the callback returns 0 on success or the errno, and that value is compared with expectedError.
TEST(AtomicWrite, WriteProtectionIsRespected) {
    const struct {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        int expectedError;  // 0: written
    } cases[] = {
        {"writable file in a writable folder", 0644, 0755, 0},
        {"write-protected file", 0444, 0755, EACCES},
        {"file in a read-only folder", 0644, 0555, EACCES},
    };
    // A folder of 0555 makes the write fail with EACCES even though the file itself is writable:
    // the expected outcome depends on the folder's mode as well as the file's.
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string folder = dir.file("ordner");
        const std::string path = folder + "/bild.zil";
        std::filesystem::create_directory(folder);
        test::writeFile(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const int status = test::runAsOrdinaryUser(dir, {folder, path}, [&] {
            const WriteResult result = writeFileAtomically(path, Bytes{1, 2, 3});
            return result ? 0 : result.error().number;
        });
        EXPECT_EQ(status, c.expectedError) << c.name;
        EXPECT_EQ(test::readFile(path), (c.expectedError == 0 ? Bytes{1, 2, 3} : kOld)) << c.name;
        EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "bild.zil")
            << c.name << ": something else left in the folder";
    }
}

// Gives the access ACL as comma-separated text with numeric ids, or "no ACL" when it cannot be
// read; both the text and the ACL object are freed.
std::string accessAclText(const std::string& path) {
    const acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) return "no ACL";
    char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    std::string result = text != nullptr ? text : "";
    ::acl_free(text);
    ::acl_free(acl);
    return result;
}

// Reads at most 64 bytes of the attribute; any getxattr failure, including a value too long for
// the buffer, gives "missing".
std::string attribute(const std::string& path, const char* name) {
    char value[64];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "missing" : std::string(value, static_cast<std::size_t>(n));
}

// Replacing the file makes a new inode, yet owner and group (checked only as root, since only root
// can chown to nobody), mode, access ACL and the user attribute must all be carried over.
TEST(AtomicWrite, ReplacementKeepsOwnerGroupAclAndExtendedAttributes) {
    test::ScratchDir dir;
    const std::string path = dir.file("bild.zil");
    test::writeFile(path, kOld);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), test::kNobody, test::kNobody), 0);
    }
    // The named-user entry for uid 65534 makes this an extended ACL with a mask; the mode
    // comparison afterwards also covers the group bits that reflect that mask.
    const acl_t acl = ::acl_from_text("u::rw-,u:65534:r--,g::r--,m::r--,o::---");
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0);
    ::acl_free(acl);
    ASSERT_EQ(::setxattr(path.c_str(), "user.herkunft", "Skizze", 6, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // The write must succeed after all the metadata above is in place; everything checked
    // afterwards depends on it.
    ASSERT_TRUE(writeFileAtomically(path, Bytes{4, 5}));

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not rewritten";
    if (root) {
        EXPECT_EQ(after.st_uid, test::kNobody);
        EXPECT_EQ(after.st_gid, test::kNobody);
    }
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(accessAclText(path), "user::rw-,user:65534:r--,group::r--,mask::r--,other::---");
    EXPECT_EQ(attribute(path, "user.herkunft"), "Skizze");
    EXPECT_EQ(test::readFile(path), (Bytes{4, 5}));
}

// A file with two hard links must be rewritten in place rather than replaced, so both names see
// the new bytes; "shrinks" checks that 300 old bytes are cut down to the 2 new ones, and "grows"
// goes from 3 bytes to 5000.
TEST(AtomicWrite, HardLinkedFileIsRewrittenSoEveryNameSeesIt) {
    const struct {
        const char* name;
        Bytes old;
        Bytes bytes;
    } cases[] = {
        {"grows", kOld, Bytes(5000, 0x5A)},
        {"shrinks", Bytes(300, 1), Bytes{7, 8}},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string first = dir.file("bild.zil");
        const std::string second = dir.file("kopie.zil");
        test::writeFile(first, c.old);
        std::filesystem::create_hard_link(first, second);
        std::filesystem::create_symlink(second, dir.file("verweis.zil"));
        // The link count before the write, 2 here, which must be unchanged afterwards.
        const auto inode = std::filesystem::hard_link_count(first);
        // The write goes through the symbolic link verweis.zil to kopie.zil, so link resolution
        // and the hard-link path are exercised together.
        ASSERT_TRUE(writeFileAtomically(dir.file("verweis.zil"), c.bytes)) << c.name;
        EXPECT_EQ(test::readFile(first), c.bytes) << c.name;
        EXPECT_EQ(test::readFile(second), c.bytes) << c.name;
        EXPECT_EQ(std::filesystem::hard_link_count(first), inode) << c.name;
        EXPECT_TRUE(std::filesystem::equivalent(first, second)) << c.name;
        // Three entries: the two hard-linked names and the symbolic link.
        EXPECT_EQ(dir.entries().size(), 3u) << c.name << ": temporary file left";
    }
}

// A failed write under the size limit must leave both hard-linked names with the old bytes and
// leave nothing else in the folder.
TEST(AtomicWrite, HardLinkedFileKeepsItsBytesWhenTheWriteFails) {
    test::ScratchDir dir;
    const std::string first = dir.file("bild.zil");
    test::writeFile(first, kOld);
    std::filesystem::create_hard_link(first, dir.file("kopie.zil"));
    EXPECT_EQ(writeUnderSizeLimit(first, Bytes(4096, 0x55)), EFBIG);
    EXPECT_EQ(test::readFile(first), kOld);
    EXPECT_EQ(test::readFile(dir.file("kopie.zil")), kOld);
    EXPECT_EQ(dir.entries().size(), 2u);
}

// Writes in a child process in which every call of the system call
// `number` fails with EIO (a seccomp filter): what a failing disk or a
// network file system does, which no folder here can be made to do. Gives
// the errno the write failed with; -1 when it succeeded, -2 when the filter
// could not be set.
int writeWhereCallFails(long number, const std::string& path, const Bytes& bytes, WriteMode mode) {
    // The filter loads the system call number and, when it equals `number`, returns EIO; every
    // other call is allowed. PR_SET_NO_NEW_PRIVS comes first because a process without it may only
    // install a filter when privileged. Exit codes follow writeUnderSizeLimit.
    const pid_t child = ::fork();
    if (child == 0) {
        // In the jump, offset 0 on a match falls through to the EIO return, and offset 1 otherwise
        // skips it to the allow return.
        sock_filter code[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog filter{static_cast<unsigned short>(std::size(code)), code};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
            ::_exit(254);
        }
        // The child ends with _exit, which skips atexit handlers and stdio flushing, so the forked
        // copy does not run the test process's cleanup.
        const WriteResult result = writeFileAtomically(path, bytes, mode);
        ::_exit(result ? 255 : result.error().number);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -3;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code == 254 ? -2 : code;
}

// A write that is not flushed learns of a lost write when its file is
// closed (a network file system reports a full disk only then): the name
// then keeps what it had.
TEST(AtomicWrite, ALossReportedOnCloseFailsTheWritesWithoutFlush) {
    // Each mode is tried on a new name and, where the mode allows it, on an existing one; close
    // failing with EIO must fail the write and leave the entry list unchanged, so a new target
    // never appears.
    const struct {
        const char* name;
        WriteMode mode;
        bool exists;
    } cases[] = {
        {"batch, replacing", WriteMode::Batch, true},
        {"batch, new file", WriteMode::Batch, false},
        {"batch of new files", WriteMode::BatchNew, false},
        {"cache entry, replacing", WriteMode::Cache, true},
        {"cache entry, new", WriteMode::Cache, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const std::string path = dir.file("bild.zil");
        if (c.exists) test::writeFile(path, kOld);
        const auto before = dir.entries();
        EXPECT_EQ(writeWhereCallFails(__NR_close, path, Bytes(64, 7), c.mode), EIO);
        EXPECT_EQ(dir.entries(), before);
        if (c.exists) {
            EXPECT_EQ(test::readFile(path), kOld);
        }
    }
}

// A hard-linked file whose old bytes cannot be put back after a failed
// write holds neither: the temporary file beside it keeps the new ones.
TEST(AtomicWrite, HardLinkedFileThatCannotBeRestoredLeavesTheNewBytesBeside) {
    test::ScratchDir dir;
    const std::string first = dir.file("bild.zil");
    test::writeFile(first, kOld);
    std::filesystem::create_hard_link(first, dir.file("kopie.zil"));
    const Bytes bytes(5000, 0x5A);
    // With ftruncate failing, the write fails with EIO and leaves exactly one file with this
    // target's temporary prefix, holding the full 5000 new bytes.
    EXPECT_EQ(writeWhereCallFails(__NR_ftruncate, first, bytes, WriteMode::Single), EIO);
    std::vector<std::string> kept;
    for (const std::string& name : dir.entries()) {
        if (name.starts_with(tempFilePrefix("bild.zil"))) kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::readFile(dir.file(kept.front())), bytes);
    // The next save of that file removes it.
    ASSERT_TRUE(writeFileAtomically(first, Bytes{1, 2}));
    EXPECT_EQ(dir.entries().size(), 2u);
    EXPECT_EQ(test::readFile(dir.file("kopie.zil")), (Bytes{1, 2}));
}

// A save removes files with its own target's temporary prefix followed by six characters, unless
// one is locked; another target's files, a different suffix length (one character after the prefix
// in "x") and unrelated names are kept.
TEST(AtomicWrite, StaleTemporaryFilesOfTheSameTargetAreRemoved) {
    test::ScratchDir dir;
    const std::string own = tempFilePrefix("bild.zil");
    ASSERT_TRUE(own.starts_with(kTempFilePrefix));
    const struct {
        std::string name;
        bool kept;
    } files[] = {
        {own + "Stale1", false},
        {own + "Stale2", false},
        {own + "Runnin", true},  // a save still holds it
        {tempFilePrefix("anderes.zil") + "Stale3", true},
        {own + "x", true},  // not a name a save gives
        {"notiz.txt", true},
    };
    for (const auto& f : files) test::writeFile(dir.file(f.name), kOld);
    // An exclusive flock on this file stands for a save still in progress; it is held across the
    // write and released only afterwards.
    const int held = ::open(dir.file(own + "Runnin").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(dir.file("bild.zil"), Bytes{1}));
    ::close(held);

    for (const auto& f : files) {
        EXPECT_EQ(std::filesystem::exists(dir.file(f.name)), f.kept) << f.name;
    }
    EXPECT_EQ(test::readFile(dir.file("bild.zil")), Bytes{1});
}

// A cache entry takes the name whatever is there, never opening it: a FIFO
// does not block, a link is replaced and not written through; and a killed
// writer's temporary file of the same target is removed.
TEST(AtomicWrite, CacheEntryReplacesTheNameAndCleansUp) {
    test::ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("rohr.png").c_str(), 0600), 0);
    test::writeFile(dir.file("opfer.txt"), kOld);
    ASSERT_EQ(::symlink("opfer.txt", dir.file("link.png").c_str()), 0);
    test::writeFile(dir.file("alt.png"), kOld);
    const std::string stale = tempFilePrefix("alt.png") + "Killed";
    test::writeFile(dir.file(stale), kOld);
    for (const char* name : {"rohr.png", "link.png", "alt.png", "neu.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeFileAtomically(dir.file(name), Bytes{7}, WriteMode::Cache));
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(test::readFile(dir.file(name)), Bytes{7});
    }
    EXPECT_EQ(test::readFile(dir.file("opfer.txt")), kOld);
    auto names = dir.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alt.png", "link.png", "neu.png", "opfer.txt",
                                               "rohr.png"}));
    // A folder of that name stays a folder.
    ASSERT_EQ(::mkdir(dir.file("ordner.png").c_str(), 0700), 0);
    // Even a cache entry must not replace a folder: the write fails and the folder stays.
    EXPECT_FALSE(writeFileAtomically(dir.file("ordner.png"), Bytes{7}, WriteMode::Cache));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("ordner.png")));
}

// The name is 251 + 4 = 255 characters; the deep path is built from folders of up to 200 'o' until
// it reaches exactly 4080 characters, so adding "/b.zil" gives the 4086 asserted below.
TEST(AtomicWrite, AnyPathThatOpensForWritingCanBeSaved) {
    test::ScratchDir dir;
    // The longest name a folder entry may have, and a path near the longest
    // one the system accepts: the temporary file must fit wherever they do.
    const std::string longName = std::string(251, 'n') + ".zil";
    std::string deep = dir.path().string();
    while (deep.size() < 4080) {
        const std::size_t length = std::min<std::size_t>(200, 4080 - deep.size() - 1);
        deep += '/';
        deep.append(length, 'o');
        ASSERT_TRUE(std::filesystem::create_directory(deep));
    }
    const std::string deepFile = deep + "/b.zil";
    ASSERT_EQ(deepFile.size(), 4086u);
    for (const std::string& path : {dir.file(longName), deepFile}) {
        // The target is first created with a plain open to prove the system accepts the path; only
        // then must the save succeed as well.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0) << "the system itself cannot write " << path.size() << " characters";
        ::close(fd);
        const WriteResult result = writeFileAtomically(path, Bytes{3, 1, 4});
        EXPECT_TRUE(result) << path.size() << ": " << result.error().number;
        EXPECT_EQ(test::readFile(path), (Bytes{3, 1, 4}));
    }
}

// Symbolic links are followed: a link to a regular file counts as one, while a folder or a missing
// name does not.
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
