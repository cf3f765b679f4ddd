// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture1: shows the core raster, at 100 % straight from a QImage that shares
// its pixels, at any other zoom enlarged or reduced nearest-neighbour so that
// cell edges stay sharp; only the rectangle the logic touched is repainted.
// The QImage is made for each paint from the raster's buffer as it is then,
// so it can never point at pixels that are gone. It takes no mouse input:
// presses and moves reach Form1.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "canvas/raster.h"
#include "qt/zoom.h"

namespace zil::qt {

class CanvasView : public QWidget {
    Q_OBJECT
  public:
    CanvasView(Raster& raster, QWidget* parent);

    // Schedules a repaint of what changed in the raster since the last call.
    void repaintChanged();
    void setZoom(Zoom zoom);
    // Where the drawing area lies in the view, at the zoom.
    QRect drawingArea() const;

    // The sunken border at 100 %; the drawing area starts this far inside the view.
    static constexpr int kBorder = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A rectangle of device pixels of the view, [x0, x1) x [y0, y1), and how
    // many device pixels a window pixel of 100 % takes.
    struct DeviceRows {
        int x0, x1, y0, y1;
        double scale;
    };
    static int sourcePixel(int device, double scale, int count);
    template <int K>
    static void enlarge(const std::uint32_t* in, std::uint32_t* out);
    void paintZoomed(QPainter& p, const QRect& target, const std::uint32_t* pixels);
    void prepareColumns(const DeviceRows& rows);
    void writeRows(const DeviceRows& rows, int from, int to, const std::uint32_t* pixels,
                   std::uint32_t* out, qsizetype stride, bool stream);
    static void streamRow(std::uint32_t* out, const std::uint32_t* row, std::size_t width);
    bool writeIntoDevice(QPainter& p, const DeviceRows& rows, const std::uint32_t* pixels);

    Raster& raster_;
    Zoom zoom_;
    QImage band_;                     // a few rows of the enlarged picture, reused
    std::vector<int> columns_;        // the raster column of each device column painted
    std::vector<std::uint32_t> row_;  // one enlarged row
};

}  // namespace zil::qt
