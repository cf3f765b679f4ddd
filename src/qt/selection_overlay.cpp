// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/selection_overlay.h"

#include <QPen>

#include "canvas/pen.h"
#include "canvas/raster.h"

namespace zil::qt {
namespace {

// The pixels that the boxes of the cells of box cover, corner to corner.
QRect boxPixels(const PageGeometry& page, const CellBox& box, int border) {
    // Uniting the rectangles of the top-left and bottom-right cells gives one rectangle over every
    // cell between them, because the cells are laid out in rows and columns.
    return cellPixels(page, box.top, box.left, border)
        .united(cellPixels(page, box.bottom, box.right, border));
}

// Two passes over the same outline: first a solid white pen, then black dashes over it, so the
// gaps between the dashes show white. The pens are cosmetic, so they stay one pixel wide whatever
// scale the view's transform applies.
void paintFrame(QPainter& p, const QRect& area) {
    // Just outside the cells, so the frame hides none of them.
    const QRect frame = area.adjusted(-kFrameWidth, -kFrameWidth, 0, 0);
    // Keeps the caller's pen and brush.
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen gap(QColor::fromRgb(kFrameGap), kFrameWidth);
    gap.setCosmetic(true);
    p.setPen(gap);
    p.drawRect(frame);
    QPen dash(QColor::fromRgb(kFrameDash), kFrameWidth, Qt::DashLine);
    dash.setCosmetic(true);
    p.setPen(dash);
    p.drawRect(frame);
    p.restore();
}

}  // namespace

QRect cellPixels(const PageGeometry& page, int row, int column, int border) {
    const CanvasBox b = cellBox(row, column, page);
    const PixelRect r = Raster::boxPixels(b.x1, b.y1, b.x2, b.y2);
    // The width is right minus left, so the raster's right and bottom are one past the last pixel
    // of the cell.
    return {r.left + border, r.top + border, r.right - r.left, r.bottom - r.top};
}

void paintSelection(QPainter& p, const Selection& selection, const PageGeometry& page, int border,
                    const ToView& toView) {
    if (const CellBlock* block = selection.floatingBlock()) {
        const CellBox box = *selection.box();
        // A white fill under the whole block first, so the block hides the picture below it as
        // anchoring will. Then only the non-white cells need painting.
        p.fillRect(toView(boxPixels(page, box, border)), QColor::fromRgb(kWhitePixel));
        for (int r = 0; r < block->rows; ++r) {
            for (int c = 0; c < block->columns; ++c) {
                const Cell cell = block->at(r, c);
                if (cell == penWhite) continue;
                p.fillRect(toView(cellPixels(page, box.top + r, box.left + c, border)),
                           QColor::fromRgb(cell == penBlack ? kBlackPixel : kForegroundPixel));
            }
        }
    }
    // A settled box takes precedence; the box being dragged is framed only while there is none.
    const std::optional<CellBox> box =
        selection.box() ? selection.box() : selection.boxBeingDragged();
    if (box) paintFrame(p, toView(boxPixels(page, *box, border)));
}

QRect selectionBounds(const Selection& selection, const PageGeometry& page, int border,
                      const ToView& toView) {
    const std::optional<CellBox> box =
        selection.box() ? selection.box() : selection.boxBeingDragged();
    // An empty rectangle when nothing is selected, so there is nothing to repaint.
    if (!box) return {};
    // Grown by twice the frame width on each side, which covers the frame drawn just outside the
    // cells.
    return toView(boxPixels(page, *box, border))
        .adjusted(-2 * kFrameWidth, -2 * kFrameWidth, 2 * kFrameWidth, 2 * kFrameWidth);
}

}  // namespace zil::qt
