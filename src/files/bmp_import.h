#pragma once
// One-bit BMP import: the pieces the load command runs in order. The window
// logic switches the page format, presets, streams, thresholds and trims.

#include <cstdint>

#include "files/record_file.h"
#include "model/grid.h"

namespace zil {

enum class BmpCheck {
    Ok,
    NotBmp,         // does not start with "BM"
    NotMonochrome,  // bits per pixel low byte is not 1
    Overflow16Bit,  // offset, width or height do not fit a signed 16-bit value
    ReadFailed,
};

struct BmpLayout {
    int dataOffset = 0;  // low 16 bits of the pixel-data offset
    int width = 0;       // low 16 bits, signed
    int height = 0;
};

struct BmpHeaderResult {
    BmpCheck check = BmpCheck::ReadFailed;
    BmpLayout layout;
};

// record1 is the file's first record (already read); reads record 2 itself.
// The checks run in the import's order, the first failing one decides:
// "BM" (case-sensitive), the offset (16-bit as soon as it is computed),
// reading record 2, its bits-per-pixel byte, then width and height. Only the
// low 16 bits of offset, width and height are read.
BmpHeaderResult checkBmpHeader(RecordFile& file, const Record& record1);

// The format the aspect asks for: w > 1.1 h is landscape.
bool bmpWantsLandscape(const BmpLayout& layout);

struct BmpScale {
    double fx = 0;
    double fy = 0;
    double threshold = 0;
    std::int64_t stride = 0;
};

BmpScale bmpScale(const BmpLayout& layout, bool landscape, int rowLimit);

// Rows and columns 0..128 become 255.
void presetBmpCounters(CellGrid& grid);

enum class BmpStreamOutcome { Completed, Overflow16Bit, ReadFailed };

// The bit loop from the pixel-data offset to the end of the file (through the
// record of the short read), counting set bits down in the cells, starting at
// row startRow (the columnLimit) and column 1.
// - The stream is the record loop's: records o div 16 + 1 up to the first one
//   that comes up short (the one after the end for a file of 16n bytes), from
//   position o mod 16 + 1, bytes the file does not supply read as zero. An
//   offset past the end still decodes its record's rest as zeros. A file that
//   already came up short in record 2 (atEnd()) has no stream at all.
// - Overflow16Bit when p or q would pass 32767, at that bit; the cells keep
//   what was counted. A cell counter stops at -32768 (no failure): negative
//   cells only fall and never turn black, so nothing visible depends on it.
// - ReadFailed on an I/O error; the cells keep what was counted before the read.
// - startRow is brought into 1..163; rows and columns never leave the grid.
BmpStreamOutcome countBmpBits(RecordFile& file, const BmpLayout& layout, const BmpScale& scale,
                              int startRow, CellGrid& grid);

// Rows and columns 1..128: black if above the threshold and below 255, else white.
void applyBmpThreshold(CellGrid& grid, double threshold);

}  // namespace zil
