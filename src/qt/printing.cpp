// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printing.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

#include "model/page_format.h"

namespace zil::qt {

QRectF paintPicture(QPainter& painter, const QRectF& area, const CellGrid& grid, PageFormat format,
                    const QString& caption) {
    const PageGeometry& g = geometryOf(format);
    const int columns = g.columnLimit, rows = g.rowLimit;
    // The caption takes a line of a small font below the page.
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const qreal captionHeight = QFontMetricsF(font, painter.device()).height() * 1.5;
    const qreal pageWidth = qreal(columns) * g.cellWidth, pageHeight = qreal(rows) * g.cellHeight;
    const qreal scale =
        std::min(area.width() / pageWidth, (area.height() - captionHeight) / pageHeight);
    const QRectF page(area.left() + (area.width() - pageWidth * scale) / 2, area.top(),
                      pageWidth * scale, pageHeight * scale);
    const qreal cellWidth = g.cellWidth * scale, cellHeight = g.cellHeight * scale;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // One rectangle a run of black cells in a row.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns;) {
            if (grid(r, c) != penBlack) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 <= columns && grid(r, end + 1) == penBlack) ++end;
            painter.drawRect(QRectF(page.left() + (c - 1) * cellWidth,
                                    page.top() + (r - 1) * cellHeight, (end - c + 1) * cellWidth,
                                    cellHeight));
            c = end + 1;
        }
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

std::optional<QRectF> printPicture(QPrinter& printer, const CellGrid& grid, PageFormat format,
                                   const QString& caption) {
    printer.setPageOrientation(format == PageFormat::Portrait ? QPageLayout::Portrait
                                                              : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) return std::nullopt;
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const QRectF page = paintPicture(painter, area, grid, format, caption);
    if (!painter.end()) return std::nullopt;
    return page;
}

}  // namespace zil::qt
