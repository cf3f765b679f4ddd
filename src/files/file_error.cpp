// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include <cstring>

namespace zil {

std::string fileErrorText(const FileError& error) {
    if (error.kind == FileError::Kind::NotRegularFile) return std::string(text::notRegularFile);
    char buffer[256];
    return ::strerror_r(error.number, buffer, sizeof buffer);  // the GNU form returns the text
}

}  // namespace zil
