// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/rotate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixtures.h"

namespace zil {
namespace {

using test::blackCells;
using test::gridWith;
using test::Pos;
using test::sorted;

// Picks the geometry for a format given as a flag, so cases and loops can name a format by a bool.
const PageGeometry& pageOf(bool portrait) {
    return portrait ? kPortraitGeometry : kLandscapeGeometry;
}

struct TurnCase {
    std::string name;
    bool portrait;
    Turn turn;
    std::vector<Pos> black;
    std::vector<Pos> expected;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, MoveCellsAsPaperTurns) {
    const TurnCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    // Every black cell in these cases lies on the page, so no turn may report a dropped black
    // cell.
    EXPECT_FALSE(turnPage(g, pageOf(tc.portrait), tc.turn).droppedBlack);
    EXPECT_EQ(blackCells(g), sorted(tc.expected));
}

// Portrait: R = 108, C = 163; landscape: R = 163, C = 108.
INSTANTIATE_TEST_SUITE_P(Corners, Turns,
                         ::testing::Values(
                             // Right: (r, c) -> (c, R + 1 - r).
                             TurnCase{"PortraitRight",
                                      true,
                                      Turn::Right,
                                      {{1, 1}, {108, 163}, {2, 5}, {1, 163}},
                                      {{1, 108}, {163, 1}, {5, 107}, {163, 108}}},
                             TurnCase{"LandscapeRight",
                                      false,
                                      Turn::Right,
                                      {{1, 1}, {163, 108}, {2, 5}, {163, 1}},
                                      {{1, 163}, {108, 1}, {5, 162}, {1, 1}}},
                             // Left: (r, c) -> (C + 1 - c, r).
                             TurnCase{"PortraitLeft",
                                      true,
                                      Turn::Left,
                                      {{1, 1}, {108, 163}, {2, 5}, {108, 1}},
                                      {{163, 1}, {1, 108}, {159, 2}, {163, 108}}},
                             TurnCase{"LandscapeLeft",
                                      false,
                                      Turn::Left,
                                      {{1, 1}, {163, 108}, {2, 5}, {1, 108}},
                                      {{108, 1}, {1, 163}, {104, 2}, {1, 1}}}),
                         [](const auto& test) { return test.param.name; });

// The page's cells of a random picture, everything else white: what a turn keeps.
CellGrid pageOnly(unsigned seed, bool portrait) {
    // Off-page cells are whitened because a turn writes white there. With them white, a round trip
    // can be compared with the start over the whole grid.
    const PageGeometry& g = pageOf(portrait);
    CellGrid grid = test::randomGrid(seed);
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (r < 1 || r > g.rowLimit || c < 1 || c > g.columnLimit) grid(r, c) = penWhite;
        }
    }
    return grid;
}

TEST(Turns, FourTurnsGiveThePictureBack) {
    for (const bool portrait : {true, false}) {
        for (const Turn turn : {Turn::Right, Turn::Left}) {
            const CellGrid start = pageOnly(portrait ? 1 : 2, portrait);
            CellGrid g = start;
            // A turn swaps the page's rows and columns. Each following turn must therefore get the
            // other format's geometry, as a caller that switches the format would.
            bool inForce = portrait;
            for (int i = 0; i < 4; ++i) {
                turnPage(g, pageOf(inForce), turn);
                inForce = !inForce;  // the caller switches the format
                // After one, two or three quarter turns the random picture is expected to differ
                // from the start; only the fourth turn brings it back.
                if (i < 3) {
                    EXPECT_FALSE(g == start) << i;
                }
            }
            EXPECT_TRUE(g == start);
        }
    }
}

TEST(Turns, RightThenLeftGivesThePictureBack) {
    for (const bool portrait : {true, false}) {
        const CellGrid start = pageOnly(5, portrait);
        CellGrid g = start;
        turnPage(g, pageOf(portrait), Turn::Right);
        // The second turn uses the other format's geometry, since the first turn made a page of R
        // rows and C columns into one of C rows and R columns.
        turnPage(g, pageOf(!portrait), Turn::Left);
        EXPECT_TRUE(g == start);
    }
}

TEST(Turns, ValuesTravelAsTheyAreAndTheRestTurnsWhite) {
    for (const bool portrait : {true, false}) {
        const PageGeometry& page = pageOf(portrait);
        // The whole grid is random here, off-page cells included, so the test also shows that
        // those cells do not travel.
        const CellGrid start = test::randomGrid(9);  // 0, 13, 16 and other bytes too
        CellGrid g = start;
        turnPage(g, page, Turn::Right);
        const int rows = page.rowLimit;
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                // The turned page has C rows and R columns.
                const bool onTurned = r >= 1 && r <= page.columnLimit && c >= 1 && c <= rows;
                // A right turn sends (r, c) to (c, R + 1 - r), so cell (r, c) of the turned page
                // comes from (R + 1 - c, r). With R = 108, target (1, 1) comes from (108, 1).
                ASSERT_EQ(g(r, c), onTurned ? start(rows + 1 - c, r) : penWhite) << r << "," << c;
            }
        }
    }
}

TEST(Turns, BlackCellsOffThePageAreDroppedAndReported) {
    struct Case {
        std::string name;
        bool portrait;
        Pos off;  // a cell off the page
    };
    for (const Case& c :
         {Case{"RowZero", true, {0, 5}}, Case{"ColumnZero", false, {7, 0}},
          Case{"PastRowLimit", true, {109, 3}}, Case{"PastColumnLimit", false, {3, 109}}}) {
        for (const Turn turn : {Turn::Right, Turn::Left}) {
            // (2, 2) lies on both pages, while the other cell lies off the page of its case.
            CellGrid g = gridWith({c.off, {2, 2}});
            EXPECT_TRUE(turnPage(g, pageOf(c.portrait), turn).droppedBlack) << c.name;
            // The off-page cell is gone and only (2, 2) is still black.
            EXPECT_EQ(blackCells(g).size(), 1U) << c.name;  // only the page's cell
        }
    }
    // A marker or a white cell off the page is dropped too, but is no black loss.
    CellGrid g = gridWith({{0, 0}, {120, 4}}, penMarker);
    g(0, 9) = penWhite;
    EXPECT_FALSE(turnPage(g, pageOf(true), Turn::Right).droppedBlack);
    // The off-page corner is written white rather than kept as a marker.
    EXPECT_EQ(g(0, 0), penWhite);
    for (const Cell cell : g.cells) EXPECT_NE(cell, penMarker);
}

}  // namespace
}  // namespace zil
