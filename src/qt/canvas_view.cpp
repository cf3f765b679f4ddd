#include "qt/canvas_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace zil::qt {

CanvasView::CanvasView(Raster& raster, QWidget* parent) : QFrame(parent), raster_(raster) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(kBorder);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::repaintChanged() {
    const PixelRect dirty = raster_.takeDirty();
    if (dirty.empty()) return;
    update(QRect(dirty.left + kBorder, dirty.top + kBorder, dirty.right - dirty.left,
                 dirty.bottom - dirty.top));
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect();
    const QRect target = event->rect() & area;
    if (target.isEmpty()) return;
    // Wrapping the buffer copies nothing. Printed text is part of the raster's
    // pixels; nothing is drawn on top.
    const QImage image(reinterpret_cast<const uchar*>(std::as_const(raster_).data()),
                       kCanvasWidthPx, kCanvasHeightPx, kCanvasWidthPx * 4, QImage::Format_RGB32);
    p.drawImage(target, image, target.translated(-area.topLeft()));
}

}  // namespace zil::qt
