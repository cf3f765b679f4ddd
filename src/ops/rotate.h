// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Drehen rechts" and "Drehen links": the page turns by 90 degrees as paper
// would. With R = rowLimit and C = columnLimit of the format in force, cell
// (r, c) of the page goes to (c, R + 1 - r) on a right turn and to
// (C + 1 - c, r) on a left turn; the turned page is one of the other format
// (R and C exchange), and every other cell of the grid becomes white. Cells
// off the page (row or column 0, rows past R, columns past C) are not carried.
// The byte copy is not touched; the caller switches the format.

#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

enum class Turn { Right, Left };

struct TurnOutcome {
    bool droppedBlack = false;  // a black cell off the page was lost
};

TurnOutcome turnPage(CellGrid& grid, const PageGeometry& g, Turn turn);

}  // namespace zil
