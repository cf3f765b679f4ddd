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
MainWindow::MainWindow(Platform& platform, Raster::Pixels pixels)
    : platform_(platform), canvas_(pixels) {
    for (const ControlSpec& row : kControls) shown_[indexOf(row.id)] = row.shownAtStart;
}

void MainWindow::form_load() {
    setPageFormat(PageFormat::Portrait);
    state_.header.headerText.assign("");
}

void MainWindow::setCaption(std::string caption) {
    caption_ = std::move(caption);
    platform_.captionChanged(caption_);
}

bool MainWindow::click(Control control) {
    if (!isShown(control)) return false;
    return command(control);
}

bool MainWindow::command(Control control) {
    if (ended_) return false;
    endStroke();
    if (const ClickHandler handler = controlSpec(control).onClick) (this->*handler)();
    return true;
}

// ---------------------------------------------------------------- redraw, pen

void MainWindow::Zeichnen() {
    redrawCanvas(canvas_, state_.cellGrid, state_.geometry);
    state_.isModified = true;
}

void MainWindow::paintAt(double boxX, double boxY) {
    const CanvasBox b = boxAt(boxX, boxY, state_.geometry);
    canvas_.box(b.x1, b.y1, b.x2, b.y2);
    state_.isModified = true;
}

void MainWindow::paintCell(int row, int column) {
    const CanvasBox b = cellBox(row, column, state_.geometry);
    canvas_.box(b.x1, b.y1, b.x2, b.y2);
    state_.isModified = true;
    storeCell(row, column, penCode(canvas_.mode()));
}

// A stroke is one undo step, recorded at its first cell that changes.
void MainWindow::storeCell(int row, int column, Cell value) {
    Cell& cell = state_.cellGrid(row, column);
    if (cell == value) return;
    if (!strokeRecorded_) {
        history_.record(state_.cellGrid, state_.header.pageFormat, StepKind::Stroke);
        strokeRecorded_ = true;
    }
    cell = value;
}

void MainWindow::mousePress(int button, double x, double y) {
    endStroke();
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    if (button != buttonLeft) return;
    beginStroke(p.row, p.column);
    paintAt(p.boxX, p.boxY);
    // A press inside the window is never left of or above row/column 1; the
    // lower bounds only keep presses from elsewhere (a driver script) inside the grid.
    if (p.row <= state_.geometry.rowLimit && p.column <= state_.geometry.columnLimit &&
        p.row >= 0 && p.column >= 0) {
        storeCell(static_cast<int>(p.row), static_cast<int>(p.column), penCode(canvas_.mode()));
    }
}

void MainWindow::mouseMove(int buttons, double x, double y) {
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    double column = p.column < 0 ? 0 : p.column;
    double row = p.row < 0 ? 0 : p.row;
    if (buttons == buttonLeft) {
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
        windowPointer_ = pointerDefault;
        setReadout("");
        return;
    }
    windowPointer_ = pointerUpArrow;
    setReadout(readoutText(static_cast<long long>(column), static_cast<long long>(row)));
    if (buttons != buttonLeft) return;
    paintAt(p.boxX, p.boxY);
    storeCell(static_cast<int>(row), static_cast<int>(column), penCode(canvas_.mode()));
}

void MainWindow::mouseRelease(int /*button*/, double /*x*/, double /*y*/) { endStroke(); }

void MainWindow::beginStroke(double row, double column) {
    stroking_ = true;
    strokeRecorded_ = false;
    strokeRow_ = row;
    strokeColumn_ = column;
}

void MainWindow::Command1_Click() {
    canvas_.setMode(Pen::Black);
    setShown(Control::schwarz, true);
    setShown(Control::weiß, false);
    setShown(Control::rot, false);
}

void MainWindow::Command2_Click() {
    canvas_.setMode(Pen::White);
    setShown(Control::schwarz, false);
    setShown(Control::weiß, true);
    setShown(Control::rot, false);
}

void MainWindow::Wertsetzen_Click() {
    canvas_.setMode(Pen::Marker);
    setShown(Control::Größe, true);
    setShown(Control::schwarz, false);
    setShown(Control::weiß, false);
    setShown(Control::rot, true);
}

// ---------------------------------------------------------------- page format

// The chosen format's button shows that it cannot be chosen again.
void MainWindow::setPageFormat(PageFormat format) {
    state_.geometry = geometryOf(format);
    state_.header.pageFormat = format;
    const bool portrait = format == PageFormat::Portrait;
    portraitPointer_ = portrait ? pointerNoDrop : pointerIcon;
    landschaftPointer_ = portrait ? pointerIcon : pointerNoDrop;
}

// One undo step for an edit of the whole picture, then the redraw.
template <typename Edit>
void MainWindow::recordedEdit(StepKind kind, Edit edit) {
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

// ---------------------------------------------------------------- tool groups

void MainWindow::Command6_Click() {
    const bool show = !isShown(Control::links);
    for (const Control c :
         {Control::links, Control::rechts, Control::oben, Control::unten, Control::norm}) {
        setShown(c, show);
    }
}

void MainWindow::Spiegeln_Click() {
    const bool show = !isShown(Control::SpiegelHoriz);
    setShown(Control::SpiegelHoriz, show);
    setShown(Control::SpiegelVert, show);
}

void MainWindow::Weitere_Click() {
    if (isShown(Control::Image1)) {
        for (const Control c :
             {Control::Image1, Control::Größe, Control::Wertsetzen, Control::Rückgängig}) {
            setShown(c, false);
        }
    } else {
        // Größe waits for the marker pen.
        for (const Control c : {Control::Image1, Control::Rückgängig, Control::Wertsetzen}) {
            setShown(c, true);
        }
    }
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

void MainWindow::Rückgängig_Click() { undo(); }

// ---------------------------------------------------------------- undo history

PictureSnapshot MainWindow::snapshot() const { return {state_.cellGrid, state_.header.pageFormat}; }

void MainWindow::recordIfChanged(const PictureSnapshot& before, StepKind kind) {
    if (before.grid == state_.cellGrid && before.pageFormat == state_.header.pageFormat) return;
    history_.record(before.grid, before.pageFormat, kind);
}

// As the format handlers switch, but no step is recorded.
void MainWindow::restore(const PictureSnapshot& picture) {
    setPageFormat(picture.pageFormat);
    state_.cellGrid = picture.grid;
    Zeichnen();
}

void MainWindow::undo() { travel(&UndoHistory::undo); }

void MainWindow::redo() { travel(&UndoHistory::redo); }

void MainWindow::travel(bool (UndoHistory::*move)(PictureSnapshot&)) {
    if (ended_) return;
    endStroke();
    PictureSnapshot picture = snapshot();
    if ((history_.*move)(picture)) restore(picture);
}

// ---------------------------------------------------------------- saving

bool MainWindow::speichern(Reason* error) {
    return writePicture(state_.fileName, state_.header.nameTag.value_or(FixedText<13>{}), error);
}

// The extent and its readout change whatever happens; the header, like the
// file, only once the file is written.
bool MainWindow::writePicture(const std::string& path, const FixedText<13>& nameTag,
                              Reason* error) {
    const PackedFile packed = packedFile(state_.cellGrid, state_.header.pageFormat, nameTag);
    state_.rowBytes = packed.extent.rowBytes;
    state_.rowCount = packed.extent.rowCount;
    setReadout(readoutText(packed.extent.rowBytes, packed.extent.rowCount));
    const WriteResult written = writeFileAtomically(path, packed.bytes);
    if (!written.ok) {
        if (error != nullptr) *error = reasonOf(written.error);
        return false;
    }
    state_.header.headerText = packed.header;
    state_.isModified = false;
    return true;
}

void MainWindow::reportSaveFailure(const std::string& path, const Reason& reason) {
    platform_.showMessage({TextId::SaveFailedTitle, TextId::SaveFailed, path, reason});
}

void MainWindow::Command4_Click() { save(); }

void MainWindow::Command5_Click() { saveAs(); }

bool MainWindow::save() {
    if (state_.header.headerText.isBlank()) return saveAs();
    // A name a load derived (pic.mok -> pic.zil) may belong to another picture.
    if (confirmDerivedName_ && regularFileExists(state_.fileName) &&
        platform_.askYesNo(TextId::QuestionTitle, TextId::AskOverwrite, QuestionStyle::Overwrite) !=
            Answer::Yes) {
        return saveAs();
    }
    Reason reason;
    if (!speichern(&reason)) {
        reportSaveFailure(state_.fileName, reason);
        return false;
    }
    confirmDerivedName_ = false;
    return true;
}

// fileName, the caption and nameTag take the chosen name only once the file
// is written: a save-as that fails leaves the picture where it was.
bool MainWindow::saveAs() {
    for (;;) {
        dialogFilterIndex_ = 1;
        const auto path = platform_.fileDialog(DialogMode::Save, TextId::SaveFilter,
                                               zilNameFor(dialogName_), dialogFilterIndex_);
        if (!path) return false;
        dialogName_ = *path;
        if (regularFileExists(*path) &&
            platform_.askYesNo(TextId::QuestionTitle, TextId::AskOverwrite,
                               QuestionStyle::Overwrite) != Answer::Yes) {
            continue;
        }
        const auto baseName = saveBaseName(*path);
        if (!baseName) {
            reportSaveFailure(*path, Reason{TextId::SaveNameTooShort, 0});
            return false;
        }
        const FixedText<13> nameTag = composeNameTag(*baseName, platform_.todayDate());
        Reason reason;
        if (!writePicture(*path, nameTag, &reason)) {
            reportSaveFailure(*path, reason);
            return false;
        }
        state_.fileName = *path;
        state_.header.nameTag = nameTag;
        confirmDerivedName_ = false;
        setCaption(std::string(text::captionPrefix) + *baseName);
        return true;
    }
}

// "Ja" saves first and goes on only when the picture was saved; "Nein" goes
// on without saving; Escape or closing the box ends the command here.
bool MainWindow::offerToSave(TextId question) {
    if (!state_.isModified) return true;
    switch (platform_.askYesNo(TextId::QuestionTitle, question, QuestionStyle::SaveFirst)) {
        case Answer::Yes:
            return save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- new, end

void MainWindow::Command7_Click() {
    if (!offerToSave(TextId::AskSaveBeforeNew)) return;
    state_.cellGrid.fill(penWhite);
    Zeichnen();
    state_.isModified = false;
    // A new picture has no file yet: a plain save asks for a name, so that the
    // last picture's file is never overwritten by this one unasked.
    state_.header.headerText.assign("");
    state_.header.nameTag.reset();
    state_.fileName.clear();
    state_.rowBytes = 0;
    state_.rowCount = 0;
    confirmDerivedName_ = false;
    history_.clear();
    if (caption_ != kProgramCaption) setCaption(std::string(kProgramCaption));
}

void MainWindow::beenden_Click() {
    if (!offerToSave(TextId::AskSaveChanges)) return;
    endProgram();
}

// The title bar's close button offers to save like "Ende", so closing the
// window never drops changes unasked.
void MainWindow::closeRequested() {
    endStroke();
    beenden_Click();
}

void MainWindow::endProgram() {
    ended_ = true;
    platform_.programEnded();
}

}  // namespace zil
