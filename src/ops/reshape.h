#pragma once
// Transpose with the cell aspect, resize to the marker cell, and the one-level undo.
// The callers keep undoAvailable; these only move cells.

#include "model/grid.h"

namespace zil {

// Saves the whole grid into backup, then transposes (portrait: 'H' geometry).
void transposeWithAspect(CellGrid& grid, ByteGrid& backup, bool portrait);
// Saves the whole grid (markers turned white) into backup, then scales to the marker.
void resizeToMarker(CellGrid& grid, ByteGrid& backup);
// Copies rows and columns 1..163 of backup back into grid.
void undoFromBackup(CellGrid& grid, const ByteGrid& backup);

}  // namespace zil
