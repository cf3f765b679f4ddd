// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuzzer's input as a file the record reader opens by path: an in-memory
// file, rewritten for every input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/record_file.h"

inline std::string inputAsFile(const std::uint8_t* data, std::size_t size);

// Opens the input as the load does before a reader runs and gives record 1.
inline zil::Record openInput(const std::uint8_t* data, std::size_t size, zil::RecordFile& file) {
    zil::Record header{};
    if (!file.open(inputAsFile(data, size)) || !file.read(1, header)) std::abort();
    return header;
}

inline std::string inputAsFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = ::memfd_create("zil-fuzz-input", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}
