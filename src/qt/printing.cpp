// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printing.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <span>

#include "export/page_image.h"
#include "files/atomic_write.h"
#include "files/file_error.h"
#include "qt/file_names.h"
#include "qt/logic_texts.h"

namespace zil::qt {
namespace {

// Why a file cannot take the print, before anything is opened: something
// that is there and is no regular file (a FIFO would block the print until
// something reads it). Through a link, what the link names counts.
std::optional<FileError> unfitTarget(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        // Nothing there: the print makes the file. A dangling link or a
        // missing folder fails when the file is written.
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) return FileError::system(EISDIR);
    if (!S_ISREG(st.st_mode)) return FileError::notRegularFile();
    return std::nullopt;
}

std::optional<QRectF> paintOn(QPrinter& printer, const CellGrid& grid, PageFormat format,
                              const QString& caption) {
    QPainter painter;
    if (!painter.begin(&printer)) return std::nullopt;
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const QRectF page = paintPicture(painter, area, grid, format, caption);
    if (!painter.end()) return std::nullopt;
    return page;
}

PrintOutcome printToFile(QPrinter& printer, const CellGrid& grid, PageFormat format,
                         const QString& caption) {
    const QString target = printer.outputFileName();
    const QByteArray path = QFile::encodeName(target);
    const auto failed = [&](const Reason& reason) {
        return Unexpected(PrintFailure{
            shownPath(std::string_view(path.constData(), static_cast<std::size_t>(path.size()))),
            reason});
    };
    if (const auto unfit = unfitTarget(path)) return failed(reasonOf(*unfit));
    // The printer writes a file of its own choosing; the bytes then go to
    // the target as a save writes them.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return failed(reasonOf(FileError::system(EIO)));
    const QString temporary = scratch.filePath(QStringLiteral("druck.pdf"));
    printer.setOutputFileName(temporary);
    const auto page = paintOn(printer, grid, format, caption);
    printer.setOutputFileName(target);
    QFile printed(temporary);
    if (!page || !printed.open(QIODevice::ReadOnly)) return failed({TextId::PrintOutputFailed, 0});
    const QByteArray bytes = printed.readAll();
    // The printer does not always learn that its file could not be written
    // whole (a full disk): a PDF that does not end as one is not complete.
    if (printed.error() != QFileDevice::NoError || !bytes.trimmed().endsWith("%%EOF")) {
        return failed({TextId::PrintOutputFailed, 0});
    }
    const WriteResult written = writeFileAtomically(
        path.toStdString(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
    if (!written) return failed(reasonOf(written.error()));
    return *page;
}

}  // namespace

QRectF paintPicture(QPainter& painter, const QRectF& area, const CellGrid& grid, PageFormat format,
                    const QString& caption) {
    const PageCells cells = pageCells(grid, format);
    // The caption takes a line of a small font below the page.
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const qreal captionHeight = QFontMetricsF(font, painter.device()).height() * 1.5;
    const qreal pageWidth = cells.pixelWidth(1), pageHeight = cells.pixelHeight(1);
    const qreal scale =
        std::min(area.width() / pageWidth, (area.height() - captionHeight) / pageHeight);
    const QRectF page(area.left() + (area.width() - pageWidth * scale) / 2, area.top(),
                      pageWidth * scale, pageHeight * scale);
    const qreal cellWidth = cells.cellWidth * scale, cellHeight = cells.cellHeight * scale;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const CellRun& run : blackRuns(cells)) {
        painter.drawRect(QRectF(page.left() + run.column * cellWidth,
                                page.top() + run.row * cellHeight, run.length * cellWidth,
                                cellHeight));
    }
    painter.restore();
    // A thin frame shows where the page ends.
    painter.save();
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page);
    painter.drawText(QRectF(page.left(), page.bottom(), page.width(), captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
    return page;
}

void setPrintOrientation(QPrinter& printer, PageFormat format) {
    printer.setPageOrientation(format == PageFormat::Portrait ? QPageLayout::Portrait
                                                              : QPageLayout::Landscape);
}

PrintOutcome printPicture(QPrinter& printer, const CellGrid& grid, PageFormat format,
                          const QString& caption) {
    setPrintOrientation(printer, format);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return printToFile(printer, grid, format, caption);
    }
    if (const auto page = paintOn(printer, grid, format, caption)) return *page;
    return Unexpected(PrintFailure{printer.printerName(), {TextId::PrinterRefused, 0}});
}

void printWithDialog(QWidget* parent, const CellGrid& grid, PageFormat format,
                     const QString& caption) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    setPrintOrientation(printer, format);  // the dialog shows it
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const PrintOutcome printed = printPicture(printer, grid, format, caption);
    if (printed) return;
    QMessageBox::warning(parent, translatedText(TextId::PrintFailedTitle),
                         translatedText(TextId::PrintFailed) + u' ' + printed.error().target +
                             QStringLiteral(" (") + translatedReason(printed.error().reason) +
                             u')');
}

}  // namespace zil::qt
