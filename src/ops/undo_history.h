// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history: each step is the whole picture (grid and page format) as it
// was before a change. Undo and redo swap the picture in force with a step, so
// that nothing done is ever lost to either list.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

// What a step did, for a window to name it.
enum class StepKind {
    Stroke,
    Shift,
    Trim,
    Mirror,
    Transpose,
    Resize,
    PageFormat,
    SelectionMove,    // a lift and its moves, up to the anchoring
    Paste,            // a paste and its moves, up to the anchoring
    SelectionDelete,  // Entf on a selection or a floating block
    Shape,            // a line, rectangle or ellipse of the drawing tools
    Fill,             // "Füllen"
    Rotate,           // "Drehen rechts" or "Drehen links"
};

// A picture as a step keeps it: the grid and its page format.
struct PictureSnapshot {
    CellGrid grid{};
    PageFormat pageFormat = PageFormat::Portrait;
};

class UndoHistory {
  public:
    // Older steps are dropped past this many.
    static constexpr std::size_t kMaxSteps = 1000;

    // A new step: the picture as it was before a change. Empties the redo list.
    void record(const CellGrid& grid, PageFormat pageFormat, StepKind kind = StepKind::Stroke);
    // What the step that the last undo or redo moved had done.
    StepKind lastMoved() const { return lastMoved_; }
    // The picture to restore, or false with nothing to undo (redo). `current`
    // (the picture in force) moves onto the other list.
    bool undo(PictureSnapshot& current);
    bool redo(PictureSnapshot& current);
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }
    // What the steps take in memory, for the benchmark.
    std::size_t bytesHeld() const;

  private:
    // Cells are kept one byte each while they fit (the pen codes do); a grid
    // holding anything wider is kept whole, so no value is ever altered.
    struct Step {
        std::vector<std::uint8_t> narrow;
        std::vector<Cell> wide;
        PageFormat pageFormat = PageFormat::Portrait;
        StepKind kind = StepKind::Stroke;
    };
    static Step pack(const CellGrid& grid, PageFormat pageFormat, StepKind kind);
    static void unpack(const Step& step, PictureSnapshot& into);
    static void pushCapped(std::deque<Step>& list, Step step);
    bool swap(std::deque<Step>& from, std::deque<Step>& to, PictureSnapshot& current);

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    StepKind lastMoved_ = StepKind::Stroke;
};

}  // namespace zil
