// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program of the project sets up for its process before anything else.

#include <string_view>

#include "model/texts.h"

namespace zil {

// A write past the process's file-size limit must fail like any other write
// (and be reported), not end the program with SIGXFSZ.
void letOversizedWritesFail();

// Prints a help or version text to standard output: 0, or 1 with a message
// in `language` on standard error when it could not be written (a full disk,
// a closed output).
int printInfoText(std::string_view program, std::string_view text,
                  Language language = Language::German);

}  // namespace zil
