// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the window logic needs from outside: questions, the file dialog,
// messages, the date, and telling the view what changed. The Qt window and the
// scripted driver each provide one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/cell_block.h"
#include "model/grid.h"
#include "model/import_options.h"
#include "model/page_format.h"
#include "model/progress.h"
#include "model/result.h"
#include "model/texts.h"

namespace zil {

// Today's date on the local clock as mm-dd-yyyy: what todayDate() answers
// where no test sets it, and the date zil_convert stores by default.
std::string todayFromClock();

enum class DialogMode { Open, Save };

// What became of a question box: "Ja", "Nein", or neither (Escape, or the
// box closed by its title bar).
enum class Answer { Yes, No, Cancel };

// How a question box treats Enter and Escape.
enum class QuestionStyle {
    // "… gespeichert werden ?": Enter is "Ja"; Escape or closing the box
    // cancels the command that asked.
    SaveFirst,
    // "… überschrieben werden ?": Enter is "Nein", and so are Escape and
    // closing the box; it never answers Cancel.
    Overwrite,
};

// An image as the import would take it with some options: its page
// format and cells.
struct ImportPicture {
    PageFormat format = PageFormat::Portrait;
    CellGrid grid{};
};
using ImportPreviewer = std::function<ImportPicture(const ImportOptions& options)>;

class Platform {
  public:
    virtual ~Platform() = default;

    // A modal box with the question icon and the buttons "Ja" and "Nein".
    virtual Answer askYesNo(TextId title, TextId question, QuestionStyle style) = 0;
    // Any other message box (an error).
    virtual void showMessage(const Message& message) = 0;

    // The shared file dialog. filter is a text in the "Description|*.ext|..."
    // form, proposedName the file name it offers (the file system's bytes); filterIndex (from 1) is
    // the filter entry it opens with and, on return, the one the user left it on, so that it
    // carries over to the next use. nullopt on cancel.
    virtual std::optional<std::string> fileDialog(DialogMode mode, TextId filter,
                                                  std::string_view proposedName,
                                                  int& filterIndex) = 0;

    // Before an image is imported: the options to import it by, which
    // preview(options) shows the result of. Nothing cancels the load. A
    // platform that asks nobody imports by the defaults.
    virtual std::optional<ImportOptions> chooseImportOptions(const ImportPreviewer& /*preview*/) {
        return ImportOptions{};
    }

    // Today's date as mm-dd-yyyy.
    virtual std::string todayDate() = 0;

    // The export's save dialog: the file (the file system's bytes) and the
    // scale, in and out, 1 to 16 pixels a canvas unit. Without a dialog of
    // its own a platform offers the shared one, scale unchanged.
    virtual std::optional<std::string> exportDialog(std::string_view proposedName, int& scale) {
        (void)scale;
        int filterIndex = 1;
        return fileDialog(DialogMode::Save, TextId::ExportFilter, proposedName, filterIndex);
    }
    // Writes the page as a PDF file, atomically; the reason when it did not.
    // By default through ownPdf, the export level's PDF (the page alone, as
    // vectors), which the window hands in since this level cannot see the
    // export level; a window that prints writes what printing to that file
    // gives instead.
    using PdfWriter = std::function<Result<void>()>;
    virtual Result<void> writePdf(const std::string& path, const CellGrid& grid, PageFormat format,
                                  const PdfWriter& ownPdf) {
        (void)path, (void)grid, (void)format;
        return ownPdf();
    }

    // A line the canvas prints, as the user reads it (UTF-8): German unless
    // the window shows another language.
    virtual std::string canvasLine(TextId line) { return std::string(germanText(line)); }

    // Runs work (a load's decoding) to its end and returns then. The logic
    // stays synchronous; a window runs work on a thread of its own meanwhile,
    // keeps painting, and after a moment shows how far it got (title: what
    // runs) with a button that sets progress.cancelled(). Without a user it
    // runs here and now.
    virtual void runLong(TextId title, const std::function<void(Progress&)>& work) {
        (void)title;
        work(unwatched());
    }

    // What happened, for a window to follow: its status line, recent files,
    // greying and the caption's change mark. A driver prints none of them.
    // A load completed (path as given) or a save wrote the picture (path
    // written).
    virtual void pictureLoaded(const std::string& path) { (void)path; }
    virtual void pictureSaved(const std::string& path) { (void)path; }
    // A step was recorded, undone or redone, or the history emptied.
    virtual void historyChanged() {}
    // isModified changed.
    virtual void modifiedChanged() {}
    // A turn of the page dropped black cells that lay off the page.
    virtual void cellsDroppedOffPage() {}

    // The clipboard. Copy puts a block of cells there, cells of `format`;
    // a paste asks for a block, an image fitted to `format` when that is
    // what it holds. Without a clipboard of its own a platform holds none.
    virtual void putCells(const CellBlock& /*block*/, PageFormat /*format*/) {}
    virtual std::optional<CellBlock> clipboardCells(PageFormat /*format*/) { return std::nullopt; }
    // Whether the clipboard holds anything a paste could look at (a menu
    // greys "Einfügen" otherwise).
    virtual bool clipboardHoldsSomething() { return false; }

    // Notifications, at the moment they happen.
    virtual void captionChanged(std::string_view caption) = 0;
    virtual void canvasTextPrinted(std::string_view line) = 0;
    virtual void programEnded() = 0;
};

}  // namespace zil
