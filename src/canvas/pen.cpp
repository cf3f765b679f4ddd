// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/pen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zil {
namespace {

static_assert((kBlackPixel & kBackgroundPixel) == kBlackPixel);

// White is every bit set: one memset, which the sanitizers check at once
// where a fill is checked pixel by pixel.
static_assert(kBackgroundPixel == 0xFFFFFFFFu);
void fillWhiteRows(std::uint32_t* pixels, int from, int to) {
    if (from >= to) return;
    std::memset(pixels + static_cast<std::ptrdiff_t>(from) * kCanvasWidthPx, 0xFF,
                static_cast<std::size_t>(to - from) * kCanvasWidthPx * sizeof *pixels);
}

// k d reaches 2^124: products are formed in 128 bits.
__extension__ typedef __int128 Wide;
constexpr long long kFarthestCell = 1LL << 61;

long long clampedCell(double v) {
    if (v >= static_cast<double>(kFarthestCell)) return kFarthestCell;
    if (v <= -static_cast<double>(kFarthestCell)) return -kFarthestCell;
    return static_cast<long long>(v);
}

// a / n rounded to the nearest whole number, halves away from zero; n > 0.
long long roundedQuotient(Wide a, Wide n) {
    return a >= 0 ? static_cast<long long>((2 * a + n) / (2 * n))
                  : -static_cast<long long>((-2 * a + n) / (2 * n));
}

// One coordinate along the line: v0 + R(k d / n), monotone in k.
struct LineAxis {
    long long v0, d, n;
    long long at(long long k) const { return v0 + roundedQuotient(Wide{k} * d, n); }
    // The k in [1, n) whose value lies in [low, high], as [first, last + 1).
    std::pair<long long, long long> within(long long low, long long high) const {
        // The first k in [1, n] for which pred holds; pred is false then true.
        const auto firstWhere = [this](auto pred) {
            long long lo = 1, hi = n;
            while (lo < hi) {
                const long long mid = lo + (hi - lo) / 2;
                if (pred(at(mid))) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            return lo;
        };
        if (d >= 0) {
            return {firstWhere([low](long long v) { return v >= low; }),
                    firstWhere([high](long long v) { return v > high; })};
        }
        return {firstWhere([high](long long v) { return v <= high; }),
                firstWhere([low](long long v) { return v < low; })};
    }
};

}  // namespace

std::vector<std::pair<int, int>> cellsBetween(double r0, double c0, double r1, double c1,
                                              int rowLimit, int columnLimit) {
    const long long fromRow = clampedCell(r0), fromColumn = clampedCell(c0);
    const long long dr = clampedCell(r1) - fromRow, dc = clampedCell(c1) - fromColumn;
    const long long n = std::max(dr < 0 ? -dr : dr, dc < 0 ? -dc : dc);
    std::vector<std::pair<int, int>> cells;
    if (n < 2) return cells;
    const LineAxis rows{fromRow, dr, n}, columns{fromColumn, dc, n};
    // Only the stretch inside the page is walked: the dominant axis moves one
    // cell a step, so that is at most one page edge long.
    const auto [rowFirst, rowEnd] = rows.within(0, rowLimit);
    const auto [columnFirst, columnEnd] = columns.within(0, columnLimit);
    const long long first = std::max(rowFirst, columnFirst);
    const long long end = std::min(rowEnd, columnEnd);
    for (long long k = first; k < end; ++k) {
        cells.emplace_back(static_cast<int>(rows.at(k)), static_cast<int>(columns.at(k)));
    }
    return cells;
}

PointerCell cellUnderPointer(double x, double y, const PageGeometry& g) {
    const double w = g.cellWidth, h = g.cellHeight;
    const double boxX = std::floor(x / w) * w - w / 2;
    const double boxY = std::floor(y / h) * h + h / 2;
    return {boxX, boxY, boxX / w + 1.5, boxY / h + 0.5};
}

CanvasBox cellBox(int row, int column, const PageGeometry& g) {
    return boxAt((column - 1.5) * g.cellWidth, (row - 0.5) * g.cellHeight, g);
}

CanvasBox boxAt(double boxX, double boxY, const PageGeometry& g) {
    return {boxX, boxY, boxX + g.boxWidth, boxY - g.boxHeight};
}

std::string readoutText(long long first, long long second) {
    // A number is printed with its sign's place (blank when positive) and a blank after.
    std::string text;
    for (const long long v : {first, second}) {
        if (!text.empty()) text.append(":");
        if (v >= 0) text.append(" ");
        text.append(std::to_string(v)).append(" ");
    }
    return text;
}

void redrawCanvas(Raster& canvas, const CellGrid& grid, const PageGeometry& g) {
    // Every box of one cell row covers the same pixel rows and every box is
    // black, so a row's boxes are laid out once as a pixel line and copied into
    // each pixel row of its band. Neighbouring bands may share a pixel row;
    // there the black pixels are merged in (black is white with the colour bits
    // cleared, so merging is an AND). Pixel rows no band reaches are filled
    // white, so every pixel is written once. Equal to clearing and drawing every
    // box in raster mode 1 (the tests keep that literal version).
    canvas.clearTextOnly();
    std::uint32_t* const pixels = canvas.data();
    if (pixels == nullptr) return;
    // A box's pixel columns depend on its column only, its pixel rows on its row only.
    std::array<PixelRect, kGridSize> columnSpan{}, rowBand{};
    for (int i = 0; i <= kLastIndex; ++i) {
        const CanvasBox b = cellBox(i, i, g);
        const PixelRect p = Raster::boxPixels(b.x1, b.y1, b.x2, b.y2);
        columnSpan[static_cast<std::size_t>(i)] = {std::max(p.left, 0), 0,
                                                   std::min(p.right, kCanvasWidthPx), 0};
        rowBand[static_cast<std::size_t>(i)] = {0, std::max(p.top, 0), 0,
                                                std::min(p.bottom, kCanvasHeightPx)};
    }
    std::array<std::uint32_t, kCanvasWidthPx> line{};
    int writtenUpTo = 0;  // pixel rows above this hold an earlier band
    for (int r = 0; r <= kLastIndex; ++r) {
        const PixelRect band = rowBand[static_cast<std::size_t>(r)];
        if (band.top >= band.bottom) continue;
        const Cell* row = grid.row(r);
        bool any = false;
        for (int c = 0; c <= kLastIndex; ++c) {
            if (row[c] != penBlack) continue;
            if (!any) {
                line.fill(kBackgroundPixel);
                any = true;
            }
            const PixelRect& span = columnSpan[static_cast<std::size_t>(c)];
            if (span.left < span.right) {
                std::fill(line.begin() + span.left, line.begin() + span.right, kBlackPixel);
            }
        }
        if (!any) continue;
        fillWhiteRows(pixels, writtenUpTo, band.top);
        for (int y = band.top; y < band.bottom; ++y) {
            std::uint32_t* target = pixels + static_cast<std::ptrdiff_t>(y) * kCanvasWidthPx;
            if (y < writtenUpTo) {
                for (int x = 0; x < kCanvasWidthPx; ++x)
                    target[x] &= line[static_cast<std::size_t>(x)];
            } else {
                std::copy(line.begin(), line.end(), target);
            }
        }
        writtenUpTo = std::max(writtenUpTo, band.bottom);
    }
    fillWhiteRows(pixels, writtenUpTo, kCanvasHeightPx);
}

}  // namespace zil
