// SPDX-License-Identifier: GPL-3.0-or-later
// Redraw cost against a plain clear of the raster, measured in the same run.
#include <benchmark/benchmark.h>

#include "canvas/pen.h"
#include "canvas/raster.h"

namespace {

using namespace zil;

void BM_PlainClear(benchmark::State& state) {
    Raster r;
    for (auto _ : state) {
        r.clear();
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_PlainClear);

void redraw(benchmark::State& state, const PageFormatEntry& format, Cell fill) {
    CellGrid grid{};
    grid.fill(fill);
    Raster r;
    for (auto _ : state) {
        redrawCanvas(r, grid, format.geometry);
        benchmark::DoNotOptimize(r.data());
    }
}

void BM_RedrawAllBlackPortrait(benchmark::State& s) { redraw(s, kPortraitFormat, penBlack); }
void BM_RedrawAllBlackLandscape(benchmark::State& s) { redraw(s, kLandscapeFormat, penBlack); }
void BM_RedrawEmpty(benchmark::State& s) { redraw(s, kPortraitFormat, penWhite); }
BENCHMARK(BM_RedrawAllBlackPortrait);
BENCHMARK(BM_RedrawAllBlackLandscape);
BENCHMARK(BM_RedrawEmpty);

}  // namespace
