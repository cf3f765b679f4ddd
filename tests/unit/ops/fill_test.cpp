// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/fill.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "grid_fixtures.h"

namespace zil {
namespace {

using test::blackCells;
using test::block;
using test::Pos;
using test::sorted;

// The references let the loops below put both shared geometries' addresses in one braced list of
// pointers, so a single loop body runs on both page formats.
const PageGeometry& portraitPage = kPortraitGeometry;
const PageGeometry& landscapePage = kLandscapeGeometry;

// A white grid with the border of the box black, less the cells in gaps.
CellGrid boxOutline(int top, int bottom, int left, int right, const std::vector<Pos>& gaps = {}) {
    // Every cell starts white, so everything outside the outline is one white region, and a gap in
    // the border lets a fill spread to the whole page.
    CellGrid g;
    g.fill(penWhite);
    for (const Pos& p : block(top, bottom, left, right)) {
        // Only cells on one of the four edges turn black. For example, boxOutline(2, 6, 2, 6)
        // blackens the 16 edge cells of the 5 x 5 block and leaves the 3 x 3 inside, rows and
        // columns 3..5, white.
        if (p.row == top || p.row == bottom || p.column == left || p.column == right) {
            g(p.row, p.column) = penBlack;
        }
    }
    // Gaps are whitened after the border is drawn, so a gap on an edge always opens it.
    for (const Pos& p : gaps) g(p.row, p.column) = penWhite;
    return g;
}

// The cells whose value differs between two grids.
std::vector<Pos> changedCells(const CellGrid& a, const CellGrid& b) {
    std::vector<Pos> out;
    // The whole grid is scanned in row-major order, row 0 and column 0 included. block() lists
    // cells in the same order, so the two results can be compared directly.
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (a(r, c) != b(r, c)) out.push_back({r, c});
        }
    }
    return out;
}

TEST(Fill, ClosedRegionFillsItsInsideOnly) {
    CellGrid g = boxOutline(2, 6, 2, 6);
    const CellGrid before = g;
    EXPECT_TRUE(fillRegion(g, {4, 4}, penBlack, portraitPage));
    // Only the nine inside cells change, because the black border bounds the white region.
    EXPECT_EQ(changedCells(before, g), block(3, 5, 3, 5));
    EXPECT_EQ(g(4, 4), penBlack);
}

TEST(Fill, LeakingRegionFillsThePageButNotBeyond) {
    for (const PageGeometry* page : {&portraitPage, &landscapePage}) {
        // A gap in the top edge lets the inside join the rest of the page.
        CellGrid g = boxOutline(2, 6, 2, 6, {{2, 4}});
        EXPECT_TRUE(fillRegion(g, {4, 4}, penBlack, *page));
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                // Row 0, column 0 and the lines past the limits are off the page. They keep their
                // white even though they touch the filled region.
                const bool onThePage =
                    r >= 1 && r <= page->rowLimit && c >= 1 && c <= page->columnLimit;
                ASSERT_EQ(g(r, c), onThePage ? penBlack : penWhite) << r << "," << c;
            }
        }
    }
}

TEST(Fill, RegionReachesTheRowAndColumnLimits) {
    // Seed in the far corner of each page; the region is the whole page.
    for (const PageGeometry* page : {&portraitPage, &landscapePage}) {
        // A value-initialized grid is penUnset everywhere, which falls in the white class, so the
        // whole page is one region.
        CellGrid g{};
        EXPECT_TRUE(fillRegion(g, {page->rowLimit, page->columnLimit}, penMarker, *page));
        EXPECT_EQ(g(1, 1), penMarker);
        EXPECT_EQ(g(page->rowLimit, 1), penMarker);
        EXPECT_EQ(g(1, page->columnLimit), penMarker);
        EXPECT_EQ(g(0, 1), penUnset);
        EXPECT_EQ(g(1, 0), penUnset);
        // When a limit equals kLastIndex there is no line past it inside the grid, so this read
        // would be out of range.
        if (page->rowLimit < kLastIndex) {
            EXPECT_EQ(g(page->rowLimit + 1, 1), penUnset);
        }
        if (page->columnLimit < kLastIndex) {
            EXPECT_EQ(g(1, page->columnLimit + 1), penUnset);
        }
    }
}

TEST(Fill, SeedOfEachClass) {
    // Black seed: its black cells joined up/down/left/right, not diagonally.
    {
        // (5, 5), (5, 6) and (6, 6) are joined edge to edge. (7, 7) only touches (6, 6) at a
        // corner, so it stays black.
        CellGrid g = test::gridWith({{5, 5}, {5, 6}, {6, 6}, {7, 7}});
        EXPECT_TRUE(fillRegion(g, {5, 5}, penWhite, portraitPage));
        EXPECT_EQ(blackCells(g), (std::vector<Pos>{{7, 7}}));
        EXPECT_EQ(g(5, 5), penWhite);
        EXPECT_EQ(g(6, 6), penWhite);
    }
    // Marker seed: markers only, black and white neighbours stop it.
    {
        CellGrid g;
        g.fill(penWhite);
        // Row 3 holds markers in columns 1..5, and (4, 1) hangs below (3, 1). The black cell at
        // (3, 6) ends the row, and it is in the expected list only because it was black already.
        for (const Pos& p : block(3, 3, 1, 5)) g(p.row, p.column) = penMarker;
        g(3, 6) = penBlack;
        g(4, 1) = penMarker;
        EXPECT_TRUE(fillRegion(g, {3, 3}, penBlack, portraitPage));
        EXPECT_EQ(blackCells(g), sorted([] {
                      auto v = block(3, 3, 1, 6);
                      v.push_back({4, 1});
                      return v;
                  }()));
    }
    // White seed: never-painted cells, white cells and any other value are one class.
    {
        CellGrid g = boxOutline(10, 14, 10, 14);
        // The unset, 255, -7 and 2 cells share the inside with white cells. All nine inside cells
        // turn to the marker, so those values join the white region.
        g(11, 11) = penUnset;
        g(11, 12) = 255;
        g(12, 12) = -7;
        g(13, 13) = 2;
        const CellGrid before = g;
        EXPECT_TRUE(fillRegion(g, {11, 11}, penMarker, portraitPage));
        EXPECT_EQ(changedCells(before, g), block(11, 13, 11, 13));
        for (const Pos& p : block(11, 13, 11, 13)) EXPECT_EQ(g(p.row, p.column), penMarker);
    }
}

TEST(Fill, PenOfTheSeedsClassChangesNothing) {
    struct Case {
        Cell seed;
        Cell pen;
    };
    // In each case the pen falls in the seed's class. Unset and 200 count as white, so a white pen
    // on them is a no-op too and the call returns false.
    for (const Case& c :
         {Case{penBlack, penBlack}, Case{penMarker, penMarker}, Case{penWhite, penWhite},
          Case{penUnset, penWhite}, Case{200, penWhite}}) {
        CellGrid g = boxOutline(2, 6, 2, 6);
        g(4, 4) = c.seed;
        const CellGrid before = g;
        EXPECT_FALSE(fillRegion(g, {4, 4}, c.pen, portraitPage)) << c.seed << " " << c.pen;
        EXPECT_TRUE(g == before) << c.seed << " " << c.pen;
    }
}

TEST(Fill, SeedOffThePageChangesNothing) {
    for (const auto& [page, seed] :
         {std::pair{&portraitPage, CellPoint{0, 5}}, std::pair{&portraitPage, CellPoint{5, 0}},
          std::pair{&portraitPage, CellPoint{109, 5}}, std::pair{&landscapePage, CellPoint{5, 109}},
          std::pair{&landscapePage, CellPoint{163, 0}}}) {
        CellGrid g{};
        EXPECT_FALSE(fillRegion(g, seed, penBlack, *page));
        EXPECT_TRUE(g == CellGrid{});
    }
}

// A plainly written region: sweep the page again and again, taking every cell
// of the class next to a taken one, until a sweep takes nothing.
CellGrid referenceFill(CellGrid g, CellPoint seed, Cell pen, const PageGeometry& page) {
    const auto on = [&](int r, int c) {
        return r >= 1 && r <= page.rowLimit && c >= 1 && c <= page.columnLimit;
    };
    // These early returns match the cases in which fillRegion returns false and leaves the grid
    // untouched.
    if (!on(seed.row, seed.column)) return g;
    const CellClass region = classOf(g(seed.row, seed.column));
    if (classOf(pen) == region) return g;
    Grid<std::uint8_t> taken{};
    taken(seed.row, seed.column) = 1;
    // Each sweep marks every cell of the seed's class that touches a marked cell up, down, left or
    // right. Cells are only ever added and the page is finite, so a sweep that marks nothing ends
    // the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (int r = 1; r <= page.rowLimit; ++r) {
            for (int c = 1; c <= page.columnLimit; ++c) {
                if (taken(r, c) || classOf(g(r, c)) != region) continue;
                // The on() checks keep every read of taken on the page, so a neighbour one past a
                // limit equal to kLastIndex is never indexed.
                if ((on(r - 1, c) && taken(r - 1, c)) || (on(r + 1, c) && taken(r + 1, c)) ||
                    (on(r, c - 1) && taken(r, c - 1)) || (on(r, c + 1) && taken(r, c + 1))) {
                    taken(r, c) = 1;
                    grew = true;
                }
            }
        }
    }
    // Painting waits until the region is complete, so the class tests during the sweeps see only
    // the original values.
    for (int r = 1; r <= page.rowLimit; ++r) {
        for (int c = 1; c <= page.columnLimit; ++c) {
            if (taken(r, c)) g(r, c) = pen;
        }
    }
    return g;
}

TEST(Fill, MatchesAPlainlyWrittenRegionOnRandomPictures) {
    // The fixed seed makes the forty cases the same on every run.
    std::mt19937 rng(26);
    for (int i = 0; i < 40; ++i) {
        const PageGeometry& page = i % 2 ? portraitPage : landscapePage;
        // Sparse and dense pictures, so regions both spread far and stay small.
        CellGrid g = test::randomGrid(static_cast<unsigned>(i));
        // In half the cases about two thirds of the black cells turn white, which gives large
        // white regions. The other cases stay dense with black.
        if (i % 4 < 2) {
            for (Cell& cell : g.cells) {
                if (cell == penBlack && rng() % 3 != 0) cell = penWhite;
            }
        }
        // The ranges reach one line past the page on every side, so some seeds fall off the page
        // and test the false return.
        std::uniform_int_distribution<int> row(0, page.rowLimit + 1),
            column(0, page.columnLimit + 1);
        const CellPoint seed{row(rng), column(rng)};
        const Cell pens[] = {penBlack, penWhite, penMarker};
        const Cell pen = pens[i % 3];
        // referenceFill works on its own copy of g, so expected is computed from the picture
        // before fillRegion changes it.
        const CellGrid expected = referenceFill(g, seed, pen, page);
        // fillRegion must return true exactly when the seed is on the page and the pen's class
        // differs from the seed's.
        const bool seedTakesThePen = seed.row >= 1 && seed.row <= page.rowLimit &&
                                     seed.column >= 1 && seed.column <= page.columnLimit &&
                                     classOf(g(seed.row, seed.column)) != classOf(pen);
        EXPECT_EQ(fillRegion(g, seed, pen, page), seedTakesThePen) << "case " << i;
        ASSERT_TRUE(g == expected) << "case " << i;
    }
}

}  // namespace
}  // namespace zil
