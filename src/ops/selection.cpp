// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/selection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zil {

CellBox boxBetween(int r0, int c0, int r1, int c1) {
    return {std::min(r0, r1), std::min(c0, c1), std::max(r0, r1), std::max(c0, c1)};
}

std::optional<CellBox> clippedToPage(const CellBox& box, int rowLimit, int columnLimit) {
    // Example: a box {0, 0, 2, 2} on a page of any size becomes {1, 1, 2, 2}. A box lying wholly
    // past rowLimit has top > bottom after clipping and gives none.
    const CellBox clipped{std::max(box.top, 1), std::max(box.left, 1),
                          std::min(box.bottom, rowLimit), std::min(box.right, columnLimit)};
    if (clipped.top > clipped.bottom || clipped.left > clipped.right) return std::nullopt;
    return clipped;
}

// NaN, too, lands on the page rather than in a cast's undefined behaviour.
int clampToPage(double value, int limit) {
    // The negated test sends NaN and anything below 1 to 1. For example, with limit 10, 5.7 gives
    // 5 and 12 gives 10.
    if (!(value >= 1)) return 1;
    if (value >= limit) return limit;
    return static_cast<int>(std::floor(value));
}

CellBlock copyCells(const CellGrid& grid, const CellBox& box) {
    // The box is read without bounds checks, so callers pass boxes that are already clipped to the
    // page.
    CellBlock block(box.rows(), box.columns());
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.columns; ++c)
            block.at(r, c) = blockCell(grid(box.top + r, box.left + c));
    }
    return block;
}

void whitenCells(CellGrid& grid, const CellBox& box) {
    for (int r = box.top; r <= box.bottom; ++r) {
        for (int c = box.left; c <= box.right; ++c) grid(r, c) = penWhite;
    }
}

void placeBlock(CellGrid& grid, const CellBlock& block, int top, int left, int rowLimit,
                int columnLimit) {
    // The target box may hang off the page. Block indexes are taken relative to (top, left), so
    // with a 3x3 block at (0, 0) only its cells (1, 1)..(2, 2) are written.
    const CellBox where{top, left, top + block.rows - 1, left + block.columns - 1};
    const std::optional<CellBox> onPage = clippedToPage(where, rowLimit, columnLimit);
    if (!block.wellFormed() || !onPage) return;
    for (int r = onPage->top; r <= onPage->bottom; ++r) {
        for (int c = onPage->left; c <= onPage->right; ++c)
            grid(r, c) = block.at(r - top, c - left);
    }
}

// ---------------------------------------------------------------- Selection

std::optional<CellBox> Selection::box() const {
    // The floating block's box wins. Every path in this class that sets floating_ also resets
    // selected_, so the two never both hold a value.
    if (floating_) return floating_->box();
    return selected_;
}

std::optional<CellBox> Selection::boxBeingDragged() const {
    if (drag_ != Drag::Box) return std::nullopt;
    return boxBetween(pressRow_, pressColumn_, dragRow_, dragColumn_);
}

// Example: the box {2, 3, 10, 12} gives "2 3 10 12", or "2 3 10 12 floating" while a block floats.
std::string Selection::stateText() const {
    const std::optional<CellBox> b = box();
    if (!b) return "none";
    std::string text = std::to_string(b->top) + ' ' + std::to_string(b->left) + ' ' +
                       std::to_string(b->bottom) + ' ' + std::to_string(b->right);
    if (floating_) text += " floating";
    return text;
}

void Selection::endDrag() {
    // A box not yet released leaves nothing selected; a block stays where it is.
    drag_ = Drag::None;
}

// The block is moved out and floating_ is cleared before placing. The new selection is the block's
// on-page part, which is none when it lies wholly off the page. A step is recorded only when the
// grid or the format differs from the snapshot, so a lift dropped back in place records nothing.
SelectionOutcome Selection::anchorFloating(SelectionPage& page) {
    if (!floating_) return {};
    Floating f = std::move(*floating_);
    floating_.reset();
    placeBlock(page.grid, f.block, f.top, f.left, page.rowLimit, page.columnLimit);
    selected_ = clippedToPage(f.box(), page.rowLimit, page.columnLimit);
    SelectionOutcome out;
    out.redraw = true;
    if (page.grid != f.before.grid || page.pageFormat != f.before.pageFormat)
        out.step = SelectionOutcome::Step{f.before, f.edit};
    return out;
}

SelectionOutcome Selection::press(SelectionPage page, int button, double row, double column) {
    endDrag();
    if (button != 1) return {};
    // The negated comparison also rejects NaN coordinates. Because row and column are at least 1
    // here, the casts below truncate exactly as floor would.
    if (!(row >= 1 && row <= page.rowLimit && column >= 1 && column <= page.columnLimit)) return {};
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(column);
    SelectionOutcome out;
    if (floating_ && floating_->box().contains(r, c)) {
        drag_ = Drag::Block;
    } else if (!floating_ && selected_ && selected_->contains(r, c)) {
        // The lift: the cells float, the place they leave is white.
        Floating f;
        // The snapshot is taken before the whitening, so undoing the anchored move restores the
        // lifted cells where they were.
        f.before = PictureSnapshot{page.grid, page.pageFormat};
        f.block = copyCells(page.grid, *selected_);
        f.top = selected_->top;
        f.left = selected_->left;
        f.edit = StepKind::SelectionMove;
        whitenCells(page.grid, *selected_);
        floating_ = std::move(f);
        selected_.reset();
        out.redraw = true;
        drag_ = Drag::Block;
    } else {
        // Anchoring may give a step or a redraw, which the caller must still apply. anchorFloating
        // leaves a selection behind, and it is dropped here for the new box.
        out = anchorFloating(page);
        selected_.reset();
        drag_ = Drag::Box;
    }
    pressRow_ = dragRow_ = r;
    pressColumn_ = dragColumn_ = c;
    // These are recorded only when a block floats, so pressTop_ and pressLeft_ are meaningful only
    // during a block drag.
    if (floating_) {
        pressTop_ = floating_->top;
        pressLeft_ = floating_->left;
    }
    return out;
}

void Selection::move(const SelectionPage& page, int buttons, double row, double column) {
    if (drag_ == Drag::None) return;
    if (buttons != 1) {
        endDrag();
        return;
    }
    // The pointer is clamped onto the page, but the block's offset is not, so a block can still be
    // pushed partly off the page.
    dragRow_ = clampToPage(row, page.rowLimit);
    dragColumn_ = clampToPage(column, page.columnLimit);
    if (drag_ == Drag::Block) {
        // Example: a press at (5, 5) on a block at top 2, left 3, dragged to (7, 4), moves the
        // block to top 4, left 2.
        floating_->top = pressTop_ + dragRow_ - pressRow_;
        floating_->left = pressLeft_ + dragColumn_ - pressColumn_;
    }
}

void Selection::release(const SelectionPage& page, int button, double row, double column) {
    if (drag_ == Drag::None) return;
    if (button != 1) {
        endDrag();
        return;
    }
    // The release point is taken as a final move, so a release away from the last move still
    // counts.
    move(page, 1, row, column);
    if (drag_ == Drag::Box) selected_ = boxBetween(pressRow_, pressColumn_, dragRow_, dragColumn_);
    endDrag();
}

SelectionOutcome Selection::anchor(SelectionPage page) {
    // Ending the drag first stops a later move from shifting a block that has already been
    // anchored.
    endDrag();
    return anchorFloating(page);
}

SelectionOutcome Selection::escape(SelectionPage page) { return finish(page); }

SelectionOutcome Selection::selectAll(SelectionPage page) {
    SelectionOutcome out = anchor(page);
    selected_ = CellBox{1, 1, page.rowLimit, page.columnLimit};
    return out;
}

SelectionOutcome Selection::select(SelectionPage page, double r0, double c0, double r1, double c1) {
    SelectionOutcome out = anchor(page);
    selected_ = boxBetween(clampToPage(r0, page.rowLimit), clampToPage(c0, page.columnLimit),
                           clampToPage(r1, page.rowLimit), clampToPage(c1, page.columnLimit));
    return out;
}

std::optional<CellBlock> Selection::copy(const CellGrid& grid) const {
    // A floating block is returned as it is held, while a plain selection is read from the grid at
    // the time of the call.
    if (floating_) return floating_->block;
    if (selected_) return copyCells(grid, *selected_);
    return std::nullopt;
}

SelectionOutcome Selection::erase(SelectionPage page) {
    endDrag();
    SelectionOutcome out;
    if (floating_) {
        // The block goes; what it left behind stays, as one step from before
        // its lift (so a lift and Entf is a cut) or paste.
        Floating f = std::move(*floating_);
        floating_.reset();
        selected_.reset();
        // The hole left by the lift stays in the grid, and the recorded step returns to the
        // snapshot taken before the lift or paste.
        if (page.grid != f.before.grid || page.pageFormat != f.before.pageFormat)
            out.step = SelectionOutcome::Step{f.before, StepKind::SelectionDelete};
        return out;
    }
    if (!selected_) return out;
    PictureSnapshot before{page.grid, page.pageFormat};
    whitenCells(page.grid, *selected_);
    out.redraw = true;
    // If the selected cells were already white, nothing changed and no step is recorded, though
    // the selection still stays.
    if (page.grid != before.grid)
        out.step = SelectionOutcome::Step{before, StepKind::SelectionDelete};
    return out;
}

SelectionOutcome Selection::paste(SelectionPage page, CellBlock block) {
    // This check comes before anchoring, so an unusable block leaves the selection and any
    // floating block untouched.
    if (!block.wellFormed()) return {};
    SelectionOutcome out = anchor(page);
    Floating f;
    // This reads selected_ after anchoring, so pasting over a floating block lands at that block's
    // on-page top-left.
    f.top = selected_ ? selected_->top : 1;
    f.left = selected_ ? selected_->left : 1;
    f.block = std::move(block);
    for (Cell& cell : f.block.cells) cell = blockCell(cell);
    // The snapshot is taken after the anchoring, so the later paste step covers only the paste
    // itself.
    f.before = PictureSnapshot{page.grid, page.pageFormat};
    f.edit = StepKind::Paste;
    floating_ = std::move(f);
    selected_.reset();
    return out;
}

SelectionOutcome Selection::finish(SelectionPage page) {
    SelectionOutcome out = anchor(page);
    selected_.reset();
    return out;
}

}  // namespace zil
