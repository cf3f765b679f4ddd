// SPDX-License-Identifier: GPL-3.0-or-later
// The packed reader on arbitrary file contents: the record loop from record 2
// through the zero-filled short record, cells outside the grid skipped. Its
// result must equal a literal decoding of the whole file that never stops
// early, for the header's rowBits and for any other row length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/packed_format.h"
#include "fuzz_input.h"

namespace {

using namespace zil;

// Every record from 2 on, the record of the short read included; no early end.
void literalDecode(const std::uint8_t* data, std::size_t size, std::int64_t rowBits,
                   CellGrid& grid) {
    if (size < kRecordSize) return;  // the header read was already short
    std::int64_t row = 1;
    std::int64_t column = 1;
    for (std::size_t offset = kRecordSize;; offset += kRecordSize) {
        for (std::size_t k = 0; k < kRecordSize; ++k) {
            const std::uint8_t byte = offset + k < size ? data[offset + k] : 0;
            for (int bit = 7; bit >= 0; --bit) {
                if (row <= kLastIndex && column <= kLastIndex) {
                    grid(static_cast<int>(row), static_cast<int>(column)) =
                        (byte >> bit) & 1 ? penBlack : penWhite;
                }
                if (++column > rowBits) {
                    column = 1;
                    ++row;
                }
            }
        }
        if (offset + kRecordSize > size) break;  // this read came up short
    }
}

void check(const std::uint8_t* data, std::size_t size, bool rawRowBits) {
    RecordFile file;
    const Record header = openInput(data, size, file);
    const int rowBits = rawRowBits ? header[0] : 8 * header[0];

    CellGrid grid;
    grid.fill(penMarker);
    if (readPackedRecords(file, rowBits, grid) != ReadOutcome::Completed) std::abort();
    CellGrid expected;
    expected.fill(penMarker);
    literalDecode(data, size, rowBits, expected);
    if (!(grid == expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size, false);
    check(data, size, true);  // row lengths that are no multiple of 8
    return 0;
}
