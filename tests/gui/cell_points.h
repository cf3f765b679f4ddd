// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window's tests press: the middle of a cell in window pixels.

#include <QPoint>

namespace zil::qt::testing {

// The middle of portrait cell (row, column) in window pixels at 100 %.
inline QPoint cellPoint(int row, int column) { return {4 * column - 2, 6 * row - 3}; }

}  // namespace zil::qt::testing
