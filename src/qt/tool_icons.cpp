// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace zil::qt {

void paintToolPicture(QPainter& painter, qreal side, Tool tool) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates are on a 16 x 16 grid. At side 32 the scale is 2, so box (2.5, 4.5, 11, 8)
    // covers x 5 to 27 and y 9 to 25. The half-pixel coordinates put the 1.5-wide strokes on pixel
    // centres at side 16.
    painter.scale(side / 16.0, side / 16.0);  // drawn on a 16 x 16 grid
    QPen pen(Qt::black, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One outline shared by the rectangle, ellipse and selection pictures, so they match in size.
    const QRectF box(2.5, 4.5, 11, 8);
    switch (tool) {
        case Tool::Pen: {
            // A pencil lying from bottom left to top right, its tip a cell.
            const QPolygonF body{{4.5, 13.5}, {3.5, 12.5}, {11.5, 4.5}, {12.5, 5.5}};
            // A white body, so the pencil reads over whatever lies behind the icon.
            painter.setBrush(Qt::white);
            painter.drawPolygon(body);
            painter.drawLine(QPointF(11.5, 4.5), QPointF(13, 3));
            painter.drawLine(QPointF(12.5, 5.5), QPointF(14, 4));
            // No outline for the tip: a plain black square in the lower-left corner, a drawn cell.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRect(QRectF(1.5, 13, 2.5, 2.5));
            break;
        }
        case Tool::Line:
            painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
            break;
        case Tool::Rectangle:
            painter.drawRect(box);
            break;
        case Tool::FilledRectangle:
            painter.setBrush(Qt::black);
            painter.drawRect(box);
            break;
        case Tool::Ellipse:
            painter.drawEllipse(box);
            break;
        case Tool::FilledEllipse:
            painter.setBrush(Qt::black);
            painter.drawEllipse(box);
            break;
        case Tool::Select: {
            // A dashed frame, as a selection shows.
            QPen dashed(Qt::black, 1.2, Qt::DashLine);
            painter.setPen(dashed);
            painter.drawRect(box);
            break;
        }
        case Tool::Fill: {
            // A tipped bucket with a drop falling from its rim.
            QPainterPath bucket;
            // A diamond for the tipped bucket, filled white; the line across it is the rim.
            bucket.moveTo(3, 7);
            bucket.lineTo(8, 2);
            bucket.lineTo(13, 7);
            bucket.lineTo(8, 12);
            bucket.closeSubpath();
            painter.setBrush(Qt::white);
            painter.drawPath(bucket);
            painter.drawLine(QPointF(5.5, 4.5), QPointF(10.5, 9.5));
            painter.setBrush(Qt::black);
            // The drop below the bucket's right corner, filled black.
            painter.drawEllipse(QRectF(12, 10, 2.5, 3.5));
            break;
        }
    }
    painter.restore();
}

QIcon toolIcon(Tool tool) {
    QIcon icon;
    for (const int side : {16, 24, 32}) {
        QPixmap pixmap(side, side);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintToolPicture(painter, side, tool);
        // Painting is finished before the pixmap is handed to the icon. QIcon picks the size
        // nearest to the one asked for.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace zil::qt
