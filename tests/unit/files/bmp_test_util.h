#pragma once
// Running the import's steps on BMP files the way the load command does
// (the files themselves are built in bmp_bytes.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "bmp_reference.h"
#include "files/bmp_import.h"
#include "files/record_file.h"
#include "files_test_util.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil::test {

using BmpScratch = ScratchDir;

// The import's steps up to the threshold, as the load command runs them.
struct BmpRun {
    BmpCheck check = BmpCheck::ReadFailed;
    BmpLayout layout;
    bool landscape = false;
    BmpScale scale;
    BmpStreamOutcome outcome = BmpStreamOutcome::ReadFailed;
};

enum class Counter { Fast, Reference };

inline BmpRun runBmpCount(const std::string& path, CellGrid& grid,
                          Counter counter = Counter::Fast) {
    BmpRun run;
    RecordFile file;
    if (!file.open(path)) return run;
    Record record1;
    if (!file.read(1, record1)) return run;
    const BmpHeaderResult header = checkBmpHeader(file, record1);
    run.check = header.check;
    run.layout = header.layout;
    if (header.check != BmpCheck::Ok) return run;
    run.landscape = bmpWantsLandscape(header.layout);
    const PageGeometry& g = run.landscape ? kLandscapeFormat.geometry : kPortraitFormat.geometry;
    run.scale = bmpScale(header.layout, run.landscape, g.rowLimit);
    presetBmpCounters(grid);
    run.outcome = counter == Counter::Fast
                      ? countBmpBits(file, header.layout, run.scale, g.columnLimit, grid)
                      : referenceCountBmpBits(file, header.layout, run.scale, g.columnLimit, grid);
    return run;
}

}  // namespace zil::test
