// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/canvas_view.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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
// From how many pixels (8 MiB) a repaint is written past the cache.
constexpr long long kStreamedPixels = 2LL * 1024 * 1024;
// Pixels past the end of a filled row that a group of four may reach.
constexpr std::size_t kRunSlack = 3;

}  // namespace

CanvasView::CanvasView(Raster& raster, QWidget* parent) : QWidget(parent), raster_(raster) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::setMapping(Zoom zoom, QPoint scroll) {
    if (zoom == zoom_ && scroll == scroll_) return;
    zoom_ = zoom;
    scroll_ = scroll;
    update();
}

QRect CanvasView::viewRect(const QRect& windowPixels) const {
    return zoom_.rect(windowPixels).translated(-scroll_);
}

QRect CanvasView::drawingArea() const {
    return viewRect(QRect(kBorder, kBorder, kCanvasWidthPx, kCanvasHeightPx));
}

QRect CanvasView::pageArea() const { return viewRect(QRect(QPoint(0, 0), kViewSize)); }

void CanvasView::setPage(const PageGeometry& geometry) {
    if (geometry == page_) return;
    page_ = geometry;
    if (gridDrawn() || cursor_) update();
}

void CanvasView::setGrid(bool on) {
    if (on == grid_) return;
    const bool drawnBefore = gridDrawn();
    grid_ = on;
    if (gridDrawn() != drawnBefore) update();
}

bool CanvasView::gridDrawn() const {
    return grid_ && page_.cellWidth * zoom_.factor() * devicePixelRatioF() >= kGridMinimumPixels;
}

QRect CanvasView::cursorFrame() const {
    if (!cursor_) return {};
    return viewRect(cellBoxPixels(page_, *cursor_))
        .adjusted(-kCursorWidth, -kCursorWidth, kCursorWidth, kCursorWidth);
}

void CanvasView::setCellCursor(std::optional<CellPlace> cell) {
    if (cell == cursor_) return;
    update(cursorFrame());
    cursor_ = cell;
    update(cursorFrame());
}

void CanvasView::repaintChanged() {
    const PixelRect dirty = raster_.takeDirty();
    if (dirty.empty()) return;
    update(viewRect(QRect(dirty.left + kBorder, dirty.top + kBorder, dirty.right - dirty.left,
                          dirty.bottom - dirty.top)) &
           rect());
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect page = pageArea();
    const QRect area = drawingArea();
    if (!area.contains(event->rect())) {
        // Beside the page, where the viewport is larger than it: the window's
        // background. The border is magnified with the page.
        QRegion beside(event->rect());
        beside -= page;
        for (const QRect& r : beside) p.fillRect(r, palette().window());
        p.save();
        p.translate(page.topLeft());
        drawSunkenPanel(p, zoom_, kViewSize, page.size(), palette());
        p.restore();
    }
    // Printed text is part of the raster's pixels; nothing is drawn on top
    // but the grid and the cursor. The pixels are written rectangle by
    // rectangle: written straight into the window's image they would
    // otherwise cover the grid between the rectangles.
    const std::uint32_t* pixels = std::as_const(raster_).data();
    for (const QRect& r : event->region()) {
        const QRect target = r & area;
        if (!target.isEmpty()) paintPixels(p, target, pixels);
    }
    const QRect target = event->rect() & area;
    if (!target.isEmpty() && gridDrawn()) paintGrid(p, target);
    if (cursor_) {
        const QRect frame = cursorFrame();
        QRegion ring(frame);
        ring -= QRegion(frame.adjusted(kCursorWidth, kCursorWidth, -kCursorWidth, -kCursorWidth));
        for (const QRect& r : ring) p.fillRect(r, QColor::fromRgb(kCursorColour));
    }
    if (overlay_) {
        p.setClipRect(area);
        overlay_(p);
    }
}

void CanvasView::paintPixels(QPainter& p, const QRect& target, const std::uint32_t* pixels) {
    if (zoom_.percent() == 100 && devicePixelRatioF() == 1.0) {
        // Wrapping the buffer copies nothing.
        constexpr qsizetype kRowBytes = qsizetype{kCanvasWidthPx} * 4;
        const QImage image(reinterpret_cast<const uchar*>(pixels), kCanvasWidthPx, kCanvasHeightPx,
                           kRowBytes, QImage::Format_RGB32);
        p.drawImage(target, image, target.translated(-drawingArea().topLeft()));
        return;
    }
    paintZoomed(p, target, pixels);
}

// Lines on the edges of the cells' boxes, one screen pixel wide, from the
// first cell the pen reaches to the last.
void CanvasView::paintGrid(QPainter& p, const QRect& target) const {
    const qreal thin = 1.0 / devicePixelRatioF();
    const QRect first = viewRect(cellBoxPixels(page_, {1, 1}));
    const QRect last = viewRect(cellBoxPixels(page_, {page_.rowLimit, page_.columnLimit}));
    const QRect cells = QRect(first.topLeft(), last.bottomRight()) & drawingArea() & target;
    if (cells.isEmpty()) return;
    p.save();
    p.setClipRect(cells);
    const QColor light = QColor::fromRgb(kGridLight), dark = QColor::fromRgb(kGridDark);
    for (int column = 1; column <= page_.columnLimit + 1; ++column) {
        const int x = viewRect(cellBoxPixels(page_, {1, column})).left();
        if (x < cells.left() - 1 || x > cells.right() + 1) continue;
        p.fillRect(QRectF(x, cells.top(), thin, cells.height()),
                   (column - 1) % 10 == 0 ? dark : light);
    }
    for (int row = 1; row <= page_.rowLimit + 1; ++row) {
        const int y = viewRect(cellBoxPixels(page_, {row, 1})).top();
        if (y < cells.top() - 1 || y > cells.bottom() + 1) continue;
        p.fillRect(QRectF(cells.left(), y, cells.width(), thin),
                   (row - 1) % 10 == 0 ? dark : light);
    }
    p.restore();
}

// Device pixel D shows window pixel floor((D + scroll) / scale), where scale
// counts device pixels per window pixel at 100 %: the same pixel a press
// there stands for. Where the painter draws straight into an image (the
// window's backing store) the rows go there; otherwise they are built band
// by band and drawn.
void CanvasView::paintZoomed(QPainter& p, const QRect& target, const std::uint32_t* pixels) {
    const qreal ratio = devicePixelRatioF();
    DeviceRows rows;
    rows.x0 = static_cast<int>(std::floor(target.left() * ratio));
    rows.x1 = static_cast<int>(std::ceil((target.right() + 1) * ratio));
    rows.y0 = static_cast<int>(std::floor(target.top() * ratio));
    rows.y1 = static_cast<int>(std::ceil((target.bottom() + 1) * ratio));
    rows.scale = zoom_.factor() * ratio;
    rows.offsetX = static_cast<int>(std::lround(scroll_.x() * ratio));
    rows.offsetY = static_cast<int>(std::lround(scroll_.y() * ratio));
    prepareColumns(rows);
    if (writeIntoDevice(p, rows, pixels)) return;
    const int width = rows.x1 - rows.x0;
    const int bandRows = std::max(1, kBandPixels / width);
    if (band_.width() < width || band_.height() < bandRows) {
        band_ = QImage(std::max(width, band_.width()), std::max(bandRows, band_.height()),
                       QImage::Format_RGB32);
    }
    band_.setDevicePixelRatio(ratio);
    for (int y = rows.y0; y < rows.y1; y += bandRows) {
        const int count = std::min(bandRows, rows.y1 - y);
        writeRows(rows, y, y + count, pixels, reinterpret_cast<std::uint32_t*>(band_.bits()),
                  band_.bytesPerLine() / 4, false);
        p.drawImage(QPointF(rows.x0 / ratio, y / ratio), band_, QRect(0, 0, width, count));
    }
}

// A raster row, each pixel K times.
template <int K>
void CanvasView::enlarge(const std::uint32_t* in, std::uint32_t* out) {
    for (int i = 0; i < kCanvasWidthPx; ++i) {
        for (int j = 0; j < K; ++j) out[K * i + j] = in[i];
    }
}

int CanvasView::sourcePixel(int device, double scale, int count) {
    // At a whole scale whole numbers give the same floor, faster.
    const int whole = static_cast<int>(scale);
    const int window = whole == scale && device >= 0 ? device / whole
                                                     : static_cast<int>(std::floor(device / scale));
    return std::clamp(window - kBorder, 0, count - 1);
}

void CanvasView::prepareColumns(const DeviceRows& rows) {
    columns_.resize(static_cast<std::size_t>(rows.x1 - rows.x0));
    runs_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int column =
            sourcePixel(rows.x0 + rows.offsetX + static_cast<int>(i), rows.scale, kCanvasWidthPx);
        columns_[i] = column;
        if (!runs_.empty() && runs_.back().first == column) {
            ++runs_.back().second;
        } else {
            runs_.emplace_back(column, 1);
        }
    }
}

// Device rows [from, to) of the view into `out`, `stride` pixels a row. Each
// raster row is enlarged once into a small buffer that stays in the cache,
// then copied to every device row that shows it. Streamed, the rows go to
// memory without being read first: the screen's rows are not read again
// soon, a band's are.
void CanvasView::writeRows(const DeviceRows& rows, int from, int to, const std::uint32_t* pixels,
                           std::uint32_t* out, qsizetype stride, bool stream) {
    const std::size_t width = columns_.size();
    // At two or three device pixels per window pixel, with the page's left
    // edge in place, device column j of the area shows raster column j / k:
    // each raster row is enlarged whole and the painted columns are taken
    // from it. Larger factors fill the runs of the painted columns alone.
    const int k = static_cast<int>(rows.scale);
    const int left = rows.x0 + rows.offsetX;
    const bool whole = (k == 2 || k == 3) && k == rows.scale && left >= kBorder * k &&
                       left + static_cast<int>(width) - kBorder * k <= kCanvasWidthPx * k;
    const bool runs = !whole && runs_.size() * 2 <= width;
    // The runs are filled four pixels at a time: the last store of a run may
    // reach up to three pixels past it, into the next run or the slack.
    row_.resize((whole ? std::size_t{kCanvasWidthPx} * static_cast<std::size_t>(k) : width) +
                kRunSlack);
    const std::uint32_t* painted = row_.data() + (whole ? left - kBorder * k : 0);
    int previous = -1;
    for (int y = from; y < to; ++y, out += stride) {
        const int sourceRow = sourcePixel(y + rows.offsetY, rows.scale, kCanvasHeightPx);
        if (sourceRow != previous) {
            previous = sourceRow;
            const std::uint32_t* in =
                pixels + static_cast<std::ptrdiff_t>(sourceRow) * kCanvasWidthPx;
            if (k == 2 && whole) {
                enlarge<2>(in, row_.data());
            } else if (k == 3 && whole) {
                enlarge<3>(in, row_.data());
            } else if (runs) {
                fillRuns(in, row_.data());
            } else {
                for (std::size_t i = 0; i < width; ++i) row_[i] = in[columns_[i]];
            }
        }
        if (stream) {
            streamRow(out, painted, width);
        } else {
            std::memcpy(out, painted, width * sizeof(std::uint32_t));
        }
    }
#if defined(__SSE2__)
    if (stream) _mm_sfence();
#endif
}

// Each run of device columns in the colour of its raster column, into `out`,
// which holds kRunSlack pixels more than the runs. A run is written in whole
// groups of four, each group one store, so that a run of eight (x8) takes
// two stores and no loop that counts pixels; what a run's last group writes
// past its end the next run writes over, or the slack takes.
void CanvasView::fillRuns(const std::uint32_t* in, std::uint32_t* out) const {
    // Read into locals: the stores may alias anything, which would reload
    // the vector's ends after each of them.
    const std::pair<int, int>* run = runs_.data();
    const std::pair<int, int>* const last = run + runs_.size();
    for (; run != last; ++run) {
        const int length = run->second;
        const std::uint32_t colour = in[run->first];
#if defined(__SSE2__)
        const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
        for (int i = 0; i < length; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
        }
#else
        std::fill_n(out, length, colour);
#endif
        out += length;
    }
}

void CanvasView::streamRow(std::uint32_t* out, const std::uint32_t* row, std::size_t width) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i < width && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i) out[i] = row[i];
    for (; i + 4 <= width; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    }
#endif
    for (; i < width; ++i) out[i] = row[i];
}

// The window's backing store is an image the painter draws into without
// turning or blending (the view is opaque): the rows are written there
// directly, which spares copying them once more.
bool CanvasView::writeIntoDevice(QPainter& p, const DeviceRows& rows, const std::uint32_t* pixels) {
    QPaintDevice* device = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || !qFuzzyCompare(t.m11(), devicePixelRatioF()) ||
        !qFuzzyCompare(t.m22(), devicePixelRatioF())) {
        return false;
    }
    const int dx = qRound(t.dx()), dy = qRound(t.dy());
    if (rows.x0 + dx < 0 || rows.y0 + dy < 0 || rows.x1 + dx > image->width() ||
        rows.y1 + dy > image->height()) {
        return false;
    }
    const qsizetype stride = image->bytesPerLine() / 4;
    auto* out =
        reinterpret_cast<std::uint32_t*>(image->bits()) + (rows.y0 + dy) * stride + rows.x0 + dx;
    // A large area goes to memory without passing through the cache, which
    // would not hold it; a smaller one stays there.
    const bool large =
        static_cast<long long>(rows.x1 - rows.x0) * (rows.y1 - rows.y0) > kStreamedPixels;
    writeRows(rows, rows.y0, rows.y1, pixels, out, stride, large);
    return true;
}

}  // namespace zil::qt
