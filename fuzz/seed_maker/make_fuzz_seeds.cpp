// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target into OUT/<target>/: pictures
// made with the program's own writer and with the byte layouts its readers
// expect, so that each run starts from inputs that reach the whole reader,
// and BMP images large enough to cross the import's read chunk and parts.
//   make_fuzz_seeds OUT

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/unit/files/bmp_bytes.h"
#include "../../tests/unit/files/image_files.h"
#include "files/image_import.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "model/grid.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

fs::path outRoot;

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path dir = outRoot / target;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
        std::exit(1);
    }
}

// The load-command target reads a kind selector and a prior-picture byte first.
void loadSeed(const std::string& name, std::uint8_t kind, std::uint8_t prior, const Bytes& file) {
    Bytes bytes{kind, prior};
    bytes.insert(bytes.end(), file.begin(), file.end());
    seed("fuzz_load_command", name, bytes);
}

Bytes packed(const zil::CellGrid& grid, char pageFormat) {
    return zil::packedFile(grid, zil::pageFormatOfByte(static_cast<std::uint8_t>(pageFormat)),
                           zil::composeNameTag("Saat", "12-25-2016"))
        .bytes;
}

// A header record followed by `records` records of a repeating pattern.
Bytes recordFile(std::uint8_t rowBytes, std::uint8_t rowCount, char pageFormat, int records) {
    Bytes bytes{rowBytes, rowCount, static_cast<std::uint8_t>(pageFormat)};
    const auto tag = zil::composeNameTag("Saat", "12-25-2016");
    bytes.insert(bytes.end(), tag.bytes().begin(), tag.bytes().end());
    for (int i = 0; i < 16 * records; ++i) {
        bytes.push_back(static_cast<std::uint8_t>((i * 37 + i / 16) & 0xFF));
    }
    return bytes;
}

Bytes bmp(int width, int height, std::uint32_t offset = 62, std::uint16_t bitsPerPixel = 1) {
    using namespace zil::test;
    // Rings: cells with some of their pixels dark and some light.
    const auto pixels = bmpRows(width, std::abs(height), [](int x, int row) {
        return ((std::int64_t{x} * x + row * row) / 97) % 3 == 0;
    });
    return bmpFile({width, height, offset, bitsPerPixel}, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
        return 2;
    }
    outRoot = argv[1];

    // Packed pictures: the worked example, a picture down to row 163 (the
    // reader runs past the grid), rows of 21 bytes, an empty picture.
    zil::CellGrid example;
    example.fill(zil::penWhite);
    for (const auto& [r, c] : {std::pair{1, 1}, {1, 10}, {2, 3}, {2, 12}})
        example(r, c) = zil::penBlack;
    zil::CellGrid tall = example;
    for (int r = 1; r <= 163; r += 3) tall(r, (r * 7) % 108 + 1) = zil::penBlack;
    zil::CellGrid wide = example;
    for (int c = 1; c <= 163; c += 5) wide(c % 108 + 1, c) = zil::penBlack;
    zil::CellGrid empty;
    empty.fill(zil::penWhite);
    seed("fuzz_packed", "worked_example.zil", packed(example, 'H'));
    seed("fuzz_packed", "row_163.zil", packed(tall, 'H'));
    seed("fuzz_packed", "row_bytes_21.zil", packed(wide, 'Q'));
    seed("fuzz_packed", "empty.zil", packed(empty, 'H'));
    seed("fuzz_packed", "header_only.zil", Bytes(16, 0x20));

    // Line records: a few lines either way, and 163 lines that reach the grid's end.
    seed("fuzz_line_records", "portrait_3.mok", recordFile(0, 0, 'H', 3));
    seed("fuzz_line_records", "landscape_3.tib", recordFile(0, 0, 'Q', 3));
    seed("fuzz_line_records", "portrait_163.vup", recordFile(0, 0, 'H', 163));
    Bytes shortLast = recordFile(0, 0, 'H', 10);
    shortLast.resize(shortLast.size() - 5);
    seed("fuzz_line_records", "short_last.mok", shortLast);

    // Scaled records: factor 4, factor 0.5, one cell, the invalid header, the largest rows.
    seed("fuzz_scaled", "factor_4.qel", recordFile(4, 20, 'H', 40));
    seed("fuzz_scaled", "factor_half.qel", recordFile(16, 216, 'Q', 300));
    seed("fuzz_scaled", "one_cell.qel", recordFile(1, 1, 'H', 1));
    seed("fuzz_scaled", "no_rows.qel", recordFile(3, 0, 'H', 2));
    seed("fuzz_scaled", "widest.qel", recordFile(255, 163, 'Q', 200));

    // Images, all within the fuzz build's pixel limit: BMP in both page
    // formats, top-down, the refusals, and images whose pixel data crosses
    // the read chunk (one with an odd data offset) or is read in parts; every
    // other kind, small images that leave rows between their pixel rows, and
    // interlaced ones.
    seed("fuzz_image", "landscape_320x200.bmp", bmp(320, 200));
    seed("fuzz_image", "portrait_216x300.bmp", bmp(216, 300));
    seed("fuzz_image", "narrow_40x3.bmp", bmp(40, 3));
    seed("fuzz_image", "top_down.bmp", bmp(64, -16));
    seed("fuzz_image", "four_bit.bmp", bmp(16, 16, 118, 4));
    seed("fuzz_image", "width_65535.bmp", bmp(65535, 1));
    // Rows of 64 bytes, a chunk and a half of them.
    const int chunkRows = static_cast<int>(zil::kBmpChunkBytes / 64 * 3 / 2);
    seed("fuzz_image", "chunk_512_wide.bmp", bmp(512, chunkRows));
    seed("fuzz_image", "chunk_offset_500_wide.bmp", bmp(500, chunkRows, 1001));
    using namespace zil::test;
    const PixelFn rings = [](int x, int y) {
        return ((x * x + y * y) / 97) % 3 == 0 ? black() : Rgba{200, 40, 90, 255};
    };
    const auto ringIndex = [](int x, int y) { return ((x * x + y * y) / 97) % 3 == 0 ? 0 : 1; };
    // Rows of 384 bytes, enough of them for two parts.
    const int partRows = static_cast<int>(2 * zil::kBmpPartBytes / 384 + 1);
    seed("fuzz_image", "parts_24bit.bmp",
         bmpImage(128, partRows, {.bitsPerPixel = 24}, nullptr, rings));
    seed("fuzz_image", "grey_24bit.bmp", bmpImage(50, 30, {.bitsPerPixel = 24}, nullptr, rings));
    seed("fuzz_image", "core_8bit.bmp",
         bmpImage(30, 50, {.bitsPerPixel = 8, .coreHeader = true}, ringIndex));
    seed("fuzz_image", "rgba.png", pngImage(60, 40, rings));
    seed("fuzz_image", "grey.png", pngImage(20, 90, rings, 0));
    seed("fuzz_image", "photo.jpg", jpegImage(64, 48, rings));
    seed("fuzz_image", "grey.jpg", jpegImage(40, 16, rings, true));
    seed("fuzz_image", "plain.gif", gifImage(30, 10, {}, ringIndex));
    seed("fuzz_image", "interlaced.gif",
         gifImage(70, 33, {.transparent = 1, .interlaced = true}, ringIndex));
    for (int kind = 1; kind <= 6; ++kind) {
        seed("fuzz_image", "netpbm_p" + std::to_string(kind) + ".pnm",
             netpbmImage(kind, 37, 11, rings, kind == 6 ? 65535 : 255));
    }

    // The whole load command: one seed per kind (selector 0 zil, 1 mok, 4 qel,
    // 5 bmp, 6 an unknown kind; bit 7 starts in landscape), over prior pictures.
    loadSeed("packed", 0, 1, packed(tall, 'H'));
    loadSeed("lines_landscape", 0x81, 2, recordFile(0, 0, 'Q', 20));
    loadSeed("scaled", 4, 4, recordFile(4, 20, 'H', 40));
    loadSeed("bmp", 5, 0, bmp(320, 200));
    loadSeed("bmp_refused", 5, 2, bmpImage(8, 8, {.bitsPerPixel = 8, .compression = 1}, ringIndex));
    loadSeed("png", 7, 0, pngImage(60, 40, rings));
    loadSeed("jpeg", 8, 0, jpegImage(64, 48, rings));
    loadSeed("gif", 9, 0, gifImage(30, 10, {}, ringIndex));
    loadSeed("pgm", 10, 0, netpbmImage(5, 37, 11, rings));
    loadSeed("unknown_kind", 6, 0, packed(example, 'H'));
    loadSeed("drawn", 0, 0xFF, packed(example, 'Q'));  // the one prior that keeps pixels
    return 0;
}
