#include "qt/canvas_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "qt/panel_widgets.h"

namespace zil::qt {
namespace {

// The view at 100 %: the drawing area and its border.
constexpr QSize kViewSize(kCanvasWidthPx + 2 * CanvasView::kBorder,
                          kCanvasHeightPx + 2 * CanvasView::kBorder);
// How many pixels one band of the enlarged picture holds: small enough to
// stay in the cache between being written and being copied to the screen.
constexpr int kBandPixels = 64 * 1024;

}  // namespace

CanvasView::CanvasView(Raster& raster, QWidget* parent) : QWidget(parent), raster_(raster) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::setZoom(Zoom zoom) {
    zoom_ = zoom;
    update();
}

QRect CanvasView::drawingArea() const {
    return zoom_.rect(QRect(kBorder, kBorder, kCanvasWidthPx, kCanvasHeightPx));
}

void CanvasView::repaintChanged() {
    const PixelRect dirty = raster_.takeDirty();
    if (dirty.empty()) return;
    update(zoom_.rect(QRect(dirty.left + kBorder, dirty.top + kBorder, dirty.right - dirty.left,
                            dirty.bottom - dirty.top)));
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = drawingArea();
    if (!area.contains(event->rect())) drawSunkenPanel(p, zoom_, kViewSize, size(), palette());
    const QRect target = event->rect() & area;
    if (target.isEmpty()) return;
    // Printed text is part of the raster's pixels; nothing is drawn on top.
    const std::uint32_t* pixels = std::as_const(raster_).data();
    if (zoom_.percent() == 100 && devicePixelRatioF() == 1.0) {
        // Wrapping the buffer copies nothing.
        const QImage image(reinterpret_cast<const uchar*>(pixels), kCanvasWidthPx, kCanvasHeightPx,
                           kCanvasWidthPx * 4, QImage::Format_RGB32);
        p.drawImage(target, image, target.translated(-area.topLeft()));
        return;
    }
    paintZoomed(p, target, pixels);
}

// Device pixel D shows window pixel floor(D / scale), where scale counts device
// pixels per window pixel at 100 %: the same pixel a press there stands for.
// Rows are built band by band; a row that repeats the one above is copied.
void CanvasView::paintZoomed(QPainter& p, const QRect& target, const std::uint32_t* pixels) {
    const qreal ratio = devicePixelRatioF();
    const double scale = zoom_.factor() * ratio;
    const auto source = [scale](int device, int count) {
        return std::clamp(static_cast<int>(std::floor(device / scale)) - kBorder, 0, count - 1);
    };
    const int x0 = static_cast<int>(std::floor(target.left() * ratio));
    const int x1 = static_cast<int>(std::ceil((target.right() + 1) * ratio));
    const int y0 = static_cast<int>(std::floor(target.top() * ratio));
    const int y1 = static_cast<int>(std::ceil((target.bottom() + 1) * ratio));
    const int width = x1 - x0;
    columns_.resize(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        columns_[static_cast<std::size_t>(i)] = source(x0 + i, kCanvasWidthPx);
    }
    const int bandRows = std::max(1, kBandPixels / width);
    if (band_.width() < width || band_.height() < bandRows) {
        band_ = QImage(std::max(width, band_.width()), std::max(bandRows, band_.height()),
                       QImage::Format_RGB32);
    }
    band_.setDevicePixelRatio(ratio);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = y0; y < y1; y += bandRows) {
        const int rows = std::min(bandRows, y1 - y);
        int previous = -1;
        for (int r = 0; r < rows; ++r) {
            auto* out = reinterpret_cast<std::uint32_t*>(band_.scanLine(r));
            const int sourceRow = source(y + r, kCanvasHeightPx);
            if (sourceRow == previous) {
                std::memcpy(out, band_.constScanLine(r - 1), rowBytes);
                continue;
            }
            const std::uint32_t* in =
                pixels + static_cast<std::ptrdiff_t>(sourceRow) * kCanvasWidthPx;
            for (std::size_t i = 0; i < columns_.size(); ++i) out[i] = in[columns_[i]];
            previous = sourceRow;
        }
        p.drawImage(QPointF(x0 / ratio, y / ratio), band_, QRect(0, 0, width, rows));
    }
}

}  // namespace zil::qt
