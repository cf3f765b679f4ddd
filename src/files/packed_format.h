// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The packed picture file: a 16-byte header record, rowCount rows of rowBytes
// bytes (MSB = lowest column, column 1 first), then 16 zero bytes.

#include <cstdint>
#include <vector>

#include "files/record_file.h"
#include "model/fixed_text.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

struct PackedExtent {
    int rowBytes = 0;  // bytes per stored row
    int rowCount = 0;  // stored rows
};

// Largest black row and column over rows and columns 1..163, then the byte
// count rule: integer part of (0.9 + column / 8).
PackedExtent measurePackedExtent(const CellGrid& grid);

// Header: rowBytes, rowCount, the page format byte, the 13-byte name tag.
FixedText<16> composeHeader(const PackedExtent& extent, PageFormat pageFormat,
                            const FixedText<13>& nameTag);

// The header record as a load takes it over (every kind but BMP).
struct StoredHeader {
    FixedText<16> text;  // the record as it stands
    int rowBytes = 0;
    int rowCount = 0;
    PageFormat pageFormat = PageFormat::Landscape;  // from its byte, see pageFormatOfByte
    FixedText<13> nameTag;
};

StoredHeader takeHeader(const Record& record);

// The complete file: header, rows 1..rowCount, trailer. Bits of columns past
// 163 (rows of 21 bytes) are written as 0.
std::vector<std::uint8_t> packPicture(const CellGrid& grid, const FixedText<16>& header,
                                      const PackedExtent& extent);

// What a save writes: the extent, the header composed from it and the page
// format and name tag, and the complete file. The window's save and
// zil_convert both write exactly these bytes.
struct PackedFile {
    PackedExtent extent;
    FixedText<16> header;
    std::vector<std::uint8_t> bytes;
};
PackedFile packedFile(const CellGrid& grid, PageFormat pageFormat, const FixedText<13>& nameTag);

enum class ReadOutcome { Completed, ReadFailed, InvalidHeader };

// Decodes record 2 onwards (the header was read already) as a bit stream of
// rows of rowBits cells from (1, 1), through the record of the short read.
// Cells that would fall outside rows/columns 0..163 are skipped and decoding
// goes on, so every saved picture loads whole. The grid is not cleared first:
// cells the file does not reach keep their values. ReadFailed only on an I/O
// error (the cells decoded until then stay).
ReadOutcome readPackedRecords(RecordFile& file, int rowBits, CellGrid& grid);

}  // namespace zil
