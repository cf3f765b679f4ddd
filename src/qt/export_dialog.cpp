// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/export_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <algorithm>

#include "export/page_image.h"
#include "qt/file_names.h"
#include "qt/logic_texts.h"
#include "qt/printing.h"
#include "qt/qt_platform.h"

namespace zil::qt {

namespace {

// The extension an entry of the dialog writes: "png" of "PNG (*.png)".
QString extensionOf(const QString& nameFilter) {
    // The extension is the text after the last "*." minus the closing parenthesis: in "PNG
    // (*.png)" the star sits at index 5, mid(7) gives "png)", and chopped(1) leaves "png"; without
    // "*." the result is empty.
    const qsizetype star = nameFilter.lastIndexOf(QStringLiteral("*."));
    return star < 0 ? QString() : nameFilter.mid(star + 2).chopped(1);
}

}  // namespace

std::optional<std::string> askExportFile(QWidget* parent, std::string_view proposedName,
                                         int& scale) {
    QFileDialog dialog(parent, translatedText(TextId::ExportTitle));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    // The scale row below joins the dialog's grid layout; if the layout is not a QGridLayout, the
    // row is simply not added.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters =
        toQtNameFilters(translatedText(TextId::ExportFilter).toStdString());
    dialog.setNameFilters(nameFilters);

    auto* scaleLabel = new QLabel(translatedText(TextId::ExportScale), &dialog);
    auto* scaleBox = new QSpinBox(&dialog);
    scaleBox->setObjectName(QStringLiteral("exportScale"));
    scaleBox->setRange(kMinExportScale, kMaxExportScale);
    // A remembered scale outside the allowed range still starts the box inside it.
    scaleBox->setValue(std::clamp(scale, kMinExportScale, kMaxExportScale));
    scaleLabel->setBuddy(scaleBox);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(scaleLabel, row, 0);
        grid->addWidget(scaleBox, row, 1);
    }
    // A PDF is printed at the page's size: no scale for it.
    const auto entryChosen = [&](const QString& entry) {
        const QString extension = extensionOf(entry);
        dialog.setDefaultSuffix(extension);
        const bool pixels = extension != QStringLiteral("pdf");
        scaleBox->setEnabled(pixels);
        scaleLabel->setEnabled(pixels);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, entryChosen);

    const QString proposed = shownPath(proposedName);
    // value(0) gives an empty entry if the filter list is empty.
    QString entry = nameFilters.value(0);
    if (!proposed.isEmpty()) {
        const QFileInfo info(proposed);
        // Only a proposal with a folder part moves the dialog; a bare name keeps the dialog's own
        // directory.
        if (info.isAbsolute() || proposed.contains(u'/')) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
        // The suffix is matched without regard to case, so "Bild.PNG" picks the "*.png" entry. The
        // loop does not stop at a match, so of several matching entries the last one wins.
        for (const QString& candidate : nameFilters) {
            if (extensionOf(candidate).compare(info.suffix(), Qt::CaseInsensitive) == 0) {
                entry = candidate;
            }
        }
    }
    dialog.selectNameFilter(entry);
    // Applied once by hand, so the default suffix and the scale box match the starting entry
    // before the user changes it.
    entryChosen(entry);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no file name counts as a cancel, and scale stays unchanged.
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    scale = scaleBox->value();
    // The shown text is mapped back to the file system's bytes, so a name Qt could only display
    // still reaches its file.
    return fileSystemPath(chosen.first()).toStdString();
}

Result<void> writePdfFile(const std::string& path, const CellGrid& grid, PageFormat format,
                          const QString& caption) {
    // Printing to a file writes it as a save does: whole or not at all.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The path's bytes become Qt text for the printer.
    printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(path)));
    printer.setDocName(caption);
    const PrintOutcome printed = printPicture(printer, grid, format, caption);
    // A failed print passes on its own reason unchanged.
    if (!printed) return Unexpected(printed.error().reason);
    return {};
}

}  // namespace zil::qt
