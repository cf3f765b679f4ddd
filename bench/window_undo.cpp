// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of one step through the whole window logic, its redraw
// included, with the history full (1 000 steps of a half-black picture). The
// counter history_MB is what those steps take in memory.
#include <benchmark/benchmark.h>

#include "platform/queued_platform.h"
#include "window/control_table.h"
#include "window/main_window.h"

namespace {

using namespace zil;

void fillHistory(MainWindow& window) {
    for (int r = 1; r <= 108; ++r) {
        for (int c = 1; c <= 163; c += 2) window.state().cellGrid(r, c) = penBlack;
    }
    window.click(Control::Command6);
    // Each shift changes the picture: one step each.
    for (int i = 0; i < 1000; ++i) window.click(i % 2 == 0 ? Control::rechts : Control::links);
}

void BM_UndoThenRedo(benchmark::State& state) {
    QueuedPlatform platform;  // nothing here asks or reports
    MainWindow window(platform);
    window.form_load();
    fillHistory(window);
    for (auto _ : state) {
        window.undo();
        window.redo();
        benchmark::DoNotOptimize(window.canvas().data());
    }
    state.counters["steps"] = static_cast<double>(window.history().undoSteps());
    state.counters["history_MB"] =
        static_cast<double>(window.history().bytesHeld()) / (1024.0 * 1024.0);
    // Two steps, each with its redraw, per iteration.
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_UndoThenRedo)->Unit(benchmark::kMicrosecond);

}  // namespace
