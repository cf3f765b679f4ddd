// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qt_platform.h"

#include <sys/stat.h>

#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "files/picture_kinds.h"
#include "qt/export_dialog.h"
#include "qt/file_names.h"
#include "qt/import_dialog.h"
#include "qt/load_progress.h"
#include "qt/logic_texts.h"
#include "qt/system_clipboard.h"

namespace zil::qt {
namespace {

// The filter in the window's language; its patterns are the same in every one.
std::string translatedFilter(TextId filter) { return translatedText(filter).toStdString(); }

// One entry for the files of all entries: "Alle Bilder (*.zil *.tib ...)",
// its patterns shown as part of the description.
QString allPicturesFilter(const QStringList& nameFilters) {
    QStringList patterns;
    for (const QString& entry : nameFilters) {
        const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
        patterns << entry.mid(open + 2).chopped(1);
    }
    const QString all = patterns.join(u' ');
    return translatedText(TextId::DialogAllPictures) + QStringLiteral(" (") + all +
           QStringLiteral(") (") + all + u')';
}

// The entries of the open dialog, from the picture kinds' table: one for each
// extension listed on its own, as the logic's filter (TextId::OpenFilter)
// lists them.
QStringList openNameFilters(const OpenDialogPatterns& patterns) {
    QStringList filters;
    for (const std::string& own : patterns.ownEntries) {
        const QString pattern = fromUtf8(own);
        filters << u'(' + pattern + QStringLiteral(") (") + pattern + u')';
    }
    return filters;
}

// The images the open dialog lists in no entry of their own.
QString morePicturesFilter(const OpenDialogPatterns& kinds) {
    QStringList patterns;
    for (const std::string& pattern : kinds.moreImages) patterns << fromUtf8(pattern);
    // Its patterns shown as part of the description, as "Alle Bilder" does.
    const QString all = patterns.join(u' ');
    return translatedText(TextId::DialogMorePictures) + QStringLiteral(" (") + all +
           QStringLiteral(") (") + all + u')';
}

// Qt's dialog checks that a file to open exists by its text, which fails for
// a name Qt can only show (not valid in the system's encoding): such a name
// is taken when its bytes name a file.
class FileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

  protected:
    void accept() override {
        const QStringList files = selectedFiles();
        struct stat st {};
        if (fileMode() == ExistingFile && files.size() == 1 && !QFileInfo::exists(files.first()) &&
            ::stat(fileSystemPath(files.first()).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            // Past QFileDialog's own check, which would refuse it.
            QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
            return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

QStringList toQtNameFilters(std::string_view filter) {
    const QStringList parts = fromUtf8(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (description.isEmpty() && patterns.isEmpty()) continue;
        // Several patterns come separated by ";", Qt wants blanks.
        patterns.replace(u';', u' ');
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

Answer QtPlatform::askYesNo(TextId title, TextId question, QuestionStyle style) {
    QMessageBox box(QMessageBox::Question, translatedText(title), translatedText(question),
                    QMessageBox::Yes | QMessageBox::No, dialogParent_);
    // In the program's language whether or not Qt's translations are installed.
    box.button(QMessageBox::Yes)->setText(translatedText(TextId::AnswerYes));
    box.button(QMessageBox::No)->setText(translatedText(TextId::AnswerNo));
    if (style == QuestionStyle::Overwrite) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the title bar's close button "click" the escape button:
        // an invisible third one, so that they are neither Ja nor Nein.
        QAbstractButton* neither = box.addButton(QMessageBox::Cancel);
        neither->hide();
        box.setEscapeButton(neither);
    }
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
    return Answer::Cancel;
}

void QtPlatform::runLong(TextId title, const std::function<void(Progress&)>& work) {
    runWithProgress(dialogParent_, translatedText(title), work);
}

void QtPlatform::showMessage(const Message& message) {
    QMessageBox::warning(dialogParent_, translatedText(message.title), translatedMessage(message));
}

// "Bild übernehmen", preselected with the options last taken.
std::optional<ImportOptions> QtPlatform::chooseImportOptions(const ImportPreviewer& preview) {
    const ImportOptions last = settings_ ? ImportDialog::remembered(*settings_) : lastImport_;
    ImportDialog dialog(preview, last, dialogParent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    lastImport_ = dialog.options();
    if (settings_) ImportDialog::remember(*settings_, lastImport_);
    return lastImport_;
}

std::string QtPlatform::canvasLine(TextId line) { return translatedText(line).toStdString(); }

std::optional<std::string> QtPlatform::fileDialog(DialogMode mode, TextId filter,
                                                  std::string_view proposedName, int& filterIndex) {
    FileDialog dialog(dialogParent_);
    // Qt's own dialog: the same on every desktop, and reachable by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (mode == DialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The logic asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const OpenDialogPatterns kinds = openDialogPatterns();
    QStringList nameFilters = mode == DialogMode::Open ? openNameFilters(kinds)
                                                       : toQtNameFilters(translatedFilter(filter));
    // The logic's entry i is the dialog's entry i - 1 + first.
    const bool withAll = offerAllPictures_ && mode == DialogMode::Open && nameFilters.size() > 1;
    const int first = withAll ? 1 : 0;
    if (withAll) {
        nameFilters.append(morePicturesFilter(kinds));
        nameFilters.prepend(allPicturesFilter(nameFilters));
    }
    dialog.setNameFilters(nameFilters);
    if (mode == DialogMode::Save) {
        // A name typed without an extension gets the one the filter saves
        // ("kreis" becomes kreis.zil), so that it loads back.
        const QStringList parts = translatedText(filter).split(u'|');
        const QString pattern = parts.size() > 1 ? parts[1].trimmed() : QString();
        if (pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u';')) {
            dialog.setDefaultSuffix(pattern.mid(2));
        }
    }
    if (withAll && allPicturesChosen_ && filterIndex == allPicturesIndex_) {
        dialog.selectNameFilter(nameFilters.first());
    } else if (filterIndex >= 1 && filterIndex + first <= nameFilters.size()) {
        dialog.selectNameFilter(nameFilters[filterIndex - 1 + first]);
    }
    const QString proposed = shownPath(proposedName);
    if (!proposed.isEmpty()) {
        const QFileInfo info(proposed);
        if (info.isAbsolute() || proposed.contains(u'/')) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog reports the entry as shown, without its pattern part.
    const QString shown = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < nameFilters.size(); ++i) {
        const QString& full = nameFilters[i];
        if (full == shown || full.left(full.lastIndexOf(QStringLiteral(" ("))) == shown) {
            if (withAll) {
                allPicturesChosen_ = i == 0;
                allPicturesIndex_ = filterIndex;
            }
            if (i >= first) filterIndex = static_cast<int>(i) + 1 - first;
            break;
        }
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    // Back to the file system's bytes, also for a name Qt can only show.
    return fileSystemPath(chosen.first()).toStdString();
}

std::string QtPlatform::todayDate() {
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

void QtPlatform::pictureLoaded(const std::string& path) {
    emit loaded(QByteArray::fromStdString(path));
}

void QtPlatform::pictureSaved(const std::string& path) {
    emit saved(QByteArray::fromStdString(path));
}

void QtPlatform::historyChanged() { emit historyMoved(); }

void QtPlatform::modifiedChanged() { emit modifiedSet(); }

void QtPlatform::cellsDroppedOffPage() { emit cellsDropped(); }

std::optional<std::string> QtPlatform::exportDialog(std::string_view proposedName, int& scale) {
    return askExportFile(dialogParent_, proposedName, scale);
}

Result<void> QtPlatform::writePdf(const std::string& path, const CellGrid& grid, PageFormat format,
                                  const PdfWriter& /*ownPdf*/) {
    return writePdfFile(path, grid, format, pdfCaption_ ? pdfCaption_() : QString());
}

void QtPlatform::captionChanged(std::string_view caption) { emit captionSet(fromUtf8(caption)); }

void QtPlatform::canvasTextPrinted(std::string_view line) { emit canvasTextAdded(fromUtf8(line)); }

void QtPlatform::programEnded() { emit ended(); }

void QtPlatform::putCells(const CellBlock& block, PageFormat format) {
    QGuiApplication::clipboard()->setMimeData(mimeDataForCells(block, format).release());
}

std::optional<CellBlock> QtPlatform::clipboardCells(PageFormat format) {
    ClipboardOffer offer = cellsFromMimeData(QGuiApplication::clipboard()->mimeData(), format);
    if (!offer.block && offer.textOnly) emit status(TextId::StatusClipboardTextOnly);
    return std::move(offer.block);
}

bool QtPlatform::clipboardHoldsSomething() {
    return offersAnything(QGuiApplication::clipboard()->mimeData());
}

}  // namespace zil::qt
