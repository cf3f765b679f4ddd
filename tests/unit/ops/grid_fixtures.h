// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small grid fixtures for the operation tests: named cells in a blank grid, the
// list of black cells, and seeded random pictures.

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <ostream>
#include <random>
#include <vector>

#include "model/grid.h"

namespace zil::test {

struct Pos {
    int row;
    int column;
    auto operator<=>(const Pos&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pos& p) {
    return os << "(" << p.row << "," << p.column << ")";
}

// A grid of never-painted cells with the given cells set to value.
inline CellGrid gridWith(const std::vector<Pos>& cells, Cell value = penBlack) {
    CellGrid g{};
    for (const Pos& p : cells) g(p.row, p.column) = value;
    return g;
}

inline std::vector<Pos> blackCells(const CellGrid& g) {
    std::vector<Pos> out;
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (g(r, c) == penBlack) out.push_back({r, c});
        }
    }
    return out;  // row-major, so already sorted
}

inline std::vector<Pos> block(int firstRow, int lastRow, int firstColumn, int lastColumn,
                              int step = 1) {
    std::vector<Pos> out;
    for (int r = firstRow; r <= lastRow; r += step) {
        for (int c = firstColumn; c <= lastColumn; c += step) out.push_back({r, c});
    }
    return out;
}

inline std::vector<Pos> sorted(std::vector<Pos> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Mostly pen codes, with some other byte values mixed in (all within 0..255, so
// they travel through the byte copy unchanged).
inline CellGrid randomGrid(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> anyByte(0, 255);
    static constexpr Cell codes[] = {penUnset, penBlack, penBlack, penBlack,
                                     penWhite, penWhite, penWhite, penMarker};
    CellGrid g{};
    for (Cell& cell : g.cells) {
        const int k = pick(rng);
        cell = k < 8 ? codes[k] : static_cast<Cell>(anyByte(rng));
    }
    return g;
}

}  // namespace zil::test
