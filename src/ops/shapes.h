// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the drawing tools' shapes between two corners, and the corners
// themselves: a shape starts at a cell on the page and ends at the release's
// cell pulled onto the page, so every shape lies within rows 1..rowLimit and
// columns 1..columnLimit. The tools store the pen in force (1, 16 or 13) in
// these cells and leave the byte copy alone.

#include <vector>

#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

struct CellPoint {
    int row = 0;
    int column = 0;
    bool operator==(const CellPoint&) const = default;
};

enum class ShapeKind { Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse };

// Whether the cell a press computes (whole numbers, possibly far off) lies on
// the page: rows 1..rowLimit, columns 1..columnLimit.
bool onPage(double row, double column, const PageGeometry& g);

// The cell a release computes, clamped onto the page.
CellPoint clampedOntoPage(double row, double column, const PageGeometry& g);

// The shape's cells, each once, in no promised order. Both corners must lie in
// the grid (rows and columns 0..163).
// - Line: the corners named so that the first is the smaller (by row, then by
//   column); with n = max(|dr|, |dc|), the cells (r0 + R(k dr / n),
//   c0 + R(k dc / n)) for k = 0..n, R rounding halves away from zero; so a line
//   is the same whichever way it is dragged.
// - Rectangle: the border of the box the corners span; FilledRectangle: all of it.
// - FilledEllipse: the box's cells whose centre lies in the ellipse touching the
//   box's outer edges: (2c - l - r)^2 H^2 + (2r - t - b)^2 W^2 <= W^2 H^2.
//   Ellipse: those of them with a neighbour (up, down, left, right) outside it.
std::vector<CellPoint> shapeCells(ShapeKind kind, CellPoint first, CellPoint second);

// Stores pen in the shape's cells; true when a cell's value changed.
bool drawShape(CellGrid& grid, ShapeKind kind, CellPoint first, CellPoint second, Cell pen);

}  // namespace zil
