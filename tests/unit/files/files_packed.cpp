// SPDX-License-Identifier: GPL-3.0-or-later
// The packed picture file: extent, header, rows and trailer byte for byte, and
// the packed reader over the 16-byte record loop.

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "files/atomic_write.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "files_test_util.h"

namespace zil {
namespace {

using test::Bytes;
using test::paint;

// Checks the packed picture writer and reader against exact bytes and cell grids. Tests build
// grids from Placed cells, turn them into file bytes through packedFile with the Haus name tag,
// and compare the extent, header, row bytes and trailing 16-byte record. Reader tests write those
// bytes to a scratch file, read the header record, then call readPackedRecords with a row width of
// eight times the header's first byte. Grids are prefilled with a value the reader is not expected
// to write, so cells it never reached stay visible. The round trip joins both sides over random
// pictures.
struct Placed {
    int row;
    int column;
    Cell value = penBlack;
};

// Starts from penUnset so that only the listed cells hold anything; a later entry for the same
// position overwrites an earlier one.
CellGrid gridWith(const std::vector<Placed>& cells) {
    CellGrid grid;
    grid.fill(penUnset);
    for (const auto& p : cells) grid(p.row, p.column) = p.value;
    return grid;
}

// Built once and shared by every packed file here, so header checks can compare against it byte
// for byte.
const FixedText<13> kHausTag = composeNameTag("Haus", "12-25-2016");

// The format character goes through pageFormatOfByte, the same conversion a header byte gets, so
// 'H' and 'Q' choose the page format; only the file bytes of the result are kept.
Bytes packed(const CellGrid& grid, char format, const FixedText<13>& tag = kHausTag) {
    return packedFile(grid, pageFormatOfByte(static_cast<std::uint8_t>(format)), tag).bytes;
}

TEST(PackedWriter, WorkedExampleByteForByte) {
    // The largest black column is 12, so rowBytes is 12 / 8 = 1.5 rounded up to 2; the largest
    // black row is 2.
    const CellGrid grid = gridWith({{1, 1}, {1, 10}, {2, 3}, {2, 12}});
    const PackedExtent extent = measurePackedExtent(grid);
    EXPECT_EQ(extent.rowBytes, 2);
    EXPECT_EQ(extent.rowCount, 2);
    // Sixteen header bytes (rowBytes, rowCount, 'H', then the 13-byte tag), four row bytes where
    // (1, 1) is 0x80, (1, 10) is bit 0x40 of the second byte, (2, 3) is 0x20 and (2, 12) is 0x10,
    // then an all-zero 16-byte trailer.
    const Bytes expected = {0x02, 0x02, 0x48, 0x78, 0x48, 0x61, 0x75, 0x73, 0x20, 0x20, 0x20, 0x20,
                            0x20, 0x25, 0x12, 0x16, 0x80, 0x40, 0x20, 0x10, 0,    0,    0,    0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(packed(grid, 'H'), expected);
}

TEST(PackedHeader, TakenAsComposed) {
    const Bytes file = packed(gridWith({{1, 1}, {3, 17}}), 'Q');
    // takeHeader works on one whole record, so the first kRecordSize bytes of the written file are
    // copied into it.
    Record record{};
    std::copy_n(file.begin(), kRecordSize, record.begin());
    const StoredHeader header = takeHeader(record);
    EXPECT_EQ(header.text.str(), std::string(file.begin(), file.begin() + kRecordSize));
    EXPECT_EQ(header.rowBytes, 3);
    EXPECT_EQ(header.rowCount, 3);
    EXPECT_EQ(header.pageFormat, PageFormat::Landscape);
    EXPECT_EQ(header.nameTag, kHausTag);
}

TEST(PackedWriter, ExtentTable) {
    // The scan covers rows and columns 1..163 whatever the page format.
    const struct {
        const char* name;
        std::vector<Placed> cells;
        int rowBytes;
        int rowCount;
    } cases[] = {
        {"nothing black", {{5, 5, penMarker}, {6, 6, penWhite}, {7, 7, 2}}, 0, 0},
        {"column 8", {{1, 8}}, 1, 1},
        {"column 9", {{1, 9}}, 2, 1},
        {"column 108", {{1, 108}}, 14, 1},
        {"column 109", {{4, 109}}, 14, 4},
        {"column 112", {{4, 112}}, 14, 4},
        {"column 113", {{4, 113}}, 15, 4},
        {"column 150", {{4, 150}}, 19, 4},
        {"column 163", {{3, 163}}, 21, 3},
        {"row 109", {{109, 4}}, 1, 109},
        {"row 163", {{163, 1}}, 1, 163},
        {"largest row and column from different cells", {{2, 50}, {100, 3}}, 7, 100},
        {"row 0 and column 0 ignored", {{0, 40}, {40, 0}, {0, 0}, {2, 2}}, 1, 2},
    };
    // rowBytes rounds the largest black column up to whole bytes: 108 / 8 = 13.5 gives 14, 113
    // gives 15, 163 gives 21. rowCount is the largest black row, and only penBlack cells count
    // toward either.
    for (const auto& c : cases) {
        const PackedExtent extent = measurePackedExtent(gridWith(c.cells));
        EXPECT_EQ(extent.rowBytes, c.rowBytes) << c.name;
        EXPECT_EQ(extent.rowCount, c.rowCount) << c.name;
    }
}

// Each case gives only the bytes between header and trailer; every grid is written as landscape,
// which the format byte at offset 2 must show.
TEST(PackedWriter, FileLayoutTable) {
    const struct {
        const char* name;
        std::vector<Placed> cells;
        Bytes rows;  // the bytes between header and trailer
    } cases[] = {
        {"empty picture: 32 bytes", {{3, 3, penMarker}}, {}},
        {"one cell at (1, 1): 33 bytes", {{1, 1}}, {0x80}},
        {"only exactly 1 sets a bit",
         {{1, 1}, {1, 2, penMarker}, {1, 3, penWhite}, {1, 5, 2}, {1, 8}},
         {0x81}},
        {"row 0 and column 0 not stored", {{0, 1}, {1, 0}, {2, 2}}, {0x00, 0x40}},
        {"column 112 in the 14th byte", {{1, 112}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"column 120 stored", {{1, 120}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"21-byte row: columns 164-168 clear",
         {{1, 161}, {1, 162}, {1, 163}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0}},
    };
    for (const auto& c : cases) {
        const Bytes file = packed(gridWith(c.cells), 'Q');
        // Header and trailer are 16 bytes each, so a file is 32 bytes plus rowBytes times
        // rowCount, a product the last check reads back from the first two bytes.
        ASSERT_EQ(file.size(), 32 + c.rows.size()) << c.name;
        EXPECT_EQ(file[2], 'Q') << c.name;
        EXPECT_EQ(Bytes(file.begin() + 3, file.begin() + 16),
                  Bytes(kHausTag.bytes().begin(), kHausTag.bytes().end()))
            << c.name;
        EXPECT_EQ(Bytes(file.begin() + 16, file.end() - 16), c.rows) << c.name;
        EXPECT_EQ(Bytes(file.end() - 16, file.end()), Bytes(16, 0)) << c.name;
        EXPECT_EQ(file[0] * file[1], static_cast<int>(c.rows.size())) << c.name;
    }
}

// A header record with the given extent bytes.
Bytes headerBytes(std::uint8_t rowBytes, std::uint8_t rowCount) {
    // Sixteen bytes, the size of one record: the two extent bytes, the portrait format byte and
    // the 13-byte tag, with no row bytes after it.
    const auto& tag = kHausTag.bytes();
    Bytes h(3 + tag.size());
    h[0] = rowBytes;
    h[1] = rowCount;
    h[2] = 'H';
    std::copy(tag.begin(), tag.end(), h.begin() + 3);
    return h;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Inclusive row range r0 to r1 and column range c0 to c1, all painted with value.
struct Span {
    int r0, r1, c0, c1;
    Cell value;
};

// Decoding runs over every byte read after the header at the given row width, the trailer and the
// zero-filled short record included, and cells that land past row or column 163 are dropped. In
// the rowBytes 21 case the 48 decoded bytes are 384 bits: 168 black for row 1, 168 white for row 2
// and 48 white for row 3.
TEST(PackedReader, DecodesPastTheDataAndSkipsOutsideTheGrid) {
    constexpr Cell kEarlier = penMarker;  // what the grid held before the load
    const struct {
        const char* name;
        Bytes file;
        std::vector<Span> expected;  // painted over kEarlier, in order
    } cases[] = {
        {"worked example: rows 3-16 are the 224 white cells",
         packed(gridWith({{1, 1}, {1, 10}, {2, 3}, {2, 12}}), 'H'),
         {{1, 16, 1, 16, penWhite},
          {1, 1, 1, 1, penBlack},
          {1, 1, 10, 10, penBlack},
          {2, 2, 3, 3, penBlack},
          {2, 2, 12, 12, penBlack}}},
        {"rowBytes 0: every cell to column 1 of the next row, load completes",
         packed(gridWith({}), 'H'),
         {{1, 163, 1, 1, penWhite}}},
        {"rowBytes 0 in a long file stops at row 163",
         concat(headerBytes(0, 0), Bytes(16 * 1000, 0xFF)),
         {{1, 163, 1, 1, penBlack}}},
        {"rowBytes 21: columns 164-168 skipped, rows go on",
         concat(concat(headerBytes(21, 1), Bytes(21, 0xFF)), Bytes(16, 0)),
         {{1, 1, 1, 163, penBlack}, {2, 2, 1, 163, penWhite}, {3, 3, 1, 48, penWhite}}},
        {"file shorter than 16 bytes: nothing decoded", Bytes(10, 0xFF), {}},
        {"header only: the empty short record decodes white",
         headerBytes(1, 0),
         {{1, 16, 1, 8, penWhite}}},
        {"partial last record is zero-filled",
         concat(headerBytes(2, 1), {0xFF, 0xFF, 0xFF}),
         {{1, 8, 1, 16, penWhite}, {1, 1, 1, 16, penBlack}, {2, 2, 1, 8, penBlack}}},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string path = dir.file("bild.zil");
        test::writeFile(path, c.file);
        RecordFile file;
        const Record header = test::openAndReadHeader(file, path);
        CellGrid grid;
        grid.fill(kEarlier);
        // The width is in cells, eight per header byte; a width of 0 puts each decoded cell in
        // column 1 of its own row.
        EXPECT_EQ(readPackedRecords(file, 8 * header[0], grid), ReadOutcome::Completed) << c.name;
        CellGrid expected;
        expected.fill(kEarlier);
        for (const auto& s : c.expected) paint(expected, s.r0, s.r1, s.c0, s.c1, s.value);
        EXPECT_TRUE(grid == expected) << c.name;
    }
}

TEST(PackedReader, PortraitPictureWithRow163LoadsWhole) {
    const CellGrid picture = gridWith({{1, 1}, {163, 100}, {80, 57}});
    test::ScratchDir dir;
    const std::string path = dir.file("hoch.zil");
    test::writeFile(path, packed(picture, 'H'));
    RecordFile file;
    const Record header = test::openAndReadHeader(file, path);
    // Column 100 needs 100 / 8 = 12.5, rounded up to 13 bytes, so stored rows are 104 cells wide,
    // and rowCount reaches 163, the last row the grid takes.
    ASSERT_EQ(header[0], 13);
    ASSERT_EQ(header[1], 163);

    CellGrid grid;
    // In the expected grid only black and white are painted over penMarker, so any cell still
    // holding it was not decoded.
    grid.fill(penMarker);
    EXPECT_EQ(readPackedRecords(file, 8 * header[0], grid), ReadOutcome::Completed);
    CellGrid expected;
    expected.fill(penMarker);
    paint(expected, 1, 163, 1, 104, penWhite);
    for (const auto& [r, c] : {std::pair{1, 1}, {163, 100}, {80, 57}}) expected(r, c) = penBlack;
    EXPECT_TRUE(grid == expected);
}

TEST(PackedRoundTrip, EveryBlackCellComesBack) {
    // A fixed seed gives the same 300 pictures on every run, so a failure reported with its
    // iteration number can be reproduced.
    std::mt19937 random(20161225);
    const Cell values[] = {penUnset, penBlack, penMarker, penWhite, 2};
    test::ScratchDir dir;
    const std::string path = dir.file("runde.zil");
    for (int iteration = 0; iteration < 300; ++iteration) {
        // A random used area, now and then reaching the last row or column.
        const int maxRow =
            random() % 4 == 0 ? kLastIndex : 1 + static_cast<int>(random() % kLastIndex);
        const int maxColumn =
            random() % 4 == 0 ? kLastIndex : 1 + static_cast<int>(random() % kLastIndex);
        const auto density = 1 + random() % 40;  // percent of cells painted
        CellGrid picture;
        picture.fill(penUnset);
        for (int r = 0; r <= maxRow; ++r) {
            for (int c = 0; c <= maxColumn; ++c) {
                if (random() % 100 < density) picture(r, c) = values[random() % 5];
            }
        }
        const char format = iteration % 2 ? 'Q' : 'H';
        // Pictures include row 0, column 0, penMarker, penWhite and the value 2, and only penBlack
        // cells at row and column 1 or above may come back black.
        const PackedFile saved =
            packedFile(picture, pageFormatOfByte(static_cast<std::uint8_t>(format)), kHausTag);
        const PackedExtent& extent = saved.extent;
        // The same path is rewritten in each iteration; the assert stops the test if a write
        // fails.
        ASSERT_TRUE(writeFileAtomically(path, saved.bytes));

        RecordFile file;
        const Record header = test::openAndReadHeader(file, path);
        ASSERT_EQ(header[2], format);
        CellGrid grid;
        grid.fill(penMarker);
        ASSERT_EQ(readPackedRecords(file, 8 * header[0], grid), ReadOutcome::Completed);
        for (int r = 0; r <= kLastIndex; ++r) {
            for (int c = 0; c <= kLastIndex; ++c) {
                // Only cells inside the written extent are sure to come back white when not black;
                // cells past it may be filled from trailer zeros or left at the prefill, so they
                // are checked only for not being black.
                const bool stored =
                    r >= 1 && r <= extent.rowCount && c >= 1 && c <= 8 * extent.rowBytes;
                const bool black = picture(r, c) == penBlack && r >= 1 && c >= 1;
                ASSERT_EQ(grid(r, c) == penBlack, black) << iteration << ": " << r << "," << c;
                if (stored) {
                    ASSERT_EQ(grid(r, c), black ? penBlack : penWhite) << iteration;
                }
                // Row 0 and column 0 are never stored or decoded, so they must keep the prefill.
                if (r == 0 || c == 0) {
                    ASSERT_EQ(grid(r, c), penMarker) << iteration;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zil
