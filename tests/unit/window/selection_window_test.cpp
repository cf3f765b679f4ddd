// SPDX-License-Identifier: GPL-3.0-or-later
// The selection in the window: every command of the table but the
// selection's own and the view's anchors a floating block and deselects
// first; undo stays available while a block floats; the pen anchors when it
// paints on the page; copy and paste go through the platform's clipboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/queued_platform.h"
#include "window/main_window.h"

namespace zil {
namespace {

// Window pixels of the middle of cell (row, column) in the portrait format.
double xOf(int column) { return 4.0 * column - 2; }
double yOf(int row) { return 6.0 * row - 3; }

class SelectionWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        p.date = "12-25-2016";
        w.form_load();
        w.state().cellGrid(3, 3) = penBlack;
        w.state().cellGrid(3, 4) = penWhite;
    }
    // Lifts cells (3, 3)-(3, 4) and drops them two rows and columns further.
    void floatBlock() {
        w.run(CommandId::ToolSelect);
        w.select(3, 3, 3, 4);
        w.mousePress(MouseButtons::Left, xOf(3), yOf(3));
        w.mouseMove(MouseButtons::Left, xOf(5), yOf(5));
        w.mouseRelease(MouseButtons::Left, xOf(5), yOf(5));
        ASSERT_EQ(w.selection().stateText(), "5 5 5 6 floating");
    }
    const CellGrid& grid() const { return w.state().cellGrid; }

    QueuedPlatform p;
    MainWindow w{p};
};

TEST_F(SelectionWindow, EveryOtherCommandAnchorsFirst) {
    for (int i = 0; i < kCommandCount; ++i) {
        const auto id = static_cast<CommandId>(i);
        SCOPED_TRACE(i);
        QueuedPlatform platform;
        platform.date = "12-25-2016";
        for (int k = 0; k < 4; ++k) {
            platform.answers.push_back(Answer::No);
            platform.files.emplace_back(std::nullopt);
        }
        MainWindow window(platform);
        window.form_load();
        window.state().cellGrid(3, 3) = penBlack;
        window.run(CommandId::ToolSelect);
        window.select(3, 3, 3, 4);
        window.mousePress(MouseButtons::Left, xOf(3), yOf(3));
        window.mouseRelease(MouseButtons::Left, xOf(5), yOf(5));
        ASSERT_TRUE(window.selection().floating());
        if (!window.canRun(id)) continue;  // greyed: nothing happens at all
        window.run(id);
        const bool own = id == CommandId::SelectAll || id == CommandId::Cut ||
                         id == CommandId::Copy || id == CommandId::Paste ||
                         id == CommandId::DeleteSelection || id == CommandId::AnchorSelection ||
                         id == CommandId::Deselect || id == CommandId::ToolSelect;
        if (own) continue;
        if (keepsSelection(id)) {
            // Only the view changes: the block still floats where it was.
            EXPECT_EQ(window.selection().stateText(), "5 5 5 6 floating");
        } else {
            EXPECT_FALSE(window.selection().floating());
            EXPECT_FALSE(window.selection().hasSelection());
        }
    }
}

TEST_F(SelectionWindow, AnchoringBeforeAnotherCommandIsItsOwnStep) {
    floatBlock();
    w.run(CommandId::PenWhite);
    EXPECT_EQ(w.selection().stateText(), "none");
    EXPECT_EQ(grid()(5, 5), penBlack);
    EXPECT_EQ(grid()(3, 3), penWhite);
    ASSERT_TRUE(w.undoAvailable());
    w.run(CommandId::Undo);
    EXPECT_EQ(grid()(3, 3), penBlack);
    EXPECT_EQ(grid()(5, 5), penUnset);
}

// The flags keep their values while a block floats, but undo can act: it
// anchors, then takes the whole lift and move back.
TEST_F(SelectionWindow, UndoStaysAvailableWhileABlockFloats) {
    floatBlock();
    EXPECT_FALSE(w.undoAvailable());
    EXPECT_FALSE(w.redoAvailable());
    EXPECT_TRUE(w.canRun(CommandId::Undo));
    w.run(CommandId::Undo);
    EXPECT_FALSE(w.selection().floating());
    EXPECT_EQ(grid()(3, 3), penBlack);
    EXPECT_EQ(grid()(3, 4), penWhite);
    EXPECT_EQ(grid()(5, 5), penUnset);
    EXPECT_TRUE(w.redoAvailable());
    EXPECT_FALSE(w.canRun(CommandId::Undo));
}

TEST_F(SelectionWindow, CommandsWithoutASelectionAreGreyed) {
    for (const CommandId id : {CommandId::Cut, CommandId::Copy, CommandId::DeleteSelection,
                               CommandId::AnchorSelection, CommandId::Deselect, CommandId::Paste}) {
        EXPECT_FALSE(w.canRun(id)) << static_cast<int>(id);
    }
    EXPECT_TRUE(w.canRun(CommandId::SelectAll));
    w.select(3, 3, 3, 3);
    EXPECT_TRUE(w.canRun(CommandId::Copy));
    EXPECT_FALSE(w.canRun(CommandId::AnchorSelection));  // nothing floats
    EXPECT_FALSE(w.canRun(CommandId::Paste));            // nothing copied yet
    w.run(CommandId::Copy);
    EXPECT_TRUE(w.canRun(CommandId::Paste));
}

TEST_F(SelectionWindow, CopyAndPasteThroughTheClipboard) {
    w.select(3, 3, 3, 4);
    w.run(CommandId::Copy);
    EXPECT_FALSE(w.state().isModified);
    w.select(20, 30, 40, 50);
    w.run(CommandId::Paste);
    EXPECT_EQ(w.selection().stateText(), "20 30 20 31 floating");
    EXPECT_FALSE(w.state().isModified);
    EXPECT_EQ(grid()(20, 30), penUnset);
    w.run(CommandId::AnchorSelection);
    EXPECT_EQ(grid()(20, 30), penBlack);
    EXPECT_EQ(grid()(20, 31), penWhite);
    EXPECT_TRUE(w.state().isModified);
    EXPECT_EQ(w.selection().stateText(), "20 30 20 31");
}

// Choosing the pen anchors; a block pasted while the pen is chosen stays
// afloat through a right press and a press beside the page, and the pen
// anchors it before it paints on the page.
TEST_F(SelectionWindow, ThePenAnchorsWhenItPaintsOnThePage) {
    floatBlock();
    w.run(CommandId::ToolPen);
    EXPECT_FALSE(w.selection().floating());
    w.select(5, 5, 5, 6);
    w.run(CommandId::Copy);
    w.run(CommandId::Deselect);
    w.run(CommandId::Paste);
    ASSERT_EQ(w.selection().stateText(), "1 1 1 2 floating");
    w.mousePress(MouseButtons::Right, xOf(10), yOf(10));
    w.mousePress(MouseButtons::Left, 700, 300);
    w.mouseRelease(MouseButtons::Left, 700, 300);
    EXPECT_TRUE(w.selection().floating());
    w.mousePress(MouseButtons::Left, xOf(10), yOf(10));
    EXPECT_FALSE(w.selection().floating());
    EXPECT_EQ(grid()(1, 1), penBlack);
    EXPECT_EQ(grid()(10, 10), penBlack);
}

TEST_F(SelectionWindow, APressOfThePenOnThePageDropsTheSelection) {
    w.run(CommandId::SelectAll);
    w.mousePress(MouseButtons::Right, xOf(10), yOf(10));
    EXPECT_TRUE(w.selection().hasSelection());
    w.mousePress(MouseButtons::Left, 700, 300);  // beside the page
    w.mouseRelease(MouseButtons::Left, 700, 300);
    EXPECT_TRUE(w.selection().hasSelection());
    w.mousePress(MouseButtons::Left, xOf(10), yOf(10));
    EXPECT_FALSE(w.selection().hasSelection());
    EXPECT_EQ(grid()(10, 10), penBlack);
}

TEST_F(SelectionWindow, TheSelectToolMovesTheReadoutButPaintsNothing) {
    w.run(CommandId::ToolSelect);
    w.mousePress(MouseButtons::Left, xOf(7), yOf(7));
    w.mouseMove(MouseButtons::Left, xOf(12), yOf(9));
    EXPECT_EQ(w.readout(), " 12 : 9 ");
    EXPECT_EQ(grid()(7, 7), penUnset);
    EXPECT_EQ(grid()(9, 12), penUnset);
    EXPECT_FALSE(w.state().isModified);
    w.mouseRelease(MouseButtons::Left, xOf(12), yOf(9));
    EXPECT_EQ(w.selection().stateText(), "7 7 9 12");
}

// The driver's lines that are commands of the window act as the window's
// commands do: the export puts a floating block down before it writes, and
// `select` drops a shape being dragged.
TEST_F(SelectionWindow, DriverExportAndSelectEndWhatTheWindowsCommandsEnd) {
    floatBlock();
    const std::string file = ::testing::TempDir() + "zil_export_anchored.pbm";
    ASSERT_TRUE(w.exportPicture(1, file));
    EXPECT_EQ(w.selection().stateText(), "none");
    EXPECT_EQ(grid()(5, 5), penBlack);
    EXPECT_EQ(grid()(3, 3), penWhite);  // where the lift took it from
    std::remove(file.c_str());

    w.run(CommandId::ToolRectangle);
    const CellGrid before = grid();
    const bool undo = w.undoAvailable();
    w.mousePress(MouseButtons::Left, xOf(10), yOf(10));
    w.mouseMove(MouseButtons::Left, xOf(20), yOf(20));
    w.select(1, 1, 2, 2);
    w.mouseRelease(MouseButtons::Left, xOf(20), yOf(20));
    EXPECT_EQ(grid(), before);
    EXPECT_EQ(w.undoAvailable(), undo);
    EXPECT_EQ(w.selection().stateText(), "1 1 2 2");
}

}  // namespace
}  // namespace zil
