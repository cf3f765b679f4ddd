#pragma once
// The BMP bit loop written out bit by bit, exactly in the order of its steps,
// through the record loop (record by record, end known after a short read).
// The fast countBmpBits must give the same cells and the same outcome.

#include <cstdint>
#include <limits>

#include "files/bmp_import.h"
#include "files/record_file.h"
#include "model/grid.h"

namespace zil::test {

inline BmpStreamOutcome referenceCountBmpBits(RecordFile& file, const BmpLayout& layout,
                                              const BmpScale& scale, int startRow, CellGrid& grid) {
    constexpr int max16 = std::numeric_limits<std::int16_t>::max();
    int r = startRow;
    int c = 1;
    int p = 1;  // p and q are 16-bit: one more than 32767 fails
    int q = 1;
    double nx = scale.fx;
    double ny = scale.fy;
    std::int64_t record = layout.dataOffset / kRecordSize + 1;
    int position = layout.dataOffset % kRecordSize;
    Record buffer;
    while (!file.atEnd()) {
        if (!file.read(record, buffer)) return BmpStreamOutcome::ReadFailed;
        for (; position < kRecordSize; ++position) {
            for (int b = 7; b >= 0; --b) {
                const bool set = ((buffer[static_cast<std::size_t>(position)] >> b) & 1) != 0;
                Cell& cell = grid(r, c);
                // A 16-bit counter stops at its lowest value (it is
                // negative and stays non-black whatever follows).
                if (set && cell != std::numeric_limits<Cell>::min()) {
                    cell = static_cast<Cell>(cell - 1);
                }
                if (cell == 0) cell = 1;
                if (p == max16) return BmpStreamOutcome::Overflow16Bit;
                p = p + 1;
                if (p > nx) {
                    c = c + 1;
                    nx = nx + scale.fx;
                }
                if (c > 128) c = 128;
                if (p > scale.stride) {
                    if (q == max16) return BmpStreamOutcome::Overflow16Bit;
                    q = q + 1;
                    c = 1;
                    nx = scale.fx;
                    p = 1;
                }
                if (q > ny) {
                    r = r - 1;
                    ny = ny + scale.fy;
                }
                if (r == 0) r = 1;
            }
        }
        position = 0;
        ++record;
    }
    return BmpStreamOutcome::Completed;
}

}  // namespace zil::test
