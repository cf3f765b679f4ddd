// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving the whole picture by one cell, and trimming it into the top-left corner.
// Row 0 and column 0 are the hidden reserve line; vacated cells become white.

#include "model/grid.h"

namespace zil {

void shiftLeft(CellGrid& grid);  // rows 1..163 only: row 0 stays
void shiftRight(CellGrid& grid);
void shiftUp(CellGrid& grid);
void shiftDown(CellGrid& grid);

// Moves the picture so its topmost black cell is in row 1 and its leftmost in
// column 1 (only rows and columns 1..163 are scanned; other values move along).
// Returns false, having changed nothing, exactly when it already touches both; the
// caller then skips the redraw. A picture without black cells returns true though
// nothing moves, so the caller redraws as after any other trim.
bool trimToOrigin(CellGrid& grid);

}  // namespace zil
