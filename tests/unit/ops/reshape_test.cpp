// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/reshape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixtures.h"
#include "ops/mirror.h"
#include "ops/shift.h"

namespace zil {
namespace {

using test::blackCells;
using test::block;
using test::gridWith;
using test::Pos;
using test::randomGrid;
using test::sorted;

// ---- transpose ---------------------------------------------------------------

struct TransposeCase {
    std::string name;
    bool portrait;
    std::vector<Pos> black;
    std::vector<Pos> expected;
};
void PrintTo(const TransposeCase& c, std::ostream* os) { *os << c.name; }

class Transpose : public ::testing::TestWithParam<TransposeCase> {};

TEST_P(Transpose, MovesCellsAcrossDiagonalWithAspect) {
    const TransposeCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    ByteGrid backup{};
    transposeWithAspect(g, backup, tc.portrait ? PageFormat::Portrait : PageFormat::Landscape);
    EXPECT_EQ(blackCells(g), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Transpose,
    ::testing::Values(TransposeCase{"PortraitOneTarget", true, {{1, 10}}, {{7, 2}}},
                      TransposeCase{"PortraitEvenRowFeedsTwo", true, {{2, 3}}, {{2, 3}, {2, 4}}},
                      TransposeCase{"PortraitColumnTwoDropsOut", true, {{1, 2}}, {}},
                      TransposeCase{"PortraitRowPastLimitDropsOut", true, {{120, 5}}, {}},
                      TransposeCase{"PortraitColumn163DropsOut", true, {{4, 163}}, {}},
                      TransposeCase{"LandscapeOneTarget", false, {{10, 1}}, {{2, 7}}},
                      TransposeCase{"LandscapeTwoRows", false, {{1, 10}}, {{15, 1}, {16, 1}}},
                      TransposeCase{"LandscapeRowTwoDropsOut", false, {{2, 1}}, {}}),
    [](const auto& test) { return test.param.name; });

TEST(Transpose, SavesWholeGridAndWhitensUnusedPart) {
    for (bool portrait : {true, false}) {
        CellGrid g = randomGrid(21);
        g(0, 0) = -3;   // a counter left by the import: kept as 0
        g(0, 1) = 400;  // kept as 255
        const CellGrid before = g;
        ByteGrid backup{};
        transposeWithAspect(g, backup, (portrait ? PageFormat::Portrait : PageFormat::Landscape));
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                ASSERT_EQ(backup(r, c), toBackupByte(before(r, c)));
                if ((portrait ? r : c) >= 109) {
                    ASSERT_EQ(g(r, c), penWhite) << r << "," << c;
                }
            }
        }
        EXPECT_EQ(backup(0, 0), 0);
        EXPECT_EQ(backup(0, 1), 255);
    }
}

// ---- resize to the marker ----------------------------------------------------

struct ResizeCase {
    std::string name;
    std::vector<Pos> black;
    std::vector<Pos> markers;
    std::vector<Pos> expected;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, ScalesExtentOntoMarker) {
    const ResizeCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    for (const Pos& m : tc.markers) g(m.row, m.column) = penMarker;
    ByteGrid backup{};
    resizeToMarker(g, backup);
    EXPECT_EQ(blackCells(g), sorted(tc.expected));
    for (Cell v : g.cells) ASSERT_NE(v, penMarker);
}

// Rows 1..10, columns 1..20: ec = 21, er = 11.
const std::vector<Pos> rectangle = block(1, 10, 1, 20);

std::vector<Pos> tripledColumns() {  // rows 1..10, columns 3k and 3k + 1, k = 1..20
    std::vector<Pos> out;
    for (int r = 1; r <= 10; ++r) {
        for (int k = 1; k <= 20; ++k) {
            out.push_back({r, 3 * k});
            out.push_back({r, 3 * k + 1});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, Resize,
    ::testing::Values(
        // fx = fy = 2: gaps, no neighbours
        ResizeCase{"DoubleBothWays", rectangle, {{22, 42}}, block(2, 20, 2, 40, 2)},
        // fx = 3 writes the right neighbour, fy = 1
        ResizeCase{"TripleAcross", rectangle, {{11, 63}}, tripledColumns()},
        // shrinking: the last source in loop order decides each target
        ResizeCase{"Shrink", rectangle, {{5, 10}}, block(0, 4, 0, 9)},
        // the last marker in scan order counts: greatest column, then greatest row
        ResizeCase{"LastMarkerByColumn", rectangle, {{5, 30}, {22, 42}}, block(2, 20, 2, 40, 2)},
        ResizeCase{"LastMarkerByRow", rectangle, {{2, 63}, {11, 63}}, tripledColumns()},
        // er = 7 (row 7 equals it), fy = 31/7 held in single precision: 7 * fy falls
        // just below 31, so row 7 lands on 30; fy > 2 also writes the row below
        ResizeCase{"RowFactorSinglePrecision",
                   {{6, 1}, {7, 1}},
                   {{31, 1}},
                   {{26, 1}, {27, 1}, {30, 1}, {31, 1}}},
        // ec = 7, fx = 61/7 in double precision: 7 * fx falls just below 61
        ResizeCase{"ColumnFactorDoublePrecision",
                   {{1, 6}, {1, 7}},
                   {{1, 61}},
                   {{1, 52}, {1, 53}, {1, 60}, {1, 61}}},
        // fx = 0, fy = 1: everything lands in column 0 and fy < 2 writes no row below
        ResizeCase{"RowFactorOneNoNeighbour", {{5, 1}, {6, 1}}, {{6, 0}}, {{5, 0}, {6, 0}}},
        // ec = 164: source column 164 is left out, column 163 still lands
        ResizeCase{"ColumnExtent164", {{1, 163}}, {{2, 82}}, {{2, 81}}},
        // er = 164: source row 164 is left out, row 163 still lands
        ResizeCase{"RowExtent164", {{163, 1}}, {{82, 2}}, {{81, 2}}},
        // marker in column 163 with fx > 2: the neighbour at column 164 is dropped
        ResizeCase{
            "RightNeighbourAt164", {{1, 80}, {1, 81}}, {{1, 163}}, {{1, 160}, {1, 161}, {1, 163}}},
        // marker in row 163 with fy > 2: the neighbour at row 164 is dropped
        ResizeCase{
            "LowerNeighbourAt164", {{80, 1}, {81, 1}}, {{163, 1}}, {{160, 1}, {161, 1}, {163, 1}}}),
    [](const auto& test) { return test.param.name; });

TEST(Resize, NoMarkerPutsEverythingOnCornerCell) {
    CellGrid g = gridWith(rectangle);  // every other cell never painted
    ByteGrid backup{};
    resizeToMarker(g, backup);
    EXPECT_TRUE(blackCells(g).empty());
    EXPECT_EQ(g(0, 0), penUnset);  // copy (11, 21), the last source
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (r != 0 || c != 0) {
                ASSERT_EQ(g(r, c), penWhite) << r << "," << c;
            }
        }
    }
}

TEST(Resize, SavesPictureWithMarkersWhite) {
    CellGrid g = randomGrid(4);
    g(3, 4) = penMarker;
    g(0, 0) = -255;  // never comes back as black
    const CellGrid before = g;
    ByteGrid backup{};
    resizeToMarker(g, backup);
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            const Cell v = before(r, c) == penMarker ? penWhite : before(r, c);
            ASSERT_EQ(backup(r, c), toBackupByte(v)) << r << "," << c;
        }
    }
    EXPECT_EQ(backup(0, 0), 0);
}

}  // namespace
}  // namespace zil
