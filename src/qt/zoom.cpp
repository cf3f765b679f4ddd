// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/zoom.h"

#include "window/control_table.h"

namespace zil::qt {
int nextZoomStep(int percent, int direction, int largest) {
    if (direction > 0) {
        // upper_bound finds the first step above percent, so a percent between steps still moves
        // to the next step. The percent stays as it is at the top of the list or when that step
        // exceeds largest.
        const auto* up = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
        if (up == kZoomSteps.end() || *up > largest) return percent;
        return *up;
    }
    // lower_bound finds the first step not below percent; the one before it is the next lower
    // step. At or below the first step, the result is the first step.
    const auto* down = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
    return down == kZoomSteps.begin() ? kZoomSteps.front() : *(down - 1);
}

int largestFittingStep(QSize available, QSize frame) {
    int fitting = kZoomSteps.front();
    // Every step is tried and the last one that fits is kept, so the list must be ascending. If
    // none fits, the result is the first step.
    for (const int step : kZoomSteps) {
        const Zoom zoom(step);
        if (zoom.edge(kClientWidth) + frame.width() <= available.width() &&
            zoom.edge(kClientHeight) + frame.height() <= available.height()) {
            fitting = step;
        }
    }
    return fitting;
}

int startZoom(QSize available, std::optional<int> remembered, QSize frame) {
    const int fitting = largestFittingStep(available, frame);
    // A remembered zoom is used only if it is one of the steps and fits. Otherwise the result is
    // 100 %, or less if 100 % does not fit.
    if (remembered && *remembered <= fitting &&
        std::find(kZoomSteps.begin(), kZoomSteps.end(), *remembered) != kZoomSteps.end()) {
        return *remembered;
    }
    return std::min(100, fitting);
}

QPoint keepOnScreen(const QRect& frame, const QRect& available) {
    const auto along = [](int start, int length, int first, int room) {
        // Moves the start back so the end fits, but never before the first position. Example: x
        // 900, width 300, room 0 to 1000 gives min(900, 700) = 700. A frame wider than the room
        // starts at the first position.
        return std::max(first, std::min(start, first + room - length));
    };
    return {along(frame.x(), frame.width(), available.x(), available.width()),
            along(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace zil::qt
