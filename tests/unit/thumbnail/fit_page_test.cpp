// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "thumbnailer/thumbnail.h"

namespace zil {
namespace {

CellGrid randomGrid(unsigned seed) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution black(0.4);
    CellGrid grid{};
    for (auto& cell : grid.cells) cell = black(rng) ? penBlack : penWhite;
    return grid;
}

struct FitCase {
    bool portrait;
    int size;
    int width;
    int height;
};

class FitPage : public ::testing::TestWithParam<FitCase> {};

// The longer side is the size, the shorter one keeps the page's aspect, and
// a pixel is black exactly when some black cell overlaps it (each cell tested
// against each pixel, in whole numbers).
TEST_P(FitPage, KeepsTheAspectAndCoversEveryBlackCell) {
    const FitCase c = GetParam();
    const PageCells page =
        pageCells(randomGrid(7), c.portrait ? PageFormat::Portrait : PageFormat::Landscape);
    const BitImage image = fitPage(page, c.size);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    const std::int64_t W = page.pixelWidth(1), H = page.pixelHeight(1);
    // Cell k (k * cell .. (k + 1) * cell source pixels) overlaps pixel i of n.
    const auto overlaps = [](std::int64_t k, std::int64_t cell, std::int64_t i, std::int64_t n,
                             std::int64_t source) {
        return k * cell * n < (i + 1) * source && (k + 1) * cell * n > i * source;
    };
    for (int y = 0; y < image.height; ++y) {
        std::vector<int> rows;
        for (int r = 0; r < page.rows; ++r) {
            if (overlaps(r, page.cellHeight, y, image.height, H)) rows.push_back(r);
        }
        for (int x = 0; x < image.width; ++x) {
            bool black = false;
            for (int col = 0; col < page.columns && !black; ++col) {
                if (!overlaps(col, page.cellWidth, x, image.width, W)) continue;
                for (const int r : rows) black = black || page.isBlack(r, col);
            }
            ASSERT_EQ(image.isBlack(x, y), black) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FitPage,
                         ::testing::Values(FitCase{true, 256, 256, 254},
                                           FitCase{false, 256, 254, 256},
                                           FitCase{true, 128, 128, 127},
                                           FitCase{false, 100, 99, 100}, FitCase{true, 1, 1, 1},
                                           FitCase{false, 1000, 994, 1000}));

// At the page's own size and at whole multiples the thumbnail is the export.
TEST(FitPageExport, WholeScalesAreTheExportItself) {
    for (const bool portrait : {true, false}) {
        const PageCells page =
            pageCells(randomGrid(11), (portrait ? PageFormat::Portrait : PageFormat::Landscape));
        for (const int scale : {1, 2, 3}) {
            const BitImage fitted = fitPage(page, 652 * scale);
            const BitImage exported = renderPage(page, scale);
            ASSERT_EQ(fitted.width, exported.width);
            ASSERT_EQ(fitted.height, exported.height);
            EXPECT_EQ(fitted.bits, exported.bits) << "portrait " << portrait << " x" << scale;
        }
    }
}

// The 8-connected pieces the black pixels of an image form.
int blackPieces(const BitImage& image) {
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height));
    int pieces = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < image.height; ++y0) {
        for (int x0 = 0; x0 < image.width; ++x0) {
            const auto at = [&](int x, int y) -> std::uint8_t& {
                return seen[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)];
            };
            if (!image.isBlack(x0, y0) || at(x0, y0)) continue;
            ++pieces;
            stack.assign(1, {x0, y0});
            at(x0, y0) = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                        if (!image.isBlack(nx, ny) || at(nx, ny)) continue;
                        at(nx, ny) = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
        }
    }
    return pieces;
}

// Pictures of one line a cell wide, across, down and slanted: at 64, 128 and
// 256 pixels each stays one unbroken piece.
TEST(FitPageExport, OneCellLinesStayUnbroken) {
    for (const bool portrait : {true, false}) {
        const int rows = portrait ? 108 : 163, columns = portrait ? 163 : 108;
        for (const char* line : {"across", "down", "slanted"}) {
            CellGrid grid;
            grid.fill(penWhite);
            const std::string_view kind = line;
            if (kind == "across") {
                for (int c = 1; c <= columns; ++c) grid(rows / 2, c) = penBlack;
            } else if (kind == "down") {
                for (int r = 1; r <= rows; ++r) grid(r, columns / 3) = penBlack;
            } else {
                for (int k = 1; k <= std::min(rows, columns); ++k) grid(k, k) = penBlack;
            }
            const PageCells page =
                pageCells(grid, (portrait ? PageFormat::Portrait : PageFormat::Landscape));
            for (const int size : {64, 128, 256}) {
                EXPECT_EQ(blackPieces(fitPage(page, size)), 1)
                    << line << (portrait ? " portrait" : " landscape") << " at " << size;
            }
        }
    }
}

// A file manager's usual 256: every row and every column of the page reaches
// a pixel (rows and columns are sampled apart), so a single black cell
// anywhere still shows and no thin line of a picture is lost.
TEST(FitPageExport, EveryRowAndColumnShowsAt256) {
    const auto anyBlack = [](const BitImage& image) {
        for (const std::uint8_t byte : image.bits) {
            if (byte != 0) return true;
        }
        return false;
    };
    for (const bool portrait : {true, false}) {
        const PageCells blank =
            pageCells(CellGrid{}, (portrait ? PageFormat::Portrait : PageFormat::Landscape));
        for (int r = 0; r < blank.rows; ++r) {
            PageCells page = blank;
            for (int c = 0; c < page.columns; ++c) {
                page.black[static_cast<std::size_t>(r * page.columns + c)] = 1;
            }
            ASSERT_TRUE(anyBlack(fitPage(page, 256))) << "row " << r << " portrait " << portrait;
        }
        for (int c = 0; c < blank.columns; ++c) {
            PageCells page = blank;
            for (int r = 0; r < page.rows; ++r) {
                page.black[static_cast<std::size_t>(r * page.columns + c)] = 1;
            }
            ASSERT_TRUE(anyBlack(fitPage(page, 256))) << "column " << c << " portrait " << portrait;
        }
    }
}

}  // namespace
}  // namespace zil
