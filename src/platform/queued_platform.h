// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Platform without a user: answers and file-dialog results come from
// queues filled beforehand, and every event becomes one line of text at the
// moment it happens. The driver prints those lines; the tests read them.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zil {

// A question or dialog came with nothing queued for it.
struct NothingQueued : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class QueuedPlatform final : public Platform {
  public:
    using EventSink = std::function<void(const std::string& line)>;

    // Keeps the event lines in events.
    QueuedPlatform();
    // Hands each event line to sink instead.
    explicit QueuedPlatform(EventSink sink);

    // Cancel stands for Escape; an overwrite question takes it as No.
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> files;  // nothing: the dialog is cancelled
    std::optional<std::string> date;               // mm-dd-yyyy; nothing: today's
    // The filter entry a dialog is left on when it returns a file (0: untouched).
    int userPicksFilter = 0;
    std::vector<int> openedOnFilter;  // the filter entry each dialog opened with
    std::vector<std::string> events;
    // What every image import takes (the driver's importoptions line).
    ImportOptions importOptions;

    Answer askYesNo(TextId title, TextId question, QuestionStyle style) override;
    void showMessage(const Message& message) override;
    std::optional<std::string> fileDialog(DialogMode mode, TextId filter,
                                          std::string_view proposedName, int& filterIndex) override;
    std::optional<ImportOptions> chooseImportOptions(const ImportPreviewer& preview) override;
    std::string todayDate() override;
    void captionChanged(std::string_view caption) override;
    void canvasTextPrinted(std::string_view line) override;
    void programEnded() override;
    // The clipboard lives in the process: the block the last copy put there.
    void putCells(const CellBlock& block, PageFormat format) override;
    std::optional<CellBlock> clipboardCells(PageFormat format) override;
    bool clipboardHoldsSomething() override { return clipboard_.has_value(); }

  private:
    void report(const std::string& line);

    EventSink sink_;
    std::optional<CellBlock> clipboard_;
};

}  // namespace zil
