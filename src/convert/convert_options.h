// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of zil_convert: parsed with CLI11, checked here, every
// reason in German like the program's other texts.

#include <optional>
#include <string>
#include <vector>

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

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, unsigned defaultJobs);

}  // namespace zil::convert
