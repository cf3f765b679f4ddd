// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on paper: the page at the cells' true aspect (4 x 6 or 6 x 4),
// as large as the printable area allows, its black cells as filled
// rectangles (vector output: a PDF stays sharp), with a small caption. The
// page's geometry and its runs of black cells come from the export, as
// every other picture of the page does.
//
// Printing to a file is written like a save: to a temporary file, then
// renamed over the target, which must be a regular file or none (a FIFO or
// a device is refused before anything is opened). A print that fails says
// so, naming the file or the printer and why.

#include <QPainter>
#include <QRectF>
#include <QString>

#include "model/grid.h"
#include "model/page_format.h"
#include "model/result.h"
#include "model/texts.h"

class QPrinter;
class QWidget;

namespace zil::qt {

// Draws the page into area (painter units) with the caption below it;
// returns where the cells went (their whole page, cell (1, 1) at its
// top-left corner).
QRectF paintPicture(QPainter& painter, const QRectF& area, const CellGrid& grid, PageFormat format,
                    const QString& caption);

// The printer's orientation for the page format: the one place it is set.
void setPrintOrientation(QPrinter& printer, PageFormat format);

// Why a print failed, and what it was meant for.
struct PrintFailure {
    QString target;  // the file, or the printer's name
    Reason reason;
};

// How a print ended: where the cells went (device pixels from the printable
// area's corner), or why nothing was printed.
using PrintOutcome = Result<QRectF, PrintFailure>;

// Prints on printer: the orientation from the page format, then
// paintPicture over the printable area; to a file as described above.
PrintOutcome printPicture(QPrinter& printer, const CellGrid& grid, PageFormat format,
                          const QString& caption);

// "Drucken…": the print dialog, then the print; a failure in a message box.
void printWithDialog(QWidget* parent, const CellGrid& grid, PageFormat format,
                     const QString& caption);

}  // namespace zil::qt
