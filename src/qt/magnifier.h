// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas viewport's look at the page: the window zoom times a cell
// magnification, scrolled. The page is the canvas view as the window at
// 100 % and x1 shows it, border included (654 x 651 window pixels). Viewport
// pixel P shows window pixel floor((P + scroll) * 100 / (percent * m)), and a
// press there means window coordinate (P + scroll) * 100 / (percent * m): at
// x1, where nothing is scrolled, exactly what the window without a viewport
// delivers, and at every magnification the same cell a press on that point
// of the page reaches at x1.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>

#include "model/page_format.h"
#include "qt/zoom.h"

namespace zil::qt {

inline constexpr std::array<int, 8> kMagnifications{1, 2, 3, 4, 6, 8, 12, 16};

// The page in window pixels at 100 %: the canvas view with its border.
inline constexpr int kPageWidth = 654;
inline constexpr int kPageHeight = 651;

// A cell of the page, row and column as the pen counts them.
struct CellPlace {
    int row = 1;
    int column = 1;
    bool operator==(const CellPlace&) const = default;
};

class Magnifier {
  public:
    int percent() const { return percent_; }
    int magnification() const { return magnification_; }
    // The window zoom times the magnification: how the page is drawn.
    Zoom pageZoom() const { return Zoom(percent_ * magnification_); }
    // The whole page at that zoom, in viewport pixels.
    QSize contentSize() const;
    QSize viewportSize() const { return viewport_; }
    QPoint scroll() const { return scroll_; }
    // How far the page can be scrolled: none where it fits.
    QPoint maxScroll() const;

    // A new window zoom keeps the page point at the viewport's top-left.
    void setPercent(int percent);
    // The size of the visible part; the scroll stays within the page.
    void setViewportSize(QSize size);
    void setScroll(QPoint scroll);
    // One of kMagnifications (others are ignored) about a viewport point:
    // the page point under it stays there, as far as the page's edges let it.
    void magnifyAbout(int magnification, QPointF anchor);
    // Scrolls as little as possible to bring `rect` (viewport pixels) into
    // view; where it does not fit, its top-left corner.
    void ensureVisible(const QRect& rect);

    // A viewport point as the window coordinate (at 100 %) a press there means.
    QPointF toWindow(QPointF viewportPoint) const;
    // Where window pixels (at 100 %) lie in the viewport.
    QRect viewportRect(const QRect& windowPixels) const;
    // How many screen pixels one canvas unit across takes.
    double pixelsPerUnit(double devicePixelRatio = 1.0) const {
        return percent_ * magnification_ / 100.0 * devicePixelRatio;
    }

    // The next magnification up (+1) or down (-1); it stays at the ends.
    static int nextMagnification(int magnification, int direction);

  private:
    QPoint clamped(QPoint scroll) const;

    int percent_ = 100;
    int magnification_ = 1;
    QSize viewport_{kPageWidth, kPageHeight};
    QPoint scroll_;
};

// The cell that a window coordinate (at 100 %) reaches, as the pen works it
// out: floor(x / cellWidth) + 1, floor(y / cellHeight) + 1.
CellPlace cellAt(const PageGeometry& geometry, QPointF window);
// The window coordinate in the middle of the band of coordinates that reach
// a cell: a press there reaches it at every zoom and magnification.
QPointF cellCentre(const PageGeometry& geometry, CellPlace cell);
// The canvas pixels the cell's box covers (as the pen draws it), in window
// pixels: the drawing area starts at window pixel (2, 2).
QRect cellBoxPixels(const PageGeometry& geometry, CellPlace cell);

}  // namespace zil::qt
