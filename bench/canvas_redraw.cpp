// SPDX-License-Identifier: GPL-3.0-or-later
// Redraw cost against a plain clear of the raster, measured in the same run.
#include <benchmark/benchmark.h>

#include "canvas/pen.h"
#include "canvas/raster.h"

namespace {

using namespace zil;

// Baseline for the redraws: each iteration only clears the raster, and DoNotOptimize on its data
// keeps the clear from being dropped.
void BM_PlainClear(benchmark::State& state) {
    Raster r;
    for (auto _ : state) {
        r.clear();
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_PlainClear);

// The grid is filled once before the loop, so each iteration times redrawCanvas alone, with
// geometryOf called inside the timed loop every time.
void redraw(benchmark::State& state, PageFormat format, Cell fill) {
    CellGrid grid{};
    grid.fill(fill);
    Raster r;
    for (auto _ : state) {
        redrawCanvas(r, grid, geometryOf(format));
        benchmark::DoNotOptimize(r.data());
    }
}

void BM_RedrawAllBlackPortrait(benchmark::State& s) { redraw(s, PageFormat::Portrait, penBlack); }
void BM_RedrawAllBlackLandscape(benchmark::State& s) { redraw(s, PageFormat::Landscape, penBlack); }
// The empty case is every cell white on the portrait format.
void BM_RedrawEmpty(benchmark::State& s) { redraw(s, PageFormat::Portrait, penWhite); }
BENCHMARK(BM_RedrawAllBlackPortrait);
BENCHMARK(BM_RedrawAllBlackLandscape);
BENCHMARK(BM_RedrawEmpty);

}  // namespace
