#include "canvas/raster.h"

#include <algorithm>
#include <cmath>

namespace zil {
namespace {

constexpr double kPixelsPerUnitY = kCanvasHeightPx / kCanvasUnitsHigh;
constexpr PixelRect kWholeCanvas{0, 0, kCanvasWidthPx, kCanvasHeightPx};

// Pixel index of a canvas coordinate, kept within int range for any input.
int pixelIndex(double v) {
    const double f = std::floor(v);
    if (!(f > -1e6)) return -1000000;  // also catches NaN
    if (f > 1e6) return 1000000;
    return static_cast<int>(f);
}

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

Raster::Raster() : pixels_(static_cast<std::size_t>(kCanvasWidthPx) * kCanvasHeightPx) { clear(); }

void Raster::clear() {
    std::fill(pixels_.begin(), pixels_.end(), kBackgroundPixel);
    clearTextOnly();
}

void Raster::clearTextOnly() {
    textLines_.clear();
    dirty_ = kWholeCanvas;
}

PixelRect Raster::boxPixels(double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    return {pixelIndex(left), pixelIndex(top * kPixelsPerUnitY), pixelIndex(right) + 1,
            pixelIndex(bottom * kPixelsPerUnitY) + 1};
}

void Raster::box(double x1, double y1, double x2, double y2) {
    const std::uint32_t colour = mode_ == rasterBlack   ? kBlackPixel
                                 : mode_ == rasterWhite ? kWhitePixel
                                                        : kForegroundPixel;
    fillRect(boxPixels(x1, y1, x2, y2), colour);
}

void Raster::fillRect(const PixelRect& r, std::uint32_t colour) {
    const PixelRect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kCanvasWidthPx),
                      std::min(r.bottom, kCanvasHeightPx)};
    if (c.empty()) return;
    const int width = c.right - c.left;
    for (int y = c.top; y < c.bottom; ++y) {
        std::fill_n(pixels_.data() + static_cast<std::ptrdiff_t>(y) * kCanvasWidthPx + c.left,
                    width, colour);
    }
    dirty_ = dirty_.united(c);
}

void Raster::printLine(std::string_view utf8) {
    textLines_.emplace_back(utf8);
    dirty_ = kWholeCanvas;
}

PixelRect Raster::takeDirty() {
    const PixelRect d = dirty_;
    dirty_ = {};
    return d;
}

}  // namespace zil
