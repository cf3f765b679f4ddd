// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reflections within the used extent; backupGrid rows/columns 1..163 are the scratch copy.
// Column (row) c of the copy goes to e - c, where e is found by a strict row-by-row scan.
// When e reaches 164 (a black cell in the last column or row passing the test), the
// step that would read index 164 and the one that would write index 164 are left
// out; every other step runs, so the visible area is reflected whole and column 0
// (horizontal) or row 0 (vertical) keeps its cells.

#include "model/grid.h"

namespace zil {

void mirrorHorizontal(CellGrid& grid, ByteGrid& backup);
void mirrorVertical(CellGrid& grid, ByteGrid& backup);

}  // namespace zil
