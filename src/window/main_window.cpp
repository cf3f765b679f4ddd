// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include "canvas/pen.h"
#include "files/atomic_write.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "ops/mirror.h"
#include "ops/reshape.h"
#include "ops/shift.h"
#include "window/ui_texts.h"

namespace zil {
// shown_ starts from each row's shownAtStart, indexed by indexOf so that it lines up with the
// Control order. For example, rot and weiß start hidden, while schwarz starts shown.
MainWindow::MainWindow(Platform& platform, Raster::Pixels pixels)
    : platform_(platform), canvas_(pixels) {
    for (const ControlRow& row : kControls) shown_[indexOf(row.id)] = row.shownAtStart;
}

void MainWindow::form_load() {
    // setPageFormat also sets the geometry and both format buttons' pointers, so the window starts
    // consistent with Portrait.
    setPageFormat(PageFormat::Portrait);
    state_.header.headerText.assign("");
}

void MainWindow::setCaption(std::string caption) {
    // The caption is stored before the platform is told, so a platform that reads caption() back
    // sees the new text.
    caption_ = std::move(caption);
    platform_.captionChanged(caption_);
}

bool MainWindow::click(Control control) {
    // A hidden control or the ended program takes no click at all. Nothing ends and nothing runs.
    if (!isShown(control) || ended_) return false;
    if (const auto id = commandOfControl(control)) return run(*id);
    // A shown control without a command still ends gestures and anchors any floating block, and
    // the click counts as taken.
    endGestures();
    finishSelection();
    return true;
}

bool MainWindow::run(CommandId id) {
    if (ended_) return false;
    // The stroke and shape drag end before canRun is checked, so even a command that cannot act
    // ends a gesture.
    endGestures();
    const CommandRow& row = commandRow(id);
    // A command that cannot act does nothing at all: it is greyed in a menu.
    if (!canRun(id)) return true;
    // Commands that work on the selection keep it. Every other command first anchors a floating
    // block and drops the selection.
    if (!keepsSelection(id)) finishSelection();
    // A row without a handler is a command that does nothing, yet it still reports success.
    if (row.handler != nullptr) (this->*row.handler)();
    return true;
}

bool MainWindow::canRun(CommandId id) const {
    const CommandTest available = commandRow(id).available;
    // A row without an availability test can always run, except after the program has ended.
    return !ended_ && (available == nullptr || (this->*available)());
}

bool MainWindow::isChecked(CommandId id) const {
    const CommandTest checked = commandRow(id).checked;
    // A row without a checked test is never shown as checked.
    return checked != nullptr && (this->*checked)();
}

// ---------------------------------------------------------------- redraw

void MainWindow::Zeichnen() {
    redraw();
    markModified(true);
}

void MainWindow::redraw() { redrawCanvas(canvas_, state_.cellGrid, state_.geometry); }

void MainWindow::markModified(bool modified) {
    // The platform hears only of real transitions, so repeated calls with the same value cost
    // nothing.
    if (state_.isModified == modified) return;
    state_.isModified = modified;
    platform_.modifiedChanged();
}

void MainWindow::markSaved(bool saved) {
    if (saved) {
        saved_ = snapshot();
    } else {
        saved_.reset();
    }
}

// Example: a cell is drawn and then undone. isModified stays true, but the grid and format equal
// saved_ again, so the result is false. After an import saved_ is empty, so any change mark shows.
bool MainWindow::hasUnsavedChanges() const {
    if (!state_.isModified) return false;
    return !saved_ || saved_->pageFormat != state_.header.pageFormat ||
           saved_->grid != state_.cellGrid;
}

// ---------------------------------------------------------------- page format

// The chosen format's button shows that it cannot be chosen again.
void MainWindow::setPageFormat(PageFormat format) {
    state_.geometry = geometryOf(format);
    state_.header.pageFormat = format;
    const bool portrait = format == PageFormat::Portrait;
    // The format in force shows NoDrop on its own button, and the other button shows Icon.
    portraitPointer_ = portrait ? Pointer::NoDrop : Pointer::Icon;
    landschaftPointer_ = portrait ? Pointer::Icon : Pointer::NoDrop;
}

// One undo step for an edit of the whole picture, then the redraw.
template <typename Edit>
void MainWindow::recordedEdit(StepKind kind, Edit edit) {
    // The snapshot is taken before the edit, and a step is recorded only when the grid or format
    // differs. Zeichnen still runs afterwards and marks the picture modified, even when nothing
    // changed.
    const PictureSnapshot before = snapshot();
    edit();
    recordIfChanged(before, kind);
    Zeichnen();
}

void MainWindow::portrait_Click() {
    recordedEdit(StepKind::PageFormat, [&] { setPageFormat(PageFormat::Portrait); });
}

void MainWindow::Landschaft_Click() {
    recordedEdit(StepKind::PageFormat, [&] { setPageFormat(PageFormat::Landscape); });
}

// ---------------------------------------------------------------- operations

void MainWindow::links_Click() {
    recordedEdit(StepKind::Shift, [&] { shiftLeft(state_.cellGrid); });
}

void MainWindow::rechts_Click() {
    recordedEdit(StepKind::Shift, [&] { shiftRight(state_.cellGrid); });
}

void MainWindow::oben_Click() {
    recordedEdit(StepKind::Shift, [&] { shiftUp(state_.cellGrid); });
}

void MainWindow::unten_Click() {
    recordedEdit(StepKind::Shift, [&] { shiftDown(state_.cellGrid); });
}

void MainWindow::norm_Click() {
    const PictureSnapshot before = snapshot();
    // When trimToOrigin returns false, the method stops here with no step, no redraw and no
    // modified mark.
    if (!trimToOrigin(state_.cellGrid)) return;
    recordIfChanged(before, StepKind::Trim);
    Zeichnen();
}

void MainWindow::SpiegelHoriz_Click() {
    recordedEdit(StepKind::Mirror, [&] { mirrorHorizontal(state_.cellGrid, state_.backupGrid); });
}

void MainWindow::SpiegelVert_Click() {
    recordedEdit(StepKind::Mirror, [&] { mirrorVertical(state_.cellGrid, state_.backupGrid); });
}

void MainWindow::Image1_Click() {
    recordedEdit(StepKind::Transpose, [&] {
        transposeWithAspect(state_.cellGrid, state_.backupGrid, state_.header.pageFormat);
    });
}

void MainWindow::Größe_Click() {
    recordedEdit(StepKind::Resize, [&] { resizeToMarker(state_.cellGrid, state_.backupGrid); });
}

// ---------------------------------------------------------------- undo history

PictureSnapshot MainWindow::snapshot() const { return {state_.cellGrid, state_.header.pageFormat}; }

void MainWindow::recordIfChanged(const PictureSnapshot& before, StepKind kind) {
    if (before.grid == state_.cellGrid && before.pageFormat == state_.header.pageFormat) return;
    history_.record(before.grid, before.pageFormat, kind);
    historyChanged();
}

// As the format handlers switch, but no step is recorded.
void MainWindow::restore(const PictureSnapshot& picture) {
    // The format is set before the grid, so the redraw uses the restored picture's geometry.
    setPageFormat(picture.pageFormat);
    state_.cellGrid = picture.grid;
    Zeichnen();
}

void MainWindow::undo() { travel(&UndoHistory::undo); }

void MainWindow::redo() { travel(&UndoHistory::redo); }

// The current picture is handed to the history's move. Only when move returns true is whatever it
// leaves in picture restored and the history change announced.
void MainWindow::travel(bool (UndoHistory::*move)(PictureSnapshot&)) {
    if (ended_) return;
    endGestures();
    finishSelection();
    PictureSnapshot picture = snapshot();
    if ((history_.*move)(picture)) {
        restore(picture);
        historyChanged();
    }
}

}  // namespace zil
