#pragma once
// Reflections within the used extent; backupGrid rows/columns 1..163 are the scratch copy.

#include "model/grid.h"

namespace zil {

void mirrorHorizontal(CellGrid& grid, ByteGrid& backup);
void mirrorVertical(CellGrid& grid, ByteGrid& backup);

}  // namespace zil
