// SPDX-License-Identifier: GPL-3.0-or-later
// The save's byte work (extent, header, rows) and the packed reader on a full
// picture: every row and column 1..163 in use, half of the cells black.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "files/packed_format.h"
#include "files/save_naming.h"

namespace zil {
namespace {

CellGrid fullPicture() {
    std::mt19937 random(163);
    CellGrid grid;
    grid.fill(penUnset);
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = 1; c <= kLastIndex; ++c) grid(r, c) = random() % 2 ? penBlack : penWhite;
    }
    grid(kLastIndex, kLastIndex) = penBlack;
    return grid;
}

const FixedText<13> kTag = composeNameTag("Haus", "12-25-2016");

void BM_SpeichernBytes(benchmark::State& state) {
    const CellGrid grid = fullPicture();
    for (auto _ : state) {
        auto bytes = packedFile(grid, PageFormat::Portrait, kTag).bytes;
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SpeichernBytes)->Unit(benchmark::kMicrosecond);

// Open, header record, decode: the load's file work for a .zil file.
void BM_PackedReader(benchmark::State& state) {
    const CellGrid picture = fullPicture();
    const auto bytes = packedFile(picture, PageFormat::Portrait, kTag).bytes;
    char path[] = "/tmp/zil-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        state.SkipWithError("cannot write the picture file");
        return;
    }
    ::close(fd);
    CellGrid grid;
    for (auto _ : state) {
        RecordFile file;
        Record header{};
        if (!file.open(path) || !file.read(1, header)) {
            state.SkipWithError("the file cannot be read");
            break;
        }
        benchmark::DoNotOptimize(readPackedRecords(file, 8 * header[0], grid));
        benchmark::ClobberMemory();
    }
    ::unlink(path);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PackedReader)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zil
