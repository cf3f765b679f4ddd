#include "files/packed_format.h"

#include <algorithm>

namespace zil {
namespace {

// Only a cell holding exactly penBlack is stored; places the grid does not have
// (columns 164..168 of a 21-byte row) count as clear.
bool storesBlack(const CellGrid& grid, int row, int column) {
    return inGrid(row, column) && grid(row, column) == penBlack;
}

}  // namespace

PackedExtent measurePackedExtent(const CellGrid& grid) {
    // The whole visible area in both formats, so that nothing the pen or an
    // operation can put on the canvas is dropped on save.
    int maxRow = 0;
    int maxColumn = 0;
    for (int r = 1; r <= kLastIndex; ++r) {
        for (int c = 1; c <= kLastIndex; ++c) {
            if (grid(r, c) == penBlack) {
                maxColumn = std::max(maxColumn, c);
                maxRow = std::max(maxRow, r);
            }
        }
    }
    PackedExtent extent;
    extent.rowBytes = static_cast<int>(0.9 + maxColumn / 8.0);
    extent.rowCount = maxRow;
    return extent;
}

FixedText<16> composeHeader(const PackedExtent& extent, std::uint8_t pageFormat,
                            const FixedText<13>& nameTag) {
    std::string text;
    text.push_back(static_cast<char>(static_cast<std::uint8_t>(extent.rowBytes)));
    text.push_back(static_cast<char>(static_cast<std::uint8_t>(extent.rowCount)));
    text.push_back(static_cast<char>(pageFormat));
    text += nameTag.str();
    return FixedText<16>(text);
}

std::vector<std::uint8_t> packPicture(const CellGrid& grid, const FixedText<16>& header,
                                      const PackedExtent& extent) {
    const int rowBytes = std::max(0, extent.rowBytes);
    const int rowCount = std::max(0, extent.rowCount);
    std::vector<std::uint8_t> out(header.bytes().begin(), header.bytes().end());
    out.reserve(out.size() + static_cast<std::size_t>(rowBytes) * rowCount + kRecordSize);
    for (int r = 1; r <= rowCount; ++r) {
        for (int j = 0; j < rowBytes; ++j) {
            std::uint8_t value = 0;
            for (int i = 0; i < 8; ++i) {
                if (storesBlack(grid, r, 8 * j + i + 1))
                    value |= static_cast<std::uint8_t>(0x80 >> i);
            }
            out.push_back(value);
        }
    }
    out.insert(out.end(), kRecordSize, 0);  // the trailer keeps picture data out of the short read
    return out;
}

ReadOutcome readPackedRecords(RecordFile& file, int rowBits, CellGrid& grid) {
    // Wide counters: a header's rowBits is at most 2040, but the stream itself
    // can be as long as the file. The row only grows, so once it has passed the
    // grid nothing later can land in it and the rest of the file is not decoded.
    std::int64_t row = 1;
    std::int64_t column = 1;
    const bool ok = forEachRecord(file, 2, [&](const Record& record) {
        for (const std::uint8_t byte : record) {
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
