// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "canvas/pen.h"
#include "canvas/raster.h"
#include "model/page_format.h"

namespace zil {
namespace {

struct PointerCase {
    const char* name;
    PageFormatEntry format;
    double x, y;
    int row, column;
    CanvasBox box;
};

TEST(CellUnderPointer, WorkedPenExamples) {
    const PointerCase cases[] = {
        {"portrait", kPortraitFormat, 10, 20, 4, 3, {6, 21, 9, 16}},
        {"landscape", kLandscapeFormat, 10, 20, 6, 2, {3, 22, 8, 19}},
        {"portrait bottom", kPortraitFormat, 100, 649, 109, 26, {98, 651, 101, 646}},
        {"left of window", kPortraitFormat, -3, 7, 2, 0, {-6, 9, -3, 4}},
        {"fraction", kLandscapeFormat, 11.99, 3.999, 1, 2, {3, 2, 8, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerCell p = cellUnderPointer(c.x, c.y, c.format.geometry);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.column, c.column);
        const CanvasBox fromPointer = boxAt(p.boxX, p.boxY, c.format.geometry);
        EXPECT_DOUBLE_EQ(fromPointer.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(fromPointer.y1, c.box.y1);
        EXPECT_DOUBLE_EQ(fromPointer.x2, c.box.x2);
        EXPECT_DOUBLE_EQ(fromPointer.y2, c.box.y2);
        // The redraw puts a cell's box where the pen drew it.
        const CanvasBox fromCell = cellBox(c.row, c.column, c.format.geometry);
        EXPECT_DOUBLE_EQ(fromCell.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(fromCell.y1, c.box.y1);
    }
}

TEST(Readout, SignPlaceAndTrailingBlank) {
    EXPECT_EQ(readoutText(3, 4), " 3 : 4 ");
    EXPECT_EQ(readoutText(0, 108), " 0 : 108 ");
    EXPECT_EQ(readoutText(2, 2), " 2 : 2 ");
}

TEST(Raster, BoxCoversFarEdgesAndIsClipped) {
    Raster r;
    r.takeDirty();
    r.setMode(rasterBlack);
    r.box(6, 21, 9, 16);  // portrait cell (4, 3)
    const PixelRect d = r.takeDirty();
    EXPECT_EQ(d, (PixelRect{6, 15, 10, 21}));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
            EXPECT_EQ(r.pixel(x, y), inside ? kBlackPixel : kBackgroundPixel) << x << "," << y;
        }
    }
    // Wholly or partly outside: clipped, nothing else happens.
    r.box(-100, -100, -50, -50);
    r.box(640, 640, 1e9, 1e9);
    r.box(std::numeric_limits<double>::quiet_NaN(), 0, 5, 5);
    EXPECT_EQ(r.pixel(kCanvasWidthPx - 1, kCanvasHeightPx - 1), kBlackPixel);
    EXPECT_EQ(r.pixel(0, 0), kBackgroundPixel);
}

TEST(Raster, ModesGiveBlackWhiteAndRed) {
    Raster r;
    const struct {
        int mode;
        std::uint32_t pixel;
    } cases[] = {
        {rasterBlack, kBlackPixel}, {rasterMarker, kForegroundPixel}, {rasterWhite, kWhitePixel}};
    for (const auto& c : cases) {
        r.setMode(c.mode);
        r.box(100, 100, 110, 110);
        EXPECT_EQ(r.pixel(105, 104), c.pixel);
    }
}

TEST(Redraw, DrawsOnlyBlackCellsAndRestoresTheMode) {
    CellGrid grid{};
    grid(4, 3) = penBlack;
    grid(10, 10) = penMarker;
    grid(20, 20) = penWhite;
    Raster r;
    r.setMode(rasterWhite);
    r.printLine("alt");
    redrawCanvas(r, grid, kPortraitFormat.geometry);
    EXPECT_EQ(r.mode(), rasterWhite);
    EXPECT_TRUE(r.textLines().empty());
    EXPECT_EQ(r.pixel(7, 18), kBlackPixel);
    const CanvasBox marker = cellBox(10, 10, kPortraitFormat.geometry);
    EXPECT_EQ(r.pixel(static_cast<int>(marker.x1) + 1, static_cast<int>(marker.y2) + 1),
              kBackgroundPixel);
    int black = 0;
    for (int y = 0; y < kCanvasHeightPx; ++y) {
        for (int x = 0; x < kCanvasWidthPx; ++x) black += r.pixel(x, y) == kBlackPixel;
    }
    EXPECT_EQ(black, 4 * 6);  // one box: 4 pixels wide, 6 rows high
}

TEST(Raster, WithoutPixelsKeepsEverythingButThePixels) {
    CellGrid grid{};
    grid(4, 3) = penBlack;
    Raster drawn;
    Raster skipped(Raster::Pixels::Skipped);
    for (Raster* r : {&drawn, &skipped}) {
        r->takeDirty();
        r->setMode(rasterMarker);
        r->box(10, 10, 40, 40);
        r->printLine("Bild");
        redrawCanvas(*r, grid, kLandscapeFormat.geometry);
        r->printLine("zu groß");
    }
    EXPECT_EQ(skipped.mode(), drawn.mode());
    EXPECT_EQ(skipped.textLines(), drawn.textLines());
    EXPECT_EQ(skipped.takeDirty(), drawn.takeDirty());
    EXPECT_EQ(skipped.data(), nullptr);
    EXPECT_EQ(skipped.pixel(7, 18), kBackgroundPixel);
    EXPECT_NE(drawn.data(), nullptr);
}

TEST(Redraw, BothPagesFitTheDrawingArea) {
    // The last row of each page lies inside; row/column 0 lie outside.
    for (const auto& f : {kPortraitFormat, kLandscapeFormat}) {
        const PageGeometry& g = f.geometry;
        const PixelRect last = Raster::boxPixels(
            cellBox(g.rowLimit, g.columnLimit, g).x1, cellBox(g.rowLimit, g.columnLimit, g).y1,
            cellBox(g.rowLimit, g.columnLimit, g).x2, cellBox(g.rowLimit, g.columnLimit, g).y2);
        EXPECT_LE(last.bottom, kCanvasHeightPx) << f.code;
        EXPECT_LE(last.right, kCanvasWidthPx) << f.code;
        const CanvasBox zero = cellBox(0, 0, g);
        EXPECT_LT(zero.x2, 0) << f.code;
        EXPECT_LT(zero.y1, 0) << f.code;
    }
}

}  // namespace
}  // namespace zil

namespace zil {
namespace {

// The redraw as plainly stated: one box per black cell in raster mode 1.
void literalRedraw(Raster& canvas, const CellGrid& grid, const PageGeometry& g) {
    canvas.clear();
    const int saved = canvas.mode();
    canvas.setMode(rasterBlack);
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (grid(r, c) == penBlack) {
                const CanvasBox b = cellBox(r, c, g);
                canvas.box(b.x1, b.y1, b.x2, b.y2);
            }
        }
    }
    canvas.setMode(saved);
}

TEST(Redraw, FastPathEqualsOneBoxPerBlackCell) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 60; ++round) {
        CellGrid grid{};
        const int density = round % 6;  // from empty to all black
        for (auto& cell : grid.cells) {
            const auto v = random() % 5;
            cell = static_cast<Cell>(
                static_cast<int>(v) < density ? penBlack : (v == 4 ? penMarker : penWhite));
        }
        const PageFormatEntry& format = round % 2 ? kLandscapeFormat : kPortraitFormat;
        Raster fast, literal;
        // Whatever the canvas showed before is gone after the redraw.
        fast.setMode(rasterMarker);
        fast.box(0, 0, 650, 654);
        fast.printLine("alt");
        redrawCanvas(fast, grid, format.geometry);
        EXPECT_TRUE(fast.textLines().empty());
        literalRedraw(literal, grid, format.geometry);
        ASSERT_TRUE(
            std::equal(fast.data(), fast.data() + kCanvasWidthPx * kCanvasHeightPx, literal.data()))
            << "round " << round;
    }
}

}  // namespace
}  // namespace zil
