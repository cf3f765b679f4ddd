// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of zil_convert: parsed with CLI11, checked here, every
// reason in German like the program's other texts.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "files/import_options.h"

namespace zil::convert {

enum class Target { Zil, Png, Pbm, Bmp, Svg };

// --jobs takes 1 to this; no more workers run than the machine has CPUs.
inline constexpr long kMostJobs = 1024;

struct Options {
    Target target = Target::Zil;
    std::optional<std::string> outputDir;
    int scale = 1;
    std::optional<std::string> date;  // mm-dd-yyyy; today when not given
    bool force = false;
    unsigned jobs = 1;
    bool recursive = false;
    bool quiet = false;
    // How images are taken over, as the window's "Bild übernehmen" does.
    ImportOptions import;
    // Those of the command line, then those of --files-from.
    std::vector<std::string> inputs;
};

// The extension (without the dot) the target's files get.
const char* targetExtension(Target target);

// What the command line asks for: a batch, or a text and an exit status
// (help and version to standard output with 0, a usage error to standard
// error with 2).
struct ParsedCommandLine {
    std::optional<Options> options;
    std::string text;
    int exitStatus = 0;
    bool toStandardError = false;
};

// Reads --files-from LIST ("-": standard input) as it finds it.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, unsigned defaultJobs);

// The names of a list: one a line, or separated by NUL characters; empty
// ones are skipped. Nothing when the list could not be read to its end.
std::optional<std::vector<std::string>> namesOfList(std::istream& in, bool nulSeparated);

}  // namespace zil::convert
