// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/magnifier.h"

#include <algorithm>
#include <cmath>

#include "canvas/pen.h"
#include "canvas/raster.h"

namespace zil::qt {

// The page's fixed window size run through the combined zoom, e.g. 100 % at x4 gives Zoom(400).
QSize Magnifier::contentSize() const {
    const Zoom zoom = pageZoom();
    return {zoom.edge(kPageWidth), zoom.edge(kPageHeight)};
}

// Where the page is smaller than the viewport the difference is negative and becomes 0, so clamp's
// lower bound never exceeds its upper one.
QPoint Magnifier::maxScroll() const {
    const QSize content = contentSize();
    return {std::max(0, content.width() - viewport_.width()),
            std::max(0, content.height() - viewport_.height())};
}

QPoint Magnifier::clamped(QPoint scroll) const {
    const QPoint most = maxScroll();
    return {std::clamp(scroll.x(), 0, most.x()), std::clamp(scroll.y(), 0, most.y())};
}

// The corner is taken with the old percent, before percent_ changes, so it names the page point
// that was shown; e.g. corner (100, 50) at a new 200 % x1 gives scale 2 and scroll (200, 100),
// then clamped.
void Magnifier::setPercent(int percent) {
    if (percent <= 0 || percent == percent_) return;
    // The window pixel at the top-left corner stays there.
    const QPointF corner = toWindow(QPointF(0, 0));
    percent_ = percent;
    const double scale = pixelsPerUnit();
    scroll_ = clamped(QPoint(static_cast<int>(std::lround(corner.x() * scale)),
                             static_cast<int>(std::lround(corner.y() * scale))));
}

void Magnifier::setViewportSize(QSize size) {
    // Negative sizes become 0, and the scroll is clamped again because a larger viewport lowers
    // maxScroll.
    viewport_ = size.expandedTo(QSize(0, 0));
    scroll_ = clamped(scroll_);
}

void Magnifier::setScroll(QPoint scroll) { scroll_ = clamped(scroll); }

// Values outside kMagnifications are dropped, so the sorted lookups in nextMagnification always
// find the current one.
void Magnifier::magnifyAbout(int magnification, QPointF anchor) {
    if (std::find(kMagnifications.begin(), kMagnifications.end(), magnification) ==
        kMagnifications.end()) {
        return;
    }
    // The viewport pixel under the anchor means window pixel v; after the
    // step it shows v again, at the same place within v.
    const QPoint pixel(static_cast<int>(std::floor(anchor.x())),
                       static_cast<int>(std::floor(anchor.y())));
    // Both points are read with the old magnification, before magnification_ changes.
    const QPointF at = toWindow(pixel);
    const QPointF centre = toWindow(QPointF(pixel) + QPointF(0.5, 0.5));
    magnification_ = magnification;
    const Zoom zoom = pageZoom();
    // For window pixel v, first and width give the content pixels v covers at the new zoom; within
    // is where the old centre sat inside v, and picks the same share of those pixels, e.g. if v
    // covers 20 and 21 and within is 0.5, it picks 21, and the scroll becomes 21 minus the
    // viewport pixel.
    const auto along = [&zoom](double window, double middle) {
        const int v = static_cast<int>(std::floor(window));
        const int first = zoom.edge(v), width = zoom.edge(v + 1) - first;
        const double within = std::clamp(middle - v, 0.0, 1.0);
        return first +
               std::clamp(static_cast<int>(std::floor(within * width)), 0, std::max(0, width - 1));
    };
    scroll_ = clamped(
        QPoint(along(at.x(), centre.x()) - pixel.x(), along(at.y(), centre.y()) - pixel.y()));
}

void Magnifier::ensureVisible(const QRect& rect) {
    QPoint s = scroll_;
    // E.g. viewport 100, start 90, length 20: offset grows by 10; a start below 0 or a rect wider
    // than the viewport aligns its start instead.
    const auto along = [](int& offset, int start, int length, int size) {
        // start is relative to the viewport: the content coordinate is start + offset.
        if (start < 0 || length > size) {
            offset += start;
        } else if (start + length > size) {
            offset += start + length - size;
        }
    };
    along(s.rx(), rect.left(), rect.width(), viewport_.width());
    along(s.ry(), rect.top(), rect.height(), viewport_.height());
    scroll_ = clamped(s);
}

// E.g. 100 % x4, scroll (300, 0): scale 4, viewport point (20, 0) gives window (80, 0).
QPointF Magnifier::toWindow(QPointF viewportPoint) const {
    const double scale = pixelsPerUnit();
    return {(viewportPoint.x() + scroll_.x()) / scale, (viewportPoint.y() + scroll_.y()) / scale};
}

QRect Magnifier::viewportRect(const QRect& windowPixels) const {
    return pageZoom().rect(windowPixels).translated(-scroll_);
}

// Any direction not above 0 counts as down; a value not in the list moves to its neighbours, e.g.
// 5 goes up to 6 and down to 4.
int Magnifier::nextMagnification(int magnification, int direction) {
    if (direction > 0) {
        const auto* up =
            std::upper_bound(kMagnifications.begin(), kMagnifications.end(), magnification);
        return up == kMagnifications.end() ? kMagnifications.back() : *up;
    }
    const auto* down =
        std::lower_bound(kMagnifications.begin(), kMagnifications.end(), magnification);
    return down == kMagnifications.begin() ? kMagnifications.front() : *(down - 1);
}

// The clamp before the int cast keeps a coordinate far off the page from overflowing int.
CellPlace cellAt(const PageGeometry& geometry, QPointF window) {
    const PointerCell cell = cellUnderPointer(window.x(), window.y(), geometry);
    // Far off the page the numbers stay in range; no such cell is painted.
    constexpr double kFar = 1 << 20;
    return {static_cast<int>(std::clamp(cell.row, -kFar, kFar)),
            static_cast<int>(std::clamp(cell.column, -kFar, kFar))};
}

// By cellAt's formula cell k covers [(k - 1) * width, k * width), so its middle is (k - 0.5) *
// width; e.g. column 3 at cellWidth 6 gives 15.
QPointF cellCentre(const PageGeometry& geometry, CellPlace cell) {
    return {(cell.column - 0.5) * geometry.cellWidth, (cell.row - 0.5) * geometry.cellHeight};
}

// The -1 turns boxPixels' exclusive right and bottom into QRect's inclusive corner.
QRect cellBoxPixels(const PageGeometry& geometry, CellPlace cell) {
    const CanvasBox box = cellBox(cell.row, cell.column, geometry);
    const PixelRect pixels = Raster::boxPixels(box.x1, box.y1, box.x2, box.y2);
    return QRect(QPoint(pixels.left, pixels.top), QPoint(pixels.right - 1, pixels.bottom - 1))
        .translated(2, 2);
}

}  // namespace zil::qt
