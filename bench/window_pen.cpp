// SPDX-License-Identifier: GPL-3.0-or-later
// One mouse-move event that paints a cell, through the whole window logic.
#include <benchmark/benchmark.h>

#include "platform/queued_platform.h"
#include "window/main_window.h"

namespace {

using namespace zil;

void BM_PaintingMoveEvent(benchmark::State& state) {
    QueuedPlatform platform;  // nothing here asks or reports
    MainWindow window(platform);
    window.form_load();
    double x = 3;
    for (auto _ : state) {
        window.mouseMove(MouseButtons::Left, x, 300.5);
        x = x >= 640 ? 3 : x + 4;
        benchmark::DoNotOptimize(window.state().cellGrid(50, 1));
    }
}
BENCHMARK(BM_PaintingMoveEvent);

void BM_ZeichnenAllBlackPortrait(benchmark::State& state) {
    QueuedPlatform platform;  // nothing here asks or reports
    MainWindow window(platform);
    window.form_load();
    window.state().cellGrid.fill(penBlack);
    for (auto _ : state) {
        window.Zeichnen();
        benchmark::DoNotOptimize(window.canvas().data());
    }
}
BENCHMARK(BM_ZeichnenAllBlackPortrait);

}  // namespace
