// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>

#include "window/main_window.h"

namespace zil::qt {
namespace {

constexpr int kIconSize = 32;
constexpr int kFormatPictureSize = 60;

const QColor kArrowFill(0, 0, 160);
const QColor kMirrorFill(255, 0, 0);
const QColor kTransposeFill(255, 0, 255);

QPixmap transparentPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A square picture of `size` pixels at 100 %, made at `scale` times that size
// and drawn there rather than enlarged afterwards, so it stays sharp at every
// zoom.
template <typename Draw>
QPixmap drawnPicture(int size, qreal scale, const QColor& background, Draw draw) {
    QPixmap pixmap = transparentPixmap(qCeil(size * scale));
    pixmap.fill(background);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return pixmap;
}

// A thick arrow along the x axis, centred on the origin, pointing to +x.
QPolygonF singleArrow() {
    return QPolygonF({{-13, -5}, {1, -5}, {1, -12}, {13, 0}, {1, 12}, {1, 5}, {-13, 5}});
}

// A double arrow along the x axis, centred on the origin.
QPolygonF doubleArrow() {
    return QPolygonF({{-14, 0},
                      {-6, -8},
                      {-6, -3},
                      {6, -3},
                      {6, -8},
                      {14, 0},
                      {6, 8},
                      {6, 3},
                      {-6, 3},
                      {-6, 8}});
}

// The polygon turned by `degrees` (clockwise on screen) and moved to (cx, cy),
// filled with a dark outline.
void drawArrow(QPainter& p, const QPolygonF& arrow, qreal degrees, QPointF centre,
               const QColor& fill, qreal scale = 1.0) {
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    p.scale(scale, scale);
    p.setPen(QPen(fill.darker(200), 1.0 / scale));
    p.setBrush(fill);
    p.drawPolygon(arrow);
    p.restore();
}

void paintArrow(QPainter& p, qreal degrees) {
    drawArrow(p, singleArrow(), degrees, {16, 16}, kArrowFill);
}

// An arrow running into the top-left corner, which is drawn as a bracket.
void paintTrim(QPainter& p) {
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF({{2.5, 22}, {2.5, 2.5}, {22, 2.5}}));
    drawArrow(p, singleArrow(), 225, {18, 18}, kArrowFill, 0.85);
}

void paintDoubleArrow(QPainter& p, qreal degrees, const QColor& fill, qreal scale = 1.0) {
    drawArrow(p, doubleArrow(), degrees, {16, 16}, fill, scale);
}

const QColor kPortraitWall(205, 225, 250);
const QColor kLandscapeSky(150, 200, 255);

// Head and shoulders of a person before a light wall.
void paintPortrait(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Shoulders and shirt.
    p.setBrush(QColor(40, 80, 190));
    p.drawEllipse(QRectF(8, 42, 44, 36));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(QPolygonF({{25, 42}, {35, 42}, {30, 51}}));
    // Neck and face.
    p.setBrush(QColor(240, 196, 160));
    p.drawRect(QRectF(26, 34, 8, 9));
    p.drawEllipse(QRectF(19, 12, 22, 26));
    // Hair.
    p.setBrush(QColor(110, 60, 20));
    p.drawChord(QRectF(18, 9, 24, 20), 0, 180 * 16);
    // Eyes and mouth.
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(24, 22, 3, 3));
    p.drawEllipse(QRectF(33, 22, 3, 3));
    p.setPen(QPen(QColor(190, 40, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(25, 25, 10, 7), 200 * 16, 140 * 16);
}

// A tree on a meadow under the sun.
void paintLandscape(QPainter& p) {
    // Sun with rays.
    p.setPen(QPen(QColor(255, 200, 0), 2));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(45, 14);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(8, 0), QPointF(12, 0));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 0));
    p.drawEllipse(QPointF(45, 14), 6, 6);
    // Meadow with a hill.
    p.setBrush(QColor(70, 170, 60));
    p.drawEllipse(QRectF(20, 36, 60, 24));
    p.setBrush(QColor(50, 150, 45));
    p.drawRect(QRectF(0, 44, 60, 16));
    // Tree.
    p.setBrush(QColor(120, 70, 25));
    p.drawRect(QRectF(15, 28, 6, 20));
    p.setBrush(QColor(20, 110, 30));
    p.drawEllipse(QPointF(18, 23), 11, 11);
}

QPixmap iconPointerPicture() {
    QPixmap pixmap = transparentPixmap(kIconSize);
    QPainter p(&pixmap);
    // A white rim keeps the pointer visible on black.
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(8, 8, 15, 15);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(8, 8, 15, 15);
    p.fillRect(12, 12, 8, 8, Qt::white);
    p.fillRect(13, 13, 6, 6, Qt::black);
    return pixmap;
}

}  // namespace

QPixmap controlPicture(Control control, qreal scale) {
    const auto icon = [scale](auto draw) {
        return drawnPicture(kIconSize, scale, Qt::transparent, draw);
    };
    switch (control) {
        case Control::links:
            return icon([](QPainter& p) { paintArrow(p, 180); });
        case Control::rechts:
            return icon([](QPainter& p) { paintArrow(p, 0); });
        case Control::oben:
            return icon([](QPainter& p) { paintArrow(p, 270); });
        case Control::unten:
            return icon([](QPainter& p) { paintArrow(p, 90); });
        case Control::norm:
            return icon(paintTrim);
        case Control::SpiegelHoriz:
            return icon([](QPainter& p) { paintDoubleArrow(p, 0, kMirrorFill); });
        case Control::SpiegelVert:
            return icon([](QPainter& p) { paintDoubleArrow(p, 90, kMirrorFill); });
        case Control::Image1:
            return icon([](QPainter& p) { paintDoubleArrow(p, -45, kTransposeFill, 1.25); });
        case Control::portrait:
            return drawnPicture(kFormatPictureSize, scale, kPortraitWall, paintPortrait);
        case Control::Landschaft:
            return drawnPicture(kFormatPictureSize, scale, kLandscapeSky, paintLandscape);
        default:
            return {};
    }
}

void paintWindowIcon(QPainter& p, qreal side) {
    p.save();
    p.fillRect(QRectF(0, 0, side, side), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = side / kIconSize;
    p.scale(scale, scale);
    // Strokes on the centres of the 32 x 32 grid's pixels: crisp at 32 and
    // the same picture, only larger, above it. Below it a stroke stays one
    // pixel wide and lies on pixel centres where the grid allows, so that
    // small icons keep black lines instead of grey ones.
    const qreal stroke = std::max<qreal>(1, 1 / scale);
    p.translate(stroke / 2, stroke / 2);
    p.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // A little house, drawn in lines.
    p.drawRect(8, 15, 16, 13);
    p.drawLine(5, 16, 16, 5);
    p.drawLine(16, 5, 27, 16);
    p.drawRect(13, 21, 5, 7);
    p.drawRect(19, 18, 3, 3);
    p.drawLine(21, 9, 21, 5);
    p.drawLine(21, 5, 23, 5);
    p.drawLine(23, 5, 23, 11);
    p.restore();
}

void paintDocumentIcon(QPainter& p, qreal side, const QString& kind) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(0, 0, side, side), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qreal scale = side / kIconSize;
    p.scale(scale, scale);
    const qreal stroke = std::max<qreal>(1, 1 / scale);
    p.translate(stroke / 2, stroke / 2);
    // The sheet, its corner folded.
    QPainterPath sheet;
    sheet.moveTo(5, 1);
    sheet.lineTo(21, 1);
    sheet.lineTo(27, 7);
    sheet.lineTo(27, 30);
    sheet.lineTo(5, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(21, 1), QPointF(21, 7));
    p.drawLine(QPointF(21, 7), QPointF(27, 7));
    // A few cells of a picture: a small staircase, as the pen draws one.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool label = side >= 32;
    const int cells[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {0, 3}};
    const qreal cell = 3, left = 9, top = label ? 9 : 12;
    for (const auto& [column, row] : cells) {
        p.drawRect(QRectF(left + column * (cell + 1), top + row * (cell + 1), cell, cell));
    }
    if (label) {
        QFont font = p.font();
        font.setPixelSize(6);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(5, 23, 22, 6), Qt::AlignCenter, kind);
    }
    p.restore();
}

QIcon drawnWindowIcon() {
    QPixmap pixmap(kIconSize, kIconSize);
    QPainter p(&pixmap);
    paintWindowIcon(p, kIconSize);
    p.end();
    return QIcon(pixmap);
}

QCursor pointerCursor(Pointer shape) {
    switch (shape) {
        case Pointer::Icon:
            return QCursor(iconPointerPicture(), 15, 15);
        case Pointer::UpArrow:
            return Qt::UpArrowCursor;
        case Pointer::NoDrop:
            return Qt::ForbiddenCursor;
        case Pointer::Default:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace zil::qt
