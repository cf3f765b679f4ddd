// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Füllen": the region around a seed cell takes the pen's value. Cells fall
// into three classes: black (1), marker (13) and white (every other value, so
// never-painted cells and the import's leftovers count as white). The region
// is every cell of rows 1..rowLimit and columns 1..columnLimit reached from the
// seed through up/down/left/right neighbours of the seed's class.

#include "model/grid.h"
#include "model/page_format.h"
#include "ops/shapes.h"

namespace zil {

enum class CellClass { Black, Marker, White };

constexpr CellClass classOf(Cell value) {
    if (value == penBlack) return CellClass::Black;
    if (value == penMarker) return CellClass::Marker;
    return CellClass::White;
}

// Stores pen in the seed's region; true when it did. Nothing changes when the
// seed lies off the page or the pen is of the seed's class already (the
// region would look the same). The byte copy is not touched.
bool fillRegion(CellGrid& grid, CellPoint seed, Cell pen, const PageGeometry& g);

}  // namespace zil
