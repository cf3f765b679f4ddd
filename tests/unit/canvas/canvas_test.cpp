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

// One pointer position on a page, the cell the pen takes it to, and the box drawn for that cell;
// in every case y1 is the larger y, so y1 > y2.
struct PointerCase {
    const char* name;
    PageFormat format;
    double x, y;
    int row, column;
    CanvasBox box;
};

TEST(CellUnderPointer, WorkedPenExamples) {
    // Portrait boxes step 4 pixels a column and 6 a row: column 3 starts at x 6 and column 26 at x
    // 98, which is 23 × 4 apart; rows 4 and 109 have y1 of 21 and 651, which is 105 × 6 apart. A
    // pointer left of the window or at a fraction still gives a cell, and in landscape both 10 and
    // 11.99 fall in column 2.
    const PointerCase cases[] = {
        {"portrait", PageFormat::Portrait, 10, 20, 4, 3, {6, 21, 9, 16}},
        {"landscape", PageFormat::Landscape, 10, 20, 6, 2, {3, 22, 8, 19}},
        {"portrait bottom", PageFormat::Portrait, 100, 649, 109, 26, {98, 651, 101, 646}},
        {"left of window", PageFormat::Portrait, -3, 7, 2, 0, {-6, 9, -3, 4}},
        {"fraction", PageFormat::Landscape, 11.99, 3.999, 1, 2, {3, 2, 8, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerCell p = cellUnderPointer(c.x, c.y, geometryOf(c.format));
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.column, c.column);
        // boxAt works from the box origin that the pointer lookup reports, not from row and
        // column, and its box must match the table in all four corners.
        const CanvasBox fromPointer = boxAt(p.boxX, p.boxY, geometryOf(c.format));
        EXPECT_DOUBLE_EQ(fromPointer.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(fromPointer.y1, c.box.y1);
        EXPECT_DOUBLE_EQ(fromPointer.x2, c.box.x2);
        EXPECT_DOUBLE_EQ(fromPointer.y2, c.box.y2);
        // The redraw puts a cell's box where the pen drew it.
        const CanvasBox fromCell = cellBox(c.row, c.column, geometryOf(c.format));
        // Only the first corner is compared for the box rebuilt from row and column.
        EXPECT_DOUBLE_EQ(fromCell.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(fromCell.y1, c.box.y1);
    }
}

TEST(Readout, SignPlaceAndTrailingBlank) {
    // The readout keeps a blank before the row and after the column, whatever the digit count.
    EXPECT_EQ(readoutText(3, 4), " 3 : 4 ");
    EXPECT_EQ(readoutText(0, 108), " 0 : 108 ");
    EXPECT_EQ(readoutText(2, 2), " 2 : 2 ");
}

TEST(Raster, BoxCoversFarEdgesAndIsClipped) {
    Raster r;
    // Drains the dirty area the fresh raster holds, so that d afterwards covers only this box.
    r.takeDirty();
    r.setMode(Pen::Black);
    r.box(6, 21, 9, 16);  // portrait cell (4, 3)
    const PixelRect d = r.takeDirty();
    // The far edges are included, so the box is 4 pixels wide and 6 high; nothing outside it
    // changes in this 20 × 30 corner.
    EXPECT_EQ(d, (PixelRect{6, 15, 10, 21}));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
            EXPECT_EQ(r.pixel(x, y), inside ? kBlackPixel : kBackgroundPixel) << x << "," << y;
        }
    }
    // Wholly or partly outside: clipped, nothing else happens.
    r.box(-100, -100, -50, -50);
    // This box is only partly outside, so its clipped part reaches the canvas's last pixel; the
    // other two boxes leave the origin untouched.
    r.box(640, 640, 1e9, 1e9);
    r.box(std::numeric_limits<double>::quiet_NaN(), 0, 5, 5);
    EXPECT_EQ(r.pixel(kCanvasWidthPx - 1, kCanvasHeightPx - 1), kBlackPixel);
    EXPECT_EQ(r.pixel(0, 0), kBackgroundPixel);
}

TEST(Raster, ModesGiveBlackWhiteAndRed) {
    Raster r;
    const struct {
        Pen mode;
        std::uint32_t pixel;
    } cases[] = {
        {Pen::Black, kBlackPixel}, {Pen::Marker, kForegroundPixel}, {Pen::White, kWhitePixel}};
    // Each box lands on the same spot, so each check reads only the mode just set.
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
    r.setMode(Pen::White);
    // Setting mode White and a text line beforehand shows that the redraw wipes the text yet gives
    // back the caller's mode.
    r.printLine("alt");
    redrawCanvas(r, grid, kPortraitGeometry);
    EXPECT_EQ(r.mode(), Pen::White);
    EXPECT_TRUE(r.textLines().empty());
    // (7, 18) lies inside cell (4, 3)'s box from the pointer table.
    EXPECT_EQ(r.pixel(7, 18), kBlackPixel);
    const CanvasBox marker = cellBox(10, 10, kPortraitGeometry);
    // One pixel in from the marker box's corner is still background: marker and white cells draw
    // nothing.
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
        // Both rasters get the same calls in the same order, so any difference below comes from
        // pixel storage alone.
        r->takeDirty();
        r->setMode(Pen::Marker);
        r->box(10, 10, 40, 40);
        r->printLine("Bild");
        redrawCanvas(*r, grid, kLandscapeGeometry);
        r->printLine("zu groß");
    }
    EXPECT_EQ(skipped.mode(), drawn.mode());
    EXPECT_EQ(skipped.textLines(), drawn.textLines());
    EXPECT_EQ(skipped.takeDirty(), drawn.takeDirty());
    // The skipped raster holds no pixel buffer, and reading a pixel from it gives background.
    EXPECT_EQ(skipped.data(), nullptr);
    EXPECT_EQ(skipped.pixel(7, 18), kBackgroundPixel);
    EXPECT_NE(drawn.data(), nullptr);
}

TEST(Redraw, BothPagesFitTheDrawingArea) {
    // The last row of each page lies inside; row/column 0 lie outside.
    for (const PageFormat f : {PageFormat::Portrait, PageFormat::Landscape}) {
        const PageGeometry& g = geometryOf(f);
        // The last cell's box on each page, turned into pixels, ends no further than the canvas
        // edge.
        const PixelRect last = Raster::boxPixels(
            cellBox(g.rowLimit, g.columnLimit, g).x1, cellBox(g.rowLimit, g.columnLimit, g).y1,
            cellBox(g.rowLimit, g.columnLimit, g).x2, cellBox(g.rowLimit, g.columnLimit, g).y2);
        EXPECT_LE(last.bottom, kCanvasHeightPx) << formatByte(f);
        EXPECT_LE(last.right, kCanvasWidthPx) << formatByte(f);
        const CanvasBox zero = cellBox(0, 0, g);
        // Cell (0, 0)'s box lies wholly left of and above the canvas, since x2 and the larger y,
        // y1, are below zero.
        EXPECT_LT(zero.x2, 0) << formatByte(f);
        EXPECT_LT(zero.y1, 0) << formatByte(f);
    }
}

}  // namespace
}  // namespace zil

namespace zil {
namespace {

// The redraw as plainly stated: one box per black cell in raster mode 1.
void literalRedraw(Raster& canvas, const CellGrid& grid, const PageGeometry& g) {
    // Reference for the fast path: it clears, draws one box per black cell in the black mode, and
    // puts back the mode it found.
    canvas.clear();
    const Pen saved = canvas.mode();
    canvas.setMode(Pen::Black);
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
    // A fixed seed keeps every run's grids the same.
    std::mt19937 random(20261213);
    for (int round = 0; round < 60; ++round) {
        CellGrid grid{};
        // Each cell gets a v from 0 to 4 and is black when v < density, so density 0 gives no
        // black cell and 5 makes every cell black. Otherwise a v of 4 gives marker and the rest
        // white; with density 2, v 0 and 1 are black, 2 and 3 white, 4 marker.
        const int density = round % 6;  // from empty to all black
        for (auto& cell : grid.cells) {
            const auto v = random() % 5;
            cell = static_cast<Cell>(
                static_cast<int>(v) < density ? penBlack : (v == 4 ? penMarker : penWhite));
        }
        // Odd rounds use landscape.
        const PageFormat format = round % 2 ? PageFormat::Landscape : PageFormat::Portrait;
        Raster fast, literal;
        // Whatever the canvas showed before is gone after the redraw.
        fast.setMode(Pen::Marker);
        // A marker box over the whole canvas and a text line, set beforehand, must vanish in the
        // redraw.
        fast.box(0, 0, 650, 654);
        fast.printLine("alt");
        redrawCanvas(fast, grid, geometryOf(format));
        EXPECT_TRUE(fast.textLines().empty());
        literalRedraw(literal, grid, geometryOf(format));
        // The whole pixel buffers of both rasters must match.
        ASSERT_TRUE(
            std::equal(fast.data(), fast.data() + kCanvasWidthPx * kCanvasHeightPx, literal.data()))
            << "round " << round;
    }
}

}  // namespace
}  // namespace zil
