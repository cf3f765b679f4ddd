// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's zoom: everything drawn at a percentage of its size. The edge
// before window pixel v (at 100 %) lies at widget pixel ceil(v * percent / 100),
// so widget pixel X shows, and a press there means, window pixel
// floor(X * 100 / percent): the way back is exact at every step.

#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <optional>

namespace zil::qt {

inline constexpr std::array<int, 9> kZoomSteps{50, 75, 100, 125, 150, 175, 200, 250, 300};

class Zoom {
  public:
    constexpr Zoom() = default;
    constexpr explicit Zoom(int percent) : percent_(percent) {}

    constexpr int percent() const { return percent_; }
    constexpr double factor() const { return percent_ / 100.0; }

    // The widget pixel where the edge before window pixel v lies.
    constexpr int edge(int v) const {
        const int n = v * percent_;
        return n >= 0 ? (n + 99) / 100 : n / 100;
    }
    // A place in window pixels as widget pixels.
    QRect rect(const QRect& r) const {
        return QRect(QPoint(edge(r.left()), edge(r.top())),
                     QPoint(edge(r.left() + r.width()) - 1, edge(r.top() + r.height()) - 1));
    }
    // A widget coordinate as a window coordinate at 100 %.
    double toWindow(double widgetCoordinate) const { return widgetCoordinate * 100.0 / percent_; }
    // A line `pixels` wide at 100 %, rounded, never thinner than one pixel.
    constexpr int lineWidth(int pixels) const {
        return std::max(1, (pixels * percent_ + 50) / 100);
    }

    constexpr bool operator==(const Zoom&) const = default;

  private:
    int percent_ = 100;
};

// The next step up (direction +1) or down (-1) from `percent`; at the ends,
// and up past `largest`, it stays.
int nextZoomStep(int percent, int direction, int largest = kZoomSteps.back());

// What a window manager adds around a window before it has decorated it: a
// frame and a title bar.
inline constexpr QSize kGuessedDecoration(16, 40);
// What a window adds around Form1 before it is shown: the decoration and the
// menu bar. Once shown, its real frame, tool bar and menu bar count.
inline constexpr QSize kGuessedFrame = kGuessedDecoration + QSize(0, 30);

// The largest step at which the window and `frame` (what the window adds
// around Form1) fit into `available` (device-independent pixels, as Qt gives
// a screen's room: a desktop's own scaling is not counted twice); at least
// the smallest step.
int largestFittingStep(QSize available, QSize frame = kGuessedFrame);

// Where a window's frame goes so that all of it lies in `available`: moved
// up and left as far as needed, never above or left of it.
QPoint keepOnScreen(const QRect& frame, const QRect& available);

// The zoom to start at on a screen with `available` room, `frame` around
// Form1: the remembered step if it fits, else 100 % if that fits, else the
// largest step that fits.
int startZoom(QSize available, std::optional<int> remembered, QSize frame = kGuessedFrame);

}  // namespace zil::qt
