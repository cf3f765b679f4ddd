// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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
// each pixel is the cell under its centre (plain floating-point formula).
TEST_P(FitPage, KeepsTheAspectAndShowsTheCellUnderEachPixel) {
    const FitCase c = GetParam();
    const PageCells page = pageCells(randomGrid(7), c.portrait);
    const BitImage image = fitPage(page, c.size);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    const double sx = static_cast<double>(page.pixelWidth(1)) / image.width;
    const double sy = static_cast<double>(page.pixelHeight(1)) / image.height;
    for (int y = 0; y < image.height; ++y) {
        const int row = static_cast<int>(std::floor((y + 0.5) * sy)) / page.cellHeight;
        for (int x = 0; x < image.width; ++x) {
            const int column = static_cast<int>(std::floor((x + 0.5) * sx)) / page.cellWidth;
            ASSERT_EQ(image.isBlack(x, y), page.isBlack(row, column)) << x << ", " << y;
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
        const PageCells page = pageCells(randomGrid(11), portrait);
        for (const int scale : {1, 2, 3}) {
            const BitImage fitted = fitPage(page, 652 * scale);
            const BitImage exported = renderPage(page, scale);
            ASSERT_EQ(fitted.width, exported.width);
            ASSERT_EQ(fitted.height, exported.height);
            EXPECT_EQ(fitted.bits, exported.bits) << "portrait " << portrait << " x" << scale;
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
        const PageCells blank = pageCells(CellGrid{}, portrait);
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
