// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/shape_preview.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "canvas/pen.h"
#include "canvas/raster.h"
#include "qt/canvas_view.h"
#include "window/main_window.h"

namespace zil::qt {

namespace {

// A cell's box as the canvas draws it, in the view's pixels.
QRectF cellRect(const CellPoint& cell, const PageGeometry& g, const QRect& area) {
    const CanvasBox box = cellBox(cell.row, cell.column, g);
    const PixelRect px = Raster::boxPixels(box.x1, box.y1, box.x2, box.y2);
    // The 100 % pixel box is scaled by the drawing area's size over the canvas's size. For
    // example, an area twice kCanvasWidthPx wide gives sx = 2, so px.left = 10 lands at
    // area.left() + 20. In floating point, a zoom that is not a whole factor still lines up with
    // the canvas.
    const qreal sx = qreal(area.width()) / kCanvasWidthPx;
    const qreal sy = qreal(area.height()) / kCanvasHeightPx;
    return {area.left() + px.left * sx, area.top() + px.top * sy, (px.right - px.left) * sx,
            (px.bottom - px.top) * sy};
}

}  // namespace

ShapePreviewLayer::ShapePreviewLayer(const MainWindow& logic, CanvasView* view)
    : QWidget(view), logic_(logic), view_(view) {
    // A child of the view that ignores the mouse, so input still reaches the view. With no system
    // background, only the preview's cells cover the canvas.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view->rect());
    // Watches the view's resizes so the layer keeps the view's size. raise() puts the layer over
    // the view's other children.
    view->installEventFilter(this);
    raise();
}

bool ShapePreviewLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) setGeometry(view_->rect());
    // Every event is passed on; the filter only reacts to resizes and never swallows anything.
    return QWidget::eventFilter(watched, event);
}

QColor ShapePreviewLayer::penColour(Cell pen) {
    if (pen == penBlack) return Qt::black;
    if (pen == penMarker) return {255, 0, 0};
    return {200, 200, 200};
}

QRect ShapePreviewLayer::previewArea() const {
    const auto preview = logic_.shapePreview();
    if (!preview || preview->cells.empty()) return {};
    const PageGeometry& g = logic_.state().geometry;
    const QRect area = view_->drawingArea();
    QRectF united;
    for (const CellPoint& cell : preview->cells) united |= cellRect(cell, g, area);
    // toAlignedRect rounds outward. The extra pixel on each side also covers the cells' fractional
    // edges.
    return united.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ShapePreviewLayer::sync() {
    const QRect now = previewArea();
    // Nothing was shown and nothing is to be shown, so there is nothing to repaint.
    if (now.isEmpty() && shown_.isEmpty()) return;
    // The union erases the old cells and paints the new ones in one update.
    update(shown_.united(now));
    shown_ = now;
}

void ShapePreviewLayer::paintEvent(QPaintEvent* event) {
    const auto preview = logic_.shapePreview();
    if (!preview) return;
    const PageGeometry& g = logic_.state().geometry;
    const QRect area = view_->drawingArea();
    QPainter painter(this);
    // Cells outside the drawing area are not painted over the view's border.
    painter.setClipRect(event->rect().intersected(area));
    painter.setPen(Qt::NoPen);
    painter.setBrush(penColour(preview->pen));
    for (const CellPoint& cell : preview->cells) painter.drawRect(cellRect(cell, g, area));
}

}  // namespace zil::qt
