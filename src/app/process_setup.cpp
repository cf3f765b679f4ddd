// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/process_setup.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace zil {

// With SIGXFSZ ignored, POSIX has the oversized write return an error (EFBIG) instead of ending
// the process.
void letOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zil

namespace zil {

// Returns 0 only when all of the text was written, the flush succeeded and stdout has no error
// flag; otherwise it prints the program's name and the reason to stderr and returns 1.
int printInfoText(std::string_view program, std::string_view text) {
    // Cleared first so that a failure which sets no errno is reported as EIO rather than as a
    // stale earlier error.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%.*s: die Ausgabe kann nicht geschrieben werden: %s\n",
                 static_cast<int>(program.size()), program.data(), std::strerror(error));
    return 1;
}

}  // namespace zil
