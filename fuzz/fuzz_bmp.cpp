// The one-bit BMP import on arbitrary bytes as a file: header check, format,
// scale, preset, bit loop and threshold, over a prior picture that the input
// also chooses (unset, white, or counters near the 16-bit bottom). The fast
// bit loop must agree with the literal one, and nothing may leave the grid.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/unit/files/bmp_reference.h"
#include "files/bmp_import.h"
#include "files/record_file.h"
#include "fuzz_input.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace {

struct Outcome {
    zil::BmpCheck check = zil::BmpCheck::ReadFailed;
    zil::BmpStreamOutcome stream = zil::BmpStreamOutcome::ReadFailed;
};

Outcome runImport(const std::string& path, zil::CellGrid& grid, bool literal) {
    Outcome out;
    zil::RecordFile file;
    zil::Record record1;
    if (!file.open(path) || !file.read(1, record1)) return out;
    const zil::BmpHeaderResult header = zil::checkBmpHeader(file, record1);
    out.check = header.check;
    if (header.check != zil::BmpCheck::Ok) return out;
    const bool landscape = zil::bmpWantsLandscape(header.layout);
    const zil::PageGeometry& g =
        landscape ? zil::kLandscapeFormat.geometry : zil::kPortraitFormat.geometry;
    const zil::BmpScale scale = zil::bmpScale(header.layout, landscape, g.rowLimit);
    zil::presetBmpCounters(grid);
    out.stream =
        literal ? zil::test::referenceCountBmpBits(file, header.layout, scale, g.columnLimit, grid)
                : zil::countBmpBits(file, header.layout, scale, g.columnLimit, grid);
    if (out.stream == zil::BmpStreamOutcome::Completed)
        zil::applyBmpThreshold(grid, scale.threshold);
    return out;
}

zil::CellGrid priorGrid(const std::uint8_t* data, std::size_t size) {
    zil::CellGrid grid{};
    const std::uint8_t pick = size > 40 ? data[40] : 0;  // a byte the header check does not read
    switch (pick % 4) {
        case 0:
            break;
        case 1:
            grid.fill(zil::penWhite);
            break;
        case 2:
            grid.fill(-32766);
            break;
        default:
            for (std::size_t i = 0; i < grid.cells.size(); ++i) {
                grid.cells[i] = static_cast<zil::Cell>((i * 7919u + pick) % 5) - 2;
            }
            break;
    }
    return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = inputAsFile(data, size);
    const zil::CellGrid prior = priorGrid(data, size);
    zil::CellGrid fast = prior;
    zil::CellGrid literal = prior;
    const Outcome a = runImport(path, fast, false);
    const Outcome b = runImport(path, literal, true);
    if (a.check != b.check || a.stream != b.stream || !(fast == literal)) std::abort();
    return 0;
}
