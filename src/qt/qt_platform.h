// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window logic's outside world in Qt: question boxes, the shared file
// dialog, message boxes, the date; notifications become signals. The logic's
// German texts are shown translated (German when no translation is in use).

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/platform.h"

namespace zil::qt {

// "Desc|*.ext|Desc|*.ext" as Qt name filters. Each entry reads "Desc (patterns)"
// so that, with QFileDialog::HideNameFilterDetails, the list shows exactly the
// description, even one like "(*.zil)" that looks like a pattern itself.
QStringList toQtNameFilters(std::string_view filter);

class QtPlatform : public QObject, public Platform {
    Q_OBJECT
  public:
    explicit QtPlatform(QObject* parent = nullptr) : QObject(parent) {}

    // The window the dialogs are modal to.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // Puts "Alle Bilder" first in an open dialog with several entries: every
    // entry's files at once. The logic never sees it: leaving the dialog on it
    // keeps the entry index the logic gave.
    void offerAllPicturesEntry(bool offer) { offerAllPictures_ = offer; }
    // Where the import dialog remembers its options from one run to the
    // next; without it, only while the program runs.
    void setSettings(QSettings* settings) { settings_ = settings; }
    // The caption a PDF export prints below the page, as printing does.
    void setPdfCaption(std::function<QString()> caption) { pdfCaption_ = std::move(caption); }

    Answer askYesNo(TextId title, TextId question, QuestionStyle style) override;
    void showMessage(const Message& message) override;
    std::optional<std::string> fileDialog(DialogMode mode, TextId filter,
                                          std::string_view proposedName, int& filterIndex) override;
    std::optional<ImportOptions> chooseImportOptions(const ImportPreviewer& preview) override;
    std::string canvasLine(TextId line) override;
    // On a thread of its own, the window painting meanwhile (qt/load_progress.h).
    void runLong(TextId title, const std::function<void(Progress&)>& work) override;
    std::string todayDate() override;
    // The export's save dialog with its scale (qt/export_dialog.h), and the
    // PDF as printing to that file gives it.
    std::optional<std::string> exportDialog(std::string_view proposedName, int& scale) override;
    Result<void> writePdf(const std::string& path, const CellGrid& grid, PageFormat format,
                          const PdfWriter& ownPdf) override;

    void pictureLoaded(const std::string& path) override;
    void pictureSaved(const std::string& path) override;
    void historyChanged() override;
    void modifiedChanged() override;
    void cellsDroppedOffPage() override;
    void captionChanged(std::string_view caption) override;
    void canvasTextPrinted(std::string_view line) override;
    void programEnded() override;
    // The system clipboard: the program's own form and a PNG; a paste takes
    // the own form, else an image; text alone is reported, not pasted.
    void putCells(const CellBlock& block, PageFormat format) override;
    std::optional<CellBlock> clipboardCells(PageFormat format) override;
    bool clipboardHoldsSomething() override;

  signals:
    // The file system's bytes of the path.
    void loaded(const QByteArray& path);
    void saved(const QByteArray& path);
    void historyMoved();
    void modifiedSet();
    void cellsDropped();
    void captionSet(const QString& caption);
    void canvasTextAdded(const QString& line);
    void ended();
    // A line for the status line.
    void status(zil::TextId text);

  private:
    QPointer<QWidget> dialogParent_;
    QPointer<QSettings> settings_;
    ImportOptions lastImport_;
    std::function<QString()> pdfCaption_;
    bool offerAllPictures_ = false;
    // "Alle Bilder" was the entry last left on, while the logic's index was
    // allPicturesIndex_; the next open dialog starts on it then.
    bool allPicturesChosen_ = true;
    int allPicturesIndex_ = 1;
};

}  // namespace zil::qt
