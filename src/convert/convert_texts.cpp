// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_texts.h"

#include "files/picture_kinds.h"
#include "model/text_encoding.h"

namespace zil::convert {
namespace {

// The widest line of the help's first paragraph.
constexpr std::size_t kHelpWidth = 86;

}  // namespace

// A function-local static, so the environment is read once, on the first call, and later changes
// to it are ignored.
Language language() {
    static const Language chosen = languageOfEnvironment();
    return chosen;
}

// Built once, on the first call, in the language chosen above. Every text except programName comes
// from textIn. A new member of Texts needs a line here, and designated initializers must keep the
// order of the declaration.
const Texts& texts() {
    static const Texts chosen = [] {
        const auto t = [](TextId id) { return textIn(language(), id); };
        return Texts{
            .programName = "zil_convert",
            .usage = t(TextId::ConvertUsage),
            .about = t(TextId::ConvertAbout),
            .help = t(TextId::ConvertHelp),
            .unknownOption = t(TextId::ConvertUnknownOption),
            .badTarget = t(TextId::ConvertBadTarget),
            .badScale = t(TextId::ConvertBadScale),
            .badJobs = t(TextId::ConvertBadJobs),
            .badDate = t(TextId::ConvertBadDate),
            .badThreshold = t(TextId::ConvertBadThreshold),
            .badShare = t(TextId::ConvertBadShare),
            .badFormat = t(TextId::ConvertBadFormat),
            .badPlace = t(TextId::ConvertBadPlace),
            .nullWithoutList = t(TextId::ConvertNullWithoutList),
            .unreadableList = t(TextId::ConvertUnreadableList),
            .emptyOutput = t(TextId::ConvertEmptyOutput),
            .badValue = t(TextId::ConvertBadValue),
            .noInput = t(TextId::ConvertNoInput),
            .badCommandLine = t(TextId::ConvertBadCommandLine),
            .unknownKind = t(TextId::ConvertUnknownKind),
            .outputExists = t(TextId::ConvertOutputExists),
            .outputIsInput = t(TextId::ConvertOutputIsInput),
            .outputIsFolder = t(TextId::ConvertOutputIsFolder),
            .outputTwice = t(TextId::ConvertOutputTwice),
            .cannotWrite = t(TextId::ConvertCannotWrite),
            .encodeFailed = t(TextId::ConvertEncodeFailed),
            .cannotSync = t(TextId::ConvertCannotSync),
            .noPictures = t(TextId::ConvertNoPictures),
            .danglingOutput = t(TextId::ConvertDanglingOutput),
            .fewerWorkers = t(TextId::ConvertFewerWorkers),
            .fewerWorkersEnd = t(TextId::ConvertFewerWorkersEnd),
            .files = t(TextId::ConvertFiles),
            .failed = t(TextId::ConvertFailed),
            .remaining = t(TextId::ConvertRemaining),
            .done = t(TextId::ConvertDone),
        };
    }();
    return chosen;
}

// The about paragraph gets two arguments: the extension lists of pictures and of images. Only that
// paragraph is filled to kHelpWidth; the rest of the help is appended as it is. The leading
// newline separates the result from the usage text that parseCommandLine puts in front of it.
std::string helpText() {
    const std::string about = withArguments(
        std::string(texts().about),
        {extensionList(KindGroup::Pictures, true), extensionList(KindGroup::Images, true)});
    std::string help(1, '\n');
    help += wrapText(about, kHelpWidth);
    help += texts().help;
    return help;
}

// Lists every extension of KindGroup::All, so the message names all the kinds that are taken.
std::string unknownKindText() {
    return withArguments(std::string(texts().unknownKind), {extensionList(KindGroup::All, true)});
}

}  // namespace zil::convert
