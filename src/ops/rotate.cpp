// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/rotate.h"

namespace zil {

TurnOutcome turnPage(CellGrid& grid, const PageGeometry& g, Turn turn) {
    const int rows = g.rowLimit, columns = g.columnLimit;
    TurnOutcome outcome;
    CellGrid turned;
    turned.fill(penWhite);
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            const Cell value = grid(r, c);
            // Row 0, column 0 and the cells past R or C have no place on the turned page. They end
            // up white, and only a black one among them sets droppedBlack.
            if (r < 1 || r > rows || c < 1 || c > columns) {
                outcome.droppedBlack = outcome.droppedBlack || value == penBlack;
            } else if (turn == Turn::Right) {
                // For example, with R = 3 a right turn sends (1, 1) to (1, 3) and (3, 1) to (1,
                // 1), so the first column becomes the top row read from the bottom up.
                turned(c, rows + 1 - r) = value;
            } else {
                turned(columns + 1 - c, r) = value;
            }
        }
    }
    // The result is built in a separate grid, so no source cell is overwritten before it is read.
    grid = turned;
    return outcome;
}

}  // namespace zil
