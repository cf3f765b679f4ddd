// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/fill.h"

#include <vector>

namespace zil {

bool fillRegion(CellGrid& grid, CellPoint seed, Cell pen, const PageGeometry& g) {
    if (!onPage(seed.row, seed.column, g)) return false;
    const CellClass region = classOf(grid(seed.row, seed.column));
    if (classOf(pen) == region) return false;
    // Every cell taken turns to the pen's class at once, so it is never taken
    // twice and the pending list needs no marks of its own.
    std::vector<CellPoint> pending{seed};
    grid(seed.row, seed.column) = pen;
    while (!pending.empty()) {
        const CellPoint p = pending.back();
        pending.pop_back();
        const CellPoint neighbours[] = {{p.row - 1, p.column},
                                        {p.row + 1, p.column},
                                        {p.row, p.column - 1},
                                        {p.row, p.column + 1}};
        for (const CellPoint& n : neighbours) {
            if (!onPage(n.row, n.column, g)) continue;
            Cell& cell = grid(n.row, n.column);
            if (classOf(cell) != region) continue;
            cell = pen;
            pending.push_back(n);
        }
    }
    return true;
}

}  // namespace zil
