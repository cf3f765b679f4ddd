// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

namespace zil {

Reason reasonOf(const FileError& error) {
    // A name that is not a regular file gets the program's own text. Every other kind passes on
    // its error number without a text.
    if (error.kind == FileError::Kind::NotRegularFile) return {TextId::NotRegularFile, 0};
    return {std::nullopt, error.number};
}

std::string fileErrorText(const FileError& error) { return germanReason(reasonOf(error)); }

}  // namespace zil
