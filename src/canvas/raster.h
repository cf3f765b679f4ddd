// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The retained canvas: 650 x 647 pixels addressed in canvas units (650 x 654),
// filled boxes in three raster modes, and lines of text printed into the pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/grid.h"

namespace zil {

inline constexpr int kCanvasWidthPx = 650;
inline constexpr int kCanvasHeightPx = 647;
inline constexpr double kCanvasUnitsHigh = 654.0;

// 0xAARRGGBB, the layout of QImage::Format_RGB32.
inline constexpr std::uint32_t kBlackPixel = 0xFF000000u;
inline constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
inline constexpr std::uint32_t kForegroundPixel = 0xFFFF0000u;  // red
inline constexpr std::uint32_t kBackgroundPixel = kWhitePixel;  // caption-text colour

struct Glyph;

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right/bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    PixelRect united(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

class Raster {
  public:
    // Skipped: no pixels at all, the rest (mode, text lines, dirty area) as
    // ever; for runs that check the logic only, which pay a lot for 420 000
    // pixels under a fuzzer's instrumentation.
    enum class Pixels { Drawn, Skipped };
    explicit Raster(Pixels pixels = Pixels::Drawn);
    // One canvas, one set of pixels: a view keeps a reference to its raster,
    // so an accidental copy would leave it showing stale pixels.
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    Raster(Raster&&) = default;
    Raster& operator=(Raster&&) = default;

    // Fills the drawing area with the background, drops the text and moves the
    // text position to the top-left corner.
    void clear();
    // What clear does besides filling: for a caller that writes every pixel itself.
    void clearTextOnly();

    // The raster mode: the pen a box draws with.
    Pen mode() const { return mode_; }
    void setMode(Pen mode) { mode_ = mode; }

    // Filled box between two corners in canvas units, in the mode in force.
    // Far edges included; clipped to the drawing area.
    void box(double x1, double y1, double x2, double y2);

    // Prints a line of UTF-8 text into the pixels in the foreground colour at
    // the text position (only the glyphs' set pixels; clipped at the edges) and
    // moves the position to the start of the next line. Later boxes cover it.
    void printLine(std::string_view utf8);
    // The lines printed since the last clear.
    const std::vector<std::string>& textLines() const { return textLines_; }

    // The pixels a box covers, before clipping is applied (for tests and repaint).
    static PixelRect boxPixels(double x1, double y1, double x2, double y2);

    // Without pixels every pixel reads as background and data() is null.
    std::uint32_t pixel(int x, int y) const {
        return pixels_.empty() ? kBackgroundPixel
                               : pixels_[static_cast<std::size_t>(y) * kCanvasWidthPx +
                                         static_cast<std::size_t>(x)];
    }
    const std::uint32_t* data() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    std::uint32_t* data() { return pixels_.empty() ? nullptr : pixels_.data(); }

    // The area changed since the last call; the view repaints just that.
    PixelRect takeDirty();

  private:
    void fillRect(const PixelRect& r, std::uint32_t colour);
    void drawGlyph(const Glyph& glyph, int left, int top);

    std::vector<std::uint32_t> pixels_;
    std::vector<std::string> textLines_;
    int textTop_ = 0;  // pixel row of the text position; lines start at column 0
    Pen mode_ = Pen::Black;
    PixelRect dirty_;
};

}  // namespace zil
