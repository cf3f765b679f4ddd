#pragma once
// Cell arithmetic of the pen, the box of a cell, the readout and the redraw.

#include <string>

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

// " a : b " — each number with a blank before (the sign's place) and after.
std::string readoutText(long long first, long long second);

// Clears the canvas and draws the box of every black cell in black; the raster
// mode in force is left as it was. (The caller marks the picture modified.)
void redrawCanvas(Raster& canvas, const CellGrid& grid, const PageGeometry& g);

}  // namespace zil
