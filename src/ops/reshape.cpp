// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/reshape.h"

#include <algorithm>
#include <cmath>

namespace zil {

namespace {

void saveWhole(const CellGrid& grid, ByteGrid& backup) {
    std::transform(grid.cells.begin(), grid.cells.end(), backup.cells.begin(), toBackupByte);
}

}  // namespace

void transposeWithAspect(CellGrid& grid, ByteGrid& backup, PageFormat format) {
    saveWhole(grid, backup);
    const bool portrait = format == PageFormat::Portrait;
    // floor(x / 1.5) = floor(2x / 3) and floor(x * 1.5) = floor(3x / 2) for whole x >= 0;
    // whole-number arithmetic keeps the sources within 0..162 and 0..108.
    if (portrait) {
        for (int c = 0; c <= kLastIndex; ++c) {
            for (int r = 0; r <= 108; ++r) grid(r, c) = backup(2 * c / 3, 3 * r / 2);
        }
        for (int c = 0; c <= kLastIndex; ++c) {
            for (int r = 109; r <= kLastIndex; ++r) grid(r, c) = penWhite;
        }
    } else {
        for (int c = 0; c <= 108; ++c) {
            for (int r = 0; r <= kLastIndex; ++r) grid(r, c) = backup(3 * c / 2, 2 * r / 3);
        }
        for (int c = 109; c <= kLastIndex; ++c) {
            for (int r = 0; r <= kLastIndex; ++r) grid(r, c) = penWhite;
        }
    }
}

void resizeToMarker(CellGrid& grid, ByteGrid& backup) {
    int ec = 1, er = 1, mc = 0, mr = 0;
    for (int c = 0; c <= kLastIndex; ++c) {
        for (int r = 0; r <= kLastIndex; ++r) {
            Cell v = grid(r, c);
            if (c > ec && v == penBlack) ec = c + 1;
            if (r > er && v == penBlack) er = r + 1;
            if (v == penMarker) {
                mc = c;
                mr = r;
                v = penWhite;
            }
            backup(r, c) = toBackupByte(v);
            grid(r, c) = penWhite;
        }
    }

    const double fx = static_cast<double>(mc) / ec;
    // The row factor is held in single precision, and so is its product with the row:
    // the targets differ from a double-precision computation for some marker rows.
    const float fy = static_cast<float>(static_cast<double>(mr) / er);
    const bool widen = fx > 2;
    const bool deepen = fy > 2.0f;

    // An extent of 164 would read past the grid: those source lines are left out.
    const int lastColumn = std::min(ec, kLastIndex);
    const int lastRow = std::min(er, kLastIndex);
    for (int c = 0; c <= lastColumn; ++c) {
        const int tc = static_cast<int>(std::floor(c * fx));
        for (int r = 0; r <= lastRow; ++r) {
            const Cell b = backup(r, c);
            const float rowProduct = static_cast<float>(r) * fy;
            const int tr = static_cast<int>(std::floor(rowProduct));
            // tc <= mc and tr <= mr keep the main write inside; only a neighbour can
            // fall on index 164, and that single write is dropped.
            if (inGrid(tr, tc)) grid(tr, tc) = b;
            if (widen && inGrid(tr, tc + 1)) grid(tr, tc + 1) = b;
            if (deepen && inGrid(tr + 1, tc)) grid(tr + 1, tc) = b;
        }
    }
}

}  // namespace zil
