// SPDX-License-Identifier: GPL-3.0-or-later
// The line-record reader on arbitrary file contents, in the page format the
// header names. Its result must equal a literal placement of every line of
// the file, the short record's included, that skips what falls outside.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/line_records.h"
#include "fuzz_input.h"

namespace {

using namespace zil;

void literalPlace(const std::uint8_t* data, std::size_t size, bool portrait, CellGrid& grid) {
    if (size < kRecordSize) return;  // the header read was already short
    std::int64_t line = 1;
    for (std::size_t offset = kRecordSize;; offset += kRecordSize, ++line) {
        for (int i = 1; i <= 128; ++i) {
            const std::size_t at = offset + static_cast<std::size_t>((i - 1) / 8);
            const std::uint8_t byte = at < size ? data[at] : 0;
            const Cell value = (byte >> (7 - (i - 1) % 8)) & 1 ? penBlack : penWhite;
            const std::int64_t row = portrait ? line : 129 - i;
            const std::int64_t column = portrait ? i : line;
            if (row <= kLastIndex && column <= kLastIndex) {
                grid(static_cast<int>(row), static_cast<int>(column)) = value;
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

    CellGrid grid;
    grid.fill(penMarker);
    if (readLineRecords(file, format, grid) != ReadOutcome::Completed) std::abort();
    CellGrid expected;
    expected.fill(penMarker);
    literalPlace(data, size, portrait, expected);
    if (!(grid == expected)) std::abort();
    return 0;
}
