// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/process_setup.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace zil {

// With SIGXFSZ ignored, a write past the file-size limit fails with an error (EFBIG) that can be
// reported.
void letOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }

int printInfoText(std::string_view program, std::string_view text, Language language) {
    // errno is cleared so an old value is not blamed; EIO stands in when no failing call set one.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush is checked too, because buffered output may only fail when it is flushed.
    if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    const std::string_view what = textIn(language, TextId::OutputCannotBeWritten);
    std::fprintf(stderr, "%.*s: %.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(what.size()), what.data(),
                 reasonIn(language, Reason{std::nullopt, error}).c_str());
    return 1;
}

}  // namespace zil
