// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/shapes.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace zil {

namespace {

// Whole-number quotient p / n (n > 0), halves rounded away from zero.
int roundedQuotient(int p, int n) {
    // Example: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3, while 4 / 3 gives (8 + 3) / 6 =
    // 1.
    const int magnitude = (2 * std::abs(p) + n) / (2 * n);
    return p < 0 ? -magnitude : magnitude;
}

int clampedIndex(double value, int limit) {
    if (!(value >= 1)) return 1;  // NaN too
    if (value >= limit) return limit;
    // The value lies in [1, limit) here, so truncation equals floor.
    return static_cast<int>(value);
}

struct Box {
    int top, bottom, left, right;

    Box(CellPoint a, CellPoint b)
        : top(std::min(a.row, b.row)),
          bottom(std::max(a.row, b.row)),
          left(std::min(a.column, b.column)),
          right(std::max(a.column, b.column)) {}
    // Widths and heights are held as long long so that the ellipse's squared products have room.
    long long width() const { return right - left + 1; }
    long long height() const { return bottom - top + 1; }
};

// Cell centres inside the ellipse that touches the box's outer edges.
class FilledEllipse {
  public:
    explicit FilledEllipse(const Box& box)
        : box_(box), w2_(box.width() * box.width()), h2_(box.height() * box.height()) {}

    bool contains(int row, int column) const {
        // dx and dy are twice the offset from the box's centre, so the doubled semi-axes are
        // simply width and height. For example, in a box of columns 1..3, column 0 gives dx = -4,
        // and 16 > 9 places it outside.
        const long long dx = 2LL * column - box_.left - box_.right;
        const long long dy = 2LL * row - box_.top - box_.bottom;
        return dx * dx * h2_ + dy * dy * w2_ <= w2_ * h2_;
    }

  private:
    Box box_;
    long long w2_, h2_;
};

// By row, then by column.
bool comesFirst(CellPoint a, CellPoint b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

std::vector<CellPoint> lineCells(CellPoint a, CellPoint b) {
    // Ordering the ends first makes a line from a to b give the same cells as one from b to a.
    if (comesFirst(b, a)) std::swap(a, b);
    const int dr = b.row - a.row, dc = b.column - a.column;
    // One cell is produced per step along the longer span. Example: (1, 1) to (3, 6) has n = 5 and
    // visits rows 1, 1, 2, 2, 3, 3 across columns 1..6.
    const int n = std::max(std::abs(dr), std::abs(dc));
    std::vector<CellPoint> cells;
    if (n == 0) return {a};
    cells.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        cells.push_back(
            {a.row + roundedQuotient(k * dr, n), a.column + roundedQuotient(k * dc, n)});
    }
    return cells;
}

std::vector<CellPoint> rectangleCells(const Box& box, bool filled) {
    std::vector<CellPoint> cells;
    for (int r = box.top; r <= box.bottom; ++r) {
        const bool edgeRow = r == box.top || r == box.bottom;
        if (filled || edgeRow) {
            for (int c = box.left; c <= box.right; ++c) cells.push_back({r, c});
        } else {
            cells.push_back({r, box.left});
            // A one-column box gets one cell per interior row, not two copies of the same cell.
            if (box.right != box.left) cells.push_back({r, box.right});
        }
    }
    return cells;
}

std::vector<CellPoint> ellipseCells(const Box& box, bool filled) {
    const FilledEllipse ellipse(box);
    std::vector<CellPoint> cells;
    for (int r = box.top; r <= box.bottom; ++r) {
        for (int c = box.left; c <= box.right; ++c) {
            if (!ellipse.contains(r, c)) continue;
            // Cells beyond the box are never inside, so the test needs no bounds.
            const bool edge = !ellipse.contains(r - 1, c) || !ellipse.contains(r + 1, c) ||
                              !ellipse.contains(r, c - 1) || !ellipse.contains(r, c + 1);
            if (filled || edge) cells.push_back({r, c});
        }
    }
    return cells;
}

}  // namespace

bool onPage(double row, double column, const PageGeometry& g) {
    return row >= 1 && row <= g.rowLimit && column >= 1 && column <= g.columnLimit;
}

CellPoint clampedOntoPage(double row, double column, const PageGeometry& g) {
    return {clampedIndex(row, g.rowLimit), clampedIndex(column, g.columnLimit)};
}

std::vector<CellPoint> shapeCells(ShapeKind kind, CellPoint first, CellPoint second) {
    // The assert is checked only in builds that keep asserts. Otherwise drawShape writes the grid
    // at whatever points it is given.
    assert(inGrid(first.row, first.column) && inGrid(second.row, second.column));
    const Box box(first, second);
    switch (kind) {
        case ShapeKind::Line:
            return lineCells(first, second);
        case ShapeKind::Rectangle:
            return rectangleCells(box, false);
        case ShapeKind::FilledRectangle:
            return rectangleCells(box, true);
        case ShapeKind::Ellipse:
            return ellipseCells(box, false);
        case ShapeKind::FilledEllipse:
            return ellipseCells(box, true);
    }
    // Reached only for a kind outside the listed values, which draws nothing.
    return {};
}

bool drawShape(CellGrid& grid, ShapeKind kind, CellPoint first, CellPoint second, Cell pen) {
    bool changed = false;
    for (const CellPoint& p : shapeCells(kind, first, second)) {
        Cell& cell = grid(p.row, p.column);
        // Every cell is written, and changed becomes true as soon as one held a different value.
        changed = changed || cell != pen;
        cell = pen;
    }
    return changed;
}

}  // namespace zil
