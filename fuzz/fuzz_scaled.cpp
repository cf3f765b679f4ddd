// SPDX-License-Identifier: GPL-3.0-or-later
// The scaled reader on arbitrary file contents, with the header's rowBytes,
// rowCount and page format. Its result must equal a literal placement of the
// whole bit stream, the short record's included, that skips what falls
// outside the grid; a zero rowBytes or rowCount writes nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/line_records.h"
#include "fuzz_input.h"

namespace {

using namespace zil;

void literalPlace(const std::uint8_t* data, std::size_t size, bool portrait, int rowBytes,
                  int rowCount, CellGrid& grid) {
    if (size < kRecordSize) return;  // the header read was already short
    const std::int64_t rowBits = 8 * rowBytes;
    const double s = std::min(128.0 / static_cast<double>(rowBits), 108.0 / rowCount);
    std::int64_t columnCounter = 1;
    std::int64_t rowCounter = portrait ? 1 : rowBits;
    for (std::size_t offset = kRecordSize;; offset += kRecordSize) {
        for (std::size_t k = 0; k < kRecordSize; ++k) {
            const std::uint8_t byte = offset + k < size ? data[offset + k] : 0;
            for (int bit = 7; bit >= 0; --bit) {
                const double row = std::floor(s * static_cast<double>(rowCounter) + 0.5);
                const double column = std::floor(s * static_cast<double>(columnCounter) + 0.5);
                if (row >= 0 && row <= kLastIndex && column >= 0 && column <= kLastIndex) {
                    grid(static_cast<int>(row), static_cast<int>(column)) =
                        (byte >> bit) & 1 ? penBlack : penWhite;
                }
                if (portrait) {
                    if (++columnCounter > rowBits) {
                        columnCounter = 1;
                        ++rowCounter;
                    }
                } else if (--rowCounter < 1) {
                    ++columnCounter;
                    rowCounter = rowBits;
                }
            }
        }
        if (offset + kRecordSize > size) break;  // this read came up short
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordFile file;
    const Record header = openInput(data, size, file);
    const PageFormat format = pageFormatOfByte(header[2]);
    const bool portrait = format == PageFormat::Portrait;
    const int rowBytes = header[0];
    const int rowCount = header[1];

    CellGrid grid;
    grid.fill(penMarker);
    const ReadOutcome outcome = readScaledRecords(file, format, rowBytes, rowCount, grid);
    CellGrid expected;
    expected.fill(penMarker);
    if (rowBytes == 0 || rowCount == 0) {
        if (outcome != ReadOutcome::InvalidHeader) std::abort();
    } else {
        if (outcome != ReadOutcome::Completed) std::abort();
        literalPlace(data, size, portrait, rowBytes, rowCount, expected);
    }
    if (!(grid == expected)) std::abort();
    return 0;
}
