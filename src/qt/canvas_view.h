// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture1: shows the core raster, at 100 % straight from a QImage that shares
// its pixels, at any other zoom (the window's times the cell magnifier's)
// enlarged or reduced nearest-neighbour so that cell edges stay sharp; only
// the rectangle the logic touched is repainted. The QImage is made for each
// paint from the raster's buffer as it is then, so it can never point at
// pixels that are gone. Over the pixels it draws the grid (where cells are
// large enough) and the keyboard's cell cursor; neither is in the raster, so
// neither is printed or exported. It takes no mouse input: presses and moves
// reach Form1 through the viewport around it.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/raster.h"
#include "model/page_format.h"
#include "qt/magnifier.h"
#include "qt/zoom.h"

namespace zil::qt {

class CanvasView : public QWidget {
    Q_OBJECT
  public:
    CanvasView(Raster& raster, QWidget* parent);

    // Schedules a repaint of what changed in the raster since the last call.
    void repaintChanged();
    // The page drawn at `zoom` (window zoom times magnification), its
    // top-left corner `scroll` pixels up and left of the view's.
    void setMapping(Zoom zoom, QPoint scroll);
    void setZoom(Zoom zoom) { setMapping(zoom, QPoint()); }
    Zoom zoom() const { return zoom_; }
    QPoint scroll() const { return scroll_; }
    // Where the drawing area lies in the view, at the zoom and scroll.
    QRect drawingArea() const;
    // Where the whole page, border included, lies in the view.
    QRect pageArea() const;
    // Where window pixels (at 100 %: the drawing area starts at (2, 2)) lie
    // in the view: for whatever is drawn over the cells.
    QRect viewRect(const QRect& windowPixels) const;
    // Drawn last at every paint, clipped to the drawing area: what the
    // window shows over the cells (the selection). None: nothing.
    void setOverlay(std::function<void(QPainter&)> paint) { overlay_ = std::move(paint); }

    // The page format whose cells the grid and the cursor follow.
    void setPage(const PageGeometry& geometry);
    // Lines between cells, drawn only where a cell is at least
    // kGridMinimumPixels screen pixels wide.
    void setGrid(bool on);
    bool grid() const { return grid_; }
    bool gridDrawn() const;
    // The keyboard's cell cursor, a frame around the cell's box; none: hidden.
    void setCellCursor(std::optional<CellPlace> cell);
    std::optional<CellPlace> cellCursor() const { return cursor_; }
    // Where the cursor's frame lies in the view (empty when hidden).
    QRect cursorFrame() const;

    // The sunken border at 100 %; the drawing area starts this far inside the view.
    static constexpr int kBorder = 2;
    static constexpr int kGridMinimumPixels = 8;
    // Every tenth line of the grid is darker, to count cells by.
    static constexpr QRgb kGridLight = 0xFFD0D0D0u;
    static constexpr QRgb kGridDark = 0xFF8C8C8Cu;
    // The cursor's frame, just outside the cell's box; blue, which no cell is.
    static constexpr QRgb kCursorColour = 0xFF0060FFu;
    static constexpr int kCursorWidth = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A rectangle of device pixels of the view, [x0, x1) x [y0, y1), and how
    // many device pixels a window pixel of 100 % takes.
    struct DeviceRows {
        int x0, x1, y0, y1;
        double scale;
        int offsetX, offsetY;  // the scroll in device pixels
    };
    static int sourcePixel(int device, double scale, int count);
    template <int K>
    static void enlarge(const std::uint32_t* in, std::uint32_t* out);
    void paintPixels(QPainter& p, const QRect& target, const std::uint32_t* pixels);
    void paintZoomed(QPainter& p, const QRect& target, const std::uint32_t* pixels);
    void paintGrid(QPainter& p, const QRect& target) const;
    void prepareColumns(const DeviceRows& rows);
    void writeRows(const DeviceRows& rows, int from, int to, const std::uint32_t* pixels,
                   std::uint32_t* out, qsizetype stride, bool stream);
    void fillRuns(const std::uint32_t* in, std::uint32_t* out) const;
    static void streamRow(std::uint32_t* out, const std::uint32_t* row, std::size_t width);
    bool writeIntoDevice(QPainter& p, const DeviceRows& rows, const std::uint32_t* pixels);

    Raster& raster_;
    Zoom zoom_;
    QPoint scroll_;
    PageGeometry page_ = kPortraitGeometry;
    bool grid_ = false;
    std::optional<CellPlace> cursor_;
    std::function<void(QPainter&)> overlay_;
    QImage band_;               // a few rows of the enlarged picture, reused
    std::vector<int> columns_;  // the raster column of each device column painted
    // Runs of device columns that show one raster column: (column, length).
    std::vector<std::pair<int, int>> runs_;
    std::vector<std::uint32_t> row_;  // one enlarged row
};

}  // namespace zil::qt
