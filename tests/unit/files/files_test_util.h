// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the file-format tests: a scratch folder and the load's first step
// (open, read record 1).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "model/grid.h"

namespace zil::test {

using Bytes = std::vector<std::uint8_t>;

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zil-files-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes the bytes to a file of the folder and gives its path.
    std::string write(const std::vector<std::uint8_t>& bytes,
                      const std::string& name = "input") const;
    const std::filesystem::path& path() const { return path_; }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::string ScratchDir::write(const Bytes& bytes, const std::string& name) const {
    const std::string path = file(name);
    writeFile(path, bytes);
    return path;
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Permissions stop only an ordinary user: when the tests run as root, the
// body runs in a child process as nobody, with the scratch folder opened to
// it and the given paths handed over to it. Gives the body's exit status.
inline constexpr uid_t kNobody = 65534;
inline int runAsOrdinaryUser(const ScratchDir& dir, const std::vector<std::string>& owned,
                             const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (root) {
        ::chmod(dir.path().c_str(), 0777);
        for (const auto& path : owned) {
            if (::lchown(path.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << path;
        }
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(255);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Opens the file and reads record 1 as the load command does before a reader runs.
inline Record openAndReadHeader(RecordFile& file, const std::string& path) {
    Record header{};
    EXPECT_TRUE(file.open(path));
    EXPECT_TRUE(file.read(1, header));
    return header;
}

// Sets rows r0..r1, columns c0..c1 of an expected grid.
inline void paint(CellGrid& grid, int r0, int r1, int c0, int c1, Cell value) {
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) grid(r, c) = value;
    }
}

}  // namespace zil::test
