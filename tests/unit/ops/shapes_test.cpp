// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grid_fixtures.h"

namespace zil {
namespace {

using test::block;
using test::Pos;
using test::sorted;

// The test cases below expect the portrait page to hold rows 1..108 and columns 1..163, and the
// landscape page rows 1..163 and columns 1..108.
const PageGeometry& portraitPage = kPortraitGeometry;
const PageGeometry& landscapePage = kLandscapeGeometry;

// Loops over this array run every check once for each of the five kinds.
constexpr ShapeKind kAllKinds[] = {ShapeKind::Line, ShapeKind::Rectangle,
                                   ShapeKind::FilledRectangle, ShapeKind::Ellipse,
                                   ShapeKind::FilledEllipse};

// Converts shapeCells' output to Pos and sorts it, so comparisons ignore the order in which
// shapeCells yields cells; duplicates are kept and still show up.
std::vector<Pos> cellsOf(ShapeKind kind, CellPoint a, CellPoint b) {
    std::vector<Pos> out;
    for (const CellPoint& p : shapeCells(kind, a, b)) out.push_back({p.row, p.column});
    return sorted(out);
}

// ---- the table of shapes -----------------------------------------------------

struct ShapeCase {
    // Used as the instance name, so it must be unique within the table.
    std::string name;
    ShapeKind kind;
    CellPoint first;
    CellPoint second;
    // The cells the kind's rule should produce; it may be given in any order, since both sides are
    // sorted before comparing.
    std::vector<Pos> expected;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, CoverExactlyTheRuleCells) {
    const ShapeCase& tc = GetParam();
    EXPECT_EQ(cellsOf(tc.kind, tc.first, tc.second), sorted(tc.expected));
    // Each cell once.
    EXPECT_EQ(shapeCells(tc.kind, tc.first, tc.second).size(), tc.expected.size());
}

// The border of the box top..bottom x left..right.
std::vector<Pos> border(int top, int bottom, int left, int right) {
    // Example: border(2, 5, 3, 7) takes the 4 x 5 = 20 cells and drops the 2 x 3 interior, leaving
    // 14. A box with one or two rows or columns has no interior and comes back whole.
    std::vector<Pos> out;
    for (const Pos& p : block(top, bottom, left, right)) {
        if (p.row == top || p.row == bottom || p.column == left || p.column == right) {
            out.push_back(p);
        }
    }
    return out;
}

// 5 x 5 box from (1, 1): dx^2 + dy^2 <= 25 with dx, dy in {-4, -2, 0, 2, 4}
// leaves out just the four corners.
const std::vector<Pos> kRound5Filled = [] {
    // 25 cells minus the four corners gives 21.
    std::vector<Pos> out;
    for (const Pos& p : block(1, 5, 1, 5)) {
        if ((p.row == 1 || p.row == 5) && (p.column == 1 || p.column == 5)) continue;
        out.push_back(p);
    }
    return out;
}();
// (2, 2), (2, 4), (4, 2), (4, 4) and the middle have all four neighbours inside.
const std::vector<Pos> kRound5Outline = {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {3, 1},
                                         {3, 5}, {4, 1}, {4, 5}, {5, 2}, {5, 3}, {5, 4}};
// 3 rows x 7 columns from (1, 1): 9 dx^2 + 49 dy^2 <= 441; the middle row is
// whole, the outer rows keep |dx| <= 4, i.e. columns 2..6.
const std::vector<Pos> kFlatFilled = [] {
    // 7 cells in the middle row and 5 in each outer row, 17 in all.
    std::vector<Pos> out = block(2, 2, 1, 7);
    for (const Pos& p : block(1, 1, 2, 6)) out.push_back(p);
    for (const Pos& p : block(3, 3, 2, 6)) out.push_back(p);
    return out;
}();
const std::vector<Pos> kFlatOutline = [] {
    // In the middle row only the two ends lack a neighbour: columns 2..6 have filled cells above,
    // below and on both sides. Every cell in the outer rows lacks the row beyond, so all 10 stay,
    // 12 in all.
    std::vector<Pos> out{{2, 1}, {2, 7}};
    for (const Pos& p : block(1, 1, 2, 6)) out.push_back(p);
    for (const Pos& p : block(3, 3, 2, 6)) out.push_back(p);
    return out;
}();

// Corner pairs appear in both drag orders and expect the same cells. LineShallow traced from (1,1)
// to (2,5): n = 4, row offset k/4 gives 0, 0.25, 0.5, 0.75, 1, rounded to 0, 0, 1, 1, 1. The last
// lambda turns each case name into the instance name.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(
        ShapeCase{"LineOneCell", ShapeKind::Line, {5, 5}, {5, 5}, {{5, 5}}},
        ShapeCase{"LineAlongARow", ShapeKind::Line, {3, 6}, {3, 2}, block(3, 3, 2, 6)},
        ShapeCase{"LineDownAColumn", ShapeKind::Line, {9, 4}, {2, 4}, block(2, 9, 4, 4)},
        ShapeCase{
            "LineDiagonal", ShapeKind::Line, {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // k = 2 of 4 lands on a half: rounded away from zero, from the smaller corner.
        ShapeCase{"LineShallowDraggedDown",
                  ShapeKind::Line,
                  {1, 1},
                  {2, 5},
                  {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
        ShapeCase{"LineShallowDraggedUp",
                  ShapeKind::Line,
                  {2, 5},
                  {1, 1},
                  {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
        ShapeCase{"LineRisingDraggedDown",
                  ShapeKind::Line,
                  {1, 5},
                  {2, 1},
                  {{1, 5}, {1, 4}, {2, 3}, {2, 2}, {2, 1}}},
        ShapeCase{"LineRisingDraggedUp",
                  ShapeKind::Line,
                  {2, 1},
                  {1, 5},
                  {{1, 5}, {1, 4}, {2, 3}, {2, 2}, {2, 1}}},
        // n = 3: k dc / n = 2/3 and 4/3 round to 1 and 1.
        ShapeCase{"LineSteep",
                  ShapeKind::Line,
                  {10, 20},
                  {13, 22},
                  {{10, 20}, {11, 21}, {12, 21}, {13, 22}}},
        ShapeCase{"RectangleOneCell", ShapeKind::Rectangle, {4, 4}, {4, 4}, {{4, 4}}},
        ShapeCase{"RectangleBorder", ShapeKind::Rectangle, {2, 3}, {5, 7}, border(2, 5, 3, 7)},
        ShapeCase{
            "RectangleTwoRowsIsWhole", ShapeKind::Rectangle, {2, 1}, {1, 3}, block(1, 2, 1, 3)},
        ShapeCase{"RectangleOneColumn", ShapeKind::Rectangle, {8, 4}, {2, 4}, block(2, 8, 4, 4)},
        ShapeCase{"FilledRectangle", ShapeKind::FilledRectangle, {5, 7}, {2, 3}, block(2, 5, 3, 7)},
        ShapeCase{
            "FilledRectangleOneRow", ShapeKind::FilledRectangle, {3, 6}, {3, 2}, block(3, 3, 2, 6)},
        ShapeCase{"EllipseOneCell", ShapeKind::Ellipse, {7, 7}, {7, 7}, {{7, 7}}},
        ShapeCase{"EllipseRound", ShapeKind::Ellipse, {1, 1}, {5, 5}, kRound5Outline},
        ShapeCase{"FilledEllipseRound", ShapeKind::FilledEllipse, {5, 5}, {1, 1}, kRound5Filled},
        ShapeCase{"EllipseFlat", ShapeKind::Ellipse, {3, 1}, {1, 7}, kFlatOutline},
        ShapeCase{"FilledEllipseFlat", ShapeKind::FilledEllipse, {1, 7}, {3, 1}, kFlatFilled},
        // One row: every cell's centre is on the ellipse's long axis.
        ShapeCase{"EllipseOneRow", ShapeKind::Ellipse, {3, 2}, {3, 6}, block(3, 3, 2, 6)},
        ShapeCase{
            "FilledEllipseOneColumn", ShapeKind::FilledEllipse, {2, 9}, {6, 9}, block(2, 6, 9, 9)},
        // Two by two: the centres lie inside the touching circle.
        ShapeCase{
            "FilledEllipseTwoByTwo", ShapeKind::FilledEllipse, {1, 1}, {2, 2}, block(1, 2, 1, 2)}),
    [](const auto& test) { return test.param.name; });

// ---- corners -------------------------------------------------------------------

TEST(Shapes, BoxesAreTheSameForCornersInEveryOrder) {
    // The four corners of one box, named by where they sit.
    const CellPoint topLeft{2, 3}, bottomRight{9, 12}, topRight{2, 12}, bottomLeft{9, 3};
    for (const ShapeKind kind : kAllKinds) {
        const auto expected = cellsOf(kind, topLeft, bottomRight);
        EXPECT_EQ(cellsOf(kind, bottomRight, topLeft), expected);
        // The line from top-left to bottom-right and the one from top-right to bottom-left are
        // different shapes, so for lines only the swap of ends is compared.
        if (kind == ShapeKind::Line) {
            // The other diagonal is another line, the same both ways.
            EXPECT_EQ(cellsOf(kind, topRight, bottomLeft), cellsOf(kind, bottomLeft, topRight));
            continue;
        }
        // For boxes and ellipses, either diagonal pair gives the same bounding box and must give
        // the same cells.
        EXPECT_EQ(cellsOf(kind, topRight, bottomLeft), expected);
        EXPECT_EQ(cellsOf(kind, bottomLeft, topRight), expected);
    }
}

TEST(Shapes, LineIsTheSameEitherWayForEveryPairOfCorners) {
    // A fixed seed keeps the 2000 pairs the same on every run, so a failure reproduces. The ranges
    // cover the portrait page.
    std::mt19937 rng(25);
    std::uniform_int_distribution<int> row(1, 108), column(1, 163);
    for (int i = 0; i < 2000; ++i) {
        const CellPoint a{row(rng), column(rng)}, b{row(rng), column(rng)};
        // ASSERT stops at the first mismatch instead of reporting up to 2000.
        ASSERT_EQ(cellsOf(ShapeKind::Line, a, b), cellsOf(ShapeKind::Line, b, a));
    }
}

TEST(Shapes, LineJoinsItsEndsCellByCell) {
    // Across the whole portrait and landscape pages, and a few others: n + 1
    // cells, both ends included, each step one cell along the longer axis.
    for (const auto& [a, b] : {std::pair{CellPoint{1, 1}, CellPoint{108, 163}},
                               std::pair{CellPoint{163, 1}, CellPoint{1, 108}},
                               std::pair{CellPoint{40, 7}, CellPoint{3, 90}}}) {
        const auto cells = shapeCells(ShapeKind::Line, a, b);
        // n is the larger of the row and column distances. For (1,1) to (108,163): max(107, 162) =
        // 162, so 163 cells.
        const int n = std::max(std::abs(b.row - a.row), std::abs(b.column - a.column));
        ASSERT_EQ(static_cast<int>(cells.size()), n + 1);
        // From the corner with the smaller row.
        EXPECT_EQ(cells.front(), a.row < b.row ? a : b);
        EXPECT_EQ(cells.back(), a.row < b.row ? b : a);
        // Each step moves at most one cell in each direction, so the cells touch edge-to-edge or
        // corner-to-corner with no gaps.
        for (std::size_t k = 1; k < cells.size(); ++k) {
            EXPECT_LE(std::abs(cells[k].row - cells[k - 1].row), 1);
            EXPECT_LE(std::abs(cells[k].column - cells[k - 1].column), 1);
        }
    }
}

// The ellipse rule written out with floating point, against the whole-number one.
TEST(Shapes, EllipsesMatchAPlainlyWrittenRule) {
    // Seed 7 is fixed for reproducibility; these ranges cover the landscape page.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> row(1, 163), column(1, 108);
    for (int i = 0; i < 300; ++i) {
        const CellPoint a{row(rng), column(rng)}, b{row(rng), column(rng)};
        const int top = std::min(a.row, b.row), bottom = std::max(a.row, b.row);
        const int left = std::min(a.column, b.column), right = std::max(a.column, b.column);
        // The centre and half-sizes are in cell units, with half-sizes counting both end cells.
        // Box 1..5: cx = 3, rx = 2.5. Corner (1,1) gives u = v = -0.8, sum 1.28, left out; (2,1)
        // gives 0.64 + 0.16 = 0.8, kept. This matches kRound5Filled.
        const double cy = (top + bottom) / 2.0, cx = (left + right) / 2.0;
        const double ry = (bottom - top + 1) / 2.0, rx = (right - left + 1) / 2.0;
        // A set gives sorted order and unique cells, so it compares directly with cellsOf.
        std::set<Pos> filled;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const double u = (c - cx) / rx, v = (r - cy) / ry;
                // The whole-number rule is exact; keep the double one off the edge.
                if (u * u + v * v <= 1 + 1e-12) filled.insert({r, c});
            }
        }
        std::vector<Pos> outline;
        for (const Pos& p : filled) {
            // An outline cell is a filled cell missing at least one of its four neighbours. Cells
            // on the box's edge always qualify, since their neighbour outside the box is never
            // filled.
            if (!filled.count({p.row - 1, p.column}) || !filled.count({p.row + 1, p.column}) ||
                !filled.count({p.row, p.column - 1}) || !filled.count({p.row, p.column + 1})) {
                outline.push_back(p);
            }
        }
        ASSERT_EQ(cellsOf(ShapeKind::FilledEllipse, a, b),
                  std::vector<Pos>(filled.begin(), filled.end()));
        ASSERT_EQ(cellsOf(ShapeKind::Ellipse, a, b), sorted(outline));
    }
}

// Positions are doubles, so checks can include fractional, huge and NaN values as well as row and
// column 0 and one past each limit.
TEST(Shapes, PressOnThePageOnly) {
    struct Case {
        const PageGeometry& g;
        double row, column;
        bool on;
    };
    for (const Case& c : {Case{portraitPage, 1, 1, true}, Case{portraitPage, 108, 163, true},
                          Case{portraitPage, 0, 5, false}, Case{portraitPage, 5, 0, false},
                          Case{portraitPage, 109, 5, false}, Case{portraitPage, 5, 164, false},
                          Case{landscapePage, 163, 108, true}, Case{landscapePage, 120, 109, false},
                          Case{landscapePage, -3, 4, false}, Case{landscapePage, 1e300, 4, false},
                          Case{landscapePage, std::nan(""), 4, false}}) {
        // The position is streamed so a failure names the case.
        EXPECT_EQ(onPage(c.row, c.column, c.g), c.on) << c.row << "," << c.column;
    }
}

// Each coordinate is pulled into 1..limit on its own. Example: (200, -5) on portrait becomes row
// 108 and column 1.
TEST(Shapes, ReleaseCornersAreClampedOntoThePage) {
    struct Case {
        const PageGeometry& g;
        double row, column;
        CellPoint expected;
    };
    const double huge = std::numeric_limits<double>::max();
    for (const Case& c :
         {Case{portraitPage, 50, 60, {50, 60}}, Case{portraitPage, 0, 0, {1, 1}},
          Case{portraitPage, 200, -5, {108, 1}}, Case{portraitPage, 7, 300, {7, 163}},
          Case{portraitPage, -huge, huge, {1, 163}}, Case{landscapePage, 164, 109, {163, 108}},
          Case{landscapePage, 1e18, -1e18, {163, 1}},
          Case{landscapePage, std::nan(""), 30, {1, 30}}}) {
        // The NaN case expects row 1, the low end, with the column kept.
        EXPECT_EQ(clampedOntoPage(c.row, c.column, c.g), c.expected) << c.row << "," << c.column;
    }
}

TEST(Shapes, ShapesReachingThePageEdgesStayOnThePage) {
    // A drag from inside to far beyond the bottom-right corner of each page.
    for (const PageGeometry* g : {&portraitPage, &landscapePage}) {
        // A start 10 rows and 20 columns in from the far corner.
        const CellPoint first{g->rowLimit - 10, g->columnLimit - 20};
        // 1e6 in both coordinates clamps to (rowLimit, columnLimit), the page's last cell.
        const CellPoint second = clampedOntoPage(1e6, 1e6, *g);
        for (const ShapeKind kind : kAllKinds) {
            const auto cells = shapeCells(kind, first, second);
            // Non-empty, so the following loop cannot pass by checking nothing.
            ASSERT_FALSE(cells.empty());
            for (const CellPoint& p : cells) {
                EXPECT_TRUE(onPage(p.row, p.column, *g)) << p.row << "," << p.column;
            }
        }
        // The filled rectangle reaches the corner; the ellipse touches both far edges.
        EXPECT_EQ(cellsOf(ShapeKind::FilledRectangle, first, second).back(),
                  (Pos{g->rowLimit, g->columnLimit}));
        // An ellipse spanning the box should reach its last row and last column, not stop one cell
        // short.
        const auto ellipse = cellsOf(ShapeKind::Ellipse, first, second);
        EXPECT_TRUE(std::any_of(ellipse.begin(), ellipse.end(),
                                [&](const Pos& p) { return p.row == g->rowLimit; }));
        EXPECT_TRUE(std::any_of(ellipse.begin(), ellipse.end(),
                                [&](const Pos& p) { return p.column == g->columnLimit; }));
    }
}

// ---- storing the pen --------------------------------------------------------------

TEST(Shapes, DrawStoresThePenInTheShapeAlone) {
    // Every pen is checked with every kind of shape.
    for (const Cell pen : {penBlack, penWhite, penMarker}) {
        for (const ShapeKind kind : kAllKinds) {
            // A fresh grid for each combination, from a fixed seed, so earlier draws cannot leak
            // into later checks.
            CellGrid g = test::randomGrid(3);
            const CellGrid before = g;
            const CellPoint a{20, 30}, b{41, 12};
            drawShape(g, kind, a, b, pen);
            const auto shape = cellsOf(kind, a, b);
            const std::set<Pos> inShape(shape.begin(), shape.end());
            // The whole grid is scanned, index 0 included. Cells in the shape must equal the pen
            // whatever they held before; all others must be untouched.
            for (int r = 0; r <= kLastIndex; ++r) {
                for (int c = 0; c <= kLastIndex; ++c) {
                    ASSERT_EQ(g(r, c), inShape.count({r, c}) ? pen : before(r, c))
                        << r << "," << c << " pen " << pen;
                }
            }
        }
    }
}

TEST(Shapes, DrawTellsWhetherACellChanged) {
    CellGrid g{};
    // The border cells were not already marker, so drawing reports a change.
    EXPECT_TRUE(drawShape(g, ShapeKind::Rectangle, {3, 3}, {6, 8}, penMarker));
    // The same box with swapped corners covers the same cells, all already marker, so it reports
    // no change.
    EXPECT_FALSE(drawShape(g, ShapeKind::Rectangle, {6, 8}, {3, 3}, penMarker));
    // Its border again, and one cell inside that was never painted.
    EXPECT_TRUE(drawShape(g, ShapeKind::FilledRectangle, {3, 3}, {6, 8}, penMarker));
    // White over never-painted cells is a change of value.
    EXPECT_TRUE(drawShape(g, ShapeKind::Line, {10, 1}, {10, 4}, penWhite));
    EXPECT_FALSE(drawShape(g, ShapeKind::Line, {10, 4}, {10, 1}, penWhite));
    // Only the last cell differs.
    g(10, 4) = penBlack;
    // One differing cell is enough for a true result.
    EXPECT_TRUE(drawShape(g, ShapeKind::Line, {10, 1}, {10, 4}, penWhite));
    EXPECT_EQ(g(10, 4), penWhite);
}

}  // namespace
}  // namespace zil
