// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image import's rule written out literally, pixel by pixel: the fast
// tally (bit ranges, column boundaries, samples) must agree with it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/image_import.h"
#include "files/import_options.h"
#include "model/grid.h"

namespace zil::test {

// Floyd-Steinberg as the import describes it, cell by cell: q(r, c) the
// cells' inks, rows 1 .. areaRows and columns 1 .. areaColumns.
inline void literalDither(const std::vector<std::vector<std::int64_t>>& q, int areaRows,
                          int areaColumns, CellGrid& grid) {
    // Error buffer with one spare row and column on each side, so the writes to r + 1, c - 1 and c
    // + 1 from a border cell still fall inside the vectors.
    std::vector<std::vector<std::int64_t>> e(
        static_cast<std::size_t>(areaRows + 2),
        std::vector<std::int64_t>(static_cast<std::size_t>(areaColumns + 2), 0));
    // Divides by 16 rounding toward zero, so positive and negative error shrink alike: T(-35) is
    // -2, T(35) is 2.
    const auto T = [](std::int64_t x) { return x < 0 ? -(-x / 16) : x / 16; };
    const auto spread = [&](int r, int c, std::int64_t amount) {
        // Error aimed past the dither area is dropped, not carried over to another row.
        if (r >= 1 && r <= areaRows && c >= 1 && c <= areaColumns)
            e[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] += amount;
    };
    for (int r = 1; r <= areaRows; ++r) {
        for (int c = 1; c <= areaColumns; ++c) {
            const std::int64_t a = q[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] +
                                   e[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Inks run 0 .. 4080, so 2040 is half. For example, a = 3000 goes black with err =
            // -1080, and the right neighbour then gets T(-7560) = -472.
            const bool black = a >= 2040;
            const std::int64_t err = black ? a - 4080 : a;
            grid(r, c) = black ? penBlack : penWhite;
            spread(r, c + 1, T(7 * err));
            spread(r + 1, c - 1, T(3 * err));
            spread(r + 1, c, T(5 * err));
            spread(r + 1, c + 1, T(err));
        }
    }
}

// The brightness lumaAt(x, y) of every pixel (kTransparent where none);
// the cells by the options before they are placed.
template <typename LumaAt>
CellGrid literalCellsFor(int width, int height, const LumaAt& lumaAt,
                         const ImportOptions& options) {
    const ImageFit fit = ImageFit::forImage(width, height, forcedFormat(options.format));
    // Rows and columns count from 1, so index 0 of each stays unused.
    const auto size = static_cast<std::size_t>((fit.rows + 1) * (fit.cols + 1));
    // Per cell its pixels, and the dark ones or, dithering, the sum of their inks.
    std::vector<std::int64_t> n(size, 0), d(options.dither ? 0 : size, 0),
        ink(options.dither ? size : 0, 0);
    const auto at = [&](std::int64_t r, std::int64_t c) {
        return static_cast<std::size_t>(r * (fit.cols + 1) + c);
    };
    const auto darkPixel = [&](Luma y) {
        if (y == kTransparent) return false;
        // Luma is compared with the threshold times 1000. Invert flips the answer, but a
        // transparent pixel is never dark.
        return (y < static_cast<Luma>(1000 * options.threshold)) != options.invert;
    };
    const auto inkOf = [&](Luma y) -> std::int64_t {
        if (y == kTransparent) return 0;
        // k moves the ink by the threshold's distance from 128: threshold 138 adds 10000, so a
        // pixel at y = 250000 gets 15000 rather than 5000. The result is clamped to 0 .. 255000.
        const std::int64_t k = 1000 * std::int64_t{options.threshold - 128};
        const std::int64_t g = options.invert ? std::int64_t{y} + k : 255000 - std::int64_t{y} + k;
        return std::min<std::int64_t>(255000, std::max<std::int64_t>(0, g));
    };
    // The column of each pixel x; the row of a pixel row y below.
    std::vector<std::int64_t> columnOf(static_cast<std::size_t>(width));
    for (std::int64_t x = 0; x < width; ++x)
        columnOf[static_cast<std::size_t>(x)] = x * fit.d / fit.n + 1;
    int areaRows = 0, areaColumns = 0;
    for (std::int64_t y = 0; y < height; ++y) {
        // Rows use the same ratio scaled by cellWidth / cellHeight, so a cell covers an area with
        // the cell's own shape.
        const std::int64_t r = y * fit.d * fit.cellWidth / (fit.n * fit.cellHeight) + 1;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t c = columnOf[static_cast<std::size_t>(x)];
            // Pixels past the grid are skipped. areaRows and areaColumns record the furthest cell
            // any pixel reached.
            if (r > fit.rows || c > fit.cols) continue;
            areaRows = std::max(areaRows, static_cast<int>(r));
            areaColumns = std::max(areaColumns, static_cast<int>(c));
            const Luma v = lumaAt(static_cast<int>(x), static_cast<int>(y));
            ++n[at(r, c)];
            if (options.dither) {
                ink[at(r, c)] += inkOf(v);
            } else if (darkPixel(v)) {
                ++d[at(r, c)];
            }
        }
    }
    // Cells without pixels sample the pixel under their centre.
    const auto centre = [&](int r, int c) -> std::optional<Luma> {
        // Pixel under the cell's middle, (c - 1/2) * n / d. With n / d = 3, column 1 samples x =
        // 1.
        const std::int64_t x = (2 * c - 1) * fit.n / (2 * fit.d);
        const std::int64_t y = (2 * r - 1) * fit.n * fit.cellHeight / (2 * fit.d * fit.cellWidth);
        // A centre off the image gives no sample, so the cell stays white and does not widen the
        // area.
        if (x >= width || y >= height) return std::nullopt;
        return lumaAt(static_cast<int>(x), static_cast<int>(y));
    };
    for (int r = 1; r <= fit.rows; ++r) {
        for (int c = 1; c <= fit.cols; ++c) {
            // A cell with no pixels of its own still widens the dither area when its centre lies
            // on the image.
            if (n[at(r, c)] == 0 && centre(r, c)) {
                areaRows = std::max(areaRows, r);
                areaColumns = std::max(areaColumns, c);
            }
        }
    }
    CellGrid grid;
    grid.fill(penWhite);
    std::vector<std::vector<std::int64_t>> q(
        static_cast<std::size_t>(options.dither ? fit.rows + 1 : 0),
        std::vector<std::int64_t>(static_cast<std::size_t>(fit.cols + 1), 0));
    for (int r = 1; r <= fit.rows; ++r) {
        for (int c = 1; c <= fit.cols; ++c) {
            const std::int64_t cellN = n[at(r, c)];
            const std::optional<Luma> sample = cellN == 0 ? centre(r, c) : std::nullopt;
            if (options.dither) {
                // Mean ink scaled from 0 .. 255000 to 0 .. 4080. For example, 4 pixels summing
                // 510000 give 127500, which scales to 2040.
                q[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    cellN >= 1 ? ink[at(r, c)] * 4080 / (255000 * cellN)
                               : (sample ? inkOf(*sample) * 4080 / 255000 : 0);
                continue;
            }
            // Black when the dark share in percent reaches options.share. With share 50, 3 dark of
            // 6 gives 300 >= 300, so the cell is black.
            const bool black = cellN >= 1 ? 100 * d[at(r, c)] >= options.share * cellN
                                          : sample && darkPixel(*sample);
            if (black) grid(r, c) = penBlack;
        }
    }
    // Dithering covers only the area reached by pixels or samples; cells outside it keep the white
    // fill.
    if (options.dither) literalDither(q, areaRows, areaColumns, grid);
    return grid;
}

// dark(x, y) for every pixel; the cells by the default rule before the trim.
template <typename Dark>
CellGrid literalCells(int width, int height, const Dark& dark) {
    // Dark pixels become luma 0 and light ones kWhiteLuma, then the default options apply.
    return literalCellsFor(width, height,
                           [&](int x, int y) { return dark(x, y) ? Luma{0} : kWhiteLuma; }, {});
}

// Keeps every pixel a decoder hands over; pixels never handed over are light.
class PixelRecorder final : public PixelSink {
  public:
    explicit PixelRecorder(std::int64_t mostPixels = std::int64_t{1} << 26)
        : mostPixels_(mostPixels) {}
    bool begin(int width, int height) override {
        // Rejecting an edge returns false before any state changes, so begins_ does not count it.
        if (width > kMaxImageEdge || height > kMaxImageEdge) return false;
        width_ = width;
        height_ = height;
        // The product is taken in 64 bits so large edges cannot overflow. When it is too many
        // pixels, no buffer is made and set ignores every pixel.
        tooMany_ = std::int64_t{width} * height > mostPixels_;
        if (!tooMany_) {
            luma_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         kTransparent);
        }
        // complete() needs exactly one accepted begin, so a decoder that restarts shows up as
        // begins_ above 1.
        ++begins_;
        return true;
    }
    void addRow(int y, const Luma* luma, int count) override {
        for (int x = 0; x < count; ++x) set(x, y, luma[x]);
    }
    void addPass(int y, int x0, int dx, const Luma* luma, int count) override {
        // Pixels go at x0, x0 + dx, x0 + 2 dx and so on, as interlaced passes deliver them.
        for (int k = 0; k < count; ++k) set(x0 + k * dx, y, luma[k]);
    }
    void addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                   Luma clearLuma) override {
        for (int x = 0; x < count; ++x) {
            // Bits are read most significant bit first: x = 9 reads byte 1, bit 6.
            const bool bit = ((bits[x / 8] >> (7 - x % 8)) & 1) != 0;
            set(x, y, bit ? setLuma : clearLuma);
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    int begins() const { return begins_; }
    bool complete() const { return !tooMany_ && begins_ == 1; }
    // Has no bounds check of its own: x and y must lie inside the recorded size, and the buffer
    // exists only when the image was not too large.
    Luma luma(int x, int y) const {
        return luma_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)];
    }
    // Uses isDarkPixel with default options, which may differ from the options passed to cells.
    bool dark(int x, int y) const { return isDarkPixel(luma(x, y), {}); }
    CellGrid cells(const ImportOptions& options = {}) const {
        return literalCellsFor(
            width_, height_, [this](int x, int y) { return luma(x, y); }, options);
    }

  private:
    void set(int x, int y, Luma value) {
        // Pixels off the image, or any pixel of an image too large to store, are dropped silently.
        if (tooMany_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
        luma_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] = value;
    }
    std::int64_t mostPixels_;
    int width_ = 0, height_ = 0, begins_ = 0;
    bool tooMany_ = false;
    std::vector<Luma> luma_;
};

}  // namespace zil::test
