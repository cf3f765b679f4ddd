// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rectangular selection and the floating block: which cells are
// selected, what floats above the picture and where, and the picture as it
// was before a lift or a paste, for the one undo step its anchoring records.
//
// The page is rows 1..rowLimit and columns 1..columnLimit. A selection
// always lies on it; a floating block may hang off it, and anchoring drops
// what lies off it. The class edits the grid it is handed and tells the
// window what to do next (redraw, record a step); it owns no picture.
//
// Typical use by a window:
//     SelectionOutcome out = selection.press(page(), button, row, column);
//     apply(out);  // records out.step, redraws when out.redraw

#include <optional>
#include <string>

#include "model/cell_block.h"
#include "model/grid.h"
#include "ops/undo_history.h"

namespace zil {

// A box of cells, corners included, top <= bottom and left <= right.
struct CellBox {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
    bool contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool operator==(const CellBox&) const = default;
};

// The box with corners (r0, c0) and (r1, c1), in any order.
CellBox boxBetween(int r0, int c0, int r1, int c1);
// The part of box on the page; none when it lies wholly off it.
std::optional<CellBox> clippedToPage(const CellBox& box, int rowLimit, int columnLimit);
// A coordinate (a pointer's cell, a script's number) clamped into 1..limit.
int clampToPage(double value, int limit);

// The cells of box (inside the grid) as a block of pen codes.
CellBlock copyCells(const CellGrid& grid, const CellBox& box);
// The cells of box (inside the grid) become white.
void whitenCells(CellGrid& grid, const CellBox& box);
// Writes block with its top-left cell at (top, left), white cells too; cells
// off the page are dropped.
void placeBlock(CellGrid& grid, const CellBlock& block, int top, int left, int rowLimit,
                int columnLimit);

// The picture a selection acts on.
struct SelectionPage {
    CellGrid& grid;
    int rowLimit;
    int columnLimit;
    PageFormat pageFormat;
};

// What the window does after a selection event: record `step` (the picture
// before) when given, then redraw when `redraw`.
struct SelectionOutcome {
    struct Step {
        PictureSnapshot before;
        StepKind edit = StepKind::SelectionMove;
    };
    bool redraw = false;
    std::optional<Step> step;
};

class Selection {
  public:
    // --- what there is to show
    // The selection: while a block floats, its box as it lies (perhaps
    // partly off the page); none while a new box is dragged out.
    std::optional<CellBox> box() const;
    bool floating() const { return floating_.has_value(); }
    // The floating block, or null.
    const CellBlock* floatingBlock() const { return floating_ ? &floating_->block : nullptr; }
    // The box being dragged out, for a preview; none otherwise.
    std::optional<CellBox> boxBeingDragged() const;
    // "none", "TOP LEFT BOTTOM RIGHT", the same with " floating".
    std::string stateText() const;
    // Whether copy, cut and Entf have anything to act on.
    bool hasSelection() const { return box().has_value(); }

    // --- the Auswahl tool; row and column are the cell the pen's rule computes.
    // A left press on the page lifts the selection when inside it, moves a
    // floating block when inside that, else anchors and starts a new box. A
    // press off the page does nothing; a press of another button ends a drag.
    SelectionOutcome press(SelectionPage page, int button, double row, double column);
    // With the left button alone held: the box's second corner, or the block
    // moved by whole cells. Else the drag ends (a box dragged out is dropped).
    void move(const SelectionPage& page, int buttons, double row, double column);
    // The left release: the box becomes the selection, or the block stays
    // where the release puts it, still floating.
    void release(const SelectionPage& page, int button, double row, double column);

    // --- commands
    // Enter: anchors a floating block; the selection is then its box on the page.
    SelectionOutcome anchor(SelectionPage page);
    // Escape: anchors a floating block and drops the selection.
    SelectionOutcome escape(SelectionPage page);
    // Strg+A: anchors, then selects the whole page.
    SelectionOutcome selectAll(SelectionPage page);
    // The driver's `select`: anchors, then selects the box, clamped onto the page.
    SelectionOutcome select(SelectionPage page, double r0, double c0, double r1, double c1);
    // Strg+C: the selected cells or the floating block; none without a selection.
    std::optional<CellBlock> copy(const CellGrid& grid) const;
    // Entf: the selected cells become white (the selection stays), or the
    // floating block is dropped with the selection.
    SelectionOutcome erase(SelectionPage page);
    // Strg+V with a block: anchors, then floats the block at the selection's
    // top-left, or at row 1, column 1. A block that is empty (or not wellFormed) does nothing.
    SelectionOutcome paste(SelectionPage page, CellBlock block);
    // Before any other command: anchors a floating block and drops the selection.
    SelectionOutcome finish(SelectionPage page);

  private:
    struct Floating {
        CellBlock block;
        int top = 1;
        int left = 1;
        PictureSnapshot before;
        StepKind edit = StepKind::SelectionMove;
        CellBox box() const { return {top, left, top + block.rows - 1, left + block.columns - 1}; }
    };
    enum class Drag { None, Box, Block };

    SelectionOutcome anchorFloating(SelectionPage& page);
    void endDrag();

    std::optional<CellBox> selected_;  // while nothing floats
    std::optional<Floating> floating_;
    Drag drag_ = Drag::None;
    int pressRow_ = 0, pressColumn_ = 0;  // the cell the drag began at
    int dragRow_ = 0, dragColumn_ = 0;    // where the drag is now
    int pressTop_ = 0, pressLeft_ = 0;    // the block's place at the press
};

}  // namespace zil
