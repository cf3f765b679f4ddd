#include "canvas/pen.h"

#include <cmath>

namespace zil {

PointerCell cellUnderPointer(double x, double y, const PageGeometry& g) {
    const double w = g.cellWidth, h = g.cellHeight;
    const double boxX = std::floor(x / w) * w - w / 2;
    const double boxY = std::floor(y / h) * h + h / 2;
    return {boxX, boxY, boxX / w + 1.5, boxY / h + 0.5};
}

CanvasBox cellBox(int row, int column, const PageGeometry& g) {
    return boxAt((column - 1.5) * g.cellWidth, (row - 0.5) * g.cellHeight, g);
}

CanvasBox boxAt(double boxX, double boxY, const PageGeometry& g) {
    return {boxX, boxY, boxX + g.boxWidth, boxY - g.boxHeight};
}

std::string readoutText(long long first, long long second) {
    // A number is printed with its sign's place (blank when positive) and a blank after.
    std::string text;
    for (const long long v : {first, second}) {
        if (!text.empty()) text.append(":");
        if (v >= 0) text.append(" ");
        text.append(std::to_string(v)).append(" ");
    }
    return text;
}

void redrawCanvas(Raster& canvas, const CellGrid& grid, const PageGeometry& g) {
    canvas.clear();
    const int saved = canvas.mode();
    canvas.setMode(rasterBlack);
    for (int r = 0; r <= kLastIndex; ++r) {
        const Cell* row = grid.row(r);
        for (int c = 0; c <= kLastIndex; ++c) {
            if (row[c] == penBlack) {
                const CanvasBox b = cellBox(r, c, g);
                canvas.box(b.x1, b.y1, b.x2, b.y2);
            }
        }
    }
    canvas.setMode(saved);
}

}  // namespace zil
