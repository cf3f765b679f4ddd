// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file in 16-byte records by record number. The end is known only
// after a read that found fewer than 16 bytes; that record is still decoded,
// with the bytes the file did not supply read as zero.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "files/file_error.h"
#include "model/result.h"

namespace zil {

inline constexpr int kRecordSize = 16;
using Record = std::array<std::uint8_t, kRecordSize>;

class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens an existing regular file for reading, or says why not. The kind
    // is checked on the opened descriptor, which is opened without blocking,
    // so that a FIFO or device swapped in under the name never hangs the load.
    Result<void, FileError> open(const std::string& path);
    void close();

    // Reads record n (1-based) into out, zero-filling what the file does not
    // supply. Returns false when the read could not be done at all (I/O error).
    // After a read that came up short, atEnd() is true.
    bool read(std::int64_t recordNumber, Record& out);
    bool atEnd() const { return atEnd_; }

    // Reads up to `count` bytes from `offset` into `out` (bulk path for large
    // streams); returns the number of bytes read, -1 on an I/O error.
    std::int64_t readBytes(std::int64_t offset, std::uint8_t* out, std::int64_t count);
    // The same straight from the descriptor, never through the stream: safe
    // from several threads at once.
    std::int64_t readAt(std::int64_t offset, std::uint8_t* out, std::int64_t count) const;
    std::int64_t size() const { return size_; }
    // The open file as a stdio stream at its start, for decoders that read a
    // stream of their own; nullptr when not open or the seek failed. Record
    // and byte reads seek for themselves afterwards.
    std::FILE* streamFromStart();

  private:
    int fd_ = -1;
    std::FILE* file_ = nullptr;  // reads fd_, through the read hook
    std::int64_t size_ = 0;
    bool atEnd_ = false;
    std::int64_t position_ = -1;  // where the stream stands; -1 unknown
};

// For tests of what a failing disk does to a load: every read from a file
// opened here (a record, a block of bytes, a decoder's stream) is first
// handed to the hook with its number, 1 for the first since the hook was set;
// when it answers false that read fails with EIO. Process-wide; an empty
// hook removes it. Set it only while no file is being read.
using ReadHook = std::function<bool(std::int64_t readNumber)>;
void setReadHook(ReadHook hook);

// The record loop every reader shares: hands records first, first + 1, ... to
// visit, up to and including the record of the read that came up short (the
// header read counts: after a short header read nothing is visited). visit
// returns false once nothing later in the file can matter, which ends the loop
// early. Returns false on an I/O error.
template <typename Visit>
bool forEachRecord(RecordFile& file, std::int64_t first, Visit&& visit) {
    Record record{};
    for (std::int64_t n = first; !file.atEnd(); ++n) {
        if (!file.read(n, record)) return false;
        if (!visit(static_cast<const Record&>(record))) return true;
    }
    return true;
}

}  // namespace zil
