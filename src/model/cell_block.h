// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of cells cut out of a picture: what the selection lifts, the
// clipboard holds and a paste puts down. Its cells are pen codes only.

#include <cstddef>
#include <vector>

#include "model/grid.h"

namespace zil {

// A cell as a block keeps it: black and marker stay, everything else (0
// included) is white.
constexpr Cell blockCell(Cell value) {
    return value == penBlack || value == penMarker ? value : penWhite;
}

struct CellBlock {
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;  // rows * columns, row-major, each 1, 13 or 16

    CellBlock() = default;
    // A block of white cells.
    CellBlock(int rowCount, int columnCount)
        : rows(rowCount),
          columns(columnCount),
          cells(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount),
                penWhite) {}

    bool empty() const { return rows <= 0 || columns <= 0; }
    // Sized as it says and no larger than the grid: what a paste takes.
    bool wellFormed() const {
        return !empty() && rows <= kLastIndex && columns <= kLastIndex &&
               cells.size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    }
    // 0-based within the block.
    Cell& at(int row, int column) { return cells[index(row, column)]; }
    Cell at(int row, int column) const { return cells[index(row, column)]; }
    bool operator==(const CellBlock&) const = default;

  private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    }
};

}  // namespace zil
