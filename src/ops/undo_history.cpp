// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/undo_history.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zil {

UndoHistory::Step UndoHistory::pack(const CellGrid& grid, PageFormat pageFormat, StepKind kind) {
    Step step;
    step.pageFormat = pageFormat;
    step.kind = kind;
    // Narrowed and checked in one pass: every cell fits a byte when no
    // value, taken as 16 bits, has a bit above the low eight (a negative
    // one has them all).
    step.narrow.resize(grid.cells.size());
    // Through a pointer of its own: a byte store may alias the vector.
    std::uint8_t* const narrow = step.narrow.data();
    std::uint16_t bits = 0;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(grid.cells[i]);
        bits = static_cast<std::uint16_t>(bits | v);
        narrow[i] = static_cast<std::uint8_t>(v);
    }
    if (bits > 255) {
        step.narrow = {};
        step.wide.assign(grid.cells.begin(), grid.cells.end());
    }
    return step;
}

void UndoHistory::unpack(const Step& step, PictureSnapshot& into) {
    into.pageFormat = step.pageFormat;
    if (!step.narrow.empty()) {
        std::transform(step.narrow.begin(), step.narrow.end(), into.grid.cells.begin(),
                       [](std::uint8_t v) { return static_cast<Cell>(v); });
    } else {
        std::copy(step.wide.begin(), step.wide.end(), into.grid.cells.begin());
    }
}

// The oldest steps go past kMaxSteps.
void UndoHistory::pushCapped(std::deque<Step>& list, Step step) {
    list.push_back(std::move(step));
    while (list.size() > kMaxSteps) list.pop_front();
}

void UndoHistory::record(const CellGrid& grid, PageFormat pageFormat, StepKind kind) {
    redo_.clear();
    pushCapped(undo_, pack(grid, pageFormat, kind));
}

bool UndoHistory::swap(std::deque<Step>& from, std::deque<Step>& to, PictureSnapshot& current) {
    if (from.empty()) return false;
    // The picture in force goes the other way as the same step.
    lastMoved_ = from.back().kind;
    pushCapped(to, pack(current.grid, current.pageFormat, lastMoved_));
    unpack(from.back(), current);
    from.pop_back();
    return true;
}

bool UndoHistory::undo(PictureSnapshot& current) { return swap(undo_, redo_, current); }

bool UndoHistory::redo(PictureSnapshot& current) { return swap(redo_, undo_, current); }

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
}

std::size_t UndoHistory::bytesHeld() const {
    std::size_t bytes = 0;
    for (const auto* list : {&undo_, &redo_}) {
        for (const Step& s : *list) bytes += s.narrow.capacity() + s.wide.capacity() * sizeof(Cell);
    }
    return bytes;
}

}  // namespace zil
