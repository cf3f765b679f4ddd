// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of the window, once: the panel's clickable controls and the
// commands only the menus, keys and title bar reach. The Qt window builds one
// action per row (text, keys, tooltip, enabled and checked state), the menus
// and the panel's buttons share them, and the driver looks its words up here.
// Adding a command: a CommandId, its row in commands.cpp, its handler in
// MainWindow, its texts in model/texts.cpp (src/README.md has the recipe).

#include <array>
#include <optional>
#include <string_view>

#include "model/texts.h"
#include "ops/undo_history.h"
#include "window/control_table.h"

namespace zil {

class MainWindow;

enum class CommandId {
    // Pens
    PenBlack,
    PenWhite,
    PenMarker,
    // Panel groups shown and hidden
    ToggleShiftGroup,
    ToggleMirrorGroup,
    ToggleMoreGroup,
    // Picture operations
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    Trim,
    MirrorHorizontal,
    MirrorVertical,
    Transpose,
    Resize,
    RotateRight,
    RotateLeft,
    Undo,
    Redo,
    // Page formats
    Portrait,
    Landscape,
    // Drawing tools beside the pen and the selection's
    ToolLine,
    ToolRectangle,
    ToolFilledRectangle,
    ToolEllipse,
    ToolFilledEllipse,
    ToolFill,
    // Files and the program
    New,
    Load,
    RecentFiles,
    Save,
    SaveAs,
    Export,
    Print,
    Quit,
    Close,
    // View
    MagnifyIn,
    MagnifyOut,
    MagnifyReset,
    Grid,
    WindowLarger,
    WindowSmaller,
    Help,
    About,
    // The selection
    SelectAll,
    Cut,
    Copy,
    Paste,
    DeleteSelection,
    AnchorSelection,
    Deselect,
    // Tools: what a press, a drag and a release on the canvas do
    ToolPen,
    ToolSelect,
    Count
};

inline constexpr int kCommandCount = static_cast<int>(CommandId::Count);

// Keys the desktop defines for a command, beside the command's own.
enum class StandardKey {
    None,
    New,
    Open,
    Save,
    SaveAs,
    Print,
    Quit,
    Undo,
    Redo,
    ZoomIn,
    ZoomOut,
    Help,
    SelectAll,
    Cut,
    Copy,
    Paste,
};

// Where a command's keys act.
enum class KeyScope {
    Window,  // anywhere in the window
    Canvas,  // only while the canvas has the keyboard focus
};

// The group of commands of which one is in force, shown checked.
enum class CheckGroup {
    None,
    Pen,
    PageFormat,
    PanelGroup,  // each on its own
    View,        // a switch of the view's, on its own (the grid)
    Tool,
};

using CommandHandler = void (MainWindow::*)();
using CommandTest = bool (MainWindow::*)() const;

struct CommandRow {
    CommandId id;
    // The driver's line for a command without arguments (several words
    // possible); empty: the driver reaches it by `click` or not at all.
    std::string_view word;
    // The panel control whose click runs it.
    std::optional<Control> control;
    // Menu text and tooltip; no caption: in no menu (the title bar's close).
    std::optional<TextId> caption;
    std::optional<TextId> tip;
    // nullptr: the view runs it (printing, zoom, help, the recent files).
    CommandHandler handler;
    // nullptr: it can always act.
    CommandTest available;
    CheckGroup group;
    CommandTest checked;  // nullptr for CheckGroup::None
    // The undo step it records, if any.
    std::optional<StepKind> step;
    // Its own keys in Qt's portable form ("Ctrl+Shift+S"), then the desktop's.
    std::array<std::string_view, 2> keys;
    StandardKey standardKey;
    KeyScope scope;
};

extern const std::array<CommandRow, kCommandCount> kCommands;

constexpr std::size_t indexOf(CommandId id) { return static_cast<std::size_t>(id); }
inline const CommandRow& commandRow(CommandId id) { return kCommands[indexOf(id)]; }

// The command a control's click runs, if it runs one.
std::optional<CommandId> commandOfControl(Control control);
// The command whose driver line this is.
std::optional<CommandId> commandWithWord(std::string_view line);

// Whether a floating block stays afloat and the selection stays while the
// command runs: the selection's own commands, choosing its tool, and what
// only changes the view. Every other command anchors and deselects first.
bool keepsSelection(CommandId id);

// What an undo step did, as a window names it.
TextId stepText(StepKind kind);

}  // namespace zil
