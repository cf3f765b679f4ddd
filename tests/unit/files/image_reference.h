// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image import's rule written out literally, pixel by pixel: the fast
// tally (bit ranges, column boundaries, samples) must agree with it.

#include <cstdint>
#include <functional>
#include <vector>

#include "files/image_import.h"
#include "model/grid.h"

namespace zil::test {

// dark(x, y) for every pixel; the cells before the trim.
inline CellGrid literalCells(int width, int height, const std::function<bool(int, int)>& dark) {
    const ImageFit fit = ImageFit::forImage(width, height);
    std::vector<std::int64_t> n(static_cast<std::size_t>((fit.rows + 1) * (fit.cols + 1)), 0);
    std::vector<std::int64_t> d(n.size(), 0);
    const auto at = [&](std::int64_t r, std::int64_t c) {
        return static_cast<std::size_t>(r * (fit.cols + 1) + c);
    };
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t c = x * fit.d / fit.n + 1;
            const std::int64_t r = y * fit.d * fit.cellWidth / (fit.n * fit.cellHeight) + 1;
            if (r > fit.rows || c > fit.cols) continue;
            ++n[at(r, c)];
            if (dark(static_cast<int>(x), static_cast<int>(y))) ++d[at(r, c)];
        }
    }
    CellGrid grid;
    grid.fill(penWhite);
    for (int r = 1; r <= fit.rows; ++r) {
        for (int c = 1; c <= fit.cols; ++c) {
            bool black = n[at(r, c)] >= 1 && 2 * d[at(r, c)] >= n[at(r, c)];
            if (n[at(r, c)] == 0) {
                const std::int64_t x = (2 * c - 1) * fit.n / (2 * fit.d);
                const std::int64_t y =
                    (2 * r - 1) * fit.n * fit.cellHeight / (2 * fit.d * fit.cellWidth);
                black = x < width && y < height && dark(static_cast<int>(x), static_cast<int>(y));
            }
            if (black) grid(r, c) = penBlack;
        }
    }
    return grid;
}

// Keeps every pixel a decoder hands over; pixels never handed over are light.
class PixelRecorder final : public PixelSink {
  public:
    explicit PixelRecorder(std::int64_t mostPixels = std::int64_t{1} << 26)
        : mostPixels_(mostPixels) {}
    bool begin(int width, int height) override {
        if (width > kMaxImageEdge || height > kMaxImageEdge) return false;
        width_ = width;
        height_ = height;
        tooMany_ = std::int64_t{width} * height > mostPixels_;
        if (!tooMany_)
            dark_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        ++begins_;
        return true;
    }
    void addRow(int y, const std::uint8_t* dark, int count) override {
        for (int x = 0; x < count; ++x) set(x, y, dark[x] != 0);
    }
    void addPass(int y, int x0, int dx, const std::uint8_t* dark, int count) override {
        for (int k = 0; k < count; ++k) set(x0 + k * dx, y, dark[k] != 0);
    }
    void addBitRow(int y, const std::uint8_t* bits, int count, bool setIsDark,
                   bool clearIsDark) override {
        for (int x = 0; x < count; ++x) {
            const bool bit = ((bits[x / 8] >> (7 - x % 8)) & 1) != 0;
            set(x, y, bit ? setIsDark : clearIsDark);
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    int begins() const { return begins_; }
    bool complete() const { return !tooMany_ && begins_ == 1; }
    bool dark(int x, int y) const {
        return dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)] != 0;
    }
    CellGrid cells() const {
        return literalCells(width_, height_, [this](int x, int y) { return dark(x, y); });
    }

  private:
    void set(int x, int y, bool dark) {
        if (tooMany_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
        dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] = dark ? 1 : 0;
    }
    std::int64_t mostPixels_;
    int width_ = 0, height_ = 0, begins_ = 0;
    bool tooMany_ = false;
    std::vector<std::uint8_t> dark_;
};

}  // namespace zil::test
