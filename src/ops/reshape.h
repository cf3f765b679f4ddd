// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Transpose with the cell aspect and resize to the marker cell. Both keep the
// picture before them in the byte copy (through toBackupByte); the undo history
// is the window's.

#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

// Saves the whole grid into backup, then transposes onto the format's geometry.
void transposeWithAspect(CellGrid& grid, ByteGrid& backup, PageFormat format);
// Saves the whole grid (markers turned white) into backup, then scales to the marker.
// The column factor is a double, the row factor a float (and so is its product with
// the row). A target also fills its right neighbour when fx > 2 and the cell below
// when fy > 2: the row test points the same way as the column test. Source lines at
// an extent of 164 and neighbours at index 164 are left out; nothing else is.
void resizeToMarker(CellGrid& grid, ByteGrid& backup);

}  // namespace zil
