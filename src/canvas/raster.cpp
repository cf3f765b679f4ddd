// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/raster.h"

#include <algorithm>
#include <cmath>

#include "canvas/text_font.h"
#include "model/text_encoding.h"

namespace zil {
namespace {

// Canvas units are 654 high but pixels only 647, so y is scaled by 647/654 (about 0.989); x needs
// no factor because 650 units map onto 650 pixels.
constexpr double kPixelsPerUnitY = kCanvasHeightPx / kCanvasUnitsHigh;
constexpr PixelRect kWholeCanvas{0, 0, kCanvasWidthPx, kCanvasHeightPx};

// Pixel index of a canvas coordinate, kept within int range for any input.
int pixelIndex(double v) {
    // Limiting the value to ±1e6 keeps the int cast defined for huge or infinite coordinates.
    // Every comparison with NaN is false, so NaN fails the next test and lands at the low end.
    const double f = std::floor(v);
    if (!(f > -1e6)) return -1000000;  // also catches NaN
    if (f > 1e6) return 1000000;
    return static_cast<int>(f);
}

}  // namespace

// An empty rectangle counts as nothing. The all-zero dirty_ left by takeDirty therefore never
// stretches a union out to the origin.
PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

// With Pixels::Skipped the vector stays empty. fillRect, drawGlyph, pixel and data all test for
// that instead of indexing into it.
Raster::Raster(Pixels pixels)
    : pixels_(
          pixels == Pixels::Drawn ? static_cast<std::size_t>(kCanvasWidthPx) * kCanvasHeightPx : 0,
          kBackgroundPixel) {
    // Marks the whole canvas dirty, so the first repaint shows every pixel.
    clearTextOnly();
}

void Raster::clear() {
    std::fill(pixels_.begin(), pixels_.end(), kBackgroundPixel);
    clearTextOnly();
}

void Raster::clearTextOnly() {
    textLines_.clear();
    textTop_ = 0;
    dirty_ = kWholeCanvas;
}

// min/max order the corners, so either corner may come first. The +1 makes the far edges
// inclusive: x1 = 10, x2 = 12.5 gives left 10 and right 13, which covers pixels 10 to 12.
PixelRect Raster::boxPixels(double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    return {pixelIndex(left), pixelIndex(top * kPixelsPerUnitY), pixelIndex(right) + 1,
            pixelIndex(bottom * kPixelsPerUnitY) + 1};
}

namespace {

std::uint32_t colourOf(Pen pen) {
    switch (pen) {
        case Pen::Black:
            return kBlackPixel;
        case Pen::White:
            return kWhitePixel;
        case Pen::Marker:
            break;
    }
    // Pen::Marker, and any value outside the enum, draws in the red foreground.
    return kForegroundPixel;
}

}  // namespace

void Raster::box(double x1, double y1, double x2, double y2) {
    fillRect(boxPixels(x1, y1, x2, y2), colourOf(mode_));
}

void Raster::fillRect(const PixelRect& r, std::uint32_t colour) {
    const PixelRect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kCanvasWidthPx),
                      std::min(r.bottom, kCanvasHeightPx)};
    // Only the clipped rectangle joins dirty_. Without pixels the loop does nothing, but the dirty
    // area is still tracked.
    if (c.empty()) return;
    const int width = c.right - c.left;
    for (int y = c.top; y < c.bottom && !pixels_.empty(); ++y) {
        std::fill_n(pixels_.data() + static_cast<std::ptrdiff_t>(y) * kCanvasWidthPx + c.left,
                    width, colour);
    }
    dirty_ = dirty_.united(c);
}

void Raster::printLine(std::string_view utf8) {
    textLines_.emplace_back(utf8);
    // top is taken before the position advances. Once it reaches the bottom, later lines are still
    // kept in textLines_ but draw nothing.
    const int top = textTop_;
    // Past the bottom edge further lines print nothing; the position stops there.
    textTop_ = std::min(textTop_ + kTextLineHeightPx, kCanvasHeightPx);
    if (top >= kCanvasHeightPx) return;
    int left = 0;
    for (const char32_t c : decodeUtf8(utf8)) {
        // Each character advances 12 pixels, so at most 55 start inside the 650-pixel width. The
        // last one starts at 648 and is clipped by drawGlyph.
        if (left >= kCanvasWidthPx) break;
        drawGlyph(glyphFor(c), left, top);
        left += kTextCellWidthPx;
    }
    // The dirty width ends where the last glyph cell ends. An empty string leaves left at 0, which
    // gives an empty rectangle that is skipped.
    const PixelRect line{0, top, std::min(left, kCanvasWidthPx),
                         std::min(top + kTextLineHeightPx, kCanvasHeightPx)};
    if (!line.empty()) dirty_ = dirty_.united(line);
}

void Raster::drawGlyph(const Glyph& glyph, int left, int top) {
    if (pixels_.empty()) return;
    for (int row = 0; row < kGlyphRows; ++row) {
        for (int col = 0; col < kGlyphColumns; ++col) {
            if (!glyph.set(col, row)) continue;
            // Each set glyph bit becomes a kTextScale × kTextScale block, and every pixel of the
            // block is clipped on its own.
            for (int dy = 0; dy < kTextScale; ++dy) {
                const int y = top + row * kTextScale + dy;
                if (y < 0 || y >= kCanvasHeightPx) continue;
                for (int dx = 0; dx < kTextScale; ++dx) {
                    const int x = left + col * kTextScale + dx;
                    if (x < 0 || x >= kCanvasWidthPx) continue;
                    pixels_[static_cast<std::size_t>(y) * kCanvasWidthPx +
                            static_cast<std::size_t>(x)] = kForegroundPixel;
                }
            }
        }
    }
}

PixelRect Raster::takeDirty() {
    // Hands over the accumulated area and resets it to empty, so each change is reported once.
    const PixelRect d = dirty_;
    dirty_ = {};
    return d;
}

}  // namespace zil
