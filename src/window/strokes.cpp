// SPDX-License-Identifier: GPL-3.0-or-later
// The pen's strokes: a left press or drag paints the cells under the
// pointer, the moves of a drag join their cells, and a stroke is one undo step.
#include "canvas/pen.h"
#include "window/main_window.h"

namespace zil {

void MainWindow::paintAt(double boxX, double boxY) {
    const CanvasBox b = boxAt(boxX, boxY, state_.geometry);
    canvas_.box(b.x1, b.y1, b.x2, b.y2);
    markModified(true);
}

void MainWindow::paintCell(int row, int column) {
    const CanvasBox b = cellBox(row, column, state_.geometry);
    canvas_.box(b.x1, b.y1, b.x2, b.y2);
    markModified(true);
    storeCell(row, column, penCode(canvas_.mode()));
}

// A stroke is one undo step, recorded at its first cell that changes.
void MainWindow::storeCell(int row, int column, Cell value) {
    Cell& cell = state_.cellGrid(row, column);
    if (cell == value) return;
    if (!strokeRecorded_) {
        history_.record(state_.cellGrid, state_.header.pageFormat, StepKind::Stroke);
        strokeRecorded_ = true;
        historyChanged();
    }
    cell = value;
}

void MainWindow::mousePress(MouseButtons button, double x, double y) {
    endStroke();
    if (tool_ != Tool::Pen && tool_ != Tool::Select) {
        toolPress(button, x, y);
        return;
    }
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    if (tool_ == Tool::Select) {
        applySelection(
            selection_.press(selectionPage(), static_cast<int>(button), p.row, p.column));
        return;
    }
    if (button != MouseButtons::Left) return;
    // A pen that paints on the page puts a floating block down first.
    if (onPage(p.row, p.column)) finishSelection();
    beginStroke(p.row, p.column);
    paintAt(p.boxX, p.boxY);
    // A press inside the window is never left of or above row/column 1; the
    // lower bounds only keep presses from elsewhere (a driver script) inside the grid.
    if (p.row <= state_.geometry.rowLimit && p.column <= state_.geometry.columnLimit &&
        p.row >= 0 && p.column >= 0) {
        storeCell(static_cast<int>(p.row), static_cast<int>(p.column), penCode(canvas_.mode()));
    }
}

void MainWindow::mouseMove(MouseButtons buttons, double x, double y) {
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    double column = p.column < 0 ? 0 : p.column;
    double row = p.row < 0 ? 0 : p.row;
    if (tool_ == Tool::Select) {
        selection_.move(selectionPage(), static_cast<int>(buttons), p.row, p.column);
    } else if (tool_ != Tool::Pen) {
        toolMove(buttons, x, y);
    } else if (buttons == MouseButtons::Left) {
        if (onPage(row, column)) finishSelection();
        // A drag that enters from outside begins a stroke here.
        if (!stroking_) beginStroke(row, column);
        // A fast drag skips cells: the stroke joins them, on the page only.
        for (const auto& [r, c] :
             cellsBetween(strokeRow_, strokeColumn_, row, column, state_.geometry.rowLimit,
                          state_.geometry.columnLimit)) {
            paintCell(r, c);
        }
        strokeRow_ = row;
        strokeColumn_ = column;
    } else {
        endStroke();
    }
    if (column > state_.geometry.columnLimit || row > state_.geometry.rowLimit) {
        windowPointer_ = Pointer::Default;
        setReadout("");
        return;
    }
    windowPointer_ = Pointer::UpArrow;
    setReadout(readoutText(static_cast<long long>(column), static_cast<long long>(row)));
    if (buttons != MouseButtons::Left || tool_ != Tool::Pen) return;
    paintAt(p.boxX, p.boxY);
    storeCell(static_cast<int>(row), static_cast<int>(column), penCode(canvas_.mode()));
}

void MainWindow::mouseRelease(MouseButtons button, double x, double y) {
    endStroke();
    if (tool_ != Tool::Pen && tool_ != Tool::Select) {
        toolRelease(button, x, y);
        return;
    }
    if (tool_ != Tool::Select) return;
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    selection_.release(selectionPage(), static_cast<int>(button), p.row, p.column);
}

bool MainWindow::onPage(double row, double column) const {
    return row >= 1 && row <= state_.geometry.rowLimit && column >= 1 &&
           column <= state_.geometry.columnLimit;
}

void MainWindow::beginStroke(double row, double column) {
    stroking_ = true;
    strokeRecorded_ = false;
    strokeRow_ = row;
    strokeColumn_ = column;
}

}  // namespace zil
