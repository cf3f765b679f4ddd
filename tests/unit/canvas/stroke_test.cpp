// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "canvas/pen.h"

namespace zil {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The rule written out literally: every k, then keep what lies on the page.
Cells literalCellsBetween(long long r0, long long c0, long long r1, long long c1, int rowLimit,
                          int columnLimit) {
    // Rounds a/n to the nearest whole number with halves going away from zero, for n > 0; for
    // example a = 3, n = 2 gives (6 + 2) / 4 = 2, and a = -3 gives -2.
    const auto rounded = [](long long a, long long n) {  // halves away from zero
        return a >= 0 ? (2 * a + n) / (2 * n) : -((-2 * a + n) / (2 * n));
    };
    const long long dr = r1 - r0, dc = c1 - c0;
    // The line takes n steps, one per unit of its longer extent, and k runs from 1 to n - 1, so
    // both end cells are left out; a repeated cell (n = 0) or a neighbour (n = 1) yields nothing.
    const long long n = std::max(std::abs(dr), std::abs(dc));
    Cells cells;
    for (long long k = 1; k < n; ++k) {
        // For (1,1) to (2,3): dr = 1, dc = 2, n = 2, and k = 1 gives r = 1 + 1 = 2 and c = 1 + 1 =
        // 2. Reversed, dr = -1 rounds to -1 and dc = -2 rounds to -1, giving (1,2).
        const long long r = r0 + rounded(k * dr, n), c = c0 + rounded(k * dc, n);
        // Both limits are inclusive, and row 0 and column 0 count as on the page.
        if (r >= 0 && r <= rowLimit && c >= 0 && c <= columnLimit) {
            cells.emplace_back(static_cast<int>(r), static_cast<int>(c));
        }
    }
    return cells;
}

// In "off the page to the right", n = 10 and k = 1, 2, 3 give columns 106, 107 and 108; k = 4
// gives column 109, past the limit of 108, so it is dropped.
TEST(CellsBetween, WorkedLines) {
    const struct {
        const char* name;
        double r0, c0, r1, c1;
        Cells cells;
    } cases[] = {
        {"neighbours join nothing", 5, 5, 6, 6, {}},
        {"same cell", 5, 5, 5, 5, {}},
        {"along a row", 2, 1, 2, 5, {{2, 2}, {2, 3}, {2, 4}}},
        {"a half rounds away from zero, down", 1, 1, 2, 3, {{2, 2}}},
        {"a half rounds away from zero, up", 2, 3, 1, 1, {{1, 2}}},
        {"shallow diagonal",
         1,
         1,
         4,
         10,
         {{1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}, {3, 8}, {4, 9}}},
        {"off the page to the right", 2, 105, 4, 115, {{2, 106}, {2, 107}, {3, 108}}},
        {"back onto the page", 4, 115, 6, 105, {{5, 108}, {6, 107}, {6, 106}}},
        {"from column 0 after a clamp", 3, 0, 3, 3, {{3, 1}, {3, 2}}},
    };
    for (const auto& c : cases) {
        // Names the failing case in any message from the check below.
        SCOPED_TRACE(c.name);
        // Landscape limits: rows to 163, columns to 108.
        EXPECT_EQ(cellsBetween(c.r0, c.c0, c.r1, c.c1, 163, 108), c.cells);
    }
}

// Only the stretch on the page is walked; it equals the literal rule.
TEST(CellsBetween, EqualsTheLiteralRuleForRandomLines) {
    // A fixed seed makes every run test the same lines.
    std::mt19937 rng(7);
    // Near endpoints lie on the page or just off it. Far endpoints mostly lie well off it, which
    // tests the clipping.
    std::uniform_int_distribution<long long> near(-40, 210), far(-5000, 5000);
    for (int i = 0; i < 20000; ++i) {
        // Every fourth line uses far endpoints.
        auto& pick = i % 4 == 0 ? far : near;
        const long long r0 = pick(rng), c0 = pick(rng), r1 = pick(rng), c1 = pick(rng);
        // Odd iterations swap the limits, so both page orientations are covered.
        const int rowLimit = i % 2 ? 108 : 163, columnLimit = i % 2 ? 163 : 108;
        // The endpoints are whole numbers, so the double overload is compared directly with the
        // integer rule. ASSERT stops at the first mismatch and prints its endpoints.
        ASSERT_EQ(
            cellsBetween(static_cast<double>(r0), static_cast<double>(c0), static_cast<double>(r1),
                         static_cast<double>(c1), rowLimit, columnLimit),
            literalCellsBetween(r0, c0, r1, c1, rowLimit, columnLimit))
            << r0 << "," << c0 << " -> " << r1 << "," << c1;
    }
}

// A pointer astronomically far away crosses the page along one row.
TEST(CellsBetween, FarPointerCostsNoMoreThanTheCellsOnThePage) {
    // The row changes by 8 over about 1e300 steps, so the rounded row offset stays 0 across the
    // page. The start at column 0 is excluded, which leaves columns 1 through 163 in row 9.
    const Cells cells = cellsBetween(9, 0, 1, 1e300, 108, 163);
    ASSERT_EQ(cells.size(), 163u);
    for (int i = 0; i < 163; ++i)
        EXPECT_EQ(cells[static_cast<std::size_t>(i)], std::pair(9, i + 1));
    // Both extents are equal, so each step moves one column, and columns 0 to 163 allow at most
    // 164 cells, however far the ends lie.
    EXPECT_TRUE(cellsBetween(-1e300, -1e300, 1e300, 1e300, 108, 163).size() <= 164u);
    // This line runs wholly beyond the page, so no cell is kept.
    EXPECT_TRUE(cellsBetween(1e12, 1e12, 2e12, 2e12, 108, 163).empty());
}

}  // namespace
}  // namespace zil
