// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts zil_convert prints, defined once, in German and in English: the
// language of the user's locale (German for de*, English otherwise), as the
// window chooses.

#include <string>
#include <string_view>

#include "model/texts.h"

namespace zil::convert {

struct Texts {
    std::string_view programName;
    std::string_view usage;
    std::string_view about;  // the help's first paragraph, see helpText()
    std::string_view help;   // the rest of the help
    std::string_view unknownOption;
    std::string_view badTarget;
    std::string_view badScale;
    std::string_view badJobs;
    std::string_view badDate;
    std::string_view badThreshold;
    std::string_view badShare;
    std::string_view badFormat;
    std::string_view badPlace;
    std::string_view nullWithoutList;
    std::string_view unreadableList;
    std::string_view emptyOutput;
    std::string_view badValue;
    std::string_view noInput;
    std::string_view badCommandLine;
    std::string_view unknownKind;
    std::string_view outputExists;
    std::string_view outputIsInput;
    std::string_view outputIsFolder;
    std::string_view outputTwice;
    std::string_view cannotWrite;
    std::string_view encodeFailed;
    std::string_view cannotSync;
    std::string_view noPictures;
    std::string_view danglingOutput;
    std::string_view fewerWorkers;
    std::string_view fewerWorkersEnd;
    std::string_view files;
    std::string_view failed;
    std::string_view remaining;
    std::string_view done;
};

// The texts of the language the environment asks for.
const Texts& texts();
Language language();

// The help after the usage line: the first paragraph with the kinds
// zil_convert takes, filled to the line width, then the options.
std::string helpText();
// Why a file is not converted, with the extensions that are.
std::string unknownKindText();

}  // namespace zil::convert
