// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/zoom.h"

#include "window/control_table.h"

namespace zil::qt {
namespace {

// Room for a window frame and title bar, which are unknown before the window
// is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40 + 30;  // a title bar, and the menu bar

}  // namespace

int nextZoomStep(int percent, int direction, int largest) {
    if (direction > 0) {
        const auto* up = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
        if (up == kZoomSteps.end() || *up > largest) return percent;
        return *up;
    }
    const auto* down = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
    return down == kZoomSteps.begin() ? kZoomSteps.front() : *(down - 1);
}

int largestFittingStep(QSize available) {
    int fitting = kZoomSteps.front();
    for (const int step : kZoomSteps) {
        const Zoom zoom(step);
        if (zoom.edge(kClientWidth) + kFrameWidth <= available.width() &&
            zoom.edge(kClientHeight) + kFrameHeight <= available.height()) {
            fitting = step;
        }
    }
    return fitting;
}

int startZoom(QSize available, std::optional<int> remembered) {
    const int fitting = largestFittingStep(available);
    if (remembered && *remembered <= fitting &&
        std::find(kZoomSteps.begin(), kZoomSteps.end(), *remembered) != kZoomSteps.end()) {
        return *remembered;
    }
    return std::min(100, fitting);
}

}  // namespace zil::qt
