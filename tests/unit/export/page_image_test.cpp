// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/page_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zil {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A grid holding every pen code and some counter values at random.
CellGrid randomGrid(unsigned seed) {
    std::mt19937 rng(seed);
    // Besides the pen codes, this includes counter values (2, -1, 255). Only penBlack may render
    // black.
    const Cell values[] = {penUnset, penBlack, penBlack, penMarker, penWhite, 2, -1, 255};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    CellGrid grid{};
    for (auto& cell : grid.cells) cell = values[pick(rng)];
    return grid;
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    // Reads four bytes little-endian: i counts from 3 down to 0, so the most significant byte is
    // shifted in first. For example, bytes 3E 00 00 00 give 62.
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | b[at + i];
    return v;
}

// One page format and scale, with the image size expected for it.
struct PageCase {
    bool portrait;
    int scale;
    int width;
    int height;
};

class RenderPage : public ::testing::TestWithParam<PageCase> {};

// Every pixel against the cell it lies in, by the plain formula: pixel x lies
// in column x / (w N) + 1, pixel y in row y / (h N) + 1.
TEST_P(RenderPage, EveryPixelIsTheCellItLiesIn) {
    const PageCase& c = GetParam();
    // Each case gets its own seed.
    const CellGrid grid = randomGrid(static_cast<unsigned>(c.scale * 2 + (c.portrait ? 1 : 0)));
    const PageCells page =
        pageCells(grid, c.portrait ? PageFormat::Portrait : PageFormat::Landscape);
    const BitImage image = renderPage(page, c.scale);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    // Each row takes whole bytes; 652 pixels need 82.
    ASSERT_EQ(image.stride, (static_cast<std::size_t>(c.width) + 7) / 8);
    ASSERT_EQ(image.bits.size(), image.stride * static_cast<std::size_t>(c.height));
    const int cw = c.portrait ? 4 : 6;
    const int ch = c.portrait ? 6 : 4;
    for (int y = 0; y < image.height; ++y) {
        // Page rows start at grid row 1, hence the + 1. At portrait scale 3 a cell is 18 pixels
        // tall, so y = 17 is row 1 and y = 18 is row 2.
        const int row = y / (ch * c.scale) + 1;
        for (int x = 0; x < image.width; ++x) {
            const int column = x / (cw * c.scale) + 1;
            ASSERT_EQ(image.isBlack(x, y), grid(row, column) == penBlack)
                << "pixel " << x << "," << y << " cell " << row << "," << column;
        }
        // Bits past the width are clear.
        for (int x = image.width; x < static_cast<int>(image.stride * 8); ++x) {
            ASSERT_FALSE(image.isBlack(x, y));
        }
    }
}

// Portrait is 163 columns of 4 pixels by 108 rows of 6 pixels, which is 652 x 648. Landscape is
// 108 x 6 by 163 x 4, which is 648 x 652. Both are multiplied by the scale, for example 652 x 16 =
// 10432.
INSTANTIATE_TEST_SUITE_P(Formats, RenderPage,
                         ::testing::Values(PageCase{true, 1, 652, 648},
                                           PageCase{false, 1, 648, 652},
                                           PageCase{true, 3, 1956, 1944},
                                           PageCase{false, 5, 3240, 3260},
                                           PageCase{true, 16, 10432, 10368}));

TEST(PageCellsTest, OnlyBlackInsideThePageCounts) {
    CellGrid grid{};
    grid(1, 1) = penBlack;
    grid(108, 163) = penBlack;  // last cell of the portrait page
    grid(109, 1) = penBlack;    // below the portrait page
    grid(1, 0) = penBlack;      // hidden column
    grid(0, 1) = penBlack;      // hidden row
    grid(2, 2) = penMarker;
    grid(3, 3) = penWhite;
    grid(4, 4) = 255;

    // Only (1,1) and (108,163) count on the portrait page. Row 109, hidden row 0 and hidden column
    // 0 are outside it, and marker, white and 255 are not black.
    const PageCells portrait = pageCells(grid, PageFormat::Portrait);
    EXPECT_EQ(portrait.columns, 163);
    EXPECT_EQ(portrait.rows, 108);
    int blackCount = 0;
    for (auto b : portrait.black) blackCount += b;
    EXPECT_EQ(blackCount, 2);
    EXPECT_TRUE(portrait.isBlack(0, 0));
    EXPECT_TRUE(portrait.isBlack(107, 162));

    const PageCells landscape = pageCells(grid, PageFormat::Landscape);
    EXPECT_EQ(landscape.columns, 108);
    EXPECT_EQ(landscape.rows, 163);
    EXPECT_TRUE(landscape.isBlack(0, 0));
    // PageCells indices are grid indices minus one, so (108, 0) is grid (109, 1).
    EXPECT_TRUE(landscape.isBlack(108, 0));  // row 109 is on the landscape page
    // Grid (108,163) lies outside the 108 landscape columns, so grid (108,108) is white.
    EXPECT_FALSE(landscape.isBlack(107, 107));
}

TEST(RenderPageTest, ScaleOutsideTheRangeIsClamped) {
    const PageCells page = pageCells(CellGrid{}, PageFormat::Portrait);
    // A scale of 0 is raised to 1, and 17 is lowered to 16.
    EXPECT_EQ(renderPage(page, 0).width, 652);
    EXPECT_EQ(renderPage(page, 17).width, 652 * 16);
}

TEST(EncodePbmTest, HeaderThenTheRowsAsTheyAre) {
    CellGrid grid{};
    grid(1, 1) = penBlack;
    const BitImage image = renderPage(pageCells(grid, PageFormat::Portrait), 1);
    const Bytes pbm = encodePbm(image);
    // P4 is binary PBM, with width then height. Rows follow as stored, 82 bytes each, with a set
    // bit meaning black.
    const std::string header = "P4\n652 648\n";
    ASSERT_EQ(pbm.size(), header.size() + 82U * 648U);
    EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + static_cast<long>(header.size())), header);
    // Cell (1, 1) is pixels 0..3 of rows 0..5: 0xF0 in the first byte of each.
    EXPECT_EQ(pbm[header.size()], 0xF0);
    EXPECT_EQ(pbm[header.size() + 5 * 82], 0xF0);
    // Row 6 belongs to grid row 2, which is empty.
    EXPECT_EQ(pbm[header.size() + 6 * 82], 0x00);
}

TEST(EncodeBmpTest, OneBitBottomUpBlackIsIndexZero) {
    CellGrid grid{};
    grid(1, 1) = penBlack;  // top-left: the last stored rows
    const BitImage image = renderPage(pageCells(grid, PageFormat::Landscape), 1);  // 648 x 652
    const Bytes bmp = encodeBmp(image);
    // BMP rows are padded to a multiple of 4 bytes: 648 bits are 81 bytes, padded to 84.
    const std::size_t rowBytes = 84;  // 648 bits padded to 672
    // 62 bytes of headers: a 14-byte file header, a 40-byte info header and two 4-byte palette
    // entries.
    ASSERT_EQ(bmp.size(), 62 + rowBytes * 652);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Fields: the file size, the pixel offset (10), the info header size (14), the width and
    // height, 1 plane (26), 1 bit a pixel (28), and no compression (30). A positive height means
    // the rows are stored bottom-up.
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 62U);
    EXPECT_EQ(le32(bmp, 14), 40U);
    EXPECT_EQ(le32(bmp, 18), 648U);
    EXPECT_EQ(le32(bmp, 22), 652U);
    EXPECT_EQ(bmp[26], 1);
    EXPECT_EQ(bmp[28], 1);
    EXPECT_EQ(le32(bmp, 30), 0U);
    EXPECT_EQ(le32(bmp, 54), 0x000000U);  // index 0 black
    EXPECT_EQ(le32(bmp, 58), 0xFFFFFFU);  // index 1 white
    const auto rowAt = [&](int storedRow) {
        return bmp.data() + 62 + rowBytes * static_cast<std::size_t>(storedRow);
    };
    // The bottom image row comes first: all white, padding bits clear.
    EXPECT_EQ(rowAt(0)[0], 0xFF);
    // Byte 80 holds pixels 640 to 647, and bytes 81 to 83 are padding. Set bits mean white here,
    // the inverse of the PBM.
    EXPECT_EQ(rowAt(0)[80], 0xFF);
    EXPECT_EQ(rowAt(0)[81], 0x00);
    // The top image rows (the black cell is 6 x 4 pixels) come last.
    EXPECT_EQ(rowAt(651)[0], 0x03);
    EXPECT_EQ(rowAt(648)[0], 0x03);
    EXPECT_EQ(rowAt(647)[0], 0xFF);
}

TEST(EncodePngTest, OneBitGreyscaleHeader) {
    // A blank portrait page at scale 2 is 1304 x 1296.
    const auto png = encodePng(renderPage(pageCells(CellGrid{}, PageFormat::Portrait), 2));
    ASSERT_TRUE(png.has_value());
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 signature bytes plus 25 for the IHDR chunk: length, type, 13 data bytes and the CRC.
    ASSERT_GT(png->size(), 33U);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png->begin()));
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | (*png)[at + i];
        return v;
    };
    // Bytes 8 to 11 are the chunk length and 12 to 15 its type; the big-endian width and height
    // follow at 16 and 20.
    EXPECT_EQ(std::string(png->begin() + 12, png->begin() + 16), "IHDR");
    EXPECT_EQ(be32(16), 1304U);
    EXPECT_EQ(be32(20), 1296U);
    EXPECT_EQ((*png)[24], 1);  // bit depth
    EXPECT_EQ((*png)[25], 0);  // greyscale
}

TEST(EncodeSvgTest, SizeAndOneRectPerRun) {
    CellGrid grid{};
    grid(1, 1) = penBlack;
    grid(1, 2) = penBlack;  // one run with (1, 1)
    grid(3, 5) = penBlack;
    // At portrait scale 2 a cell is 8 x 12 pixels. Cells (1,1) and (1,2) merge into a run 16
    // pixels wide at the origin, and cell (3,5) sits at x = 4 x 8 = 32, y = 2 x 12 = 24.
    const std::string svg = encodeSvg(pageCells(grid, PageFormat::Portrait), 2);
    EXPECT_NE(svg.find("width=\"1304\" height=\"1296\" viewBox=\"0 0 1304 1296\""),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"16\" height=\"12\"/>"), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"32\" y=\"24\" width=\"8\" height=\"12\"/>"), std::string::npos);
    std::size_t rects = 0;
    // Counts each occurrence of "<rect", starting each search one past the last match.
    for (std::size_t at = svg.find("<rect"); at != std::string::npos;
         at = svg.find("<rect", at + 1)) {
        ++rects;
    }
    EXPECT_EQ(rects, 3U);  // the background and the two runs
}

}  // namespace
}  // namespace zil
