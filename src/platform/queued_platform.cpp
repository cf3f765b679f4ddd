// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/queued_platform.h"

#include <utility>

namespace zil {
namespace {

// Only adds quotes around the text and does not escape it, so a quote inside the text appears
// unchanged in the event line.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace

QueuedPlatform::QueuedPlatform() = default;

QueuedPlatform::QueuedPlatform(EventSink sink) : sink_(std::move(sink)) {}

// With a sink, each line goes out at once and events stays empty; without one, the lines collect
// in events in the order they happened.
void QueuedPlatform::report(const std::string& line) {
    if (sink_) {
        sink_(line);
    } else {
        events.push_back(line);
    }
}

Answer QueuedPlatform::askYesNo(TextId title, TextId question, QuestionStyle style) {
    report("question " + quoted(germanText(title)) + " " + quoted(germanText(question)));
    // The question is reported before the queue is checked, so the event lines still show which
    // question found no answer when NothingQueued is thrown.
    if (answers.empty()) throw NothingQueued("a question with no answer queued");
    const Answer answer = answers.front();
    answers.pop_front();
    report(answer == Answer::Yes  ? "answered yes"
           : answer == Answer::No ? "answered no"
                                  : "answered cancel");
    // The event line still reads "answered cancel"; only the returned value becomes No, because an
    // Overwrite question never answers Cancel.
    if (answer == Answer::Cancel && style == QuestionStyle::Overwrite) return Answer::No;
    return answer;
}

void QueuedPlatform::showMessage(const Message& message) {
    report("message " + quoted(germanText(message.title)) + " " + quoted(germanMessage(message)));
}

std::optional<std::string> QueuedPlatform::fileDialog(DialogMode mode, TextId filter,
                                                      std::string_view proposedName,
                                                      int& filterIndex) {
    // This is recorded before the queue is checked, so the opening filter is kept even for a
    // dialog that then throws.
    openedOnFilter.push_back(filterIndex);
    report(std::string("dialog ") + (mode == DialogMode::Open ? "open " : "save ") +
           quoted(germanText(filter)) + " name=" + quoted(proposedName));
    if (files.empty()) throw NothingQueued("a file dialog with no file queued");
    std::optional<std::string> result = std::move(files.front());
    files.pop_front();
    // A cancelled dialog, which has nullopt queued, leaves filterIndex as it came in, just as 0 in
    // userPicksFilter does.
    if (result && userPicksFilter != 0) filterIndex = userPicksFilter;  // kept on OK only
    return result;
}

// No dialog to show: the import takes the options set for it.
std::optional<ImportOptions> QueuedPlatform::chooseImportOptions(
    const ImportPreviewer& /*preview*/) {
    return importOptions;
}

// A date set beforehand wins; otherwise the local clock gives today's.
std::string QueuedPlatform::todayDate() { return date ? *date : todayFromClock(); }

void QueuedPlatform::captionChanged(std::string_view caption) {
    report("caption " + quoted(caption));
}

void QueuedPlatform::canvasTextPrinted(std::string_view line) {
    report("canvas-text " + quoted(line));
}

void QueuedPlatform::programEnded() { report("end"); }

// The cells as they are: another window of the program would get them exactly.
void QueuedPlatform::putCells(const CellBlock& block, PageFormat /*format*/) { clipboard_ = block; }

// Returns the last block put there whatever format is asked for, and nullopt before any copy.
std::optional<CellBlock> QueuedPlatform::clipboardCells(PageFormat /*format*/) {
    return clipboard_;
}

}  // namespace zil
