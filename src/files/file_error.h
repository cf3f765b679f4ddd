// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be opened, read or written: the system's error number,
// or that the name is taken by something that is not a regular file (a FIFO,
// a device, a socket), for which the system has no number of its own.

#include <string>

#include "model/texts.h"

namespace zil {

struct FileError {
    enum class Kind { None, System, NotRegularFile };
    Kind kind = Kind::None;
    int number = 0;  // errno, for Kind::System

    static FileError system(int errnoValue) { return {Kind::System, errnoValue}; }
    static FileError notRegularFile() { return {Kind::NotRegularFile, 0}; }
    explicit operator bool() const { return kind != Kind::None; }
};

// The reason a message gives: the system's error, or our own text for a
// name taken by something that is no file.
Reason reasonOf(const FileError& error);
// That reason in German, a system error in the system's words.
std::string fileErrorText(const FileError& error);

}  // namespace zil
