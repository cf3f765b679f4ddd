// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace zil {
namespace {
constexpr std::int64_t kDirectRead = std::int64_t{64} << 10;
constexpr std::size_t kStreamBuffer = std::size_t{64} << 10;

std::atomic<bool> hookSet{false};
std::atomic<std::int64_t> readsSoFar{0};
ReadHook& readHook() {
    static ReadHook hook;
    return hook;
}

// False when the test's hook fails this read (errno is EIO then).
bool readAllowed() {
    if (!hookSet.load(std::memory_order_acquire)) return true;
    if (readHook()(++readsSoFar)) return true;
    errno = EIO;
    return false;
}

// The stream the decoders read: the descriptor's reads, each through the hook.
ssize_t streamRead(void* cookie, char* out, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    if (!readAllowed()) return -1;
    for (;;) {
        const ssize_t n = ::read(fd, out, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

int streamSeek(void* cookie, off64_t* position, int whence) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    const off64_t at = ::lseek64(fd, *position, whence);
    if (at < 0) return -1;
    *position = at;
    return 0;
}

int streamClose(void* cookie) {
    return ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(cookie)));
}

}  // namespace

void setReadHook(ReadHook hook) {
    hookSet = false;
    readsSoFar = 0;
    readHook() = std::move(hook);
    hookSet.store(static_cast<bool>(readHook()), std::memory_order_release);
}

RecordFile::~RecordFile() { close(); }

Result<void, FileError> RecordFile::open(const std::string& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Unexpected(FileError::system(errno));
    // A descriptor only read from: closing it has nothing to report.
    const auto refuse = [fd](FileError error) {
        ::close(fd);
        return Unexpected(error);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(FileError::system(errno));
    if (S_ISDIR(st.st_mode)) return refuse(FileError::system(EISDIR));
    if (!S_ISREG(st.st_mode)) return refuse(FileError::notRegularFile());
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const cookie_io_functions_t functions{streamRead, nullptr, streamSeek, streamClose};
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the descriptor is the stream's cookie
    file_ = ::fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "rb", functions);
    if (file_ == nullptr) return refuse(FileError::system(errno));
    // Decoders read in large blocks; a record read takes 16 bytes of the buffer.
    std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
    fd_ = fd;
    size_ = static_cast<std::int64_t>(st.st_size);
    atEnd_ = false;
    position_ = 0;
    return {};
}

void RecordFile::close() {
    if (file_ != nullptr) std::fclose(file_);  // closes fd_
    file_ = nullptr;
    fd_ = -1;
    size_ = 0;
    position_ = -1;
}

std::int64_t RecordFile::readAt(std::int64_t offset, std::uint8_t* out, std::int64_t count) const {
    if (file_ == nullptr || offset < 0 || count < 0) return -1;
    std::int64_t done = 0;
    while (done < count) {
        if (!readAllowed()) return -1;
        const ssize_t n = ::pread(fd_, out + done, static_cast<std::size_t>(count - done),
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += n;
    }
    return done;
}

std::int64_t RecordFile::readBytes(std::int64_t offset, std::uint8_t* out, std::int64_t count) {
    if (file_ == nullptr || offset < 0 || count < 0) return -1;
    // Large reads go straight to the descriptor: stdio would only add a copy.
    if (count >= kDirectRead) {
        position_ = -1;
        return readAt(offset, out, count);
    }
    // Readers walk the records in order; a seek there would cost a system
    // call per record, so the stream is only moved when it stands elsewhere.
    if (offset != position_) {
        position_ = -1;
        if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return -1;
    }
    const std::size_t got = std::fread(out, 1, static_cast<std::size_t>(count), file_);
    if (got < static_cast<std::size_t>(count) && std::ferror(file_)) {
        // Told once: the flag would take the next short read for a failure too.
        std::clearerr(file_);
        position_ = -1;
        return -1;
    }
    // After a short read the next one seeks again, which clears the end flag.
    position_ = got == static_cast<std::size_t>(count) ? offset + count : -1;
    return static_cast<std::int64_t>(got);
}

std::FILE* RecordFile::streamFromStart() {
    position_ = -1;
    if (file_ == nullptr || ::fseeko(file_, 0, SEEK_SET) != 0) return nullptr;
    // The decoder tells a read error from the end by the stream's error
    // flag: it must be its own reads' alone.
    std::clearerr(file_);
    return file_;
}

bool RecordFile::read(std::int64_t recordNumber, Record& out) {
    out.fill(0);
    if (recordNumber < 1) return false;
    const std::int64_t got = readBytes((recordNumber - 1) * kRecordSize, out.data(), kRecordSize);
    if (got < 0) return false;
    if (got < kRecordSize) atEnd_ = true;
    return true;
}

}  // namespace zil
