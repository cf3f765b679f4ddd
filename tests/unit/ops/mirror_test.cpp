// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/mirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixtures.h"

namespace zil {
namespace {

using test::blackCells;
using test::block;
using test::gridWith;
using test::Pos;
using test::randomGrid;
using test::sorted;

enum class Axis { horizontal, vertical };

void mirror(Axis axis, CellGrid& g, ByteGrid& backup) {
    axis == Axis::horizontal ? mirrorHorizontal(g, backup) : mirrorVertical(g, backup);
}

struct MirrorCase {
    std::string name;
    Axis axis;
    std::vector<Pos> black;
    std::vector<Pos> expected;  // e follows from the scan; noted per case
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class Mirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirror, ReflectsWithinExtent) {
    const MirrorCase& tc = GetParam();
    CellGrid g = gridWith(tc.black);
    ByteGrid backup{};
    mirror(tc.axis, g, backup);
    EXPECT_EQ(blackCells(g), sorted(tc.expected));
}

std::vector<Pos> row4(int first, int last) { return block(4, 4, first, last); }

INSTANTIATE_TEST_SUITE_P(
    Extents, Mirror,
    ::testing::Values(
        // e = 11
        MirrorCase{"SingleCell", Axis::horizontal, {{3, 10}}, {{3, 1}}},
        // e = 21: one more than the largest black column
        MirrorCase{"LineFromColumnTwo", Axis::horizontal, row4(2, 20), row4(1, 19)},
        // e = 20: column 19 set it, column 20 equals it; column 20 goes to hidden column 0
        MirrorCase{"LineFromColumnThree", Axis::horizontal, row4(3, 20), row4(0, 17)},
        // scan order decides: e = 6 versus e = 7
        MirrorCase{"OrderFiveThenSix", Axis::horizontal, {{1, 5}, {2, 6}}, {{1, 1}, {2, 0}}},
        MirrorCase{"OrderSixThenFive", Axis::horizontal, {{1, 6}, {2, 5}}, {{1, 1}, {2, 2}}},
        // rows come in ascending order: e = 6 and e = 8
        MirrorCase{"RowsFiveSix", Axis::vertical, {{5, 1}, {6, 2}}, {{1, 1}, {0, 2}}},
        MirrorCase{"RowsFiveSeven", Axis::vertical, {{5, 1}, {7, 2}}, {{3, 1}, {1, 2}}},
        MirrorCase{"RowsFiveToEight", Axis::vertical, block(5, 8, 9, 9), block(0, 3, 9, 9)},
        // e = 163: column 163 equals the extent set by column 162
        MirrorCase{
            "LastColumnEqualsExtent", Axis::horizontal, {{1, 162}, {2, 163}}, {{1, 1}, {2, 0}}},
        // e = 164: the reflection keeps every step inside the grid
        MirrorCase{
            "LastColumnPassesTest", Axis::horizontal, {{1, 163}, {5, 100}}, {{1, 1}, {5, 64}}},
        MirrorCase{"LastRowPassesTest", Axis::vertical, {{163, 1}, {100, 5}}, {{1, 1}, {64, 5}}},
        // row 0 of the grid is not reflected horizontally
        MirrorCase{
            "HorizontalKeepsRowZero", Axis::horizontal, {{0, 3}, {2, 10}}, {{0, 3}, {2, 1}}}),
    [](const auto& test) { return test.param.name; });

// With e = 164 every cell of rows and columns 1..163 is reflected; the two steps
// that would touch index 164 are left out, so column 0 (horizontally) or row 0
// (vertically) keeps its cells.
TEST(Mirror, FullExtentReflectsWholeVisibleArea) {
    for (Axis axis : {Axis::horizontal, Axis::vertical}) {
        // The scan must meet the black cell in the last line while e is still small:
        // horizontally row 1 comes first, vertically rows 1..162 must hold no black.
        CellGrid before = randomGrid(11);
        for (int r = 1; r <= kLastIndex; ++r) {
            for (int c = 1; c <= kLastIndex; ++c) {
                const bool early = axis == Axis::horizontal ? r == 1 : r < kLastIndex;
                if (early && before(r, c) == penBlack) before(r, c) = penWhite;
            }
        }
        (axis == Axis::horizontal ? before(1, kLastIndex) : before(kLastIndex, 1)) = penBlack;
        CellGrid g = before;
        ByteGrid backup{};
        mirror(axis, g, backup);
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                Cell want;
                if (axis == Axis::horizontal) {
                    want = r == 0 || c == 0 ? before(r, c) : before(r, 164 - c);
                } else {  // every column is written; the copy's column 0 holds 0
                    want = r == 0 ? before(r, c) : c == 0 ? 0 : before(164 - r, c);
                }
                ASSERT_EQ(g(r, c), want) << r << "," << c;
            }
        }
    }
}

TEST(Mirror, CopyRefreshesOnlyRowsAndColumnsOneOn) {
    for (Axis axis : {Axis::horizontal, Axis::vertical}) {
        CellGrid g = randomGrid(5);
        g(7, 9) = 300;   // kept as 255
        g(8, 9) = -255;  // kept as 0, never as 1
        const CellGrid before = g;
        ByteGrid backup{};
        backup.fill(99);
        mirror(axis, g, backup);
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                const int want = (r == 0 || c == 0) ? 99 : toBackupByte(before(r, c));
                ASSERT_EQ(backup(r, c), want) << r << "," << c;
            }
        }
        EXPECT_EQ(backup(7, 9), 255);
        EXPECT_EQ(backup(8, 9), 0);
    }
}

TEST(Mirror, ReserveLineOfCopyLandsAtExtent) {
    // An empty picture has e = 1: column (row) 1 goes to the reserve line and the
    // copy's unrefreshed column (row) 0 becomes visible.
    CellGrid g{};
    ByteGrid backup{};
    backup(7, 0) = penBlack;
    mirrorHorizontal(g, backup);
    EXPECT_EQ(blackCells(g), (std::vector<Pos>{{7, 1}}));

    // A black cell in row 0 of the copy lands in row e = 4; column 0 of rows 0..e
    // comes from the copy's column 0 as well.
    g = gridWith({{3, 5}});
    backup = ByteGrid{};
    backup(0, 8) = penBlack;
    backup(2, 0) = penBlack;
    mirrorVertical(g, backup);
    EXPECT_EQ(blackCells(g), (std::vector<Pos>{{1, 5}, {2, 0}, {4, 8}}));
}

}  // namespace
}  // namespace zil
