// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture grid and its byte copy: 164 x 164 cells, row index first.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace zil {

inline constexpr int kGridSize = 164;
inline constexpr int kLastIndex = kGridSize - 1;

using Cell = std::int16_t;

// The pens; each is the canvas's raster mode while it draws, and a cell it
// painted holds its code.
enum class Pen : Cell { Black = 1, Marker = 13, White = 16 };

// The code a cell painted with the pen holds.
constexpr Cell penCode(Pen pen) { return static_cast<Cell>(pen); }

inline constexpr Cell penUnset = 0;  // never painted
inline constexpr Cell penBlack = penCode(Pen::Black);
inline constexpr Cell penMarker = penCode(Pen::Marker);
inline constexpr Cell penWhite = penCode(Pen::White);

constexpr bool inGrid(int row, int column) {
    return row >= 0 && row <= kLastIndex && column >= 0 && column <= kLastIndex;
}

template <typename T>
struct Grid {
    std::array<T, static_cast<std::size_t>(kGridSize) * kGridSize> cells{};

    T& operator()(int row, int column) {
        assert(inGrid(row, column));
        return cells[static_cast<std::size_t>(row) * kGridSize + static_cast<std::size_t>(column)];
    }
    const T& operator()(int row, int column) const {
        assert(inGrid(row, column));
        return cells[static_cast<std::size_t>(row) * kGridSize + static_cast<std::size_t>(column)];
    }
    T* row(int r) { return cells.data() + static_cast<std::ptrdiff_t>(r) * kGridSize; }
    const T* row(int r) const { return cells.data() + static_cast<std::ptrdiff_t>(r) * kGridSize; }
    void fill(T value) { cells.fill(value); }
    bool operator==(const Grid&) const = default;
};

using CellGrid = Grid<Cell>;
using ByteGrid = Grid<std::uint8_t>;

// A cell value as it is kept in the byte copy. Values outside 0..255 only
// arise from the BMP import's counters; they are clamped so that a non-black
// value can never come back as black (the low byte of -255 would be 1).
constexpr std::uint8_t toBackupByte(Cell value) {
    if (value < 0) return 0;
    if (value > 255) return 255;
    return static_cast<std::uint8_t>(value);
}

}  // namespace zil
