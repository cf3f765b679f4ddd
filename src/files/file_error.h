// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be opened, read or written: the system's error number,
// or that the name is taken by something that is not a regular file (a FIFO,
// a device, a socket), for which the system has no number of its own.

#include <string>
#include <string_view>

namespace zil {

struct FileError {
    enum class Kind { None, System, NotRegularFile };
    Kind kind = Kind::None;
    int number = 0;  // errno, for Kind::System

    static FileError system(int errnoValue) { return {Kind::System, errnoValue}; }
    static FileError notRegularFile() { return {Kind::NotRegularFile, 0}; }
    explicit operator bool() const { return kind != Kind::None; }
};

namespace text {
inline constexpr std::string_view notRegularFile = "keine gewöhnliche Datei";
}

// The reason a message gives: the system's words for its errors (in the
// user's language where the program took LC_MESSAGES), our own for a name
// taken by something that is no file. Safe on several threads.
std::string fileErrorText(const FileError& error);

}  // namespace zil
