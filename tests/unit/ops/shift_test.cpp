// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/shift.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid_fixtures.h"

namespace zil {
namespace {

using test::blackCells;
using test::gridWith;
using test::Pos;
using test::randomGrid;

using Op = std::function<void(CellGrid&)>;
// Wrapping the shift functions in std::function lets a case hold a sequence of them.
const Op left = shiftLeft, right = shiftRight, up = shiftUp, down = shiftDown;

struct ShiftCase {
    std::string name;
    // The cells set black before the ops run.
    std::vector<Pos> black;
    std::vector<Op> ops;
    // Compared as an ordered vector with blackCells' output, so it must be listed in the same
    // order.
    std::vector<Pos> expected;
};
// Lets gtest print a failing case by its name.
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class ShiftSequence : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftSequence, MovesBlackCells) {
    const ShiftCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    // The ops run in the order listed.
    for (const Op& op : tc.ops) op(g);
    EXPECT_EQ(blackCells(g), tc.expected);
}

// The cases pin down each shift. Left moves column 1 into column 0 and drops old column 0, but
// leaves row 0 where it was. Right and down drop index 163 off the far edge. Up moves row 1 into
// row 0, column 0 included. ReserveColumnComesBack shows left then right restores a cell.
INSTANTIATE_TEST_SUITE_P(
    Shifts, ShiftSequence,
    ::testing::Values(
        ShiftCase{"LeftIntoReserveColumn", {{3, 1}, {3, 10}}, {left}, {{3, 0}, {3, 9}}},
        ShiftCase{"LeftKeepsRowZero", {{0, 10}, {1, 10}}, {left}, {{0, 10}, {1, 9}}},
        ShiftCase{"RightLosesLastColumn", {{0, 5}, {3, 163}}, {right}, {{0, 6}}},
        ShiftCase{"UpIntoReserveRow", {{1, 4}, {163, 0}}, {up}, {{0, 4}, {162, 0}}},
        ShiftCase{"DownLosesLastRow", {{0, 4}, {163, 7}}, {down}, {{1, 4}}},
        ShiftCase{"ReserveColumnComesBack", {{3, 1}}, {left, right}, {{3, 1}}},
        ShiftCase{
            "SecondLeftLosesColumnOne", {{3, 1}, {3, 2}}, {left, left, right, right}, {{3, 2}}},
        ShiftCase{"RowZeroDoesNotMoveLeft", {{1, 5}, {2, 5}}, {up, left, down}, {{1, 5}, {2, 4}}}),
    [](const auto& test) { return test.param.name; });

TEST(Shift, VacatedEdgesTurnWhite) {
    // Every cell starts at 7 so that a vacated cell (16) stands out from a moved one.
    CellGrid start{};
    // Filling with 7 makes unmoved cells distinguishable from the white fill.
    start.fill(7);
    struct Edge {
        Op op;
        bool rows;       // the vacated line is a row (else a column)
        int line;        // its index
        int firstOther;  // the cells along it that are vacated
    };
    // Left leaves row 0 in place, so its vacated column 163 starts at row 1. The other edges are
    // vacated along their whole length.
    const Edge edges[] = {
        {left, false, 163, 1}, {right, false, 0, 0}, {up, true, 163, 0}, {down, true, 0, 0}};
    for (const Edge& e : edges) {
        CellGrid g = start;
        e.op(g);
        for (int i = 0; i <= kLastIndex; ++i) {
            const Cell v = e.rows ? g(e.line, i) : g(i, e.line);
            EXPECT_EQ(v, i >= e.firstOther ? penWhite : 7) << "line " << e.line << " at " << i;
        }
    }
}

TEST(Shift, LeftThenRightRestoresVisibleArea) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const CellGrid before = randomGrid(seed);
        CellGrid g = before;
        shiftLeft(g);
        shiftRight(g);
        // Row 0 is not compared. Column 0 comes back white because right refills it.
        for (int r = 1; r <= kLastIndex; ++r) {
            for (int c = 1; c <= kLastIndex; ++c) {
                ASSERT_EQ(g(r, c), before(r, c)) << "seed " << seed << " at " << r << "," << c;
            }
            ASSERT_EQ(g(r, 0), penWhite);
        }
    }
}

TEST(Shift, UpThenDownRestoresRowsOneOn) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const CellGrid before = randomGrid(seed);
        CellGrid g = before;
        shiftUp(g);
        shiftDown(g);
        // Old row 0 was lost by the up shift, so after down it reads white while every later row
        // matches.
        for (int c = 0; c <= kLastIndex; ++c) {
            ASSERT_EQ(g(0, c), penWhite);
            for (int r = 1; r <= kLastIndex; ++r) ASSERT_EQ(g(r, c), before(r, c));
        }
    }
}

struct TrimCase {
    std::string name;
    std::vector<Pos> black;
    // The value trimToOrigin should return.
    bool moved;
    std::vector<Pos> expected;
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, MovesTopLeftBlackToRowAndColumnOne) {
    const TrimCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    EXPECT_EQ(trimToOrigin(g), tc.moved);
    EXPECT_EQ(blackCells(g), tc.expected);
}

// The offsets come from the smallest black row and the smallest black column, which may belong to
// different cells. In RowAndColumn, rows 5, 20 give d = 4 and columns 30, 7 give m = 6, so (5,30)
// goes to (1,24) and (20,7) to (16,1). Black cells in row 0 or column 0 do not count and stay put.
// An empty grid still returns true.
INSTANTIATE_TEST_SUITE_P(
    Offsets, Trim,
    ::testing::Values(
        TrimCase{"SingleCell", {{10, 20}}, true, {{1, 1}}},
        TrimCase{"RowAndColumnFromDifferentCells", {{5, 30}, {20, 7}}, true, {{1, 24}, {16, 1}}},
        TrimCase{"AlreadyInCorner", {{1, 30}, {20, 1}}, false, {{1, 30}, {20, 1}}},
        TrimCase{"NoBlackRedrawsAnyway", {}, true, {}},
        TrimCase{"ReserveLineIgnored", {{0, 2}, {4, 0}, {3, 5}}, true, {{0, 2}, {1, 1}, {4, 0}}},
        TrimCase{"CornerCells", {{163, 163}}, true, {{1, 1}}}),
    [](const auto& test) { return test.param.name; });

TEST(Trim, EarlyReturnChangesNothing) {
    // (1,1) being black means both offsets are zero.
    CellGrid g = randomGrid(3);
    g(1, 1) = penBlack;
    const CellGrid before = g;
    EXPECT_FALSE(trimToOrigin(g));
    // The whole grid, other values included, is left as it was.
    EXPECT_EQ(g, before);
}

TEST(Trim, OtherValuesMoveButDoNotDecide) {
    // d = 4, m = 6 from the black cells; the marker and the never-painted cell move with
    // them, the vacated source area turns white, cells outside both areas stay.
    CellGrid g{};
    g.fill(7);
    g(5, 30) = penBlack;
    g(20, 7) = penBlack;
    g(2, 2) = penMarker;    // above and left of the black cells: overwritten as target
    g(30, 40) = penMarker;  // inside the picture
    g(31, 40) = penUnset;
    g(2, 160) = 9;  // right of the target area, above the source area

    EXPECT_TRUE(trimToOrigin(g));

    // (30,40) moves by (4,6) to (26,34), and (31,40) below it moves to (27,34).
    EXPECT_EQ(g(26, 34), penMarker);
    EXPECT_EQ(g(27, 34), penUnset);
    // (2,2) is a target cell, so it takes the 7 from (6,8).
    EXPECT_EQ(g(2, 2), 7);
    EXPECT_EQ(g(2, 160), 9);
    EXPECT_EQ(g(0, 0), 7);
    EXPECT_EQ(g(163, 163), penWhite);  // source only
    EXPECT_EQ(g(160, 10), penWhite);   // source only
    // This target cell is fed from (159 + 4, 157 + 6).
    EXPECT_EQ(g(159, 157), 7);         // last target cell, fed by (163, 163) which held 7
}

}  // namespace
}  // namespace zil
