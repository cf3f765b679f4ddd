// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/mirror.h"

#include <algorithm>

namespace zil {

// The extent e can reach kGridSize (a black cell in the last column or row that passes
// the strict test). Then the reflection's first step would read index 164 and its last
// would write index 164; both are left out, every other step runs.

namespace {

enum class Axis { columns, rows };

// Step 2 of both mirrors: the strict extent test in scan order over the index
// that changes places, and the refresh of rows/columns 1..163 of the copy.
int extentAndCopy(const CellGrid& grid, ByteGrid& backup, Axis axis) {
    int e = 1;
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = 1; c <= kLastIndex; ++c) {
            const Cell v = grid(r, c);
            const int index = axis == Axis::columns ? c : r;
            if (index > e && v == penBlack) e = index + 1;
            backup(r, c) = toBackupByte(v);
        }
    }
    return e;
}

}  // namespace

void mirrorHorizontal(CellGrid& grid, ByteGrid& backup) {
    const int e = extentAndCopy(grid, backup, Axis::columns);
    const int first = std::min(e, kLastIndex);     // source column, read in range
    const int last = std::max(0, e - kLastIndex);  // target column e - c in range
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = first; c >= last; --c) grid(r, e - c) = backup(r, c);
    }
}

void mirrorVertical(CellGrid& grid, ByteGrid& backup) {
    const int e = extentAndCopy(grid, backup, Axis::rows);
    const int first = std::min(e, kLastIndex);
    const int last = std::max(0, e - kLastIndex);
    for (int r = first; r >= last; --r) {
        for (int c = 0; c <= kLastIndex; ++c) grid(e - r, c) = backup(r, c);
    }
}

}  // namespace zil
