// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "convert/convert_texts.h"

#ifndef ZIL_VERSION
// Used when the build defines no version number, so --version still prints a number.
#define ZIL_VERSION "0"
#endif

namespace zil::convert {
namespace {

// Pairs the spelling that --to takes with its target. kTargets is the one table that both parsing
// and targetExtension read, so the spelling is also the output extension.
struct TargetName {
    std::string_view name;
    Target target;
};
constexpr TargetName kTargets[] = {{"zil", Target::Zil},
                                   {"png", Target::Png},
                                   {"pbm", Target::Pbm},
                                   {"bmp", Target::Bmp},
                                   {"svg", Target::Svg}};

// Scanned in this order against CLI11's message text. The first name that occurs anywhere in the
// message is the one reported. None of these names is contained in another.
constexpr const char* kOptionNames[] = {
    "--to",     "--output",    "--scale",  "--date",    "--jobs",       "--force",
    "--quiet",  "--recursive", "--help",   "--version", "--threshold",  "--share",
    "--invert", "--dither",    "--format", "--place",   "--files-from", "--null"};

// from_chars reads base ten with no leading '+' or spaces and must use up the whole string; an
// overflow yields an error. Examples with the range 1..16: "16" gives 16, "17" and "-1" are parsed
// but fail the range check, and "3x" stops at 'x' and is refused.
std::optional<long> wholeNumber(std::string_view s, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// mm-dd-yyyy, a day that the calendar has (02-29 in leap years only), years
// 0001 to 9999: a day-first or impossible date is refused rather than stored
// as a wrong name-tag date.
bool isDate(std::string_view s) {
    // The dashes must sit at fixed places, so "2-9-2024" is refused. Each field is first checked
    // on its own (day up to 31), then year_month_day::ok() checks the calendar. So "04-31-2024"
    // fails, and "02-29-2023" fails while "02-29-2024" passes.
    if (s.size() != 10 || s[2] != '-' || s[5] != '-') return false;
    const auto month = wholeNumber(s.substr(0, 2), 1, 12);
    const auto day = wholeNumber(s.substr(3, 2), 1, 31);
    const auto year = wholeNumber(s.substr(6, 4), 1, 9999);
    if (!month || !day || !year) return false;
    return std::chrono::year_month_day{std::chrono::year{static_cast<int>(*year)},
                                       std::chrono::month{static_cast<unsigned>(*month)},
                                       std::chrono::day{static_cast<unsigned>(*day)}}
        .ok();
}

// Every usage error goes to standard error with exit status 2, followed by the usage text.
ParsedCommandLine usageError(const std::string& reason) {
    ParsedCommandLine result;
    result.text =
        std::string(texts().programName) + ": " + reason + "\n" + std::string(texts().usage);
    result.exitStatus = 2;
    result.toStandardError = true;
    return result;
}

// Quoting keeps a value that is empty or contains spaces visible in the message.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Every Target value has a row in kTargets, so the trailing "zil" is only a fallback. data() is
// NUL-terminated because each name views a string literal.
const char* targetExtension(Target target) {
    for (const auto& t : kTargets) {
        if (t.target == target) return t.name.data();
    }
    return "zil";
}

// The steps run in a fixed order. CLI11 parses only the words before "--", leftover words are
// refused, the words after "--" become inputs, and values that look like options are refused. Only
// then come --help and --version, and after them the checks of each value. --files-from is read
// last.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, unsigned defaultJobs) {
    CLI::App app;
    // With no arguments this removes CLI11's own help flag, so --help below is an ordinary flag.
    app.set_help_flag();  // the German help below instead of CLI11's
    app.allow_extras();   // unknown options are reported in German below
    std::string to = "zil";
    std::string output;
    std::string scale = "1";
    std::string date;
    std::string jobs;
    bool force = false;
    bool recursive = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::string threshold, share, format, place, filesFrom;
    bool invert = false, dither = false, nulSeparated = false;
    std::vector<std::string> inputs;
    app.add_option("--to", to);
    auto* outputOption = app.add_option("--output", output);
    app.add_option("--scale", scale);
    auto* dateOption = app.add_option("--date", date);
    auto* jobsOption = app.add_option("--jobs", jobs);
    app.add_flag("--force", force);
    app.add_flag("--recursive", recursive);
    app.add_flag("--quiet", quiet);
    app.add_flag("--help", help);
    app.add_flag("--version", version);
    auto* thresholdOption = app.add_option("--threshold", threshold);
    auto* shareOption = app.add_option("--share", share);
    auto* formatOption = app.add_option("--format", format);
    auto* placeOption = app.add_option("--place", place);
    auto* filesFromOption = app.add_option("--files-from", filesFrom);
    app.add_flag("--invert", invert);
    app.add_flag("--dither", dither);
    app.add_flag("--null", nulSeparated);
    app.add_option("inputs", inputs);
    // "--" ends the options: everything after it is an input, whatever it looks like.
    int optionArgs = argc;
    // Example: for "zil_convert --force -- --x", optionArgs is 2. CLI11 then sees only "--force",
    // and "--x" becomes an input at the loop further down. Without a "--", optionArgs stays argc.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            optionArgs = i;
            break;
        }
    }
    try {
        // The shortened argc keeps CLI11 from reading anything after the "--".
        app.parse(optionArgs, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11's messages are English; name the option in German instead.
        const std::string what = e.what();
        // Falls back to a general message when no known option name appears in the error.
        for (const auto* name : kOptionNames) {
            if (what.find(name) != std::string::npos) {
                return usageError(std::string(texts().badValue) + " " + name);
            }
        }
        return usageError(std::string(texts().badCommandLine));
    }
    // allow_extras collects unknown options here instead of throwing; only the first one is named.
    if (const auto extra = app.remaining(); !extra.empty()) {
        return usageError(std::string(texts().unknownOption) + " " + inQuotes(extra.front()));
    }
    // Starting at optionArgs + 1 skips the "--" itself. Without a "--", this loop does not run.
    for (int i = optionArgs + 1; i < argc; ++i) inputs.emplace_back(argv[i]);
    // A value that looks like an option is one forgotten: --output --recursive.
    for (const auto& [name, value] : {std::pair{"--to", &to},
                                      {"--output", &output},
                                      {"--scale", &scale},
                                      {"--date", &date},
                                      {"--jobs", &jobs},
                                      {"--threshold", &threshold},
                                      {"--share", &share},
                                      {"--format", &format},
                                      {"--place", &place},
                                      {"--files-from", &filesFrom}}) {
        // Example: in "--output --recursive x", CLI11 takes "--recursive" as the folder name, and
        // this check refuses it. As a result, no value of these options can start with "--".
        if (value->starts_with("--")) {
            return usageError(std::string(texts().badValue) + " " + name + ": " + inQuotes(*value));
        }
    }
    // Help and version come before the values are checked, so "--help --scale 99" still prints the
    // help. They go to standard output with status 0.
    if (help) return {std::nullopt, std::string(texts().usage) + helpText(), 0, false};
    if (version) {
        const std::string_view number = ZIL_VERSION;
        return {std::nullopt, "zil_convert " + std::string(number.empty() ? "0" : number) + "\n", 0,
                false};
    }

    Options options;
    bool known = false;
    // The names are distinct, so at most one row matches even without a break.
    for (const auto& t : kTargets) {
        if (t.name == to) {
            options.target = t.target;
            known = true;
        }
    }
    if (!known) return usageError(std::string(texts().badTarget) + " " + inQuotes(to));
    const auto scaleValue = wholeNumber(scale, 1, 16);
    if (!scaleValue) return usageError(std::string(texts().badScale) + " " + inQuotes(scale));
    options.scale = static_cast<int>(*scaleValue);
    // An option converts to true only when it was given. When --jobs is absent, the machine's CPU
    // count is used; a count of 0, meaning unknown, becomes 1.
    if (*jobsOption) {
        const auto jobsValue = wholeNumber(jobs, 1, kMostJobs);
        if (!jobsValue) return usageError(std::string(texts().badJobs) + " " + inQuotes(jobs));
        options.jobs = static_cast<unsigned>(*jobsValue);
    } else {
        options.jobs = defaultJobs == 0 ? 1 : defaultJobs;
    }
    // The date is stored only when given; main uses today's date otherwise.
    if (*dateOption) {
        if (!isDate(date)) return usageError(std::string(texts().badDate) + " " + inQuotes(date));
        options.date = date;
    }
    if (*outputOption) {
        // "--output=" with no folder is refused. Without --output, outputDir stays empty.
        if (output.empty()) return usageError(std::string(texts().emptyOutput));
        options.outputDir = output;
    }
    options.force = force;
    options.recursive = recursive;
    options.quiet = quiet;
    if (*thresholdOption) {
        // Import settings that are not given keep the defaults of ImportOptions.
        const auto value = importNumber(threshold, kLowestThreshold, kHighestThreshold);
        if (!value)
            return usageError(std::string(texts().badThreshold) + " " + inQuotes(threshold));
        options.import.threshold = *value;
    }
    if (*shareOption) {
        const auto value = importNumber(share, kLowestShare, kHighestShare);
        if (!value) return usageError(std::string(texts().badShare) + " " + inQuotes(share));
        options.import.share = *value;
    }
    if (*formatOption) {
        const auto value = importFormatNamed(format);
        if (!value) return usageError(std::string(texts().badFormat) + " " + inQuotes(format));
        options.import.format = *value;
    }
    if (*placeOption) {
        const auto value = importPlaceNamed(place);
        if (!value) return usageError(std::string(texts().badPlace) + " " + inQuotes(place));
        options.import.place = *value;
    }
    options.import.invert = invert;
    options.import.dither = dither;
    // --null has no effect on its own, so giving it without a list is refused.
    if (nulSeparated && !*filesFromOption) return usageError(std::string(texts().nullWithoutList));
    if (*filesFromOption) {
        std::optional<std::vector<std::string>> names;
        // Cleared so that a value left over from earlier calls is not added to the reason.
        errno = 0;
        if (filesFrom == "-") {
            names = namesOfList(std::cin, nulSeparated);
            // std::cin reads through stdio, and a read error there only
            // ends the list: the C stream's flag tells it from the end.
            if (std::ferror(stdin)) names.reset();
        } else {
            // If the file cannot be opened, names stays empty and the error names the list, with
            // errno's reason when open set one.
            std::ifstream list(filesFrom, std::ios::binary);
            if (list) names = namesOfList(list, nulSeparated);
        }
        if (!names) {
            std::string reason = std::string(texts().unreadableList) + " " + inQuotes(filesFrom);
            if (errno != 0) reason += std::string(" (") + std::strerror(errno) + ")";
            return usageError(reason);
        }
        // The list's names follow the command-line inputs, in the order they were read.
        inputs.insert(inputs.end(), names->begin(), names->end());
    }
    // Checked after the list is read, so an empty list with no other inputs is also an error.
    if (inputs.empty()) return usageError(std::string(texts().noInput));
    options.inputs = std::move(inputs);
    ParsedCommandLine result;
    result.options = std::move(options);
    return result;
}

// getline also returns a last name that has no delimiter after it, and empty names between two
// delimiters are skipped. So "a\n\nb" gives {"a", "b"}. End of input only ends the loop; only
// bad(), a failed read, yields nothing.
std::optional<std::vector<std::string>> namesOfList(std::istream& in, bool nulSeparated) {
    std::vector<std::string> names;
    std::string name;
    while (std::getline(in, name, nulSeparated ? '\0' : '\n')) {
        if (!name.empty()) names.push_back(std::move(name));
        name.clear();
    }
    if (in.bad()) return std::nullopt;
    return names;
}

}  // namespace zil::convert
