// SPDX-License-Identifier: GPL-3.0-or-later
// Strokes that join their cells, the undo history, a load that replaces the
// picture and "Bild neu" that starts an untitled one.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/pen.h"
#include "platform/queued_platform.h"
#include "window/main_window.h"

namespace zil {
namespace {

// Fixture pictures the tests load by path: Haus.zil is read whole, and null.qel is a scaled file
// without rows that every load refuses.
const std::string kFixtures = ZIL_TEST_DATA_DIR "/../scripts/fixtures/";

// Window pixels at the middle of cell (row, column).
std::pair<double, double> middleOf(int row, int column, const PageGeometry& g) {
    // Cells are counted from 1 in window terms, so the middle of column c lies at (c - 0.5) cell
    // widths: column 3 gives 2.5 widths, row 1 half a cell height.
    return {(column - 0.5) * g.cellWidth, (row - 0.5) * g.cellHeight};
}

// Each test gets a fresh window on a queued platform. p is declared before w because w is built
// with a reference to it, and members are built in declaration order.
class PictureTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The date is fixed before form_load so the window's start-up reads the same date in every
        // run.
        p.date = "12-25-2016";
        w.form_load();
    }
    const CellGrid& grid() const { return w.state().cellGrid; }
    const PageGeometry& geometry() const { return w.state().geometry; }
    void press(int row, int column) {
        // Coordinates come from the geometry in force at the call, so after a format switch the
        // same (row, column) maps to the new cell size.
        const auto [x, y] = middleOf(row, column, geometry());
        w.mousePress(MouseButtons::Left, x, y);
    }
    void drag(int row, int column, MouseButtons buttons = MouseButtons::Left) {
        const auto [x, y] = middleOf(row, column, geometry());
        w.mouseMove(buttons, x, y);
    }
    // Only the button matters to the tests here; the position is given as 0, 0.
    void release() { w.mouseRelease(MouseButtons::Left, 0, 0); }
    // Scans row by row, then column by column, so the list comes out in that order and can be
    // compared directly with the expected cells.
    std::vector<std::pair<int, int>> cellsHolding(Cell value) const {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                if (grid()(r, c) == value) cells.emplace_back(r, c);
            }
        }
        return cells;
    }

    QueuedPlatform p;
    MainWindow w{p};
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(PictureTest, FastDragJoinsItsCellsInBothFormats) {
    for (const Control format : {Control::portrait, Control::Landschaft}) {
        SCOPED_TRACE(format == Control::portrait ? "portrait" : "landscape");
        // The grid is refilled on each pass so the second format's check sees only its own stroke.
        w.state().cellGrid.fill(penWhite);
        w.click(format);
        // One move from (1, 1) to (4, 10) spans 9 columns over 3 rows, and the expected cells show
        // the gap filled with two or three cells per row.
        press(1, 1);
        drag(4, 10);
        release();
        EXPECT_EQ(
            cellsHolding(penBlack),
            (Cells{
                {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}, {3, 8}, {4, 9}, {4, 10}}));
    }
}

TEST_F(PictureTest, WhatEndsAStrokeAndWhatBeginsOne) {
    const struct {
        const char* name;
        std::function<void(PictureTest&)> between;  // after a press at (2, 2)
        bool joined;                                // a left drag to (2, 8) then joins
    } cases[] = {
        {"nothing", [](PictureTest&) {}, true},
        {"a release", [](PictureTest& t) { t.release(); }, false},
        {"a right release", [](PictureTest& t) { t.w.mouseRelease(MouseButtons::Right, 0, 0); },
         false},
        {"a move without a button", [](PictureTest& t) { t.drag(2, 2, MouseButtons::None); },
         false},
        {"a move with two buttons",
         [](PictureTest& t) { t.drag(2, 2, MouseButtons::Left | MouseButtons::Right); }, false},
        {"a right press", [](PictureTest& t) { t.w.mousePress(MouseButtons::Right, 9, 9); }, false},
        {"a click", [](PictureTest& t) { t.w.click(Control::Command1); }, false},
        {"an undo", [](PictureTest& t) { t.w.undo(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.state().cellGrid.fill(penWhite);
        press(2, 2);
        // Whatever happens between press and drag decides whether the drag continues the stroke
        // from (2, 2) or begins a new one.
        c.between(*this);
        // A left drag without a stroke going on begins one at its own cell.
        w.state().cellGrid.fill(penWhite);
        drag(2, 8);
        drag(2, 11);
        Cells expected;
        // Joined: the segment from (2, 2) draws 3 to 8, then 9 to 11. Not joined: the first drag
        // begins at its own cell 8.
        for (int col = c.joined ? 3 : 8; col <= 11; ++col) expected.emplace_back(2, col);
        EXPECT_EQ(cellsHolding(penBlack), expected);
        release();
    }
}

// The previous cell is the one the last move computed, also off the page:
// leaving past the right edge and coming back joins what lies on the page.
TEST_F(PictureTest, LeavingAndReenteringThePage) {
    w.click(Control::Landschaft);
    w.state().cellGrid.fill(penWhite);
    press(2, 105);
    // Off the page the readout is blank, yet the move's cell (4, 115) becomes the previous cell.
    // Coming back to (6, 105) joins from there, and only (5, 108) of that segment lies on the
    // page.
    drag(4, 115);  // column 115 is past the landscape limit 108
    EXPECT_EQ(w.readout(), "");
    drag(6, 105);
    EXPECT_EQ(w.readout(), " 105 : 6 ");
    EXPECT_EQ(
        cellsHolding(penBlack),
        (Cells{{2, 105}, {2, 106}, {2, 107}, {3, 108}, {5, 108}, {6, 105}, {6, 106}, {6, 107}}));
}

TEST_F(PictureTest, MarkerStrokeIsOneStepAndUndoBringsBackWhatItCovered) {
    w.state().cellGrid.fill(penBlack);
    // The two clicks select the pen that writes penMarker, as the expected cells below confirm.
    w.click(Control::Weitere);
    w.click(Control::Wertsetzen);
    press(3, 3);
    drag(3, 9);
    release();
    Cells expected;
    for (int col = 3; col <= 9; ++col) expected.emplace_back(3, col);
    EXPECT_EQ(cellsHolding(penMarker), expected);
    EXPECT_TRUE(w.undoAvailable());
    w.undo();
    EXPECT_TRUE(cellsHolding(penMarker).empty());
    EXPECT_FALSE(w.undoAvailable());
    EXPECT_TRUE(w.redoAvailable());
    // Undo does not clear the modified flag: the picture is still counted as changed.
    EXPECT_TRUE(w.state().isModified);
    w.redo();
    EXPECT_EQ(cellsHolding(penMarker), expected);
}

TEST_F(PictureTest, OnlyChangesAreSteps) {
    w.state().cellGrid.fill(penWhite);
    w.state().cellGrid(5, 5) = penBlack;
    press(5, 5);  // already black
    release();
    // Command6 followed by the white refill leaves a blank picture, so the trim that follows finds
    // nothing to remove.
    w.click(Control::portrait);  // already portrait
    w.click(Control::Command6);
    w.state().cellGrid.fill(penWhite);
    w.click(Control::norm);  // nothing to trim
    EXPECT_FALSE(w.undoAvailable());
    // y 649 falls in row 109 of the portrait geometry, past its limit, so the press changes no
    // cell.
    w.mousePress(MouseButtons::Left, 100, 649);  // row 109: past the portrait limit, nothing stored
    EXPECT_FALSE(w.undoAvailable());
}

// Strokes, operations and format switches undo one by one, and redo back.
TEST_F(PictureTest, UndoAndRedoWalkEveryStep) {
    w.state().cellGrid.fill(penWhite);
    std::vector<std::pair<CellGrid, PageFormat>> pictures;
    // Snapshots are taken before the first step and after each one, so pictures[i] is the state
    // that i undos back from the start would give.
    const auto keep = [&] { pictures.emplace_back(grid(), w.state().header.pageFormat); };
    keep();
    press(4, 4);
    drag(8, 20);
    release();
    keep();
    w.click(Control::Command6);
    w.click(Control::rechts);
    keep();
    w.click(Control::Landschaft);
    keep();
    w.click(Control::Spiegeln);
    w.click(Control::SpiegelVert);
    keep();
    w.click(Control::Weitere);
    w.click(Control::Image1);
    keep();
    press(1, 1);
    keep();
    // The i-- > 0 idiom starts at size - 2. With 7 snapshots, i runs from 5 down to 0, making 6
    // undos, one per recorded step.
    for (std::size_t i = pictures.size() - 1; i-- > 0;) {
        w.undo();
        EXPECT_EQ(grid(), pictures[i].first) << "undo to " << i;
        EXPECT_EQ(w.state().header.pageFormat, pictures[i].second);
        EXPECT_EQ(w.state().geometry, geometryOf(pictures[i].second));
    }
    EXPECT_FALSE(w.undoAvailable());
    w.undo();  // nothing left: nothing happens
    EXPECT_EQ(grid(), pictures.front().first);
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        // Toggling the mirror panel before each redo checks that such a click adds no step and
        // keeps the redo list.
        w.click(Control::Spiegeln);  // a toggle leaves the history
        w.redo();
        EXPECT_EQ(grid(), pictures[i].first) << "redo to " << i;
        EXPECT_EQ(w.state().header.pageFormat, pictures[i].second);
    }
    EXPECT_FALSE(w.redoAvailable());
}

TEST_F(PictureTest, HistoryIsEmptiedByALoadAndByBildNeuButNotByASave) {
    press(4, 4);
    const std::string saved = ::testing::TempDir() + "zil_history_saved.zil";
    // The queued file name answers the save dialog; the file is removed right after, since only
    // the history's reaction matters here.
    p.files.emplace_back(saved);
    w.click(Control::Command5);
    std::remove(saved.c_str());
    EXPECT_TRUE(w.undoAvailable());
    w.undo();
    EXPECT_TRUE(w.redoAvailable());
    // A load that fails or is cancelled leaves the history.
    p.answers = {Answer::No};
    p.files.emplace_back(std::nullopt);
    w.click(Control::Command3);
    w.loadFile(kFixtures + "null.qel");
    EXPECT_TRUE(w.redoAvailable());
    w.loadFile(kFixtures + "Haus.zil");
    EXPECT_FALSE(w.undoAvailable());
    EXPECT_FALSE(w.redoAvailable());
    press(6, 6);
    EXPECT_TRUE(w.undoAvailable());
    p.answers = {Answer::No};
    // Answering No to the question lets Bild neu go ahead, and it empties the history.
    w.click(Control::Command7);
    EXPECT_FALSE(w.undoAvailable());
}

TEST_F(PictureTest, LoadReplacesTheWholePicture) {
    // Black every 7th row and 5th column plus a marker at (100, 100). A load that kept any old
    // cell would differ from the fresh window's grid.
    for (int r = 0; r <= kLastIndex; r += 7) {
        for (int c = 0; c <= kLastIndex; c += 5) w.state().cellGrid(r, c) = penBlack;
    }
    w.state().cellGrid(100, 100) = penMarker;
    w.loadFile(kFixtures + "Haus.zil");
    MainWindow fresh(p);
    fresh.form_load();
    fresh.loadFile(kFixtures + "Haus.zil");
    EXPECT_EQ(grid(), fresh.state().cellGrid);
    EXPECT_EQ(grid()(0, 0), penWhite);
    EXPECT_EQ(grid()(100, 100), penWhite);
    EXPECT_FALSE(w.state().isModified);
}

// A scaled file without rows is refused before a cell is read: nothing of
// the picture, its page format, header or file changes.
TEST_F(PictureTest, RefusedScaledFileChangesNothing) {
    w.click(Control::Landschaft);
    press(4, 4);
    const std::string saved = ::testing::TempDir() + "zil_refused_before.zil";
    p.files.emplace_back(saved);
    w.click(Control::Command5);
    std::remove(saved.c_str());
    press(6, 6);
    // A full copy of the state is taken, so the field checks below compare against values the load
    // cannot alter.
    const PictureState before = w.state();
    const std::string caption = w.caption();
    p.events.clear();
    w.loadFile(kFixtures + "null.qel");
    // The refusal must print exactly one message and nothing else, such as a caption change.
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_TRUE(p.events[0].starts_with("message \"Bild laden\"")) << p.events[0];
    EXPECT_EQ(w.caption(), caption);
    EXPECT_EQ(grid(), before.cellGrid);
    EXPECT_EQ(w.state().header.pageFormat, before.header.pageFormat);
    EXPECT_EQ(w.state().header.headerText, before.header.headerText);
    EXPECT_EQ(w.state().header.nameTag, before.header.nameTag);
    EXPECT_EQ(w.state().fileName, before.fileName);
    EXPECT_EQ(w.state().rowBytes, before.rowBytes);
    EXPECT_EQ(w.state().rowCount, before.rowCount);
    EXPECT_EQ(w.state().isModified, before.isModified);
}

TEST_F(PictureTest, BildNeuStartsAnUntitledPicture) {
    w.loadFile(kFixtures + "alt.mok");
    w.click(Control::Landschaft);
    w.click(Control::Command2);
    ASSERT_NE(w.caption(), "zil_punktla");
    const std::string dialogName = w.dialogName();
    p.answers = {Answer::No};
    // Command7 with the answer No starts the untitled picture.
    w.click(Control::Command7);
    EXPECT_EQ(w.caption(), "zil_punktla");
    EXPECT_TRUE(w.state().header.headerText.isBlank());
    EXPECT_FALSE(w.state().header.nameTag);
    EXPECT_EQ(w.state().fileName, "");
    EXPECT_EQ(w.state().rowBytes, 0);
    EXPECT_EQ(w.state().rowCount, 0);
    // What stays: the page format, the pen, the dialog's name.
    EXPECT_FALSE(w.state().isPortrait());
    EXPECT_EQ(w.canvas().mode(), Pen::White);
    EXPECT_EQ(w.dialogName(), dialogName);
    // So a plain save asks for a name.
    w.click(Control::Command1);
    press(3, 3);
    p.events.clear();
    p.files.emplace_back(std::nullopt);
    // With no file name set, Command4 opens the save dialog first. The queued nullopt then cancels
    // it, so nothing is written.
    w.click(Control::Command4);
    ASSERT_FALSE(p.events.empty());
    EXPECT_TRUE(p.events[0].starts_with("dialog save ")) << p.events[0];
}

}  // namespace
}  // namespace zil
