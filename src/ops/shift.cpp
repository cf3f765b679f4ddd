// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/shift.h"

namespace zil {

// Each inner loop runs in the direction that reads a cell before it is overwritten.

void shiftLeft(CellGrid& grid) {
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = 1; c <= kLastIndex; ++c) grid(r, c - 1) = grid(r, c);
        grid(r, kLastIndex) = penWhite;
    }
}

void shiftRight(CellGrid& grid) {
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = kLastIndex - 1; c >= 0; --c) grid(r, c + 1) = grid(r, c);
        grid(r, 0) = penWhite;
    }
}

void shiftUp(CellGrid& grid) {
    for (int c = 0; c <= kLastIndex; ++c) {
        for (int r = 1; r <= kLastIndex; ++r) grid(r - 1, c) = grid(r, c);
        grid(kLastIndex, c) = penWhite;
    }
}

void shiftDown(CellGrid& grid) {
    for (int c = 0; c <= kLastIndex; ++c) {
        for (int r = kLastIndex - 1; r >= 0; --r) grid(r + 1, c) = grid(r, c);
        grid(0, c) = penWhite;
    }
}

bool trimToOrigin(CellGrid& grid) {
    int m = kLastIndex;  // column offset
    int d = 0;           // row offset
    bool found = false;
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = 1; c <= kLastIndex; ++c) {
            if (grid(r, c) != penBlack) continue;
            if (c <= m) m = c - 1;
            if (!found) {
                d = r - 1;
                found = true;
            }
        }
    }
    if (d == 0 && m == 0) return false;

    // Sources lie at or below and at or right of their targets, so ascending loops
    // read each source before it is overwritten.
    const int lastRow = kLastIndex - d;
    const int lastColumn = kLastIndex - m;
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= lastColumn; ++c) {
            grid(r, c) = grid(r + d, c + m);
            grid(r + d, c + m) = penWhite;
        }
    }
    return true;
}

}  // namespace zil
