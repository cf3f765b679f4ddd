// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands.h"

#include "window/main_window.h"

namespace zil {

// The rows name the handlers, which MainWindow keeps private.
struct CommandRows {
    using I = CommandId;
    using C = Control;
    using T = TextId;
    using W = MainWindow;
    using G = CheckGroup;
    using S = StandardKey;
    using K = KeyScope;
    using Step = StepKind;
    // One nullopt_t constant that converts to each optional column of a row (control, caption,
    // tip, step). A row writes `none` wherever it has no such value. The Close row has none for
    // both caption and tip, so it stands in no menu.
    static constexpr std::nullopt_t none = std::nullopt;
    // clang-format off
    static constexpr std::array<CommandRow, kCommandCount> rows{{
        // id, driver word, control, caption, tip, handler, available, group, checked, step, keys, desktop keys, scope
        {I::PenBlack,          "", C::Command1,     T::CaptionPenBlack,         T::TipPenBlack,         &W::Command1_Click,     nullptr,            G::Pen,        &W::penIsBlack,  none,             {}, S::None, K::Window},
        {I::PenWhite,          "", C::Command2,     T::CaptionPenWhite,         T::TipPenWhite,         &W::Command2_Click,     nullptr,            G::Pen,        &W::penIsWhite,  none,             {}, S::None, K::Window},
        {I::PenMarker,         "", C::Wertsetzen,   T::CaptionPenMarker,        T::TipPenMarker,        &W::Wertsetzen_Click,   nullptr,            G::Pen,        &W::penIsMarker, none,             {}, S::None, K::Window},
        {I::ToggleShiftGroup,  "", C::Command6,     T::CaptionShiftGroup,       T::TipShiftGroup,       &W::Command6_Click,     nullptr,            G::PanelGroup, &W::shiftGroupShown,  none,        {}, S::None, K::Window},
        {I::ToggleMirrorGroup, "", C::Spiegeln,     T::CaptionMirrorGroup,      T::TipMirrorGroup,      &W::Spiegeln_Click,     nullptr,            G::PanelGroup, &W::mirrorGroupShown, none,        {}, S::None, K::Window},
        {I::ToggleMoreGroup,   "", C::Weitere,      T::CaptionMoreGroup,        T::TipMoreGroup,        &W::Weitere_Click,      nullptr,            G::PanelGroup, &W::moreGroupShown,   none,        {}, S::None, K::Window},
        {I::ShiftLeft,         "", C::links,        T::CaptionShiftLeft,        T::TipShiftLeft,        &W::links_Click,        nullptr,            G::None,       nullptr,         Step::Shift,      {}, S::None, K::Window},
        {I::ShiftRight,        "", C::rechts,       T::CaptionShiftRight,       T::TipShiftRight,       &W::rechts_Click,       nullptr,            G::None,       nullptr,         Step::Shift,      {}, S::None, K::Window},
        {I::ShiftUp,           "", C::oben,         T::CaptionShiftUp,          T::TipShiftUp,          &W::oben_Click,         nullptr,            G::None,       nullptr,         Step::Shift,      {}, S::None, K::Window},
        {I::ShiftDown,         "", C::unten,        T::CaptionShiftDown,        T::TipShiftDown,        &W::unten_Click,        nullptr,            G::None,       nullptr,         Step::Shift,      {}, S::None, K::Window},
        {I::Trim,              "", C::norm,         T::CaptionTrim,             T::TipTrim,             &W::norm_Click,         nullptr,            G::None,       nullptr,         Step::Trim,       {}, S::None, K::Window},
        {I::MirrorHorizontal,  "", C::SpiegelHoriz, T::CaptionMirrorHorizontal, T::TipMirrorHorizontal, &W::SpiegelHoriz_Click, nullptr,            G::None,       nullptr,         Step::Mirror,     {}, S::None, K::Window},
        {I::MirrorVertical,    "", C::SpiegelVert,  T::CaptionMirrorVertical,   T::TipMirrorVertical,   &W::SpiegelVert_Click,  nullptr,            G::None,       nullptr,         Step::Mirror,     {}, S::None, K::Window},
        {I::Transpose,         "", C::Image1,       T::CaptionTranspose,        T::TipTranspose,        &W::Image1_Click,       nullptr,            G::None,       nullptr,         Step::Transpose,  {}, S::None, K::Window},
        {I::Resize,            "", C::Größe,        T::CaptionResize,           T::TipResize,           &W::Größe_Click,        nullptr,            G::None,       nullptr,         Step::Resize,     {}, S::None, K::Window},
        {I::RotateRight,       "rotate right", none, T::CaptionRotateRight,     T::TipRotateRight,      &W::rotateRight,        nullptr,            G::None,       nullptr,         Step::Rotate,     {"Ctrl+R"}, S::None, K::Window},
        {I::RotateLeft,        "rotate left", none, T::CaptionRotateLeft,       T::TipRotateLeft,       &W::rotateLeft,         nullptr,            G::None,       nullptr,         Step::Rotate,     {"Ctrl+Shift+R"}, S::None, K::Window},
        {I::Undo,              "undo", C::Rückgängig, T::CaptionUndo,           T::TipUndo,             &W::undo,               &W::undoCanAct,      G::None,       nullptr,         none,             {"Ctrl+Z"}, S::Undo, K::Window},
        {I::Redo,              "redo", none,        T::CaptionRedo,             T::TipRedo,             &W::redo,               &W::redoAvailable,  G::None,       nullptr,         none,             {"Ctrl+Y", "Ctrl+Shift+Z"}, S::Redo, K::Window},
        {I::Portrait,          "", C::portrait,     T::CaptionPortrait,         T::TipPortrait,         &W::portrait_Click,     nullptr,            G::PageFormat, &W::portraitInForce,  Step::PageFormat, {}, S::None, K::Window},
        {I::Landscape,         "", C::Landschaft,   T::CaptionLandscape,        T::TipLandscape,        &W::Landschaft_Click,   nullptr,            G::PageFormat, &W::landscapeInForce, Step::PageFormat, {}, S::None, K::Window},
        {I::ToolLine,          "tool line", none,   T::CaptionToolLine,         T::TipToolLine,         &W::chooseTool<Tool::Line>,            nullptr, G::Tool, &W::toolChosen<Tool::Line>,            none,        {"L"}, S::None, K::Canvas},
        {I::ToolRectangle,     "tool rectangle", none, T::CaptionToolRectangle, T::TipToolRectangle,    &W::chooseTool<Tool::Rectangle>,       nullptr, G::Tool, &W::toolChosen<Tool::Rectangle>,       none,        {"R"}, S::None, K::Canvas},
        {I::ToolFilledRectangle, "tool filledrectangle", none, T::CaptionToolFilledRectangle, T::TipToolFilledRectangle, &W::chooseTool<Tool::FilledRectangle>, nullptr, G::Tool, &W::toolChosen<Tool::FilledRectangle>, none,        {"Shift+R"}, S::None, K::Canvas},
        {I::ToolEllipse,       "tool ellipse", none, T::CaptionToolEllipse,     T::TipToolEllipse,      &W::chooseTool<Tool::Ellipse>,         nullptr, G::Tool, &W::toolChosen<Tool::Ellipse>,         none,        {"E"}, S::None, K::Canvas},
        {I::ToolFilledEllipse, "tool filledellipse", none, T::CaptionToolFilledEllipse, T::TipToolFilledEllipse, &W::chooseTool<Tool::FilledEllipse>, nullptr, G::Tool, &W::toolChosen<Tool::FilledEllipse>, none,        {"Shift+E"}, S::None, K::Canvas},
        {I::ToolFill,          "tool fill", none,   T::CaptionToolFill,         T::TipToolFill,         &W::chooseTool<Tool::Fill>,            nullptr, G::Tool, &W::toolChosen<Tool::Fill>,            none,         {"F"}, S::None, K::Canvas},
        {I::New,               "", C::Command7,     T::CaptionNew,              T::TipNew,              &W::Command7_Click,     nullptr,            G::None,       nullptr,         none,             {"Ctrl+N"}, S::New, K::Window},
        {I::Load,              "", C::Command3,     T::CaptionLoad,             T::TipLoad,             &W::Command3_Click,     nullptr,            G::None,       nullptr,         none,             {"Ctrl+O"}, S::Open, K::Window},
        {I::RecentFiles,       "", none,            T::CaptionRecentFiles,      T::TipRecentFiles,      nullptr,                nullptr,            G::None,       nullptr,         none,             {}, S::None, K::Window},
        {I::Save,              "", C::Command4,     T::CaptionSave,             T::TipSave,             &W::Command4_Click,     nullptr,            G::None,       nullptr,         none,             {"Ctrl+S"}, S::Save, K::Window},
        {I::SaveAs,            "", C::Command5,     T::CaptionSaveAs,           T::TipSaveAs,           &W::Command5_Click,     nullptr,            G::None,       nullptr,         none,             {"Ctrl+Shift+S"}, S::SaveAs, K::Window},
        {I::Export,            "", none,            T::CaptionExport,           T::TipExport,           &W::Export_Click,       nullptr,            G::None,       nullptr,         none,             {"Ctrl+E"}, S::None, K::Window},
        {I::Print,             "", none,            T::CaptionPrint,            T::TipPrint,            nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl+P"}, S::Print, K::Window},
        {I::Quit,              "", C::beenden,      T::CaptionQuit,             T::TipQuit,             &W::beenden_Click,      nullptr,            G::None,       nullptr,         none,             {"Ctrl+Q"}, S::Quit, K::Window},
        {I::Close,             "close", none,       none,                       none,                   &W::closeRequested,     nullptr,            G::None,       nullptr,         none,             {}, S::None, K::Window},
        {I::MagnifyIn,         "", none,            T::CaptionMagnifyIn,        T::TipMagnifyIn,        nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl++", "Ctrl+="}, S::ZoomIn, K::Window},
        {I::MagnifyOut,        "", none,            T::CaptionMagnifyOut,       T::TipMagnifyOut,       nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl+-"}, S::ZoomOut, K::Window},
        {I::MagnifyReset,      "", none,            T::CaptionMagnifyReset,     T::TipMagnifyReset,     nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl+0"}, S::None, K::Window},
        {I::Grid,              "", none,            T::CaptionGrid,             T::TipGrid,             nullptr,                nullptr,            G::View,       nullptr,         none,             {"Ctrl+G"}, S::None, K::Window},
        {I::WindowLarger,      "", none,            T::CaptionWindowLarger,     T::TipWindowLarger,     nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl+Alt++", "Ctrl+Alt+="}, S::None, K::Window},
        {I::WindowSmaller,     "", none,            T::CaptionWindowSmaller,    T::TipWindowSmaller,    nullptr,                nullptr,            G::None,       nullptr,         none,             {"Ctrl+Alt+-"}, S::None, K::Window},
        {I::Help,              "", none,            T::CaptionHelp,             T::TipHelp,             nullptr,                nullptr,            G::None,       nullptr,         none,             {"F1"}, S::Help, K::Window},
        {I::About,             "", none,            T::CaptionAbout,            T::TipAbout,            nullptr,                nullptr,            G::None,       nullptr,         none,             {}, S::None, K::Window},
        {I::SelectAll,         "selectall", none,   T::CaptionSelectAll,        T::TipSelectAll,        &W::selectAll,          nullptr,            G::None,       nullptr,         none,             {"Ctrl+A"}, S::SelectAll, K::Window},
        {I::Cut,               "cut",    none,      T::CaptionCut,              T::TipCut,              &W::cutSelection,       &W::hasSelection,   G::None,       nullptr,         Step::SelectionDelete, {"Ctrl+X"}, S::Cut, K::Window},
        {I::Copy,              "copy",   none,      T::CaptionCopy,             T::TipCopy,             &W::copySelection,      &W::hasSelection,   G::None,       nullptr,         none,             {"Ctrl+C"}, S::Copy, K::Window},
        {I::Paste,             "paste",  none,      T::CaptionPaste,            T::TipPaste,            &W::pasteClipboard,     &W::canPaste,       G::None,       nullptr,         Step::Paste,      {"Ctrl+V"}, S::Paste, K::Window},
        {I::DeleteSelection,   "delete", none,      T::CaptionDeleteSelection,  T::TipDeleteSelection,  &W::deleteSelection,    &W::hasSelection,   G::None,       nullptr,         Step::SelectionDelete, {"Del"}, S::None, K::Canvas},
        {I::AnchorSelection,   "anchor", none,      T::CaptionAnchor,           T::TipAnchor,           &W::anchorSelection,    &W::blockFloats,    G::None,       nullptr,         Step::SelectionMove, {"Return", "Enter"}, S::None, K::Canvas},
        {I::Deselect,          "deselect", none,    T::CaptionDeselect,         T::TipDeselect,         &W::deselect,           &W::escapeActs,   G::None,       nullptr,         Step::SelectionMove, {"Esc"}, S::None, K::Canvas},
        {I::ToolPen,           "tool pen", none,    T::CaptionToolPen,          T::TipToolPen,          &W::choosePen,          nullptr,            G::Tool,       &W::penToolChosen,    none,        {"S"}, S::None, K::Canvas},
        {I::ToolSelect,        "tool select", none, T::CaptionToolSelect,       T::TipToolSelect,       &W::chooseSelectTool,   nullptr,            G::Tool,       &W::selectToolChosen, none,        {"A"}, S::None, K::Canvas},
    }};
    // clang-format on
};

namespace {

// Runs while compiling: row i must carry the CommandId whose index is i, because commandRow(id)
// reads kCommands[indexOf(id)] without searching. A row that is moved, skipped or doubled breaks
// the build. So does a row missing at the end: std::array fills it with a value-initialized row
// whose id is CommandId{0}, PenBlack, at an index other than 0.
constexpr bool rowsInCommandOrder() {
    // The check reads CommandRows::rows and not kCommands, because kCommands is const but not
    // constexpr and cannot be read while compiling. kCommands is a copy of rows, so the order
    // carries over.
    for (std::size_t i = 0; i < CommandRows::rows.size(); ++i) {
        // For example, row 15 must be RotateRight, the sixteenth enumerator. kCommandCount is 53,
        // so the last row, 52, must be ToolSelect.
        if (indexOf(CommandRows::rows[i].id) != i) return false;
    }
    return true;
}
static_assert(rowsInCommandOrder(), "each row stands at the index of its CommandId");

}  // namespace

// The table the rest of the program reads. Reading a row: RotateRight has the driver word "rotate
// right", no panel control and the key Ctrl+R, and records a Rotate step. Cut is available only
// while hasSelection answers true, and takes the desktop's Cut key beside Ctrl+X. The tool rows
// each name their own instance of chooseTool and toolChosen.
const std::array<CommandRow, kCommandCount> kCommands = CommandRows::rows;

// Scans every row in order and returns the first whose control equals `control`. Rows without a
// control never compare equal to a value, so commands reached only by menus or keys are never
// returned. For example, C::Command1 gives PenBlack and C::Rückgängig gives Undo. If two rows
// named the same control, the earlier row would win.
std::optional<CommandId> commandOfControl(Control control) {
    for (const CommandRow& row : kCommands) {
        if (row.control == control) return row.id;
    }
    // The control appears in no row, so its click runs no command.
    return std::nullopt;
}

// Matches the whole line exactly, case and spaces included: "rotate right" gives RotateRight,
// while "Rotate right" or "rotate right " gives nothing.
std::optional<CommandId> commandWithWord(std::string_view line) {
    // Needed before the scan: most rows have an empty word, and an empty line would otherwise
    // equal the first of them and run PenBlack.
    if (line.empty()) return std::nullopt;
    for (const CommandRow& row : kCommands) {
        // string_view compares by content, so a line held in any buffer matches the literal words.
        if (row.word == line) return row.id;
    }
    return std::nullopt;
}

// A plain list of the commands that keep the selection. Any CommandId not named here, including
// one added later, falls to the default and so anchors and deselects before it runs.
bool keepsSelection(CommandId id) {
    switch (id) {
        // The selection's own commands and its tool. The pen tool, the other drawing tools, Undo
        // and Redo are absent, so they anchor and deselect first.
        case CommandId::SelectAll:
        case CommandId::Cut:
        case CommandId::Copy:
        case CommandId::Paste:
        case CommandId::DeleteSelection:
        case CommandId::AnchorSelection:
        case CommandId::Deselect:
        case CommandId::ToolSelect:
        // The commands that only change the view or show information: the zoom steps, the grid,
        // the window size, help and about. A floating block stays afloat through them.
        case CommandId::MagnifyIn:
        case CommandId::MagnifyOut:
        case CommandId::MagnifyReset:
        case CommandId::Grid:
        case CommandId::WindowLarger:
        case CommandId::WindowSmaller:
        case CommandId::Help:
        case CommandId::About:
            return true;
        default:
            return false;
    }
}

// Maps each StepKind to the text a window shows for it, with one case per kind. Stroke, Shape and
// Fill appear in no row's step column above, yet are named here, so stepText covers more kinds
// than the rows record.
TextId stepText(StepKind kind) {
    // No default label: compilers that warn on a switch missing an enumerator will flag a StepKind
    // added without a case here.
    switch (kind) {
        case StepKind::Stroke:
            return TextId::StepStroke;
        // All four shift commands record this one kind, so an undo names each of them the same
        // way.
        case StepKind::Shift:
            return TextId::StepShift;
        case StepKind::Trim:
            return TextId::StepTrim;
        // MirrorHorizontal and MirrorVertical both record Mirror and share this text.
        case StepKind::Mirror:
            return TextId::StepMirror;
        case StepKind::Transpose:
            return TextId::StepTranspose;
        case StepKind::Resize:
            return TextId::StepResize;
        // Portrait and Landscape both record PageFormat, so either one reads as the same step.
        case StepKind::PageFormat:
            return TextId::StepPageFormat;
        // AnchorSelection and Deselect both record this kind.
        case StepKind::SelectionMove:
            return TextId::StepSelectionMove;
        case StepKind::Paste:
            return TextId::StepPaste;
        // Cut and DeleteSelection both record SelectionDelete and share this text.
        case StepKind::SelectionDelete:
            return TextId::StepSelectionDelete;
        case StepKind::Shape:
            return TextId::StepShape;
        case StepKind::Fill:
            return TextId::StepFill;
        // RotateRight and RotateLeft record this one kind, so both read alike.
        case StepKind::Rotate:
            return TextId::StepRotate;
    }
    // Reached only when kind holds a value that no case names, such as one cast from an
    // out-of-range integer. It then reads as a stroke rather than returning nothing.
    return TextId::StepStroke;
}

}  // namespace zil
