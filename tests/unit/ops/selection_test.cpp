// SPDX-License-Identifier: GPL-3.0-or-later
// The selection and the floating block, as a window drives them: a table of
// event sequences in both page formats, each with the cells, the selection,
// the flags and the undo lists it must leave.
#include "ops/selection.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/page_format.h"

namespace zil {
namespace {

// A window in miniature: records what the selection hands back, keeps a
// clipboard, and runs undo, redo and a format switch as other commands,
// each anchoring first.
struct Window {
    // Value-initialized, so every cell starts unset.
    CellGrid grid{};
    PageFormat format = PageFormat::Portrait;
    UndoHistory history;
    Selection selection;
    // Empty until a copy finds a selection. It then survives escape, format switches and undo.
    std::optional<CellBlock> clipboard;
    // Set by any outcome that asks for a redraw and by undo, redo and format steps. Only the clean
    // step clears it.
    bool modified = false;

    // Built fresh on each call, because the format, and with it the row and column limits, can
    // change between steps.
    SelectionPage page() {
        const PageGeometry& g = geometryOf(format);
        return {grid, g.rowLimit, g.columnLimit, format};
    }
    void apply(const SelectionOutcome& out) {
        // The history stores the picture from before the step, so an undo returns to it.
        if (out.step) history.record(out.step->before.grid, out.step->before.pageFormat);
        if (out.redraw) modified = true;
    }
    // move is a member pointer to undo or redo. Both take the current picture and, on success,
    // replace it with the picture to restore.
    void travel(bool (UndoHistory::*move)(PictureSnapshot&)) {
        // A floating block is anchored first and any step this makes is recorded, so the undo
        // takes back that anchored move rather than an older step.
        apply(selection.finish(page()));
        PictureSnapshot current{grid, format};
        if ((history.*move)(current)) {
            grid = current.grid;
            format = current.pageFormat;
            modified = true;
        }
    }

    void run(const std::string& line) {
        // A step is a command word followed by up to four numbers. Coordinates are read as doubles
        // so that cases can pass off-page values such as -9 or 9999.
        std::istringstream in(line);
        std::string word;
        in >> word;
        double a = 0, b = 0, c = 0, d = 0;
        int button = 1;
        if (word == "press") {
            in >> a >> b;
            // The button number is optional. When it is missing the read fails and button is set
            // back to 1.
            if (!(in >> button)) button = 1;
            apply(selection.press(page(), button, a, b));
        } else if (word == "move") {
            in >> a >> b;
            if (!(in >> button)) button = 1;
            // Moves and releases return no outcome, so they never record a step or mark the
            // picture modified.
            selection.move(page(), button, a, b);
        } else if (word == "release") {
            in >> a >> b;
            if (!(in >> button)) button = 1;
            selection.release(page(), button, a, b);
        } else if (word == "anchor") {
            apply(selection.anchor(page()));
        } else if (word == "escape") {
            apply(selection.escape(page()));
        } else if (word == "selectall") {
            apply(selection.selectAll(page()));
        } else if (word == "select") {
            in >> a >> b >> c >> d;
            apply(selection.select(page(), a, b, c, d));
        } else if (word == "copy" || word == "cut") {
            // With nothing selected, copy returns nothing and the earlier clipboard is kept. Cut
            // is a copy followed by the same erase as delete.
            if (auto block = selection.copy(grid)) clipboard = std::move(block);
            if (word == "cut") apply(selection.erase(page()));
        } else if (word == "delete") {
            apply(selection.erase(page()));
        } else if (word == "paste") {
            // With an empty clipboard, paste is a no-op that leaves a floating block floating.
            if (clipboard) apply(selection.paste(page(), *clipboard));
        } else if (word == "undo") {
            travel(&UndoHistory::undo);
        } else if (word == "redo") {
            travel(&UndoHistory::redo);
        } else if (word == "format") {  // a click on the other page format
            // The floating block is anchored first, as with undo and redo. The picture is then
            // recorded in the old format, so undoing the switch brings that format back.
            apply(selection.finish(page()));
            history.record(grid, format);
            // In the cases, 'H' gives the portrait page of 108 rows and 163 columns, and 'Q' the
            // landscape page of 163 rows and 108 columns.
            char byte = 0;
            in >> byte;
            format = pageFormatOfByte(static_cast<std::uint8_t>(byte));
            modified = true;
        } else if (word == "clean") {  // as after a save
            modified = false;
        } else {
            // FAIL returns from run, so an unknown step ends the case there.
            FAIL() << "unknown step " << line;
        }
    }
};

struct CellValue {
    int row, column;
    Cell value;
};

// selection is the expected stateText: either "none", or top row, left column, bottom row and
// right column, with "floating" appended while a block floats. modified, undo and redo are the
// expected window flags.
struct Case {
    const char* name;
    char format;
    std::vector<CellValue> cells;  // the picture before the steps
    std::vector<std::string> steps;
    std::string selection;          // stateText afterwards
    std::vector<CellValue> expect;  // cells afterwards
    bool modified;
    bool undo;
    bool redo;
};

// A 2 x 2 pattern at rows 3..4, columns 3..4: black, marker / unset, black.
const std::vector<CellValue> kPattern = {{3, 3, 1}, {3, 4, 13}, {4, 4, 1}};

// Each case runs on a fresh Window and checks only the cells listed in expect, so each case lists
// just the cells that show its result.
const Case kCases[] = {
    {"BoxIsOrderedAndChangesNothing",
     'H',
     kPattern,
     {"press 5 4", "move 9 9", "release 3 2"},
     "3 2 5 4",
     {{3, 3, 1}, {4, 3, 0}},
     false,
     false,
     false},
    {"BoxReleaseIsClampedOntoThePortraitPage",
     'H',
     {},
     {"press 100 5", "release 500 -7"},
     "100 1 108 5",
     {},
     false,
     false,
     false},
    {"BoxReleaseIsClampedOntoTheLandscapePage",
     'Q',
     {},
     {"press 160 100", "release 9999 9999"},
     "160 100 163 108",
     {},
     false,
     false,
     false},
    {"PressOffThePageDoesNothing",
     'H',
     {},
     {"select 1 1 2 2", "press 109 5", "release 3 3"},
     "1 1 2 2",
     {},
     false,
     false,
     false},
    {"PressOffTheLandscapePageDoesNothing",
     'Q',
     {},
     {"press 5 109", "release 3 3"},
     "none",
     {},
     false,
     false,
     false},
    {"PressOfAnotherButtonDropsTheBoxDrag",
     'H',
     {},
     {"press 3 3", "press 5 5 2", "release 6 6"},
     "none",
     {},
     false,
     false,
     false},
    {"WhileTheBoxIsDraggedNothingIsSelected",
     'H',
     {},
     {"select 1 1 9 9", "press 20 20", "move 25 25"},
     "none",
     {},
     false,
     false,
     false},
    {"LiftAndMoveFloatUntilAnchored",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "move 5 6", "release 5 6"},
     "5 6 6 7 floating",
     // the place left is white, the block is not yet written
     {{3, 3, 16}, {3, 4, 16}, {4, 3, 16}, {4, 4, 16}, {5, 6, 0}, {6, 7, 0}},
     true,
     false,
     false},
    {"AnchoredMoveWritesOpaquelyAsOneStep",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 4 4", "move 8 8", "move 6 7", "release 6 7", "anchor"},
     "5 6 6 7",
     // the unset cell travels as white
     {{3, 3, 16}, {4, 4, 16}, {5, 6, 1}, {5, 7, 13}, {6, 6, 16}, {6, 7, 1}},
     true,
     true,
     false},
    {"UndoTakesTheWholeMoveBack",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "move 5 6", "release 5 6", "press 5 6", "release 7 7",
      "anchor", "clean", "undo"},
     "none",
     {{3, 3, 1}, {3, 4, 13}, {4, 3, 0}, {4, 4, 1}, {7, 7, 0}},
     true,
     false,
     true},
    {"RedoPutsTheMoveBack",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 5 6", "anchor", "undo", "redo"},
     "none",
     {{3, 3, 16}, {5, 6, 1}, {5, 7, 13}, {6, 7, 1}},
     true,
     true,
     false},
    {"BlockMovedPartlyOffTheLandscapePageIsClippedWhenAnchored",
     'Q',
     {{10, 100, 1}, {10, 105, 1}, {12, 101, 1}},
     {"select 10 100 12 105", "press 10 100", "move 11 200", "release 11 200"},
     "11 108 13 113 floating",
     {{10, 100, 16}, {10, 105, 16}},
     true,
     false,
     false},
    {"AnchoringDropsWhatLiesOffThePage",
     'Q',
     {{10, 100, 1}, {10, 105, 1}, {12, 101, 1}},
     {"select 10 100 12 105", "press 10 100", "release 11 200", "anchor"},
     "11 108 13 108",
     {{11, 108, 1}, {12, 108, 16}, {11, 109, 0}, {13, 109, 0}, {10, 105, 16}},
     true,
     true,
     false},
    {"BlockMovedOffTheTopLeftKeepsOnlyWhatIsOnThePage",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 4 4", "release -9 -9", "anchor"},
     "1 1 1 1",
     {{1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {3, 3, 16}, {4, 4, 16}},
     true,
     true,
     false},
    {"PortraitBlockOffTheBottomRight",
     'H',
     {{100, 160, 1}, {101, 161, 1}},
     {"select 100 160 101 161", "press 100 160", "release 108 163", "anchor"},
     "108 163 108 163",
     {{108, 163, 1}, {109, 163, 0}, {100, 160, 16}},
     true,
     true,
     false},
    {"LiftThenEscapeLeavesThePictureWithoutAStep",
     'H',
     {{3, 3, 1}, {3, 4, 16}, {4, 3, 13}, {4, 4, 16}},
     {"select 3 3 4 4", "press 3 3", "escape"},
     "none",
     {{3, 3, 1}, {4, 3, 13}},
     true,
     false,
     false},
    {"LiftThenEscapeRecordsUnsetCellsTurnedWhite",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "escape", "undo"},
     "none",
     {{4, 3, 0}, {3, 3, 1}},
     true,
     false,
     true},
    {"LiftThenMoveThenEscapeAnchorsWhereItIs",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 10 10", "escape"},
     "none",
     {{10, 10, 1}, {10, 11, 13}, {11, 11, 1}, {3, 3, 16}},
     true,
     true,
     false},
    {"PressInsideTheFloatingBlockMovesItAgain",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 10 10", "press 11 11", "move 21 21", "release 21 21"},
     "20 20 21 21 floating",
     {{10, 10, 0}, {20, 20, 0}},
     true,
     false,
     false},
    {"MoveWithoutTheLeftButtonEndsTheBlockDrag",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "move 5 5", "move 9 9 3", "release 20 20"},
     "5 5 6 6 floating",
     {},
     true,
     false,
     false},
    {"PressOutsideTheFloatingBlockAnchorsAndStartsANewBox",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 10 10", "press 50 50", "move 52 53"},
     "none",
     {{10, 10, 1}, {11, 11, 1}},
     true,
     true,
     false},
    {"ThePressOutsideBecomesTheNewBoxsCorner",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 10 10", "press 50 50", "release 52 48"},
     "50 48 52 50",
     {{10, 10, 1}},
     true,
     true,
     false},
    {"PasteWithoutASelectionFloatsAtTheTopLeftAndChangesNothing",
     'H',
     kPattern,
     {"select 3 3 4 4", "copy", "escape", "paste"},
     "1 1 2 2 floating",
     {{1, 1, 0}, {3, 3, 1}, {3, 4, 13}},
     false,
     false,
     false},
    {"PasteWithASelectionFloatsAtItsTopLeft",
     'H',
     kPattern,
     {"select 3 3 4 4", "copy", "select 40 60 50 70", "paste", "anchor"},
     "40 60 41 61",
     {{40, 60, 1}, {40, 61, 13}, {41, 60, 16}, {41, 61, 1}, {3, 3, 1}},
     true,
     true,
     false},
    {"PasteIsOneStepUndone",
     'H',
     kPattern,
     {"select 3 3 4 4", "copy", "select 40 60 50 70", "paste", "release 99 99", "anchor", "undo"},
     "none",
     {{40, 60, 0}, {3, 3, 1}},
     true,
     false,
     true},
    {"PasteWithAnEmptyClipboardDoesNothing",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "paste"},
     "3 3 4 4 floating",
     {{3, 3, 16}},
     true,
     false,
     false},
    {"PasteAnchorsTheFloatingBlockFirst",
     'H',
     kPattern,
     {"select 3 3 4 4", "copy", "press 3 3", "release 10 10", "paste"},
     "10 10 11 11 floating",
     {{10, 10, 1}, {11, 11, 1}, {3, 3, 16}},
     true,
     true,
     false},
    {"PasteThenEntfChangesNothing",
     'H',
     kPattern,
     {"select 3 3 4 4", "copy", "paste", "delete"},
     "none",
     {{3, 3, 1}},
     false,
     false,
     false},
    {"EntfWhitensTheSelectionAndKeepsIt",
     'H',
     kPattern,
     {"select 3 3 4 4", "delete"},
     "3 3 4 4",
     {{3, 3, 16}, {3, 4, 16}, {4, 3, 16}, {4, 4, 16}},
     true,
     true,
     false},
    {"EntfOnWhiteCellsRecordsNoStep",
     'H',
     {{3, 3, 16}, {3, 4, 16}, {4, 3, 16}, {4, 4, 16}},
     {"select 3 3 4 4", "clean", "delete"},
     "3 3 4 4",
     {{3, 3, 16}},
     true,
     false,
     false},
    {"EntfIsUndone",
     'H',
     kPattern,
     {"select 3 3 4 4", "delete", "undo", "redo", "undo"},
     "none",
     {{3, 3, 1}, {4, 3, 0}},
     true,
     false,
     true},
    {"LiftThenEntfIsACut",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 9 9", "delete"},
     "none",
     {{3, 3, 16}, {9, 9, 0}, {4, 4, 16}},
     true,
     true,
     false},
    {"LiftThenEntfUndoneGivesThePictureBack",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "delete", "undo"},
     "none",
     {{3, 3, 1}, {4, 3, 0}},
     true,
     false,
     true},
    {"CutAndPasteIntoTheOtherFormatIsClipped",
     'H',
     {{1, 1, 1}, {1, 150, 1}, {2, 108, 1}, {2, 109, 1}},
     {"select 1 1 2 163", "cut", "format Q", "paste", "anchor"},
     "1 1 2 108",
     {{1, 1, 1}, {2, 108, 1}, {2, 109, 16}, {1, 150, 16}},
     true,
     true,
     false},
    {"CutAndPasteIntoTheOtherFormatUndoneStepByStep",
     'H',
     {{1, 1, 1}, {1, 150, 1}},
     {"select 1 1 2 163", "cut", "format Q", "paste", "anchor", "undo", "undo"},
     "none",
     {{1, 1, 16}, {1, 150, 16}},
     true,
     true,
     true},
    {"CutUndoneTwiceGivesTheFirstPictureInItsFormat",
     'H',
     {{1, 1, 1}, {1, 150, 1}},
     {"select 1 1 2 163", "cut", "format Q", "undo", "undo"},
     "none",
     {{1, 1, 1}, {1, 150, 1}},
     true,
     false,
     true},
    {"AnotherCommandAnchorsFirst",
     'Q',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 30 30", "format H"},
     "none",
     {{30, 30, 1}, {30, 31, 13}, {31, 31, 1}, {3, 3, 16}},
     true,
     true,
     false},
    {"UndoWhileFloatingAnchorsThenTakesTheMoveBack",
     'Q',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 30 30", "undo"},
     "none",
     {{30, 30, 0}, {3, 3, 1}, {3, 4, 13}, {4, 4, 1}},
     true,
     false,
     true},
    {"SelectAllAnchorsAndSelectsThePage",
     'Q',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 7 7", "selectall"},
     "1 1 163 108",
     {{7, 7, 1}},
     true,
     true,
     false},
    {"SelectAllThenLiftFloatsThePage",
     'H',
     kPattern,
     {"selectall", "press 50 50"},
     "1 1 108 163 floating",
     {{3, 3, 16}, {4, 3, 16}},
     true,
     false,
     false},
    {"SelectIsClampedAndOrdered",
     'H',
     {},
     {"select 200 0 -3 500"},
     "1 1 108 163",
     {},
     false,
     false,
     false},
    {"SelectAnchorsFirst",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 7 7", "select 1 1 1 1"},
     "1 1 1 1",
     {{7, 7, 1}, {8, 8, 1}},
     true,
     true,
     false},
    {"EnterAnchorsAndSelectsTheBlocksPlace",
     'H',
     kPattern,
     {"select 3 3 4 4", "press 3 3", "release 7 9", "anchor", "press 8 10", "release 10 12",
      "anchor"},
     "9 11 10 12",
     {{9, 11, 1}, {9, 12, 13}, {10, 11, 16}, {10, 12, 1}, {7, 9, 16}, {8, 10, 16}},
     true,
     true,
     false},
    {"NothingSelectedMakesEveryCommandANoOp",
     'H',
     kPattern,
     {"anchor", "escape", "delete", "copy", "cut", "paste"},
     "none",
     {{3, 3, 1}, {4, 3, 0}},
     false,
     false,
     false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SelectionTable : public testing::TestWithParam<Case> {};

TEST_P(SelectionTable, LeavesTheExpectedPicture) {
    const Case& c = GetParam();
    Window w;
    // The format is set before any cell is written, and every cell not listed in cells stays
    // unset.
    w.format = pageFormatOfByte(static_cast<std::uint8_t>(c.format));
    for (const CellValue& v : c.cells) w.grid(v.row, v.column) = v.value;
    for (const std::string& step : c.steps) w.run(step);
    EXPECT_EQ(w.selection.stateText(), c.selection);
    // Only the listed cells are checked; the others may hold anything.
    for (const CellValue& v : c.expect) {
        EXPECT_EQ(w.grid(v.row, v.column), v.value) << "cell " << v.row << " " << v.column;
    }
    EXPECT_EQ(w.modified, c.modified);
    EXPECT_EQ(w.history.canUndo(), c.undo);
    EXPECT_EQ(w.history.canRedo(), c.redo);
}

// The case name becomes the test name, so it must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionTable, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Every value but black and marker, unset included, travels as white.
TEST(Selection, CopyKeepsOnlyPenCodes) {
    CellGrid grid{};
    grid(2, 2) = 1;
    grid(2, 3) = 13;
    grid(2, 4) = 7;
    grid(3, 2) = -255;
    grid(3, 3) = 16;
    Selection s;
    // With nothing selected there is nothing to copy.
    EXPECT_FALSE(s.copy(grid));
    s.select({grid, 108, 163, PageFormat::Portrait}, 2, 2, 3, 4);
    // The selection covers rows 2..3 and columns 2..4, so the block has 2 rows and 3 columns, with
    // its cells in row-major order.
    const std::optional<CellBlock> block = s.copy(grid);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->rows, 2);
    EXPECT_EQ(block->columns, 3);
    // Black (1) and marker (13) are kept. 7, -255, 16 and the unset cell at (3, 4) all come out as
    // 16.
    EXPECT_EQ(block->cells, (std::vector<Cell>{1, 13, 16, 16, 16, 16}));
    // While it floats, the block is what a copy takes, not the place it left.
    s.press({grid, 108, 163, PageFormat::Portrait}, 1, 2, 2);
    // The button 1 press at (2, 2) lies inside the selection and lifts it into a floating block.
    EXPECT_EQ(s.copy(grid), block);
}

TEST(Selection, PasteRefusesABlockNotSizedAsItSays) {
    CellGrid grid{};
    Selection s;
    CellBlock bad(2, 2);
    // The block says it is 2 x 2 but holds only three cells, so paste refuses it.
    bad.cells.pop_back();
    const SelectionOutcome out = s.paste({grid, 108, 163, PageFormat::Portrait}, bad);
    EXPECT_FALSE(out.redraw);
    EXPECT_FALSE(s.floating());
    // A block of 164 rows is refused as well; the portrait page given has 108 rows.
    EXPECT_FALSE(s.paste({grid, 108, 163, PageFormat::Portrait}, CellBlock(164, 1)).redraw);
    EXPECT_FALSE(s.floating());
}

TEST(Selection, PastedValuesArePenCodes) {
    CellGrid grid{};
    Selection s;
    CellBlock odd(1, 2);
    // 5 is not a pen code, so it floats as 16, while the marker 13 is kept.
    odd.cells = {5, 13};
    s.paste({grid, 108, 163, PageFormat::Portrait}, odd);
    ASSERT_NE(s.floatingBlock(), nullptr);
    EXPECT_EQ(s.floatingBlock()->cells, (std::vector<Cell>{16, 13}));
}

TEST(Selection, TheBoxBeingDraggedFollowsTheClampedPointer) {
    CellGrid grid{};
    Selection s;
    // A landscape page: 163 rows and 108 columns.
    const SelectionPage page{grid, 163, 108, PageFormat::Landscape};
    s.press(page, 1, 10, 10);
    s.move(page, 1, -4, 400);
    // The pointer (-4, 400) is clamped to (1, 108) and the box is ordered: top row 1, left column
    // 10, bottom row 10, right column 108.
    EXPECT_EQ(s.boxBeingDragged(), (CellBox{1, 10, 10, 108}));
    s.release(page, 1, 12, 12);
    EXPECT_FALSE(s.boxBeingDragged());
    // After release the dragged box is gone, and the selection runs from the press at (10, 10) to
    // the release at (12, 12).
    EXPECT_EQ(s.box(), (CellBox{10, 10, 12, 12}));
}

TEST(SelectionHelpers, ClampToPageTakesAnyNumber) {
    EXPECT_EQ(clampToPage(-1e300, 108), 1);
    EXPECT_EQ(clampToPage(1e300, 108), 108);
    // Values far outside the int range still give a number in 1..limit, and NaN gives 1.
    EXPECT_EQ(clampToPage(std::numeric_limits<double>::quiet_NaN(), 108), 1);
    EXPECT_EQ(clampToPage(57, 108), 57);
    EXPECT_EQ(clampToPage(108, 108), 108);
    EXPECT_EQ(clampToPage(109, 108), 108);
}

TEST(SelectionHelpers, ClippedToPage) {
    // The part of the box on the page is kept: rows 1..5 and columns 1..163.
    EXPECT_EQ(clippedToPage({-2, -2, 5, 200}, 108, 163), (CellBox{1, 1, 5, 163}));
    // A box wholly past the row limit, or wholly at rows -5..0, has no cell on the page and gives
    // an empty result.
    EXPECT_FALSE(clippedToPage({109, 1, 120, 5}, 108, 163));
    EXPECT_FALSE(clippedToPage({-5, 1, 0, 5}, 108, 163));
}

}  // namespace
}  // namespace zil
