// SPDX-License-Identifier: GPL-3.0-or-later
// The selection's commands and tools: the Auswahl tool and the pen, select
// all, copy, cut, paste, Entf, Enter and Escape. The rules of the selection
// and the floating block are ops/selection's; this room hands it the picture
// and carries out what it asks for (an undo step, a redraw).
#include "window/main_window.h"

namespace zil {

SelectionPage MainWindow::selectionPage() {
    return {state_.cellGrid, state_.geometry.rowLimit, state_.geometry.columnLimit,
            state_.header.pageFormat};
}

void MainWindow::applySelection(const SelectionOutcome& outcome) {
    if (outcome.step) {
        history_.record(outcome.step->before.grid, outcome.step->before.pageFormat,
                        outcome.step->edit);
        historyChanged();
    }
    if (outcome.redraw) Zeichnen();
}

void MainWindow::finishSelection() { applySelection(selection_.finish(selectionPage())); }

void MainWindow::choosePen() { tool_ = Tool::Pen; }

void MainWindow::chooseSelectTool() { tool_ = Tool::Select; }

void MainWindow::select(double r0, double c0, double r1, double c1) {
    if (ended_) return;
    endGestures();
    applySelection(selection_.select(selectionPage(), r0, c0, r1, c1));
}

void MainWindow::selectAll() { applySelection(selection_.selectAll(selectionPage())); }

void MainWindow::copySelection() {
    if (const std::optional<CellBlock> block = selection_.copy(state_.cellGrid))
        platform_.putCells(*block, state_.header.pageFormat);
}

void MainWindow::cutSelection() {
    copySelection();
    deleteSelection();
}

// An empty clipboard (or one without cells or an image) pastes nothing and
// anchors nothing.
void MainWindow::pasteClipboard() {
    std::optional<CellBlock> block = platform_.clipboardCells(state_.header.pageFormat);
    if (!block) return;
    applySelection(selection_.paste(selectionPage(), std::move(*block)));
}

void MainWindow::deleteSelection() { applySelection(selection_.erase(selectionPage())); }

void MainWindow::anchorSelection() { applySelection(selection_.anchor(selectionPage())); }

void MainWindow::deselect() { applySelection(selection_.escape(selectionPage())); }

}  // namespace zil
