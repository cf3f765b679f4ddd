// The one-bit BMP import's steps: header checks, scale, the bit loop with its
// clamps and 16-bit limits, the threshold; on generated and on real files.

#include "files/bmp_import.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bmp_test_util.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil::test {
namespace {

const std::string kFixtures = std::string(ZIL_TEST_DATA_DIR) + "/bmp/";

BmpBytes blankRows(int width, int height) {
    return bmpRows(width, height, [](int, int) { return false; });
}

// ---- Header

struct HeaderCase {
    const char* name;
    BmpBytes bytes;
    BmpCheck expected;
};

BmpBytes withByte(BmpBytes b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
}

TEST(BmpHeader, ChecksInTheOrderOfTheImport) {
    const BmpBytes good = bmpFile({489, 200}, blankRows(489, 200));
    const std::vector<HeaderCase> cases = {
        {"one-bit image", good, BmpCheck::Ok},
        {"lower-case signature", withByte(withByte(good, 0, 'b'), 1, 'm'), BmpCheck::NotBmp},
        {"swapped signature", withByte(withByte(good, 0, 'M'), 1, 'B'), BmpCheck::NotBmp},
        {"4 bits per pixel", bmpFile({489, 200, 62, 4}, {}), BmpCheck::NotMonochrome},
        {"24 bits per pixel", bmpFile({489, 200, 54, 24}, {}), BmpCheck::NotMonochrome},
        {"top-down", bmpFile({489, -200}, {}), BmpCheck::Overflow16Bit},
        {"width 32768", bmpFile({32768, 200}, {}), BmpCheck::Overflow16Bit},
        {"offset 32768", bmpFile({489, 200, 0x8000}, {}), BmpCheck::Overflow16Bit},
        // The offset is computed (and fails) before record 2 is looked at.
        {"offset 32768, 24 bits", bmpFile({489, 200, 0x8000, 24}, {}), BmpCheck::Overflow16Bit},
        // Bits per pixel are tested before width and height.
        {"top-down, 24 bits", bmpFile({489, -200, 54, 24}, {}), BmpCheck::NotMonochrome},
        {"file ends in record 2",
         BmpBytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 0, 0, 40, 0, 5, 0},
         BmpCheck::NotMonochrome},
    };
    BmpScratch scratch;
    for (const HeaderCase& c : cases) {
        CellGrid grid{};
        const BmpRun run = runBmpCount(scratch.write(c.bytes), grid);
        EXPECT_EQ(run.check, c.expected) << c.name;
    }
}

TEST(BmpHeader, ReadsTheLow16BitsOfOffsetWidthAndHeight) {
    BmpBytes b = bmpFile({32767, 5}, {});
    put32(b, 10, 0x0001003E);  // high halves are never read
    put32(b, 18, 0x7FFF7FFF);
    put32(b, 22, 0x12340005);
    BmpScratch scratch;
    CellGrid grid{};
    const BmpRun run = runBmpCount(scratch.write(b), grid);
    ASSERT_EQ(run.check, BmpCheck::Ok);
    EXPECT_EQ(run.layout.dataOffset, 62);
    EXPECT_EQ(run.layout.width, 32767);
    EXPECT_EQ(run.layout.height, 5);
}

TEST(BmpHeader, FileThatCannotBeReadFailsAtRecord2) {
    RecordFile closed;
    Record record1{};
    record1[0] = 'B';
    record1[1] = 'M';
    EXPECT_EQ(checkBmpHeader(closed, record1).check, BmpCheck::ReadFailed);
}

TEST(BmpHeader, RealFilesFromAnImageTool) {
    struct Case {
        const char* file;
        BmpCheck expected;
    };
    for (const Case& c :
         {Case{"landscape_489x200.bmp", BmpCheck::Ok}, Case{"portrait_216x300.bmp", BmpCheck::Ok},
          Case{"gray_4bit.bmp", BmpCheck::NotMonochrome},
          Case{"red_24bit.bmp", BmpCheck::NotMonochrome}}) {
        CellGrid grid{};
        EXPECT_EQ(runBmpCount(kFixtures + c.file, grid).check, c.expected) << c.file;
    }
}

// ---- Aspect and scale

TEST(BmpScale, AspectChoosesTheFormat) {
    struct Case {
        int w, h;
        bool landscape;
    };
    for (const Case& c : {Case{489, 200, true}, Case{216, 300, false}, Case{330, 300, false},
                          Case{331, 300, true}, Case{0, 0, false}}) {
        EXPECT_EQ(bmpWantsLandscape({62, c.w, c.h}), c.landscape) << c.w << "x" << c.h;
    }
}

TEST(BmpScale, WorkedExamples) {
    const BmpScale landscape = bmpScale({62, 489, 200}, true, kLandscapeFormat.geometry.rowLimit);
    EXPECT_DOUBLE_EQ(landscape.fx, 3.0);
    EXPECT_DOUBLE_EQ(landscape.fy, 3.0 / 1.4);
    EXPECT_DOUBLE_EQ(landscape.threshold, 250.5);
    EXPECT_EQ(landscape.stride, 512);

    const BmpScale portrait = bmpScale({62, 216, 300}, false, kPortraitFormat.geometry.rowLimit);
    EXPECT_DOUBLE_EQ(portrait.fx, 2.0);
    EXPECT_DOUBLE_EQ(portrait.fy, 3.0);
    EXPECT_DOUBLE_EQ(portrait.threshold, 250.8);
    EXPECT_EQ(portrait.stride, 224);
}

TEST(BmpCounters, PresetCoversRowsAndColumnsZeroTo128) {
    CellGrid grid{};
    grid.fill(7);
    presetBmpCounters(grid);
    EXPECT_EQ(grid(0, 0), 255);
    EXPECT_EQ(grid(128, 128), 255);
    EXPECT_EQ(grid(129, 5), 7);
    EXPECT_EQ(grid(5, 129), 7);
}

// ---- Where the pixels go

struct PixelCase {
    int x, row;        // source pixel (row 1 = bottom row, first in the stream)
    int toRow, toCol;  // the cell it is counted into
};

// One set pixel at a time: exactly that cell is counted down by one.
void expectPixelMapping(int width, int height, const std::vector<PixelCase>& cases) {
    BmpScratch scratch;
    for (const PixelCase& c : cases) {
        const BmpBytes file =
            bmpFile({width, height},
                    bmpRows(width, height, [&](int x, int r) { return x == c.x && r == c.row; }));
        CellGrid grid{};
        grid.fill(200);
        const BmpRun run = runBmpCount(scratch.write(file), grid);
        ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
        CellGrid expected{};
        expected.fill(200);
        presetBmpCounters(expected);
        expected(c.toRow, c.toCol) = static_cast<Cell>(expected(c.toRow, c.toCol) - 1);
        EXPECT_TRUE(grid == expected)
            << "pixel " << c.x << "," << c.row << " should go to " << c.toRow << "," << c.toCol;
    }
}

TEST(BmpPlacement, Landscape489x200) {
    expectPixelMapping(489, 200,
                       {
                           {1, 1, 108, 1},
                           {3, 2, 108, 1},
                           {4, 1, 108, 2},
                           {381, 1, 108, 127},
                           {382, 1, 108, 128},
                           {489, 1, 108, 128},
                           {512, 1, 108, 128},  // the last padding bit
                           {1, 3, 107, 1},
                           {1, 13, 102, 1},
                           {1, 14, 102, 1},
                           {1, 15, 101, 1},
                           {1, 17, 101, 1},
                           {1, 18, 100, 1},
                           {1, 200, 15, 1},
                       });
}

TEST(BmpPlacement, Portrait216x300) {
    expectPixelMapping(216, 300,
                       {
                           {1, 1, 163, 1},
                           {2, 3, 163, 1},
                           {3, 4, 162, 2},
                           {1, 105, 129, 1},
                           {1, 106, 128, 1},
                           {215, 150, 114, 108},
                           {216, 300, 64, 108},
                           {217, 300, 64, 109},  // padding
                           {224, 300, 64, 112},
                       });
}

// A landscape cell of the worked example holding 3 x 2 pixels: black with 1
// to 4 set bits (254..251 above t = 250.5), white with none, 5 or 6.
TEST(BmpThreshold, SixPixelCell) {
    // Cell (102, 5) holds pixels 13..15 of source rows 13 and 14.
    const std::vector<std::pair<int, int>> pixels = {{13, 13}, {14, 13}, {15, 13},
                                                     {13, 14}, {14, 14}, {15, 14}};
    BmpScratch scratch;
    for (int n = 0; n <= 6; ++n) {
        const BmpBytes file =
            bmpFile({489, 200}, bmpRows(489, 200, [&](int x, int r) {
                        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                            if (pixels[i] == std::pair{x, r}) return true;
                        }
                        return false;
                    }));
        CellGrid grid{};
        const BmpRun run = runBmpCount(scratch.write(file), grid);
        ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
        EXPECT_EQ(grid(102, 5), 255 - n);
        applyBmpThreshold(grid, run.scale.threshold);
        EXPECT_EQ(grid(102, 5), n >= 1 && n <= 4 ? penBlack : penWhite) << n << " set bits";
    }
}

TEST(BmpThreshold, LandscapeWithoutSetBitsEndsAllWhite) {
    BmpScratch scratch;
    CellGrid grid{};
    grid.fill(penBlack);
    const BmpRun run = runBmpCount(scratch.write(bmpFile({489, 200}, blankRows(489, 200))), grid);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    applyBmpThreshold(grid, run.scale.threshold);
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            const Cell expected = (r == 0 || c == 0) && r <= 128 && c <= 128 ? 255
                                  : r <= 128 && c <= 128                     ? penWhite
                                                                             : penBlack;
            ASSERT_EQ(grid(r, c), expected) << r << "," << c;
        }
    }
}

// 0.7 x fx x fy below 1: t lies above 254 and nothing can turn black.
TEST(BmpThreshold, NarrowLandscapeHasNoBlackCell) {
    std::mt19937 rng(5);
    BmpScratch scratch;
    const BmpBytes file =
        bmpFile({230, 100}, bmpRows(230, 100, [&](int, int) { return rng() % 3 == 0; }));
    CellGrid grid{};
    const BmpRun run = runBmpCount(scratch.write(file), grid);
    ASSERT_TRUE(run.landscape);
    ASSERT_GT(run.scale.threshold, 254.0);
    applyBmpThreshold(grid, run.scale.threshold);
    for (int r = 1; r <= 128; ++r) {
        for (int c = 1; c <= 128; ++c) ASSERT_EQ(grid(r, c), penWhite) << r << "," << c;
    }
}

// ---- Portrait rows 129..163: neither preset nor thresholded

TEST(BmpPortraitRows, WhiteCellReachedByThreeSetBitsBecomesMarker) {
    // Source rows 40..42 land in row 150; pixels 9 and 10 in column 5.
    BmpScratch scratch;
    const BmpBytes file =
        bmpFile({216, 300}, bmpRows(216, 300, [](int x, int r) {
                    return (r == 40 && (x == 9 || x == 10)) || (r == 41 && x == 9);
                }));
    CellGrid grid{};
    grid.fill(penWhite);
    const BmpRun run = runBmpCount(scratch.write(file), grid);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    applyBmpThreshold(grid, run.scale.threshold);
    EXPECT_EQ(grid(150, 5), penMarker);
    EXPECT_EQ(grid(150, 4), penWhite);
    EXPECT_EQ(grid(150, 6), penWhite);
}

TEST(BmpPortraitRows, UnsetCellThatTheStreamPassesBecomesBlack) {
    // Pixel 1 of row 1 is the first bit of cell (163, 1): counted to -1 it is
    // no 0 and stays so. Pixel 4 is the second bit of cell (163, 2), whose
    // clear first bit has already turned it into 1; it stays at 1.
    BmpScratch scratch;
    const BmpBytes file = bmpFile(
        {216, 300}, bmpRows(216, 300, [](int x, int r) { return r == 1 && (x == 1 || x == 4); }));
    CellGrid grid{};
    const BmpRun run = runBmpCount(scratch.write(file), grid);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(grid(163, 1), -1);
    EXPECT_EQ(grid(163, 2), penBlack);
    EXPECT_EQ(grid(163, 3), penBlack);
    EXPECT_EQ(grid(129, 112), penBlack);  // padding bits pass the cell too
    EXPECT_EQ(grid(129, 113), penUnset);  // no bit reaches column 113
}

// The stream runs through the record of the short read: after a file of 16n
// bytes that is a whole zero record more, which still passes cells.
TEST(BmpStream, ZeroRecordAfterAFileOf16nBytes) {
    // 72 pixels wide (fx 2/3, fy 1): one source row per target row, one
    // column per pixel; the header promises 68 rows, the file holds 20.
    const BmpBytes full = bmpFile({72, 68, 64}, BmpBytes(20 * 12, 0));
    ASSERT_EQ(full.size() % 16, 0u);
    const BmpBytes shorter(full.begin(), full.end() - 1);
    BmpScratch scratch;

    CellGrid grid{};
    ASSERT_EQ(runBmpCount(scratch.write(full), grid).outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(grid(144, 96), penBlack);  // source row 20, its last bit
    EXPECT_EQ(grid(143, 96), penBlack);  // row 21 from the zero record
    EXPECT_EQ(grid(142, 32), penBlack);  // and 4 bytes of row 22
    EXPECT_EQ(grid(142, 33), penUnset);

    CellGrid cut{};
    ASSERT_EQ(runBmpCount(scratch.write(shorter), cut).outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(cut(144, 96), penBlack);  // the missing byte reads as zero
    EXPECT_EQ(cut(143, 1), penUnset);
}

// An offset past the end: the first read is already short; its record is
// decoded from the start position on, as zero bytes.
TEST(BmpStream, OffsetPastTheEndDecodesTheRestOfItsRecord) {
    BmpBytes file = bmpFile({72, 68, 62}, {});
    put32(file, 10, 1008 + 12);  // record 64, position 13: 4 bytes = 32 zero bits
    BmpScratch scratch;
    CellGrid grid{};
    ASSERT_EQ(runBmpCount(scratch.write(file), grid).outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(grid(163, 32), penBlack);
    EXPECT_EQ(grid(163, 33), penUnset);
}

// A file that ends inside record 2 has reached its end before the stream's
// first read: the record loop reads nothing.
TEST(BmpStream, FileEndingInRecord2HasNoStream) {
    BmpBytes file = bmpFile({72, 68, 62}, {});
    file.resize(30);
    BmpScratch scratch;
    CellGrid grid{};
    const BmpRun run = runBmpCount(scratch.write(file), grid);
    ASSERT_EQ(run.check, BmpCheck::Ok);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(grid(163, 1), penUnset);
}

// ---- 16-bit limits during the stream: the cells stay as counted so far

// The bits just before a limit are set, and so are those just past it, so
// that stopping one bit or one row early or late changes the cells.
struct LimitCase {
    const char* name;
    int width, height, offset;
    int rowsInFile;
    BmpStreamOutcome expected;
};

TEST(BmpStream, SixteenBitLimits) {
    const std::vector<LimitCase> cases = {
        {"width 32736", 32736, 2, 62, 2, BmpStreamOutcome::Completed},
        {"width 32737: p passes 32767", 32737, 2, 62, 2, BmpStreamOutcome::Overflow16Bit},
        {"width 32767", 32767, 2, 62, 2, BmpStreamOutcome::Overflow16Bit},
        {"width 32767, file ends before bit 32767", 32767, 2, 62, 0, BmpStreamOutcome::Completed},
        {"32767 rows: q passes 32767", 32, 32767, 62, 32768, BmpStreamOutcome::Overflow16Bit},
        // The zero-filled rest of the last record completes row 32767.
        {"32766 rows, zero tail completes a row", 32, 32766, 62, 32766,
         BmpStreamOutcome::Overflow16Bit},
        {"32766 rows, zero tail shorter than a row", 32, 32766, 69, 32766,
         BmpStreamOutcome::Completed},
    };
    BmpScratch scratch;
    for (const LimitCase& c : cases) {
        BmpBytes pixels = bmpRows(c.width, c.rowsInFile, [](int x, int r) {
            return (r == 1 && x >= 32760 && x <= 32768) || r >= 32767;
        });
        if (c.rowsInFile == 0) pixels.assign(100, 0xFF);
        const std::string path = scratch.write(
            bmpFile({c.width, c.height, static_cast<std::uint32_t>(c.offset)}, pixels));
        CellGrid fast{};
        CellGrid literal{};
        const BmpRun run = runBmpCount(path, fast);
        const BmpRun ref = runBmpCount(path, literal, Counter::Reference);
        EXPECT_EQ(run.outcome, c.expected) << c.name;
        EXPECT_EQ(ref.outcome, c.expected) << c.name;
        EXPECT_TRUE(fast == literal) << c.name;
    }
}

// p fails as bit 32767 of the first row is counted: of the set pixels
// 32760..32768, which all fall into column 128, the first eight count.
TEST(BmpStream, WidthPast32736StopsAfterBit32767) {
    BmpScratch scratch;
    const std::string path = scratch.write(
        bmpFile({32767, 2}, bmpRows(32767, 2, [](int x, int r) { return r == 1 && x >= 32760; })));
    CellGrid grid{};
    ASSERT_EQ(runBmpCount(path, grid).outcome, BmpStreamOutcome::Overflow16Bit);
    EXPECT_EQ(grid(108, 128), 255 - 8);
}

// A counter does not go below -32768; the stream goes on.
TEST(BmpStream, CellCounterStopsAtTheLowest16BitValue) {
    BmpScratch scratch;
    const std::string path = scratch.write(
        bmpFile({216, 300}, bmpRows(216, 300, [](int x, int r) { return r <= 3 && x <= 2; })));
    CellGrid grid{};
    grid(163, 1) = -32766;
    EXPECT_EQ(runBmpCount(path, grid).outcome, BmpStreamOutcome::Completed);
    EXPECT_EQ(grid(163, 1), -32768);
    EXPECT_EQ(grid(163, 2), penBlack);
    EXPECT_EQ(grid(64, 1), 255);
}

// ---- Real files

TEST(BmpRealFiles, LandscapeRectangleBecomesItsOutline) {
    // A black rectangle (pixels 101..301 x image rows 51..151 from the top)
    // on white; index 1 is white, so white pixels are the set bits. Cells
    // across the rectangle's edge hold a few white pixels and turn black.
    CellGrid grid{};
    CellGrid literal{};
    const std::string path = kFixtures + "landscape_489x200.bmp";
    const BmpRun run = runBmpCount(path, grid);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    ASSERT_EQ(runBmpCount(path, literal, Counter::Reference).outcome, run.outcome);
    EXPECT_TRUE(grid == literal);
    applyBmpThreshold(grid, run.scale.threshold);
    EXPECT_EQ(grid(60, 34), penBlack);   // left edge: 1 white pixel of 3 per row
    EXPECT_EQ(grid(60, 101), penBlack);  // right edge, two source rows: 4 white pixels
    EXPECT_EQ(grid(59, 101), penWhite);  // right edge, three source rows: 6 white pixels
    EXPECT_EQ(grid(60, 60), penWhite);   // inside: no white pixel
    EXPECT_EQ(grid(60, 10), penWhite);   // outside: all white
    EXPECT_EQ(grid(30, 34), penWhite);
}

TEST(BmpRealFiles, PortraitCircle) {
    CellGrid grid{};
    CellGrid literal{};
    const std::string path = kFixtures + "portrait_216x300.bmp";
    const BmpRun run = runBmpCount(path, grid);
    ASSERT_FALSE(run.landscape);
    ASSERT_EQ(run.outcome, BmpStreamOutcome::Completed);
    ASSERT_EQ(runBmpCount(path, literal, Counter::Reference).outcome, run.outcome);
    EXPECT_TRUE(grid == literal);
    applyBmpThreshold(grid, run.scale.threshold);
    EXPECT_EQ(grid(84, 46), penBlack);   // top of the circle
    EXPECT_EQ(grid(110, 10), penBlack);  // its left side
    EXPECT_EQ(grid(100, 56), penWhite);  // inside
    EXPECT_EQ(grid(70, 56), penWhite);   // above it
}

}  // namespace
}  // namespace zil::test
