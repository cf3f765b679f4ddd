// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection over the canvas: a dashed frame around the selected cells
// (or the box being dragged out), and a floating block's cells, opaque as
// its anchoring will write them. Neither is in the raster, so neither is
// printed, exported or saved.

#include <QPainter>
#include <QRect>
#include <functional>

#include "model/page_format.h"
#include "ops/selection.h"

namespace zil::qt {

// The pixels of a cell's box on the canvas at 100 %, in the canvas view's
// coordinates (the drawing area starts at (border, border)).
QRect cellPixels(const PageGeometry& page, int row, int column, int border);

// Maps a rectangle of the canvas at 100 % to where the view shows it.
using ToView = std::function<QRect(const QRect&)>;

// Paints what there is of the selection; nothing when nothing is selected.
void paintSelection(QPainter& p, const Selection& selection, const PageGeometry& page, int border,
                    const ToView& toView);

// The rectangle of the view that paintSelection touches, for a repaint.
QRect selectionBounds(const Selection& selection, const PageGeometry& page, int border,
                      const ToView& toView);

// The frame's colours: white under black dashes, seen on any picture.
inline constexpr QRgb kFrameDash = 0xFF000000u;
inline constexpr QRgb kFrameGap = 0xFFFFFFFFu;
inline constexpr int kFrameWidth = 1;

}  // namespace zil::qt
