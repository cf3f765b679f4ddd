// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on paper: the page at the cells' true aspect (4 x 6 or 6 x 4),
// as large as the printable area allows, its black cells as filled
// rectangles (vector output: a PDF stays sharp), with a small caption.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>

#include "model/grid.h"
#include "model/page_format.h"

class QPrinter;

namespace zil::qt {

// Draws the page into area (painter units) with the caption below it;
// returns where the cells went (their whole page, cell (1, 1) at its
// top-left corner).
QRectF paintPicture(QPainter& painter, const QRectF& area, const CellGrid& grid, PageFormat format,
                    const QString& caption);

// Prints on printer: the orientation from the page format, then
// paintPicture over the printable area. Where the cells went (device pixels
// from the printable area's corner); nothing when painting could not start.
std::optional<QRectF> printPicture(QPrinter& printer, const CellGrid& grid, PageFormat format,
                                   const QString& caption);

}  // namespace zil::qt
