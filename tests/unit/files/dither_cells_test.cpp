// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dither_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "unit/files/image_reference.h"

namespace zil {
namespace {

using InkAt = std::function<int(int row, int column)>;

// Every variant this CPU runs against Floyd-Steinberg written out cell by
// cell. The shapes take bands whole and cut (of 8 and 16 rows), a single
// row or column, and the largest areas; the inks are random, at the extremes
// (the largest errors, which must stay within 16 bits), on either side of
// the decision and smooth. Cells outside the area keep what they held.
TEST(DitherCells, EveryVariantEqualsTheLiteralRule) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> anyInk(0, 4080);
    const int extremes[] = {0, 2039, 2040, 4080};
    std::uniform_int_distribution<int> extreme(0, 3);
    const struct {
        const char* name;
        InkAt ink;
    } patterns[] = {
        {"random", [&](int, int) { return anyInk(rng); }},
        {"extremes", [&](int, int) { return extremes[extreme(rng)]; }},
        {"checkerboard", [](int r, int c) { return (r + c) % 2 == 0 ? 4080 : 0; }},
        {"all black", [](int, int) { return 4080; }},
        {"all white", [](int, int) { return 0; }},
        {"just below half", [](int, int) { return 2039; }},
        {"ramp", [](int r, int c) { return (r * 37 + c * 53) % 4081; }},
    };
    const std::pair<int, int> shapes[] = {{1, 1},  {1, 163},   {163, 1},   {2, 3},    {7, 5},
                                          {8, 8},  {9, 17},    {15, 33},   {16, 16},  {17, 100},
                                          {31, 2}, {108, 163}, {163, 108}, {163, 163}};
    for (const dither_cells::Variant& variant : dither_cells::available()) {
        for (const auto& pattern : patterns) {
            for (const auto& [rows, columns] : shapes) {
                const std::string what = std::string(variant.name) + " " + pattern.name + " " +
                                         std::to_string(rows) + "x" + std::to_string(columns);
                std::vector<std::vector<std::int64_t>> q(
                    static_cast<std::size_t>(rows) + 1,
                    std::vector<std::int64_t>(static_cast<std::size_t>(columns) + 1, 0));
                DitherInks inks(rows, columns, variant);
                for (int r = 1; r <= rows; ++r) {
                    for (int c = 1; c <= columns; ++c) {
                        const int ink = pattern.ink(r, c);
                        q[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ink;
                        inks.set(r, c, ink);
                    }
                }
                CellGrid want, got;
                want.fill(penMarker);
                got.fill(penMarker);
                test::literalDither(q, rows, columns, want);
                ditherCells(inks, got);
                ASSERT_EQ(got, want) << what;
            }
        }
    }
}

// The import takes the widest variant; the portable one is always there.
TEST(DitherCells, TheFastestComesFirst) {
    const std::vector<dither_cells::Variant> variants = dither_cells::available();
    ASSERT_FALSE(variants.empty());
    EXPECT_STREQ(dither_cells::best().name, variants.front().name);
    EXPECT_EQ(variants.back().lanes, 8);
}

}  // namespace
}  // namespace zil
