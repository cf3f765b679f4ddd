// SPDX-License-Identifier: GPL-3.0-or-later
// Each picture operation on a full 164 x 164 picture, followed by the full redraw the
// window runs after it (redraw:1, the figure that counts) and alone (redraw:0). Every
// iteration starts from the same picture and copy, so resetting them is part of each
// figure (BM_NoOperation/redraw:0 shows its share).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>

#include "canvas/pen.h"
#include "canvas/raster.h"
#include "model/grid.h"
#include "model/page_format.h"
#include "ops/mirror.h"
#include "ops/reshape.h"
#include "ops/shift.h"

namespace zil {
namespace {

// About half the cells black, the rest white or never painted; one marker near the
// far corner so the resize enlarges. A margin keeps the trim from returning early.
CellGrid benchGrid() {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pick(0, 3);
    static constexpr Cell codes[] = {penBlack, penBlack, penWhite, penUnset};
    CellGrid g{};
    g.fill(penWhite);
    for (int r = 3; r <= 120; ++r) {
        for (int c = 4; c <= 100; ++c) g(r, c) = codes[pick(rng)];
    }
    g(150, 140) = penMarker;
    return g;
}

template <typename Op>
void runWithRedraw(benchmark::State& state, Op op) {
    const bool redraw = state.range(0) != 0;
    const CellGrid start = benchGrid();
    ByteGrid startBackup{};  // the picture itself, so an undo has something to draw
    for (std::size_t i = 0; i < start.cells.size(); ++i) {
        startBackup.cells[i] = toBackupByte(start.cells[i]);
    }
    CellGrid grid = start;
    ByteGrid backup = startBackup;
    Raster canvas;
    const PageGeometry& geometry = kPortraitGeometry;
    for (auto _ : state) {
        grid = start;
        backup = startBackup;
        op(grid, backup);
        if (redraw) redrawCanvas(canvas, grid, geometry);
        benchmark::DoNotOptimize(canvas.data());
        benchmark::DoNotOptimize(grid.cells.data());
        benchmark::DoNotOptimize(backup.cells.data());
    }
}

void BM_NoOperation(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid&, ByteGrid&) {});
}
void BM_ShiftLeft(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid&) { shiftLeft(g); });
}
void BM_ShiftRight(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid&) { shiftRight(g); });
}
void BM_ShiftUp(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid&) { shiftUp(g); });
}
void BM_ShiftDown(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid&) { shiftDown(g); });
}
void BM_TrimToOrigin(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid&) { benchmark::DoNotOptimize(trimToOrigin(g)); });
}
void BM_MirrorHorizontal(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid& b) { mirrorHorizontal(g, b); });
}
void BM_MirrorVertical(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid& b) { mirrorVertical(g, b); });
}
void BM_TransposePortrait(benchmark::State& state) {
    runWithRedraw(
        state, [](CellGrid& g, ByteGrid& b) { transposeWithAspect(g, b, PageFormat::Portrait); });
}
void BM_TransposeLandscape(benchmark::State& state) {
    runWithRedraw(
        state, [](CellGrid& g, ByteGrid& b) { transposeWithAspect(g, b, PageFormat::Landscape); });
}
void BM_ResizeToMarker(benchmark::State& state) {
    runWithRedraw(state, [](CellGrid& g, ByteGrid& b) { resizeToMarker(g, b); });
}

BENCHMARK(BM_NoOperation)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftLeft)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftRight)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftUp)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftDown)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrimToOrigin)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorHorizontal)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorVertical)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransposePortrait)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransposeLandscape)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeToMarker)->ArgName("redraw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zil
