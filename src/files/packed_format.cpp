// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/packed_format.h"

#include <algorithm>
#include <array>

namespace zil {

PackedExtent measurePackedExtent(const CellGrid& grid) {
    // The whole visible area in both formats, so that nothing the pen or an
    // operation can put on the canvas is dropped on save. Each row's last
    // black column is a maximum over the row without a branch per cell, which
    // the compiler turns into vector code (zil_convert saves thousands).
    int maxRow = 0;
    int maxColumn = 0;
    for (int r = 1; r <= kLastIndex; ++r) {
        const Cell* row = grid.row(r);
        Cell last = 0;
        for (Cell c = 1; c <= kLastIndex; ++c) {
            last = std::max(last, row[c] == penBlack ? c : Cell{0});
        }
        if (last > 0) maxRow = r;
        maxColumn = std::max(maxColumn, static_cast<int>(last));
    }
    PackedExtent extent;
    extent.rowBytes = static_cast<int>(0.9 + maxColumn / 8.0);
    extent.rowCount = maxRow;
    return extent;
}

FixedText<16> composeHeader(const PackedExtent& extent, PageFormat pageFormat,
                            const FixedText<13>& nameTag) {
    std::string text;
    text.push_back(static_cast<char>(static_cast<std::uint8_t>(extent.rowBytes)));
    text.push_back(static_cast<char>(static_cast<std::uint8_t>(extent.rowCount)));
    text.push_back(static_cast<char>(formatByte(pageFormat)));
    text += nameTag.str();
    return FixedText<16>(text);
}

StoredHeader takeHeader(const Record& record) {
    const std::string bytes(record.begin(), record.end());
    StoredHeader header;
    header.text.assign(bytes);
    header.rowBytes = record[0];
    header.rowCount = record[1];
    header.pageFormat = pageFormatOfByte(record[2]);
    header.nameTag.assign(bytes.substr(3));
    return header;
}

std::vector<std::uint8_t> packPicture(const CellGrid& grid, const FixedText<16>& header,
                                      const PackedExtent& extent) {
    // The header keeps each value in one byte.
    const int rowBytes = std::clamp(extent.rowBytes, 0, 255);
    const int rowCount = std::clamp(extent.rowCount, 0, 255);
    std::vector<std::uint8_t> out(header.bytes().begin(), header.bytes().end());
    out.reserve(out.size() + static_cast<std::size_t>(rowBytes * rowCount + kRecordSize));
    // Only a cell holding exactly penBlack is stored. Row 0 and column 0 are
    // never stored; places the grid does not have (columns 164..168 of a
    // 21-byte row, or whatever a larger extent asks for) are written clear.
    const int columns = 8 * rowBytes;
    // One flag per stored column first (a loop the compiler vectorises),
    // then eight flags to a byte, the lowest column in the top bit.
    std::array<std::uint8_t, std::size_t{8} * 255> flags{};
    for (int r = 1; r <= rowCount; ++r) {
        const int known = r <= kLastIndex ? std::min(columns, kLastIndex) : 0;
        const Cell* row = known > 0 ? grid.row(r) : nullptr;
        for (int c = 1; c <= known; ++c) {
            flags[static_cast<std::size_t>(c - 1)] = row[c] == penBlack ? 1 : 0;
        }
        std::fill(flags.begin() + known, flags.begin() + columns, std::uint8_t{0});
        for (std::size_t first = 0; first < static_cast<std::size_t>(columns); first += 8) {
            unsigned value = 0;
            for (std::size_t i = 0; i < 8; ++i) value = (value << 1) | flags[first + i];
            out.push_back(static_cast<std::uint8_t>(value));
        }
    }
    out.insert(out.end(), kRecordSize, 0);  // the trailer keeps picture data out of the short read
    return out;
}

PackedFile packedFile(const CellGrid& grid, PageFormat pageFormat, const FixedText<13>& nameTag) {
    PackedFile file;
    file.extent = measurePackedExtent(grid);
    file.header = composeHeader(file.extent, pageFormat, nameTag);
    file.bytes = packPicture(grid, file.header, file.extent);
    return file;
}

ReadOutcome readPackedRecords(RecordFile& file, int rowBits, CellGrid& grid) {
    // Wide counters: a header's rowBits is at most 2040, but the stream itself
    // can be as long as the file. The row only grows, so once it has passed the
    // grid nothing later can land in it and the rest of the file is not decoded.
    std::int64_t row = 1;
    std::int64_t column = 1;
    const bool ok = forEachRecord(file, 2, [&](const Record& record) {
        for (const std::uint8_t byte : record) {
            if (row <= kLastIndex && column + 7 <= std::min<std::int64_t>(kLastIndex, rowBits)) {
                // The whole byte lies in one row inside the grid.
                Cell* cells = grid.row(static_cast<int>(row)) + column;
                for (int i = 0; i < 8; ++i) {
                    cells[i] = static_cast<Cell>(penWhite -
                                                 (penWhite - penBlack) * ((byte >> (7 - i)) & 1));
                }
                column += 8;
                if (column > rowBits) {
                    column = 1;
                    ++row;
                }
                continue;
            }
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
        return row <= kLastIndex;
    });
    return ok ? ReadOutcome::Completed : ReadOutcome::ReadFailed;
}

}  // namespace zil
