// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's logic: all state, one handler per control event. The Qt
// window and the scripted driver both drive this class; it reaches the outside
// only through Platform.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/raster.h"
#include "files/picture_load.h"
#include "model/picture_state.h"
#include "model/result.h"
#include "ops/rotate.h"
#include "ops/selection.h"
#include "ops/shapes.h"
#include "ops/undo_history.h"
#include "platform/platform.h"
#include "window/commands.h"
#include "window/control_table.h"
#include "window/mouse.h"

namespace zil {

// What a press, a drag and a release on the canvas do.
enum class Tool { Pen, Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse, Fill, Select };

// The driver's name of a tool (`tool NAME`, the state's `tool=`).
constexpr std::string_view toolName(Tool tool) {
    switch (tool) {
        case Tool::Pen:
            return "pen";
        case Tool::Line:
            return "line";
        case Tool::Rectangle:
            return "rectangle";
        case Tool::FilledRectangle:
            return "filledrectangle";
        case Tool::Ellipse:
            return "ellipse";
        case Tool::FilledEllipse:
            return "filledellipse";
        case Tool::Fill:
            return "fill";
        case Tool::Select:
            break;
    }
    return "select";
}

// Every tool, in the order the menu and the tool bar show them.
inline constexpr std::array kTools{
    Tool::Pen,     Tool::Line,          Tool::Rectangle, Tool::FilledRectangle,
    Tool::Ellipse, Tool::FilledEllipse, Tool::Fill,      Tool::Select};

// The command that chooses a tool.
constexpr CommandId commandOfTool(Tool tool) {
    switch (tool) {
        case Tool::Pen:
            return CommandId::ToolPen;
        case Tool::Line:
            return CommandId::ToolLine;
        case Tool::Rectangle:
            return CommandId::ToolRectangle;
        case Tool::FilledRectangle:
            return CommandId::ToolFilledRectangle;
        case Tool::Ellipse:
            return CommandId::ToolEllipse;
        case Tool::FilledEllipse:
            return CommandId::ToolFilledEllipse;
        case Tool::Fill:
            return CommandId::ToolFill;
        case Tool::Select:
            break;
    }
    return CommandId::ToolSelect;
}

// The shape a tool drags, if it drags one.
constexpr std::optional<ShapeKind> shapeOf(Tool tool) {
    switch (tool) {
        case Tool::Line:
            return ShapeKind::Line;
        case Tool::Rectangle:
            return ShapeKind::Rectangle;
        case Tool::FilledRectangle:
            return ShapeKind::FilledRectangle;
        case Tool::Ellipse:
            return ShapeKind::Ellipse;
        case Tool::FilledEllipse:
            return ShapeKind::FilledEllipse;
        case Tool::Pen:
        case Tool::Fill:
        case Tool::Select:
            break;
    }
    return std::nullopt;
}

// The shape being dragged, as the view shows it until the release: its
// cells and the pen code they will take.
struct ShapePreview {
    std::vector<CellPoint> cells;
    Cell pen = penBlack;
};

class MainWindow {
  public:
    // pixels: Skipped for a run that checks the logic only (see Raster).
    explicit MainWindow(Platform& platform, Raster::Pixels pixels = Raster::Pixels::Drawn);

    // The Load handler; runs once, before the window is shown.
    void form_load();

    // A click on a control: runs its command, if it has one. A hidden control
    // takes no click and after the end nothing runs: false then.
    bool click(Control control);
    // A command from a menu, a key or a click: it ends a stroke, then runs
    // when it can act (a no-op otherwise), whether or not its control's panel
    // group is unfolded. Nothing after the end: false then.
    bool run(CommandId id);
    // Whether the command can act now (a menu greys it otherwise) and, for
    // pens, page formats and panel groups, whether it is the one in force.
    bool canRun(CommandId id) const;
    bool isChecked(CommandId id) const;

    // A stroke runs from a left press (or a move with the left button alone
    // held) to the release of a button, a press, a move without the left
    // button alone, or any other command; its moves join their cells.
    void mousePress(MouseButtons button, double x, double y);
    void mouseMove(MouseButtons buttons, double x, double y);
    void mouseRelease(MouseButtons button, double x, double y);
    // The title bar's close button.
    void closeRequested();
    // "Exportieren…" to path without its dialog (the driver's `export`): the
    // kind from the extension; a refusal or a failed write is told in a
    // message and writes nothing (false then). Changes no name, no caption,
    // not isModified. Nothing after the end.
    bool exportPicture(int scale, const std::string& path);
    // Undo and redo of whole steps (a stroke, an operation, a format switch),
    // whether or not "Zurück nehmen" is shown. Nothing after the end.
    void undo();
    void redo();

    // The program's file argument: loads path as "Bild laden" does once its
    // dialog has chosen it (nothing is asked: nothing has changed yet).
    void loadFile(const std::string& path);
    // A file dropped on the window: "Bild laden" with path in place of the
    // dialog, so the question about unsaved changes comes first. Nothing
    // after the end.
    void fileDropped(const std::string& path);

    // --- what the view shows ---
    const PictureState& state() const { return state_; }
    PictureState& state() { return state_; }  // test set-up only
    const Raster& canvas() const { return canvas_; }
    Raster& canvas() { return canvas_; }
    bool isShown(Control control) const { return shown_[indexOf(control)]; }
    const std::string& readout() const { return readout_; }
    const std::string& caption() const { return caption_; }
    Pointer windowPointer() const { return windowPointer_; }
    Pointer portraitPointer() const { return portraitPointer_; }
    Pointer landschaftPointer() const { return landschaftPointer_; }
    const std::string& dialogName() const { return dialogName_; }
    bool ended() const { return ended_; }
    bool undoAvailable() const { return history_.canUndo(); }
    // Undo can act: a step to take back, or a floating block, whose
    // anchoring may make one (undo anchors first).
    bool undoCanAct() const { return history_.canUndo() || selection_.floating(); }
    bool redoAvailable() const { return history_.canRedo(); }
    const UndoHistory& history() const { return history_; }
    // Whether the picture differs from the one last saved, loaded or begun
    // (an imported image always does): what a caption's change mark shows.
    // isModified alone also counts changes that were undone again.
    bool hasUnsavedChanges() const;
    Tool tool() const { return tool_; }
    // The selection and a floating block, for the view to draw.
    const Selection& selection() const { return selection_; }

    // The driver's `select`: anchors a floating block, then selects the box
    // between the two corners, clamped onto the page. Nothing after the end.
    void select(double r0, double c0, double r1, double c1);
    // The shape a left drag is drawing, until its release stores it.
    std::optional<ShapePreview> shapePreview() const;
    // Whether the last turn dropped a black cell off the page (the window's
    // status line tells; undo brings it back).
    bool turnDroppedCells() const { return turnDroppedCells_; }
    // The export's scale, 1 to 16 pixels a canvas unit: the dialog's last.
    int exportScale() const { return exportScale_; }
    void setExportScale(int scale) { exportScale_ = scale; }

    // The private procedures, public for tests and benchmarks. Zeichnen
    // redraws the canvas and sets isModified; redraw only redraws.
    void Zeichnen();
    void redraw();
    // Writes the picture to fileName; the reason when the write failed.
    Result<void> speichern();

    // Checked states of the command table's groups.
    bool penIsBlack() const { return canvas_.mode() == Pen::Black; }
    bool penIsWhite() const { return canvas_.mode() == Pen::White; }
    bool penIsMarker() const { return canvas_.mode() == Pen::Marker; }
    bool portraitInForce() const { return state_.isPortrait(); }
    bool landscapeInForce() const { return !state_.isPortrait(); }
    bool shiftGroupShown() const { return isShown(Control::links); }
    bool mirrorGroupShown() const { return isShown(Control::SpiegelHoriz); }
    bool moreGroupShown() const { return isShown(Control::Image1); }
    bool penToolChosen() const { return tool_ == Tool::Pen; }
    bool selectToolChosen() const { return tool_ == Tool::Select; }
    // What the selection's commands need to act.
    bool hasSelection() const { return selection_.hasSelection(); }
    bool blockFloats() const { return selection_.floating(); }
    bool canPaste() const { return platform_.clipboardHoldsSomething(); }
    template <Tool T>
    bool toolChosen() const {
        return tool_ == T;
    }
    // Escape has something to drop: a shape being dragged or a selection.
    bool escapeActs() const { return shape_.has_value() || selection_.hasSelection(); }

  private:
    friend struct CommandRows;  // the command table names the handlers

    void setShown(Control control, bool shown) { shown_[indexOf(control)] = shown; }
    void setCaption(std::string caption);
    void setReadout(std::string text) { readout_ = std::move(text); }
    // isModified, told to the platform when it changes.
    void markModified(bool modified);
    // The picture as it stands is the saved one from now on (or none is).
    void markSaved(bool saved);
    void historyChanged() { platform_.historyChanged(); }

    // Page format
    void setPageFormat(PageFormat format);
    void portrait_Click();
    void Landschaft_Click();
    // Pen
    void Command1_Click();
    void Command2_Click();
    void Wertsetzen_Click();
    void paintAt(double boxX, double boxY);
    void paintCell(int row, int column);
    void storeCell(int row, int column, Cell value);
    void beginStroke(double row, double column);
    // Rows 1..rowLimit and columns 1..columnLimit.
    bool onPage(double row, double column) const;
    void endStroke() { stroking_ = false; }
    // Tools
    void choosePen();
    void chooseSelectTool();
    // The selection (selection_commands.cpp)
    SelectionPage selectionPage();
    void applySelection(const SelectionOutcome& outcome);
    // Before any other command: a floating block is anchored, the selection dropped.
    void finishSelection();
    void selectAll();
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void deleteSelection();
    void anchorSelection();
    void deselect();
    // What every command does first: the stroke ends, a shape being dragged
    // is dropped.
    void endGestures() {
        endStroke();
        shape_.reset();
    }
    // Tools (tools.cpp)
    template <Tool T>
    void chooseTool() {
        tool_ = T;
    }
    void toolPress(MouseButtons button, double x, double y);
    void toolMove(MouseButtons buttons, double x, double y);
    void toolRelease(MouseButtons button, double x, double y);
    void fillAt(CellPoint seed, Cell pen);
    void rotateRight();
    void rotateLeft();
    void turn(Turn direction);
    void Export_Click();
    std::string proposedExportName() const;
    bool writeExport(int scale, const std::string& path);
    // Undo steps: the picture before a change, recorded once it changed.
    PictureSnapshot snapshot() const;
    void recordIfChanged(const PictureSnapshot& before, StepKind kind);
    void restore(const PictureSnapshot& picture);
    template <typename Edit>
    void recordedEdit(StepKind kind, Edit edit);
    // Undo or redo: the step `move` takes replaces the picture in force.
    void travel(bool (UndoHistory::*move)(PictureSnapshot&));
    // Tool groups
    void Command6_Click();
    void Spiegeln_Click();
    void Weitere_Click();
    // Picture operations
    void links_Click();
    void rechts_Click();
    void oben_Click();
    void unten_Click();
    void norm_Click();
    void SpiegelHoriz_Click();
    void SpiegelVert_Click();
    void Image1_Click();
    void Größe_Click();
    // Files
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void beenden_Click();
    std::optional<std::string> chooseFileToLoad();
    void loadChosenFile(const std::string& path);
    LoadOutcome chooseImport(const ImageForImport& image);
    void applyLoad(const PictureLoaded& loaded);
    void printOnCanvas(TextId line);
    bool save();
    bool saveAs();
    bool offerToSave(TextId question);
    Result<void> writePicture(const std::string& path, const FixedText<13>& nameTag);
    void reportSaveFailure(const std::string& path, const Reason& reason);
    void endProgram();

    Platform& platform_;
    PictureState state_;
    Raster canvas_;
    std::array<bool, kControlCount> shown_{};
    std::string readout_;
    std::string caption_{kProgramCaption};
    Pointer windowPointer_ = Pointer::Default;
    Pointer portraitPointer_ = Pointer::Default;
    Pointer landschaftPointer_ = Pointer::Default;
    std::string dialogName_;
    int dialogFilterIndex_ = 1;
    bool ended_ = false;
    // Set by a load that derived the save target from another kind's name.
    bool confirmDerivedName_ = false;
    UndoHistory history_;
    // The picture as last saved, loaded or begun; none after an import.
    std::optional<PictureSnapshot> saved_ = PictureSnapshot{};
    // The stroke going on: the cell its last press or move computed, and
    // whether its step is recorded yet.
    bool stroking_ = false;
    bool strokeRecorded_ = false;
    double strokeRow_ = 0;
    double strokeColumn_ = 0;
    Tool tool_ = Tool::Pen;
    Selection selection_;
    // A shape from its left press to its release: the corners (the second
    // follows the moves) and the pen it takes.
    struct ShapeDrag {
        ShapeKind kind;
        CellPoint first;
        CellPoint last;
        Cell pen;
    };
    std::optional<ShapeDrag> shape_;
    bool turnDroppedCells_ = false;
    std::string exportName_;
    int exportScale_ = 1;
};

}  // namespace zil
