// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a file is written whole (save, batch, cache) in one place, since
// they share the temporary, the checks and the rename.
#include "files/atomic_write.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace zil {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// errno of a call that failed; EIO where a library returned failure without one.
int lastError() { return errno != 0 ? errno : EIO; }

Unexpected<FileError> failure(FileError error) { return Unexpected(error); }
Unexpected<FileError> failure(int error) { return failure(FileError::system(error)); }

// A file system may report a lost write only when the file is closed (a
// network file system's full disk), which a write that is not flushed
// (fsync) learns from closing a duplicate: the descriptor and its lock stay.
// errno says why on false.
bool closeReportsNoLoss(int fd) {
    const int duplicate = ::dup(fd);
    return duplicate >= 0 && ::close(duplicate) == 0;
}

// Where the bytes go: the regular file the path names (through a symbolic
// link the file it names), split into folder and name so that every later
// step works relative to the open folder and no temporary path gets longer
// than the target's.
struct Target {
    FileError error;
    std::string folder;
    std::string name;
    bool exists = false;
    struct stat st {};
};

Target inspectTarget(const std::string& path) {
    Target t;
    std::string resolved = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) t.error = FileError::system(errno);
    } else {
        if (S_ISLNK(st.st_mode)) {
            // A dangling link fails here (ENOENT), a looping one too (ELOOP).
            if (::stat(path.c_str(), &st) != 0) {
                t.error = FileError::system(errno);
                return t;
            }
            if (S_ISREG(st.st_mode)) {
                char* real = ::realpath(path.c_str(), nullptr);
                if (real == nullptr) {
                    t.error = FileError::system(errno);
                    return t;
                }
                resolved = real;
                std::free(real);
            }
        }
        if (S_ISDIR(st.st_mode)) {
            t.error = FileError::system(EISDIR);
        } else if (!S_ISREG(st.st_mode)) {
            t.error = FileError::notRegularFile();
        }
        t.exists = true;
        t.st = st;
    }
    if (t.error) return t;
    const std::size_t slash = resolved.rfind('/');
    t.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : resolved.substr(0, slash);
    t.name = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    if (t.name.empty()) t.error = FileError::system(EISDIR);  // "folder/" names no file
    return t;
}

constexpr std::size_t kRandomLength = 6;
// The target's tag after the program's prefix: 8 hex digits of a hash and a dash.
constexpr std::size_t kTargetTagLength = 9;

// A running save holds a lock on its temporary file until the file is renamed
// or removed; one that nobody holds was left by a save that died.
// prefix: of one target's files, or without the target's hash (anyTarget).
void removeStaleTempFiles(int folder, const std::string& prefix, bool anyTarget = false) {
    const int listing = ::dup(folder);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        const std::size_t length =
            prefix.size() + (anyTarget ? kTargetTagLength : 0) + kRandomLength;
        if (name.size() != length || !name.starts_with(prefix)) continue;
        const Descriptor file(
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        if (!file.valid() || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Still the same file under that name (not renamed away meanwhile)?
        struct stat named {};
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// The random end of a temporary file's name.
std::string randomSuffix() {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread: a random_device costs more than the whole
    // write of a small file, and zil_convert writes thousands in a row.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kRandomLength; ++i) suffix.push_back(letters[pick(random)]);
    return suffix;
}

int createTempFile(int folder, const std::string& prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + randomSuffix();
        // A new target gets 0666 less the umask, applied by the kernel here.
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAllAt(int fd, std::span<std::uint8_t> bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // the file shrank under us
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The replacement takes over what belongs to the file rather than to its
// bytes. Owner and group go first, since changing them clears set-id bits
// that the mode copy then sets again.
WriteResult takeOverFileAttributes(const Target& target, int temp, const std::string& tempName) {
    // Owner and group where the process may set them, else the group alone
    // if it is one of the process's. Where it may set neither, or the file
    // system keeps no owners, the file stays the process's as a new file
    // would: that does not make the picture unsavable; a failing disk does.
    if (::fchown(temp, target.st.st_uid, target.st.st_gid) != 0 &&
        ::fchown(temp, static_cast<uid_t>(-1), target.st.st_gid) != 0 && errno != EPERM &&
        errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS) {
        return failure(errno);
    }
    const std::string path = target.folder + "/" + target.name;
    const Descriptor old(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!old.valid()) {
        // Unreadable to us: its attributes cannot be read, its mode can.
        if (::fchmod(temp, target.st.st_mode & 07777) != 0) return failure(errno);
        return {};
    }
    errno = 0;
    // Mode bits and ACL; libacl falls back to the mode where ACLs are unsupported.
    if (::perm_copy_fd(path.c_str(), old.get(), tempName.c_str(), temp, nullptr) != 0) {
        return failure(lastError());
    }
    // The other extended attributes, as far as the process may set them: one
    // it may not (a security label) does not make the picture unsavable.
    (void)::attr_copy_fd(path.c_str(), old.get(), tempName.c_str(), temp, nullptr, nullptr);
    return {};
}

// Why a write in place failed, and whether the file holds its old bytes again.
struct InPlaceFailure {
    FileError error;
    bool restored = false;
};

// Every name of a hard-linked file must see the new bytes, so the file itself
// is rewritten. Room is reserved first where the file system can; a write
// that fails part-way puts the old bytes back.
Result<void, InPlaceFailure> writeInPlace(int folder, const Target& target,
                                          std::span<const std::uint8_t> bytes) {
    // Before the first byte is written the file is as it was.
    const auto untouched = [](FileError error) { return Unexpected(InPlaceFailure{error, true}); };
    const Descriptor file(
        ::openat(folder, target.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now {};
    if (!file.valid() || ::fstat(file.get(), &now) != 0) return untouched(FileError::system(errno));
    if (!S_ISREG(now.st_mode)) return untouched(FileError::notRegularFile());
    const auto size = static_cast<off_t>(bytes.size());
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        bytes.size() > limit.rlim_cur) {
        return untouched(FileError::system(EFBIG));
    }
    if (::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        return untouched(FileError::system(errno));
    }
    // Only the bytes the new ones cover can be lost; the tail goes last.
    std::vector<std::uint8_t> old(static_cast<std::size_t>(std::min(now.st_size, size)));
    if (!readAllAt(file.get(), old, 0)) return untouched(FileError::system(errno));
    if (writeAllAt(file.get(), bytes, 0) && ::ftruncate(file.get(), size) == 0 &&
        ::fsync(file.get()) == 0) {
        return {};
    }
    const FileError error = FileError::system(errno);
    // The old bytes back at their old length; the reason stays the first failure's.
    const bool restored = writeAllAt(file.get(), old, 0) &&
                          ::ftruncate(file.get(), now.st_size) == 0 && ::fsync(file.get()) == 0;
    return Unexpected(InPlaceFailure{error, restored});
}

// A new file of a batch: written unnamed (O_TMPFILE) and linked under its
// name once complete, one directory entry where a temporary name and a
// rename take three directory operations. Nothing when the file system or
// the kernel cannot, or when the name was taken meanwhile: then the
// temporary file and rename follow.
std::optional<WriteResult> linkNewFile(int folder, const std::string& name,
                                       std::span<const std::uint8_t> bytes, bool noReplace) {
    const Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.valid()) return std::nullopt;
    if (!writeAllAt(file.get(), bytes, 0) || !closeReportsNoLoss(file.get())) return failure(errno);
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST && noReplace) return failure(EEXIST);
        if (errno == EEXIST || errno == ENOENT) return std::nullopt;  // ENOENT: no /proc
        return failure(errno);
    }
    return WriteResult{};
}

// A cache entry: see WriteMode::Cache.
WriteResult writeCacheEntry(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string folderName = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return failure(EISDIR);
    const Descriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return failure(errno);
    const std::string prefix = tempFilePrefix(name);
    removeStaleTempFiles(folder.get(), prefix);
    std::string tempName;
    Descriptor file(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool unnamed = file.valid();
    if (!unnamed) {
        file.reset(createTempFile(folder.get(), prefix, 0666, tempName));
        if (!file.valid()) return failure(errno);
    }
    // Held while a name of it may be a temporary one (see removeStaleTempFiles).
    (void)::flock(file.get(), LOCK_EX);
    const auto abandon = [&](int error) {
        file.reset();
        if (!tempName.empty()) ::unlinkat(folder.get(), tempName.c_str(), 0);
        return failure(error);
    };
    if (!writeAllAt(file.get(), bytes, 0) || !closeReportsNoLoss(file.get())) return abandon(errno);
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        if (::linkat(AT_FDCWD, self.c_str(), folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return {};
        }
        if (errno != EEXIST) return abandon(errno);
        // Something is there: a temporary name, renamed over it.
        for (int attempt = 0;; ++attempt) {
            tempName = prefix + randomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), folder.get(), tempName.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                break;
            }
            if (errno != EEXIST || attempt == 100) {
                tempName.clear();
                return abandon(errno);
            }
        }
    }
    if (::renameat(folder.get(), tempName.c_str(), folder.get(), name.c_str()) != 0) {
        return abandon(errno);
    }
    return {};
}

}  // namespace

// The temporary files of one target share a prefix: the program's, then a
// hash of the target's name (FNV-1a), so that a save removes only its own.
std::string tempFilePrefix(std::string_view targetName) {
    std::uint32_t hash = 2166136261u;
    for (const char c : targetName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return std::string(kTempFilePrefix) + hex + "-";
}

WriteResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                WriteMode mode) {
    if (mode == WriteMode::Cache) return writeCacheEntry(path, bytes);
    const bool single = mode == WriteMode::Single;
    const bool noReplace = mode == WriteMode::BatchNew;
    struct stat taken {};
    if (noReplace && ::lstat(path.c_str(), &taken) == 0) return failure(EEXIST);
    const Target target = inspectTarget(path);
    if (target.error) return failure(target.error);
    const Descriptor folder(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return failure(errno);
    // Renaming over a file needs only the folder's permission; a file the
    // user may not write is respected all the same.
    if (target.exists && ::faccessat(folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return failure(errno);
    }
    if (!single && !target.exists) {
        if (auto linked = linkNewFile(folder.get(), target.name, bytes, noReplace)) return *linked;
    }
    const bool inPlace = target.exists && target.st.st_nlink > 1;

    const std::string prefix = tempFilePrefix(target.name);
    if (single) removeStaleTempFiles(folder.get(), prefix);
    std::string tempName;
    Descriptor temp(createTempFile(folder.get(), prefix, target.exists ? 0600 : 0666, tempName));
    if (!temp.valid()) return failure(errno);
    // Held until the temporary name is gone, so that no other save takes it
    // for a stale one (where the file system has no locks, it goes without).
    (void)::flock(temp.get(), LOCK_EX);
    const auto abandon = [&](FileError error) {
        temp.reset();
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        return failure(error);
    };
    if (target.exists && !inPlace) {
        const WriteResult attributes = takeOverFileAttributes(target, temp.get(), tempName);
        if (!attributes) return abandon(attributes.error());
    }
    // Flushed where the write must last, else at least told of a loss.
    if (!writeAllAt(temp.get(), bytes, 0) ||
        (single ? ::fsync(temp.get()) != 0 : !closeReportsNoLoss(temp.get()))) {
        return abandon(FileError::system(errno));
    }
    if (inPlace) {
        const auto rewritten = writeInPlace(folder.get(), target, bytes);
        // A file that holds neither its old bytes nor the new ones: the
        // temporary file keeps the new ones whole.
        if (!rewritten && !rewritten.error().restored) return failure(rewritten.error().error);
        if (!rewritten) return abandon(rewritten.error().error);
        temp.reset();
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        return {};
    }
    if (noReplace) {
        if (::renameat2(folder.get(), tempName.c_str(), folder.get(), target.name.c_str(),
                        RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) return abandon(FileError::system(errno));
            // No RENAME_NOREPLACE here: a second name, then the temporary one goes.
            if (::linkat(folder.get(), tempName.c_str(), folder.get(), target.name.c_str(), 0) !=
                0) {
                return abandon(FileError::system(errno));
            }
            ::unlinkat(folder.get(), tempName.c_str(), 0);
        }
    } else if (::renameat(folder.get(), tempName.c_str(), folder.get(), target.name.c_str()) != 0) {
        return abandon(FileError::system(errno));
    }
    temp.reset();  // after fsync or closeReportsNoLoss a close has nothing left to report
    if (!single) return {};
    // The rename is durable only once the folder is; EINVAL: a file system
    // that has nothing to flush for a folder.
    if (::fsync(folder.get()) != 0 && errno != EINVAL) return failure(errno);
    return {};
}

void removeStaleTempFilesIn(const std::string& folder) {
    const Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.valid()) removeStaleTempFiles(opened.get(), std::string(kTempFilePrefix), true);
}

bool regularFileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zil
