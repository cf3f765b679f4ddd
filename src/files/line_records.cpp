// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/line_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zil {
namespace {

constexpr int kLineCells = 8 * kRecordSize;  // one record is one line of 128 cells

constexpr Cell bitCell(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1 ? penBlack : penWhite;
}

// The 8 cells of each byte value, most significant bit first: a line is
// 16 lookups instead of 128 bit tests (zil_convert reads thousands).
using ByteCells = std::array<std::array<Cell, 8>, 256>;
constexpr ByteCells makeByteCells() {
    ByteCells table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int i = 0; i < 8; ++i) {
            table[static_cast<std::size_t>(byte)][static_cast<std::size_t>(i)] =
                bitCell(static_cast<std::uint8_t>(byte), 7 - i);
        }
    }
    return table;
}
constexpr ByteCells kByteCells = makeByteCells();

}  // namespace

ReadOutcome readLineRecords(RecordFile& file, PageFormat format, CellGrid& grid) {
    const bool portrait = format == PageFormat::Portrait;
    // Line k is record k + 1. Its place across the grid is always 1..128; along
    // the grid (portrait row, landscape column) it is k, which only grows, so
    // the loop ends once k has passed the grid: a file of 163 lines and more
    // loads whole instead of failing at line 164.
    std::int64_t line = 1;
    const bool ok = forEachRecord(file, 2, [&](const Record& record) {
        const int k = static_cast<int>(line);
        for (int j = 0; j < kRecordSize; ++j) {
            const auto& cells = kByteCells[record[static_cast<std::size_t>(j)]];
            if (portrait) {  // cells 8j + 1 .. 8j + 8 of row k
                std::copy(cells.begin(), cells.end(), grid.row(k) + std::ptrdiff_t{8} * j + 1);
            } else {  // cell i goes to row 129 - i of column k
                for (int b = 0; b < 8; ++b) {
                    grid(kLineCells - 8 * j - b, k) = cells[static_cast<std::size_t>(b)];
                }
            }
        }
        ++line;
        return line <= kLastIndex;
    });
    return ok ? ReadOutcome::Completed : ReadOutcome::ReadFailed;
}

ReadOutcome readScaledRecords(RecordFile& file, PageFormat format, int rowBytes, int rowCount,
                              CellGrid& grid) {
    const bool portrait = format == PageFormat::Portrait;
    if (rowBytes < 1 || rowCount < 1) return ReadOutcome::InvalidHeader;
    const std::int64_t rowBits = 8 * static_cast<std::int64_t>(rowBytes);
    double s = 128.0 / static_cast<double>(rowBits);
    s = std::min(s, 108.0 / rowCount);
    const auto target = [s](std::int64_t n) {
        return std::floor(s * static_cast<double>(n) + 0.5);
    };

    // Stream counters: portrait walks columns within a stored row, landscape
    // walks the stored row from its end down to row counter 1. Across the
    // stream direction s <= 128 / rowBits keeps every target within 0..128;
    // along it (portrait row, landscape column) the target only grows, so the
    // loop ends once it has passed the grid.
    std::int64_t columnCounter = 1;
    std::int64_t rowCounter = portrait ? 1 : rowBits;
    const bool ok = forEachRecord(file, 2, [&](const Record& record) {
        for (const std::uint8_t byte : record) {
            for (int bit = 7; bit >= 0; --bit) {
                const double row = target(rowCounter);
                const double column = target(columnCounter);
                if (row >= 0 && row <= kLastIndex && column >= 0 && column <= kLastIndex) {
                    grid(static_cast<int>(row), static_cast<int>(column)) = bitCell(byte, bit);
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
        return target(portrait ? rowCounter : columnCounter) <= kLastIndex;
    });
    return ok ? ReadOutcome::Completed : ReadOutcome::ReadFailed;
}

}  // namespace zil
