// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/undo_history.h"

#include <gtest/gtest.h>

namespace zil {
namespace {

CellGrid gridOf(Cell value) {
    CellGrid g;
    g.fill(value);
    return g;
}

TEST(UndoHistory, UndoAndRedoSwapThePictureInForce) {
    UndoHistory h;
    EXPECT_FALSE(h.canUndo());
    PictureSnapshot current{gridOf(1), PageFormat::Portrait};
    EXPECT_FALSE(h.undo(current));  // nothing to undo: the picture stays
    EXPECT_EQ(current.grid, gridOf(1));

    h.record(gridOf(1), PageFormat::Portrait);  // then the picture became 2 in landscape
    current = {gridOf(2), PageFormat::Landscape};
    ASSERT_TRUE(h.undo(current));
    EXPECT_EQ(current.grid, gridOf(1));
    EXPECT_EQ(current.pageFormat, PageFormat::Portrait);
    EXPECT_FALSE(h.canUndo());
    ASSERT_TRUE(h.canRedo());
    ASSERT_TRUE(h.redo(current));
    EXPECT_EQ(current.grid, gridOf(2));
    EXPECT_EQ(current.pageFormat, PageFormat::Landscape);
    EXPECT_TRUE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
}

// What a step did travels with it both ways, for the window to name it.
TEST(UndoHistory, StepsKeepWhatTheyDid) {
    UndoHistory h;
    h.record(gridOf(1), PageFormat::Portrait, StepKind::Mirror);
    h.record(gridOf(2), PageFormat::Portrait, StepKind::Shift);
    PictureSnapshot current{gridOf(3), PageFormat::Portrait};
    ASSERT_TRUE(h.undo(current));
    EXPECT_EQ(h.lastMoved(), StepKind::Shift);
    ASSERT_TRUE(h.undo(current));
    EXPECT_EQ(h.lastMoved(), StepKind::Mirror);
    ASSERT_TRUE(h.redo(current));
    EXPECT_EQ(h.lastMoved(), StepKind::Mirror);
    ASSERT_TRUE(h.redo(current));
    EXPECT_EQ(h.lastMoved(), StepKind::Shift);
}

TEST(UndoHistory, NewStepEmptiesTheRedoList) {
    UndoHistory h;
    h.record(gridOf(1), PageFormat::Portrait);
    h.record(gridOf(2), PageFormat::Portrait);
    PictureSnapshot current{gridOf(3), PageFormat::Portrait};
    ASSERT_TRUE(h.undo(current));
    ASSERT_TRUE(h.canRedo());
    h.record(current.grid, PageFormat::Portrait);
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undoSteps(), 2u);
}

TEST(UndoHistory, KeepsTheLastThousandSteps) {
    UndoHistory h;
    for (int i = 0; i <= 1000; ++i)
        h.record(gridOf(static_cast<Cell>(i % 200)), PageFormat::Portrait);
    EXPECT_EQ(h.undoSteps(), UndoHistory::kMaxSteps);
    PictureSnapshot current{gridOf(0), PageFormat::Portrait};
    int undone = 0;
    while (h.undo(current)) ++undone;
    EXPECT_EQ(undone, 1000);
    // Step 0 was dropped: the oldest left is step 1.
    EXPECT_EQ(current.grid, gridOf(1));
    EXPECT_LT(h.bytesHeld(), 30u * 1000 * 1000);
}

// Values past a byte (only test set-up and old imports make them) come back whole.
TEST(UndoHistory, KeepsEveryCellValue) {
    UndoHistory h;
    CellGrid odd = gridOf(penWhite);
    odd(0, 0) = -300;
    odd(163, 163) = 32767;
    odd(5, 5) = penUnset;
    odd(6, 6) = penMarker;
    h.record(odd, PageFormat::Landscape);
    PictureSnapshot current{gridOf(1), PageFormat::Portrait};
    ASSERT_TRUE(h.undo(current));
    EXPECT_EQ(current.grid, odd);
    h.clear();
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
    // One such value alone, below or above the byte's range, keeps the step whole.
    for (const Cell v : {Cell{-1}, Cell{-300}, Cell{256}, Cell{32767}}) {
        CellGrid one = gridOf(penBlack);
        one(80, 90) = v;
        h.record(one, PageFormat::Portrait);
        ASSERT_TRUE(h.undo(current));
        EXPECT_EQ(current.grid, one) << v;
    }
}

}  // namespace
}  // namespace zil
