#pragma once
// Writes a file so that the old content survives any failure: a temporary file
// beside the target, renamed over it only once every byte is on disk.

#include <cstdint>
#include <span>
#include <string>

namespace zil {

struct WriteResult {
    bool ok = false;
    std::string error;  // system reason when !ok (strerror text)
};

// The new file keeps the permission bits of the one it replaces (a new file
// gets 0666 less the umask); through a symbolic link the file it names is
// replaced. On failure the temporary file is removed again.
WriteResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// True when an ordinary file (not a folder) exists at path. Hidden (dot)
// files count too, so that saving over one still asks first.
bool regularFileExists(const std::string& path);

// A write past the process's file-size limit must fail like any other write
// (and be reported), not end the program with SIGXFSZ. Called once by main().
void letOversizedWritesFail();

}  // namespace zil
