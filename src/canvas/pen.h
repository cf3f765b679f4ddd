// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell arithmetic of the pen, the box of a cell, the readout and the redraw.

#include <string>
#include <utility>
#include <vector>

#include "canvas/raster.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

struct PointerCell {
    double boxX;  // box corner (x, y) in canvas units
    double boxY;
    double column;  // whole numbers, possibly huge or negative
    double row;
};

// Window pixel -> cell: floor(X / cellWidth) + 1, floor(Y / cellHeight) + 1.
PointerCell cellUnderPointer(double x, double y, const PageGeometry& g);

// The box of cell (row, column): from (x, y) to (x + boxWidth, y - boxHeight).
struct CanvasBox {
    double x1, y1, x2, y2;
};
CanvasBox cellBox(int row, int column, const PageGeometry& g);
CanvasBox boxAt(double boxX, double boxY, const PageGeometry& g);

// The cells a stroke joins between two successive pointer cells (r0, c0) and
// (r1, c1): with n = max(|r1 - r0|, |c1 - c0|), for k = 1 .. n - 1 the cell
// (r0 + R(k (r1 - r0) / n), c0 + R(k (c1 - c0) / n)), R rounding halves away
// from zero. Only cells in rows 0..rowLimit and columns 0..columnLimit are
// returned, in order of k; the ends are not. Positions beyond 2^61 cells are
// taken as 2^61, so a far-off pointer costs no more than a near one.
std::vector<std::pair<int, int>> cellsBetween(double r0, double c0, double r1, double c1,
                                              int rowLimit, int columnLimit);

// " a : b " — each number with a blank before (the sign's place) and after.
std::string readoutText(long long first, long long second);

// Clears the canvas and draws the box of every black cell in black; the raster
// mode in force is left as it was. (The caller marks the picture modified.)
void redrawCanvas(Raster& canvas, const CellGrid& grid, const PageGeometry& g);

}  // namespace zil
