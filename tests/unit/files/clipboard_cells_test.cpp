// SPDX-License-Identifier: GPL-3.0-or-later
// A block on the clipboard: the program's own form both ways and refused
// when damaged, and an image from another program turned into a block.
#include "files/clipboard_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/image_import.h"

namespace zil {
namespace {

using Bytes = std::vector<std::uint8_t>;

CellBlock randomBlock(unsigned seed, int rows, int columns) {
    std::mt19937 rng(seed);
    const Cell codes[] = {penWhite, penBlack, penMarker};
    CellBlock block(rows, columns);
    for (Cell& cell : block.cells) cell = codes[rng() % 3];
    return block;
}

TEST(CellsPayload, KeepsEveryCellBothWays) {
    for (const auto& [rows, columns] :
         {std::pair{1, 1}, {1, 3}, {2, 2}, {3, 5}, {108, 163}, {163, 108}, {163, 163}}) {
        const CellBlock block =
            randomBlock(static_cast<unsigned>(rows * 1000 + columns), rows, columns);
        const Bytes bytes = encodeCellsPayload(block);
        EXPECT_EQ(bytes.size(), 9 + (static_cast<std::size_t>(rows * columns) + 3) / 4);
        EXPECT_EQ(decodeCellsPayload(bytes), block) << rows << " x " << columns;
    }
}

TEST(CellsPayload, TheLayoutIsAsDocumented) {
    CellBlock block(1, 5);
    block.cells = {penBlack, penMarker, penWhite, penBlack, penMarker};
    const Bytes expected = {'Z', 'I', 'L', 'C', 1, 1, 0, 5, 0, 0b01'10'00'01, 0b10'00'00'00};
    EXPECT_EQ(encodeCellsPayload(block), expected);
}

// A value other than black and marker is written as white.
TEST(CellsPayload, OtherValuesTravelAsWhite) {
    CellBlock block(1, 3);
    block.cells = {0, 7, penBlack};
    const std::optional<CellBlock> back = decodeCellsPayload(encodeCellsPayload(block));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells, (std::vector<Cell>{penWhite, penWhite, penBlack}));
}

TEST(CellsPayload, RefusesWhatItDidNotWrite) {
    CellBlock block(2, 3);
    block.cells = {penBlack, penWhite, penMarker, penWhite, penBlack, penBlack};
    const Bytes good = encodeCellsPayload(block);
    ASSERT_TRUE(decodeCellsPayload(good));
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"header only", [](Bytes& b) { b.resize(9); }},
        {"short header", [](Bytes& b) { b.resize(6); }},
        {"magic", [](Bytes& b) { b[0] = 'X'; }},
        {"version 0", [](Bytes& b) { b[4] = 0; }},
        {"version 2", [](Bytes& b) { b[4] = 2; }},
        {"no rows", [](Bytes& b) { b[5] = 0; }},
        {"no columns", [](Bytes& b) { b[7] = 0; }},
        {"164 rows", [](Bytes& b) { b[5] = 164; }},
        {"columns past a byte", [](Bytes& b) { b[8] = 1; }},
        {"rows 65535", [](Bytes& b) { b[5] = b[6] = 0xFF; }},
        {"a byte short", [](Bytes& b) { b.pop_back(); }},
        {"a byte over", [](Bytes& b) { b.push_back(0); }},
        {"code 3", [](Bytes& b) { b[9] |= 0b11'00'00'00; }},
        {"padding bits", [](Bytes& b) { b.back() |= 1; }},
        {"size for fewer cells", [](Bytes& b) { b[7] = 2; }},
    };
    for (const Damage& d : damages) {
        Bytes bytes = good;
        d.apply(bytes);
        EXPECT_FALSE(decodeCellsPayload(bytes)) << d.what;
    }
}

// Random bytes behind a valid header never crash and never give a block of
// another size than the header says.
TEST(CellsPayload, RandomBytesAreReadSafely) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        Bytes bytes(rng() % 40);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        if (bytes.size() >= 9 && i % 2 == 0) {
            const Bytes header = {'Z', 'I',
                                  'L', 'C',
                                  1,   static_cast<std::uint8_t>(1 + rng() % 4),
                                  0,   static_cast<std::uint8_t>(1 + rng() % 4),
                                  0};
            std::copy(header.begin(), header.end(), bytes.begin());
        }
        if (const auto block = decodeCellsPayload(bytes)) {
            EXPECT_TRUE(block->wellFormed());
            // The form has one spelling: what was read is what is written.
            EXPECT_EQ(encodeCellsPayload(*block), bytes);
            EXPECT_EQ(block->rows, bytes[5]);
            EXPECT_EQ(block->columns, bytes[7]);
        }
    }
}

// ---------------------------------------------------------------- images

struct Image {
    int width, height;
    std::vector<std::uint8_t> rgba;
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
    void set(int x, int y, std::uint8_t grey, std::uint8_t alpha = 255) {
        std::uint8_t* p = rgba.data() + offset(x, y);
        p[0] = p[1] = p[2] = grey;
        p[3] = alpha;
    }
    bool dark(int x, int y) const {
        const std::uint8_t* p = rgba.data() + offset(x, y);
        return isDark(p[0], p[1], p[2], p[3]);
    }
};

Image whiteImage(int width, int height) {
    return {width, height,
            std::vector<std::uint8_t>(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255)};
}

std::optional<CellBlock> blockOf(const Image& image, PageFormat format) {
    return imageBlock(image.width, image.height, image.rgba.data(), image.width * 4, format);
}

// A block drawn as text, one line a row: '#' black, '.' white.
CellBlock blockFrom(const std::vector<std::string>& lines) {
    CellBlock block(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()));
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.columns; ++c)
            block.at(r, c) = lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#'
                                 ? penBlack
                                 : penWhite;
    }
    return block;
}

// Portrait, one pixel a cell width and 1.5 pixel rows a cell row: pixel
// rows 0-1, 2, 3-4 and 5 make rows 1 to 4.
TEST(ImageBlock, PortraitCellsFromPixels) {
    Image image = whiteImage(8, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 3; ++x) image.set(x, y, 0);
    }
    image.set(7, 2, 0);     // row 2 has this one pixel row: black
    image.set(6, 0, 0);     // one of row 1's two pixels: half dark is black
    image.set(5, 3, 100);   // dark grey
    image.set(4, 5, 0, 0);  // transparent is light
    const std::optional<CellBlock> block = blockOf(image, PageFormat::Portrait);
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, blockFrom({"###...#.",  //
                                 "###....#", "###..#..", "###....."}));
}

// A square image on the landscape page stays landscape (the import alone
// would take it as portrait): one pixel a cell width, 2/3 of a pixel row a
// cell row, so rows 3 and 6 have no pixels and take their centre pixel's.
TEST(ImageBlock, LandscapeIsKeptAndRowsWithoutPixelsAreSampled) {
    Image image = whiteImage(4, 4);
    for (int x = 0; x < 4; ++x) image.set(x, 1, 0);
    image.set(0, 3, 0);
    const std::optional<CellBlock> block = blockOf(image, PageFormat::Landscape);
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, blockFrom({"....",     // y 0
                                 "####",     // y 1
                                 "####",     // sampled from y 1
                                 "....",     // y 2
                                 "#...",     // y 3
                                 "#..."}));  // sampled from y 3
    EXPECT_EQ(blockOf(image, PageFormat::Portrait)->rows, 3);
}

// An image wider than the page is shrunk to it, as the import does.
TEST(ImageBlock, LargeImagesAreFittedToThePage) {
    Image image = whiteImage(652, 2);
    for (int x = 0; x < 8; ++x) {
        image.set(x, 0, 0);
        image.set(x, 1, 0);
    }
    const std::optional<CellBlock> block = blockOf(image, PageFormat::Portrait);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->rows, 1);
    EXPECT_EQ(block->columns, 163);
    EXPECT_EQ(block->at(0, 0), penBlack);
    EXPECT_EQ(block->at(0, 1), penBlack);
    EXPECT_EQ(block->at(0, 2), penWhite);
    const std::optional<CellBlock> tall = blockOf(whiteImage(3, 5000), PageFormat::Landscape);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->rows, 163);
    EXPECT_LE(tall->columns, 108);
}

// Against the rule written out pixel by pixel, on random images of many
// sizes in both formats.
TEST(ImageBlock, AgreesWithTheLiteralRule) {
    std::mt19937 rng(11);
    for (int i = 0; i < 60; ++i) {
        const int width = 1 + static_cast<int>(rng() % 400);
        const int height = 1 + static_cast<int>(rng() % 400);
        Image image = whiteImage(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (rng() % 3 == 0) image.set(x, y, static_cast<std::uint8_t>(rng()));
            }
        }
        for (const PageFormat format : {PageFormat::Portrait, PageFormat::Landscape}) {
            const ImageFit fit = ImageFit::forImage(width, height, format);
            // Literally: each pixel into its cell, the area as far as any
            // pixel or centre pixel reaches.
            std::vector<int> n(164 * 164, 0), d(164 * 164, 0);
            int lastRow = 0, lastColumn = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int c = static_cast<int>(std::int64_t{x} * fit.d / fit.n) + 1;
                    const int r = static_cast<int>(std::int64_t{y} * fit.d * fit.cellWidth /
                                                   (fit.n * fit.cellHeight)) +
                                  1;
                    ++n[static_cast<std::size_t>(r * 164 + c)];
                    d[static_cast<std::size_t>(r * 164 + c)] += image.dark(x, y);
                    lastRow = std::max(lastRow, r);
                    lastColumn = std::max(lastColumn, c);
                }
            }
            const auto centreX = [&](int c) { return (2 * c - 1) * fit.n / (2 * fit.d); };
            const auto centreY = [&](int r) {
                return (2 * r - 1) * fit.n * fit.cellHeight / (2 * fit.d * fit.cellWidth);
            };
            while (lastRow < fit.rows && centreY(lastRow + 1) < height) ++lastRow;
            while (lastColumn < fit.cols && centreX(lastColumn + 1) < width) ++lastColumn;
            const std::optional<CellBlock> block = blockOf(image, format);
            ASSERT_TRUE(block);
            ASSERT_EQ(block->rows, lastRow) << width << " x " << height;
            ASSERT_EQ(block->columns, lastColumn) << width << " x " << height;
            for (int r = 1; r <= lastRow; ++r) {
                for (int c = 1; c <= lastColumn; ++c) {
                    const int k = r * 164 + c;
                    const bool black =
                        n[static_cast<std::size_t>(k)] > 0
                            ? 2 * d[static_cast<std::size_t>(k)] >= n[static_cast<std::size_t>(k)]
                            : image.dark(static_cast<int>(centreX(c)),
                                         static_cast<int>(centreY(r)));
                    ASSERT_EQ(block->at(r - 1, c - 1), black ? penBlack : penWhite)
                        << width << " x " << height << " cell " << r << " " << c;
                }
            }
        }
    }
}

TEST(ImageBlock, RefusesImagesTheImportRefuses) {
    EXPECT_FALSE(imageBlock(0, 5, nullptr, 0, PageFormat::Portrait));
    const Image wide = whiteImage(kMaxImageEdge + 1, 1);
    EXPECT_FALSE(blockOf(wide, PageFormat::Portrait));
}

}  // namespace
}  // namespace zil
