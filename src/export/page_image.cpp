// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/page_image.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/page_format.h"

namespace zil {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as every BMP header field wants: 2835 (0x0B13) becomes 0x13 then
// 0x0B.
void putLe16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFU));
}

// Two 16-bit halves, the low half first, which gives the four bytes in little-endian order.
void putLe32(Bytes& out, std::uint32_t v) {
    putLe16(out, v & 0xFFFFU);
    putLe16(out, v >> 16);
}

// The last byte of a row with its bits past the width cleared.
std::uint8_t lastByteMask(int width) {
    // Keeps only the top `used` bits: width 10 gives used 2 and 0xFF << 6, which truncates to
    // 0xC0. A width that is a multiple of 8 uses the whole byte.
    const int used = width % 8;
    return used == 0 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(0xFF << (8 - used));
}

// The image with white as the set bit, as BMP (palette 1 white) and PNG
// greyscale want it; bits past the width stay 0.
Bytes invertedBits(const BitImage& image) {
    // Inverting the bits also sets the padding bits past the width, so each row's last byte is
    // masked afterwards to keep them 0.
    Bytes out(image.bits.size());
    const std::uint8_t mask = lastByteMask(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        const std::uint8_t* src = image.bits.data() + y * image.stride;
        std::uint8_t* dst = out.data() + y * image.stride;
        for (std::size_t i = 0; i < image.stride; ++i) {
            dst[i] = static_cast<std::uint8_t>(~src[i]);
        }
        // A width of 0 gives a stride of 0 and no last byte to mask.
        if (image.stride > 0) dst[image.stride - 1] &= mask;
    }
    return out;
}

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

// The grid is read with rows and columns counted from 1, and only up to the format's limits. Any
// cell value other than penBlack is stored as white (0).
PageCells pageCells(const CellGrid& grid, PageFormat format) {
    const PageGeometry& g = geometryOf(format);
    PageCells page;
    page.columns = g.columnLimit;
    page.rows = g.rowLimit;
    page.cellWidth = g.cellWidth;
    page.cellHeight = g.cellHeight;
    page.black.resize(static_cast<std::size_t>(page.rows) * static_cast<std::size_t>(page.columns));
    std::size_t i = 0;
    for (int r = 1; r <= page.rows; ++r) {
        const Cell* row = grid.row(r);
        for (int c = 1; c <= page.columns; ++c) page.black[i++] = row[c] == penBlack ? 1 : 0;
    }
    return page;
}

BitImage renderPage(const PageCells& page, int scale) {
    // A scale outside the range renders at the nearest bound rather than failing.
    scale = std::clamp(scale, kMinExportScale, kMaxExportScale);
    BitImage image;
    image.width = page.pixelWidth(scale);
    image.height = page.pixelHeight(scale);
    // Rounds up to whole bytes: a portrait page at scale 1 is 163 x 4 = 652 pixels wide, which
    // gives 82 bytes.
    image.stride = (static_cast<std::size_t>(image.width) + 7) / 8;
    image.bits.assign(image.stride * static_cast<std::size_t>(image.height), 0);
    const int cellPixelsX = page.cellWidth * scale;
    const int cellPixelsY = page.cellHeight * scale;
    // Each cell row is one pixel row laid out once and copied downwards.
    for (int r = 0; r < page.rows; ++r) {
        // Cell row r starts at pixel row r x cellPixelsY, and that row is filled first.
        std::uint8_t* first =
            image.bits.data() + static_cast<std::size_t>(r * cellPixelsY) * image.stride;
        for (int c = 0; c < page.columns; ++c) {
            if (!page.isBlack(r, c)) continue;
            for (int x = c * cellPixelsX; x < (c + 1) * cellPixelsX; ++x) {
                // The leftmost pixel sits in the most significant bit: x = 10 sets 0x80 >> 2 =
                // 0x20 in byte 1.
                first[x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
        // The other cellPixelsY - 1 pixel rows of the cell row are copies of its first row,
        // because a cell row is uniform vertically.
        for (int y = 1; y < cellPixelsY; ++y) {
            std::memcpy(first + static_cast<std::size_t>(y) * image.stride, first, image.stride);
        }
    }
    return image;
}

// BitImage already has P4's layout (MSB first, set bit black, rows padded to whole bytes), so the
// bits follow the header unchanged.
Bytes encodePbm(const BitImage& image) {
    const std::string header =
        "P4\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
    Bytes out(header.begin(), header.end());
    out.insert(out.end(), image.bits.begin(), image.bits.end());
    return out;
}

Bytes encodeBmp(const BitImage& image) {
    constexpr std::uint32_t kFileHeader = 14;
    constexpr std::uint32_t kInfoHeader = 40;
    constexpr std::uint32_t kPalette = 2 * 4;
    constexpr std::uint32_t kDataOffset = kFileHeader + kInfoHeader + kPalette;
    // BMP rows are padded to multiples of 4 bytes: width 652 gives (652 + 31) / 32 x 4 = 84 bytes
    // against a stride of 82.
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 31) / 32 * 4;
    const auto dataSize =
        static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(image.height));

    Bytes out;
    out.reserve(kDataOffset + dataSize);
    out.push_back('B');
    out.push_back('M');
    putLe32(out, kDataOffset + dataSize);
    putLe32(out, 0);  // reserved
    putLe32(out, kDataOffset);
    putLe32(out, kInfoHeader);
    putLe32(out, static_cast<std::uint32_t>(image.width));
    putLe32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    putLe16(out, 1);                                         // planes
    putLe16(out, 1);                                         // bits per pixel
    putLe32(out, 0);                                         // no compression
    putLe32(out, dataSize);
    putLe32(out, 2835);  // 72 dpi in pixels per metre
    putLe32(out, 2835);
    putLe32(out, 2);  // palette entries
    putLe32(out, 2);
    putLe32(out, 0x00000000);  // index 0: black (B, G, R, 0)
    putLe32(out, 0x00FFFFFF);  // index 1: white

    // The palette makes index 1 white, so set bits must mean white. Rows are stored bottom-up,
    // hence the loop from the last row.
    const Bytes white = invertedBits(image);
    for (int y = image.height - 1; y >= 0; --y) {
        const auto* row = white.data() + static_cast<std::size_t>(y) * image.stride;
        out.insert(out.end(), row, row + image.stride);
        // Pads each row with zero bytes from its stride up to rowBytes.
        out.insert(out.end(), rowBytes - image.stride, 0);
    }
    return out;
}

std::optional<Bytes> encodePng(const BitImage& image) {
    // The deleter frees the context on every return path, including the failure ones.
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                  &spng_ctx_free);
    if (!ctx) return std::nullopt;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 1;
    ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    // In a 1-bit greyscale PNG, 1 is white, so the inverted bits are used here too.
    const Bytes white = invertedBits(image);
    // The || chain stops at the first call that fails, and a failure from any call yields nothing.
    if (spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0 ||
        spng_set_ihdr(ctx.get(), &ihdr) != 0 ||
        spng_encode_image(ctx.get(), white.data(), white.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return std::nullopt;
    }
    std::size_t length = 0;
    int error = 0;
    // The caller owns the buffer and releases it with free. std::free on null does nothing, so the
    // failure branch may call it either way.
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    if (buffer == nullptr || error != 0) {
        std::free(buffer);
        return std::nullopt;
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    Bytes out(begin, begin + length);
    std::free(buffer);
    return out;
}

// Consecutive black cells of one row merge into a single run, and runs never cross rows: black at
// columns 2, 3, 4 and 7 gives {r,2,3} and {r,7,1}.
std::vector<CellRun> blackRuns(const PageCells& page) {
    std::vector<CellRun> runs;
    for (int r = 0; r < page.rows; ++r) {
        for (int c = 0; c < page.columns;) {
            if (!page.isBlack(r, c)) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < page.columns && page.isBlack(r, end)) ++end;
            runs.push_back({r, c, end - c});
            c = end;
        }
    }
    return runs;
}

std::string encodeSvg(const PageCells& page, int scale) {
    // Clamped the same way as in renderPage, so the SVG has the raster's pixel size at the same
    // scale.
    scale = std::clamp(scale, kMinExportScale, kMaxExportScale);
    const int width = page.pixelWidth(scale);
    const int height = page.pixelHeight(scale);
    const int cellX = page.cellWidth * scale;
    const int cellY = page.cellHeight * scale;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    appendNumber(out, width);
    out += "\" height=\"";
    appendNumber(out, height);
    out += "\" viewBox=\"0 0 ";
    appendNumber(out, width);
    out += " ";
    appendNumber(out, height);
    // A white rectangle fills the whole canvas, and the black run rectangles are drawn over it.
    out +=
        "\" shape-rendering=\"crispEdges\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"#fff\"/>\n";
    out += "<g fill=\"#000\">\n";
    for (const CellRun& run : blackRuns(page)) {
        out += "<rect x=\"";
        // Portrait cells are 4 x 6, so at scale 2 a run at column 5 of length 3 gives x = 40,
        // width = 24 and height = 12.
        appendNumber(out, run.column * cellX);
        out += "\" y=\"";
        appendNumber(out, run.row * cellY);
        out += "\" width=\"";
        appendNumber(out, run.length * cellX);
        out += "\" height=\"";
        appendNumber(out, cellY);
        out += "\"/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace zil
