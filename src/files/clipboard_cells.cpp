// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/clipboard_cells.h"

#include <algorithm>

#include "files/image_import.h"

namespace zil {
namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'I', 'L', 'C'};
constexpr std::uint8_t kVersion = 1;
// The header is the 4 magic bytes, the version byte, then rows and columns as two bytes each: 4 +
// 1 + 2 + 2 = 9.
constexpr std::size_t kHeaderSize = 9;
constexpr int kMaxBlockEdge = kLastIndex;

constexpr std::uint8_t kCodeWhite = 0;
constexpr std::uint8_t kCodeBlack = 1;
constexpr std::uint8_t kCodeMarker = 2;

// Any cell that blockCell maps to neither black nor marker is written as white, so a payload holds
// only codes 0 to 2.
std::uint8_t codeOf(Cell cell) {
    switch (blockCell(cell)) {
        case penBlack:
            return kCodeBlack;
        case penMarker:
            return kCodeMarker;
        default:
            return kCodeWhite;
    }
}

// Four 2-bit codes fit a byte, rounded up: 5 cells take 2 bytes, 8 cells take 2, 9 take 3.
std::size_t cellBytes(std::size_t cells) { return (cells + 3) / 4; }

// Little-endian, low byte first: bytes 0xA3 0x00 read as 163.
int readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

}  // namespace

std::vector<std::uint8_t> encodeCellsPayload(const CellBlock& block) {
    const std::size_t cells = block.cells.size();
    // The buffer starts zeroed, so the loop below can OR each code in, and the unused bits of the
    // last byte stay 0.
    std::vector<std::uint8_t> out(kHeaderSize + cellBytes(cells), 0);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    out[4] = kVersion;
    out[5] = static_cast<std::uint8_t>(block.rows & 0xFF);
    out[6] = static_cast<std::uint8_t>((block.rows >> 8) & 0xFF);
    out[7] = static_cast<std::uint8_t>(block.columns & 0xFF);
    out[8] = static_cast<std::uint8_t>((block.columns >> 8) & 0xFF);
    for (std::size_t i = 0; i < cells; ++i) {
        // Cell i lands in byte i / 4, and i % 4 picks bits 7..6, 5..4, 3..2 or 1..0. For example,
        // a black cell 5 goes into byte 1 shifted by 4, which sets 0x10.
        out[kHeaderSize + i / 4] |=
            static_cast<std::uint8_t>(codeOf(block.cells[i]) << (6 - 2 * (i % 4)));
    }
    return out;
}

std::optional<CellBlock> decodeCellsPayload(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize ||
        !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) || bytes[4] != kVersion) {
        return std::nullopt;
    }
    const int rows = readU16(bytes, 5);
    const int columns = readU16(bytes, 7);
    // Edges are checked before rows times columns is used, so a bogus header cannot ask for a huge
    // block or a zero-sized one.
    if (rows < 1 || rows > kMaxBlockEdge || columns < 1 || columns > kMaxBlockEdge)
        return std::nullopt;
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // The length must match exactly: a short payload and one with trailing bytes are both refused.
    if (bytes.size() != kHeaderSize + cellBytes(cells)) return std::nullopt;
    CellBlock block(rows, columns);
    for (std::size_t i = 0; i < cells; ++i) {
        const auto code =
            static_cast<std::uint8_t>((bytes[kHeaderSize + i / 4] >> (6 - 2 * (i % 4))) & 3);
        switch (code) {
            case kCodeWhite:
                block.cells[i] = penWhite;
                break;
            case kCodeBlack:
                block.cells[i] = penBlack;
                break;
            case kCodeMarker:
                block.cells[i] = penMarker;
                break;
            default:
                // Code 3 has no meaning, so one such cell refuses the whole payload.
                return std::nullopt;
        }
    }
    // The bits past the last cell are 0 in every payload this version writes.
    const std::size_t used = cells % 4;
    // With used cells in the last byte, the mask keeps the bits after them: used = 1 tests 0x3F,
    // used = 3 tests 0x03.
    if (used != 0 && (bytes.back() & (0xFF >> (2 * used))) != 0) return std::nullopt;
    return block;
}

std::optional<CellBlock> imageBlock(int width, int height, const std::uint8_t* rgba,
                                    std::ptrdiff_t stride, PageFormat format) {
    if (width < 1 || height < 1 || rgba == nullptr) return std::nullopt;
    CellTally tally;
    tally.fitTo(format);
    // begin fails for a size the tally will not take, and then there is no block.
    if (!tally.begin(width, height)) return std::nullopt;
    std::vector<Luma> rowLuma(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = rgba + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4)
            rowLuma[static_cast<std::size_t>(x)] = luma(p[0], p[1], p[2], p[3]);
        tally.addRow(y, rowLuma.data(), width);
    }
    const ImageFit& fit = tally.fit();
    // The last row (column) with pixels, or past it one whose centre pixel
    // still lies in the image.
    int rows = fit.rowOf(height - 1);
    while (rows < fit.rows && fit.sampleY(rows + 1) < height) ++rows;
    int columns = fit.columnOf(width - 1);
    while (columns < fit.cols && fit.sampleX(columns + 1) < width) ++columns;
    // The tally's grid counts rows and columns from 1, which is why the copy below reads r + 1 and
    // c + 1 into the block's 0-based cells.
    const CellGrid cells = tally.cells();
    CellBlock block(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) block.at(r, c) = cells(r + 1, c + 1);
    }
    return block;
}

}  // namespace zil
