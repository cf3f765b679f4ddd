// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's picture of a block: a one-bit PNG at the true cell aspect,
// read back with libspng pixel by pixel.
#include "export/block_image.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zil {
namespace {

// Holds the header fields and the pixels expanded to one byte each.
struct Decoded {
    std::uint32_t width = 0, height = 0;
    std::uint8_t bitDepth = 0, colorType = 0;
    std::vector<std::uint8_t> grey;  // 8 bits a pixel
};

Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded out;
    // The deleter frees the libspng context on every return path.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a value;
    // failures are recorded and decoding goes on.
    EXPECT_EQ(spng_set_png_buffer(ctx.get(), png.data(), png.size()), 0);
    spng_ihdr ihdr{};
    EXPECT_EQ(spng_get_ihdr(ctx.get(), &ihdr), 0);
    out.width = ihdr.width;
    out.height = ihdr.height;
    out.bitDepth = ihdr.bit_depth;
    out.colorType = ihdr.color_type;
    std::size_t size = 0;
    // SPNG_FMT_G8 expands each 1-bit sample to one byte, 0 or 255.
    EXPECT_EQ(spng_decoded_image_size(ctx.get(), SPNG_FMT_G8, &size), 0);
    out.grey.resize(size);
    EXPECT_EQ(spng_decode_image(ctx.get(), out.grey.data(), size, SPNG_FMT_G8, 0), 0);
    return out;
}

TEST(BlockImage, CellsAreFourBySixOrSixByFourPixelsAndOnlyBlackIsBlack) {
    CellBlock block(2, 3);
    // Only the two penBlack cells and the one in the second row should come out black; marker and
    // white both map to white.
    block.cells = {penBlack, penMarker, penWhite,  //
                   penWhite, penBlack,  penBlack};
    for (const bool portrait : {true, false}) {
        // A portrait cell is 4 pixels wide and 6 tall, and a landscape cell the other way round.
        const int w = portrait ? 4 : 6;
        const int h = portrait ? 6 : 4;
        const std::optional<std::vector<std::uint8_t>> png =
            encodeBlockPng(block, portrait ? PageFormat::Portrait : PageFormat::Landscape);
        ASSERT_TRUE(png);
        const Decoded image = decode(*png);
        EXPECT_EQ(image.width, static_cast<std::uint32_t>(3 * w));
        EXPECT_EQ(image.height, static_cast<std::uint32_t>(2 * h));
        EXPECT_EQ(image.bitDepth, 1);
        EXPECT_EQ(image.colorType, SPNG_COLOR_TYPE_GRAYSCALE);
        for (int y = 0; y < 2 * h; ++y) {
            for (int x = 0; x < 3 * w; ++x) {
                // Pixel (x, y) lies in cell (y / h, x / w). For example, portrait x = 5, y = 7
                // falls in cell (1, 1), which is penBlack, so its pixel is 0.
                const bool black = block.at(y / h, x / w) == penBlack;
                // Pixels are stored row by row, 3 w to a row.
                EXPECT_EQ(image.grey[static_cast<std::size_t>(y * 3 * w + x)], black ? 0 : 255)
                    << (portrait ? "portrait " : "landscape ") << x << "," << y;
            }
        }
    }
}

TEST(BlockImage, NothingForABlockWithoutCells) {
    // Both an empty block and a 2 x 2 block holding only three cells must give no PNG.
    EXPECT_FALSE(encodeBlockPng(CellBlock{}, PageFormat::Portrait));
    CellBlock bad(2, 2);
    bad.cells.pop_back();
    EXPECT_FALSE(encodeBlockPng(bad, PageFormat::Portrait));
}

}  // namespace
}  // namespace zil
