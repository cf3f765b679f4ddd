// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/image_import.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/picture_load.h"
#include "unit/files/files_test_util.h"
#include "unit/files/image_files.h"
#include "unit/files/image_reference.h"

namespace zil {
namespace {

using test::Bytes8;
using test::Rgba;
using Cells = std::set<std::pair<int, int>>;

Cells blackCells(const CellGrid& grid) {
    Cells cells;
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (grid(r, c) == penBlack) cells.emplace(r, c);
            EXPECT_TRUE(grid(r, c) == penBlack || grid(r, c) == penWhite);
        }
    }
    return cells;
}

Cells box(int row1, int row2, int column1, int column2) {
    Cells cells;
    for (int r = row1; r <= row2; ++r) {
        for (int c = column1; c <= column2; ++c) cells.emplace(r, c);
    }
    return cells;
}

using Decoder = ImageDecode (*)(RecordFile&, PixelSink&, DecodeProgress&);

// Decodes the bytes as a file with the given decoder into a tally.
struct Decoded {
    explicit Decoded(const bit_counts::Variant& counting = bit_counts::best(),
                     const ImportOptions& options = {})
        : tally(options, counting) {}
    ImageDecode result = ImageDecode::ReadFailed;
    CellTally tally;
    DecodeProgress progress;
    test::PixelRecorder recorder;
};
void decode(const test::ScratchDir& dir, const Bytes8& bytes, Decoder decoder, Decoded& out) {
    const std::string path = dir.write(bytes, "bild");
    RecordFile file;
    ASSERT_TRUE(file.open(path));
    out.result = decoder(file, out.tally, out.progress);
    RecordFile again;
    ASSERT_TRUE(again.open(path));
    DecodeProgress progress;
    decoder(again, out.recorder, progress);
}

TEST(ImageFit, FitsThePageWithTheCellAspect) {
    const struct {
        int width, height;
        char format;
        std::int64_t n, d;
    } cases[] = {
        {100, 100, 'H', 1, 1},       // small: one pixel a cell width at most
        {326, 300, 'H', 326, 163},   // by the width
        {50, 1296, 'H', 5184, 648},  // by the height, h cw / (rows ch)
        {30, 10, 'Q', 1, 1},        {800, 600, 'Q', 800, 108},
        {652, 648, 'H', 652, 163},  // an exported portrait page: 4 pixels a cell width
        {110, 100, 'H', 1, 1},      // 110 is not above 1.1 x 100
        {111, 100, 'Q', 111, 108},
    };
    for (const auto& c : cases) {
        const ImageFit fit = ImageFit::forImage(c.width, c.height);
        EXPECT_EQ(formatByte(fit.format), c.format) << c.width << "x" << c.height;
        EXPECT_EQ(fit.n * c.d, c.n * fit.d) << c.width << "x" << c.height;
    }
}

struct KindCase {
    const char* name;
    Bytes8 bytes;
    Decoder decoder;
};

// A dark box at x 8..23, y 24..47 of a 100 x 100 image, in every kind.
std::vector<KindCase> boxInEveryKind() {
    const auto inBox = [](int x, int y) { return x >= 8 && x < 24 && y >= 24 && y < 48; };
    const auto colour = [&](int x, int y) { return inBox(x, y) ? test::black() : test::white(); };
    std::vector<Rgba> greys, greys16;
    for (int i = 0; i < 256; ++i) greys.push_back(test::grey(static_cast<std::uint8_t>(255 - i)));
    for (int i = 0; i < 16; ++i) greys16.push_back(test::grey(static_cast<std::uint8_t>(17 * i)));
    const auto bmp = [&](test::BmpOptions o, int darkIndex, int lightIndex) {
        return test::bmpImage(
            100, 100, o, [&](int x, int y) { return inBox(x, y) ? darkIndex : lightIndex; },
            colour);
    };
    return {
        {"bmp 1 bit", bmp({}, 0, 1), decodeBmp},
        {"bmp 1 bit, white at index 0", bmp({.palette = {test::white(), test::black()}}, 1, 0),
         decodeBmp},
        {"bmp top-down", bmp({.topDown = true}, 0, 1), decodeBmp},
        {"bmp core header", bmp({.coreHeader = true}, 0, 1), decodeBmp},
        {"bmp 4 bit", bmp({.bitsPerPixel = 4, .palette = greys16}, 3, 14), decodeBmp},
        {"bmp 8 bit", bmp({.bitsPerPixel = 8, .palette = greys}, 200, 20), decodeBmp},
        {"bmp 24 bit", bmp({.bitsPerPixel = 24}, 0, 0), decodeBmp},
        {"bmp 32 bit", bmp({.bitsPerPixel = 32}, 0, 0), decodeBmp},
        {"bmp v5 header", bmp({.headerSize = 124}, 0, 1), decodeBmp},
        {"png rgba", test::pngImage(100, 100, colour), decodePng},
        {"png grey", test::pngImage(100, 100, colour, 0), decodePng},
        // Black but transparent outside the box: light.
        {"png alpha",
         test::pngImage(100, 100,
                        [&](int x, int y) {
                            return inBox(x, y) ? test::black() : Rgba{0, 0, 0, 127};
                        }),
         decodePng},
        {"jpeg", test::jpegImage(100, 100, colour), decodeJpeg},
        {"jpeg grey", test::jpegImage(100, 100, colour, true), decodeJpeg},
        {"gif", test::gifImage(100, 100, {}, [&](int x, int y) { return inBox(x, y) ? 0 : 1; }),
         decodeGif},
        {"gif interlaced",
         test::gifImage(100, 100, {.interlaced = true},
                        [&](int x, int y) { return inBox(x, y) ? 0 : 1; }),
         decodeGif},
        // Index 2 is black but transparent.
        {"gif transparent",
         test::gifImage(
             100, 100, {.palette = {test::black(), test::white(), test::black()}, .transparent = 2},
             [&](int x, int y) { return inBox(x, y) ? 0 : 2; }),
         decodeGif},
        // A frame that covers only the box; the rest of the screen is light.
        {"gif frame",
         test::gifImage(100, 100, {.left = 8, .top = 24, .frameWidth = 16, .frameHeight = 24},
                        [](int, int) { return 0; }),
         decodeGif},
        {"pbm plain", test::netpbmImage(1, 100, 100, colour), decodeNetpbm},
        {"pgm plain", test::netpbmImage(2, 100, 100, colour), decodeNetpbm},
        {"ppm plain", test::netpbmImage(3, 100, 100, colour), decodeNetpbm},
        {"pbm raw", test::netpbmImage(4, 100, 100, colour), decodeNetpbm},
        {"pgm raw", test::netpbmImage(5, 100, 100, colour), decodeNetpbm},
        {"ppm raw", test::netpbmImage(6, 100, 100, colour), decodeNetpbm},
        {"ppm 16 bit", test::netpbmImage(6, 100, 100, colour, 65535), decodeNetpbm},
    };
}

// The box lands on rows 17..32 (pixel row y is row floor(2y / 3) + 1) and
// columns 9..24.
TEST(ImageImport, BoxLandsWholeInEveryKind) {
    test::ScratchDir dir;
    for (const KindCase& c : boxInEveryKind()) {
        SCOPED_TRACE(c.name);
        Decoded got;
        decode(dir, c.bytes, c.decoder, got);
        ASSERT_EQ(got.result, ImageDecode::Ok);
        EXPECT_EQ(got.tally.fit().format, PageFormat::Portrait);
        EXPECT_EQ(blackCells(got.tally.cells()), box(17, 32, 9, 24));
    }
}

// 326 x 300 fits by the width, 2 pixels a cell across and 3 down: a cell of
// 6 pixels is black with 3 dark ones, white with 2.
TEST(ImageImport, ExactlyHalfDarkIsBlack) {
    const auto dark = [](int x, int y) {
        if (y >= 3) return false;
        if (x < 2) return y < 2 && (x == 0 || y == 0);  // cell 1: 3 of 6
        if (x < 4) return y == 0;                       // cell 2: 2 of 6
        return x < 6;                                   // cell 3: 6 of 6
    };
    test::ScratchDir dir;
    Decoded got;
    decode(dir, test::bmpImage(326, 300, {}, [&](int x, int y) { return dark(x, y) ? 0 : 1; }),
           decodeBmp, got);
    ASSERT_EQ(got.result, ImageDecode::Ok);
    EXPECT_EQ(blackCells(got.tally.cells()), (Cells{{1, 1}, {1, 3}}));
}

// A 30 x 10 landscape image: one pixel a cell width, and a pixel row spans
// 1.5 cell rows, so rows 3, 6, 9, ... get no pixel and take pixel rows 1, 3,
// 5, ... (the one under their middle).
TEST(ImageImport, SmallImageFillsTheRowsBetween) {
    test::ScratchDir dir;
    const struct {
        const char* name;
        std::function<bool(int, int)> dark;
        Cells cells;
    } cases[] = {
        {"one pixel", [](int x, int y) { return x == 5 && y == 1; }, {{2, 6}, {3, 6}}},
        {"a line down", [](int x, int) { return x == 5; }, box(1, 15, 6, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded got;
        decode(dir, test::bmpImage(30, 10, {}, [&](int x, int y) { return c.dark(x, y) ? 0 : 1; }),
               decodeBmp, got);
        ASSERT_EQ(got.result, ImageDecode::Ok);
        EXPECT_EQ(got.tally.fit().format, PageFormat::Landscape);
        EXPECT_EQ(blackCells(got.tally.cells()), c.cells);
    }
}

// 50 x 1296 in portrait fits by its height: 12 pixel rows a cell row, 8
// pixels a cell width; the last column has 2 of them and is still black.
TEST(ImageImport, TallImageFitsByItsHeight) {
    test::ScratchDir dir;
    Decoded got;
    decode(dir, test::bmpImage(50, 1296, {}, [](int, int) { return 0; }), decodeBmp, got);
    ASSERT_EQ(got.result, ImageDecode::Ok);
    EXPECT_EQ(blackCells(got.tally.cells()), box(1, 108, 1, 7));
}

// The fast tally against the rule written out, on random images of every
// kind and size, truncated files included.
TEST(ImageImport, TallyEqualsTheLiteralRule) {
    std::mt19937 rng(11);
    test::ScratchDir dir;
    for (int i = 0; i < 300; ++i) {
        std::uniform_int_distribution<int> size(1, i % 10 == 0 ? 900 : 120);
        const int w = size(rng), h = size(rng);
        std::bernoulli_distribution coin(0.1 + 0.8 * (i % 7) / 6.0);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (auto& p : pixels) p = coin(rng) ? 1 : 0;
        const auto dark = [&](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)] != 0;
        };
        const auto colour = [&](int x, int y) {
            return dark(x, y) ? test::black() : test::white();
        };
        Bytes8 bytes;
        Decoder decoder = decodeBmp;
        switch (i % 5) {
            case 0:
                bytes = test::bmpImage(w, h, {.topDown = i % 2 == 0},
                                       [&](int x, int y) { return dark(x, y) ? 0 : 1; });
                break;
            case 1:
                bytes = test::bmpImage(w, h, {.bitsPerPixel = 24}, nullptr, colour);
                break;
            case 2:
                bytes = test::pngImage(w, h, colour);
                decoder = decodePng;
                break;
            case 3:
                bytes = test::gifImage(w, h, {.interlaced = i % 2 == 0},
                                       [&](int x, int y) { return dark(x, y) ? 0 : 1; });
                decoder = decodeGif;
                break;
            default:
                bytes = test::netpbmImage(i % 3 == 0 ? 4 : 5, w, h, colour);
                decoder = decodeNetpbm;
                break;
        }
        // Every third file is cut short.
        if (i % 3 == 1) bytes.resize(bytes.size() * static_cast<std::size_t>(1 + i % 9) / 10);
        Decoded got;
        decode(dir, bytes, decoder, got);
        if (got.result != ImageDecode::Ok) continue;  // a cut header
        ASSERT_TRUE(got.recorder.complete()) << i;
        ASSERT_EQ(got.tally.cells(), got.recorder.cells())
            << "image " << i << ": " << w << "x" << h;
        if (i % 3 != 1) {
            // The whole file: the decoder saw every pixel as it was drawn.
            ASSERT_EQ(got.tally.cells(), test::literalCells(w, h, dark)) << i;
        }
    }
}

// Images whose columns are a byte wide or more take the byte-wise tally for
// one-bit rows: both palettes, both row orders, odd widths, cut files.
TEST(ImageImport, WideOneBitImagesEqualTheLiteralRule) {
    std::mt19937 rng(5);
    test::ScratchDir dir;
    const struct {
        int width, height;
    } sizes[] = {{1304, 90}, {1311, 700}, {2049, 333}, {3001, 40}, {77, 1400}, {700, 2600}};
    int i = 0;
    for (const auto& size : sizes) {
        for (const bool inverted : {false, true}) {
            ++i;
            const int w = size.width, h = size.height;
            // Blobs and noise, so that cells come out both ways.
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) *
                                             static_cast<std::size_t>(h));
            std::bernoulli_distribution noise(0.15);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool blob = ((x / 37 + y / 23) % 3) == 0;
                    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x)] = blob != noise(rng);
                }
            }
            const auto dark = [&](int x, int y) {
                return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(x)] != 0;
            };
            test::BmpOptions options{.topDown = i % 3 == 0};
            if (inverted) options.palette = {test::white(), test::black()};
            const int darkIndex = inverted ? 1 : 0;
            Bytes8 bytes = test::bmpImage(w, h, options, [&](int x, int y) {
                return dark(x, y) ? darkIndex : 1 - darkIndex;
            });
            const Bytes8 pbm = test::netpbmImage(
                4, w, h, [&](int x, int y) { return dark(x, y) ? test::black() : test::white(); });
            const CellGrid want = test::literalCells(w, h, dark);
            Decoded fromPbm;
            decode(dir, pbm, decodeNetpbm, fromPbm);
            ASSERT_EQ(fromPbm.result, ImageDecode::Ok) << i;
            ASSERT_EQ(fromPbm.tally.cells(), want) << w << "x" << h << " " << i;
            // Each way of counting this CPU runs.
            for (const bit_counts::Variant& counting : bit_counts::available()) {
                Decoded got(counting);
                decode(dir, bytes, decodeBmp, got);
                ASSERT_EQ(got.result, ImageDecode::Ok) << i;
                ASSERT_EQ(got.tally.cells(), want)
                    << w << "x" << h << " " << i << " " << counting.name;
            }
            // Cut inside a row: the rows read count, the rest is light.
            bytes.resize(bytes.size() * 2 / 3 + 1);
            Decoded cut;
            decode(dir, bytes, decodeBmp, cut);
            ASSERT_EQ(cut.result, ImageDecode::Ok) << i;
            ASSERT_TRUE(cut.recorder.complete());
            ASSERT_EQ(cut.tally.cells(), cut.recorder.cells()) << w << "x" << h << " cut, " << i;
        }
    }
}

// Large pixel data is read in parts on several threads, each into a part
// of the tally; the merged tally equals the rule, also where a cell row is
// shared by two parts and where the file ends inside a part.
TEST(ImageImport, LargeBmpsReadInPartsEqualTheLiteralRule) {
    test::ScratchDir dir;
    const auto dark = [](int x, int y) {
        return ((x / 301 + y / 203) % 3 == 0) != ((x * 7 + y * 13) % 11 == 0);
    };
    const struct {
        int width, height;
        test::BmpOptions options;
    } cases[] = {
        {4096, 4099, {}},  // 2 MiB, bottom-up
        {4099, 4096, {.topDown = true, .palette = {test::white(), test::black()}}},
        {1100, 1024, {.bitsPerPixel = 24}},  // 3.3 MiB of colours
    };
    for (const auto& c : cases) {
        const bool inverted = c.options.bitsPerPixel == 1 && !c.options.palette.empty();
        Bytes8 bytes = test::bmpImage(
            c.width, c.height, c.options,
            [&](int x, int y) { return dark(x, y) == inverted ? 1 : 0; },
            [&](int x, int y) {
                return dark(x, y) ? Rgba{20, 30, 40, 255} : test::white();
            });
        Decoded got;
        decode(dir, bytes, decodeBmp, got);
        ASSERT_EQ(got.result, ImageDecode::Ok);
        EXPECT_EQ(got.tally.cells(), test::literalCells(c.width, c.height, dark))
            << c.width << "x" << c.height;
        // Ends in the first part: the later parts find nothing, and it is light.
        bytes.resize(bytes.size() / 3 + 5);
        Decoded cut;
        decode(dir, bytes, decodeBmp, cut);
        ASSERT_EQ(cut.result, ImageDecode::Ok);
        ASSERT_TRUE(cut.recorder.complete());
        EXPECT_EQ(cut.tally.cells(), cut.recorder.cells()) << c.width << "x" << c.height << " cut";
    }
}

// Parts that share cell rows add up to the whole.
TEST(CellTally, PartsMergeIntoTheWhole) {
    const int w = 2000, h = 900;
    const auto dark = [](int x, int y) {
        return ((x / 53 + y / 37) % 3 == 0) != ((x * 7 + y * 13) % 11 == 0);
    };
    CellTally whole;
    ASSERT_TRUE(whole.begin(w, h));
    std::unique_ptr<PixelSink> part = whole.newPart();
    ASSERT_NE(part, nullptr);
    // Row 450 and its neighbours lie in one cell row: the parts split it.
    ASSERT_EQ(whole.fit().rowOf(449), whole.fit().rowOf(450));
    // Bit rows, which the byte-wise tally sums until its cell row ends.
    std::vector<std::uint8_t> bits(w / 8 + 8);
    for (int y = 0; y < h; ++y) {
        std::fill(bits.begin(), bits.end(), 0);
        for (int x = 0; x < w; ++x) {
            if (dark(x, y))
                bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        (y < 450 ? static_cast<PixelSink&>(whole) : *part)
            .addBitRow(y, bits.data(), w, Luma{0}, kWhiteLuma);
    }
    whole.merge(*part);
    EXPECT_EQ(whole.cells(), test::literalCells(w, h, dark));
}

TEST(ImageImport, RefusalsAndLimits) {
    const auto white = [](int, int) { return 1; };
    test::ScratchDir dir;
    Bytes8 wide = test::bmpImage(8, 8, {}, white);
    test::put32le(wide, 18, 70000);
    Bytes8 tall = test::bmpImage(8, 8, {.topDown = true}, white);
    test::put32le(tall, 22, static_cast<std::uint32_t>(-70000));
    Bytes8 noWidth = test::bmpImage(8, 8, {}, white);
    test::put32le(noWidth, 18, 0);
    Bytes8 pngWide = test::pngImage(8, 8, [](int, int) { return test::white(); });
    pngWide[17] = 1;  // width 65 536 + 8
    const struct {
        const char* name;
        Bytes8 bytes;
        Decoder decoder;
        ImageDecode result;
    } cases[] = {
        {"bmp without BM", Bytes8(64, 'x'), decodeBmp, ImageDecode::NotBmp},
        {"bmp cut in its header", Bytes8{'B', 'M', 0, 0}, decodeBmp, ImageDecode::NotBmp},
        {"bmp of width 0", noWidth, decodeBmp, ImageDecode::NotBmp},
        {"bmp run-length", test::bmpImage(8, 8, {.bitsPerPixel = 8, .compression = 1}, white),
         decodeBmp, ImageDecode::Unsupported},
        {"bmp bit fields",
         test::bmpImage(8, 8, {.bitsPerPixel = 32, .compression = 3}, nullptr,
                        [](int, int) { return test::white(); }),
         decodeBmp, ImageDecode::Unsupported},
        {"bmp 16 bit",
         test::bmpImage(8, 8, {.bitsPerPixel = 16}, nullptr,
                        [](int, int) { return test::white(); }),
         decodeBmp, ImageDecode::Unsupported},
        {"bmp too wide", wide, decodeBmp, ImageDecode::TooLarge},
        {"bmp too tall, top-down", tall, decodeBmp, ImageDecode::TooLarge},
        {"pgm too wide",
         Bytes8{'P', '5', ' ', '7', '0', '0', '0', '0', ' ', '1', ' ', '2', '5', '5', '\n'},
         decodeNetpbm, ImageDecode::TooLarge},
        {"pam", Bytes8{'P', '7', '\n'}, decodeNetpbm, ImageDecode::Refused},
        {"not a png", Bytes8(64, 'x'), decodePng, ImageDecode::Refused},
        {"png too wide", pngWide, decodePng, ImageDecode::TooLarge},
        {"not a jpeg", Bytes8(64, 'x'), decodeJpeg, ImageDecode::Refused},
        {"not a gif", Bytes8(64, 'x'), decodeGif, ImageDecode::Refused},
        {"empty", Bytes8{}, decodeGif, ImageDecode::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded got;
        decode(dir, c.bytes, c.decoder, got);
        EXPECT_EQ(got.result, c.result);
    }
}

// One-bit and grey PNGs are decoded in their own depth (a one-bit row goes
// to the tally as bits): the same cells as the rule over the pixels, with
// grey scaled to 8 bits and transparency (a grey value, a palette alpha)
// light.
TEST(ImageImport, PngsInTheirOwnDepthEqualTheLiteralRule) {
    std::mt19937 rng(17);
    test::ScratchDir dir;
    const struct {
        const char* name;
        test::PngBits bits;
    } kinds[] = {
        {"grey 1", {.depth = 1}},
        {"grey 1, black transparent", {.depth = 1, .transparentGrey = 0}},
        {"grey 2", {.depth = 2}},
        {"grey 4", {.depth = 4, .transparentGrey = 3}},
        {"grey 8", {.depth = 8, .transparentGrey = 0}},
        {"palette 1", {.depth = 1, .colorType = 3, .palette = {test::white(), test::black()}}},
        {"palette 1, black transparent",
         {.depth = 1, .colorType = 3, .palette = {test::white(), {0, 0, 0, 0}}}},
    };
    for (const auto& kind : kinds) {
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(std::string(kind.name) + " #" + std::to_string(i));
            std::uniform_int_distribution<int> size(1, i % 4 == 0 ? 700 : 90);
            const int w = size(rng), h = size(rng);
            const int values = 1 << kind.bits.depth;
            std::uniform_int_distribution<int> value(0, values - 1);
            std::vector<int> samples(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (auto& v : samples) v = value(rng);
            const auto sample = [&](int x, int y) {
                return samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)];
            };
            const auto dark = [&](int x, int y) {
                const int v = sample(x, y);
                if (kind.bits.colorType == 3) {
                    const test::Rgba& c = kind.bits.palette[static_cast<std::size_t>(v)];
                    return isDark(c.r, c.g, c.b, c.a);
                }
                const int g = v * 255 / (values - 1);
                return v != kind.bits.transparentGrey && isDark(g, g, g);
            };
            Decoded got;
            decode(dir, test::pngBitsImage(w, h, kind.bits, sample), decodePng, got);
            ASSERT_EQ(got.result, ImageDecode::Ok);
            EXPECT_TRUE(got.progress.complete());
            ASSERT_EQ(got.tally.cells(), test::literalCells(w, h, dark)) << w << "x" << h;
        }
    }
}

// Sizes written into an image's header: what a small hostile file claims.
void setPngSize(Bytes8& png, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    const auto crc = static_cast<std::uint32_t>(::crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) {
        png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
}
void setGifSize(Bytes8& gif, int width, int height) {
    // The screen, and the frame after a two-colour table.
    for (const std::size_t at : {std::size_t{6}, std::size_t{19 + 5}}) {
        test::put16le(gif, at, static_cast<std::uint32_t>(width));
        test::put16le(gif, at + 2, static_cast<std::uint32_t>(height));
    }
}
void setJpegSize(Bytes8& jpeg, int width, int height) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return;
        }
    }
    ADD_FAILURE() << "no frame header";
}

// Small files that promise huge images: refused as too large before a
// pixel is decoded, by the pixel count (2^28) beside the edge, and for a
// progressive JPEG by the decoder's memory bound.
TEST(ImageImport, BombsAreRefusedBeforeAnyPixel) {
    test::ScratchDir dir;
    const auto white = [](int, int) { return test::white(); };
    const auto pngOf = [&](std::uint32_t w, std::uint32_t h) {
        Bytes8 png = test::pngBitsImage(8, 8, {}, [](int, int) { return 0; });
        setPngSize(png, w, h);
        return png;
    };
    const auto gifOf = [&](int w, int h) {
        Bytes8 gif = test::gifImage(8, 8, {}, [](int, int) { return 0; });
        setGifSize(gif, w, h);
        return gif;
    };
    const auto jpegOf = [&](int w, int h) {
        Bytes8 jpeg = test::jpegImage(8, 8, white, true, true);
        setJpegSize(jpeg, w, h);
        return jpeg;
    };
    Bytes8 bmp = test::bmpImage(8, 8, {}, [](int, int) { return 0; });
    test::put32le(bmp, 18, 20000);
    test::put32le(bmp, 22, 20000);
    const std::string pgm = "P5 20000 20000 255\n";
    const struct {
        const char* name;
        Bytes8 bytes;
        Decoder decoder;
    } bombs[] = {
        {"png 65535 x 65535", pngOf(65535, 65535), decodePng},
        {"png 20000 x 20000", pngOf(20000, 20000), decodePng},
        {"gif 65535 x 65535", gifOf(65535, 65535), decodeGif},
        {"gif 20000 x 20000", gifOf(20000, 20000), decodeGif},
        {"bmp 20000 x 20000", bmp, decodeBmp},
        {"pgm 20000 x 20000", Bytes8(pgm.begin(), pgm.end()), decodeNetpbm},
        {"jpeg 20000 x 20000", jpegOf(20000, 20000), decodeJpeg},
        // 2^28 pixels less a little, but its coefficients take 490 MB.
        {"progressive jpeg 16000 x 16000", jpegOf(16000, 16000), decodeJpeg},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        Decoded got;
        decode(dir, bomb.bytes, bomb.decoder, got);
        EXPECT_EQ(got.result, ImageDecode::TooLarge);
        EXPECT_EQ(got.recorder.begins(), 0);
    }
    // Exactly 2^28 pixels is allowed (the few bytes then do not make its rows).
    Decoded edge;
    decode(dir, pngOf(16384, 16384), decodePng, edge);
    EXPECT_NE(edge.result, ImageDecode::TooLarge);
    EXPECT_EQ(edge.recorder.begins(), 1);
}

// A file cut inside its pixel data: the rows it held are counted (the load
// says how many); samples that are no numbers are damage, not an end.
TEST(ImageImport, CutFilesCountTheirRowsAndDamageIsRefused) {
    test::ScratchDir dir;
    const auto stripes = [](int, int y) { return y % 2 == 0 ? test::black() : test::white(); };
    // Noise: its compressed data runs over many of GIF's 255-byte blocks.
    std::mt19937 rng(3);
    std::vector<int> bits(10000);
    for (int& b : bits) b = static_cast<int>(rng() & 1);
    const auto noise = [&](int x, int y) { return bits[static_cast<std::size_t>(y * 100 + x)]; };
    const auto cut = [](Bytes8 bytes, double share) {
        bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * share));
        return bytes;
    };
    const struct {
        const char* name;
        Bytes8 bytes;
        Decoder decoder;
        std::int64_t fewest, most;  // rows held
    } cases[] = {
        {"gif", cut(test::gifImage(100, 100, {}, noise), 0.6), decodeGif, 1, 99},
        {"jpeg", cut(test::jpegImage(64, 200, stripes), 0.5), decodeJpeg, 8, 192},
        {"pgm plain", cut(test::netpbmImage(2, 50, 40, stripes), 0.5), decodeNetpbm, 1, 39},
        {"bmp 24 bit", cut(test::bmpImage(40, 40, {.bitsPerPixel = 24}, nullptr, stripes), 0.5),
         decodeBmp, 19, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded got;
        decode(dir, c.bytes, c.decoder, got);
        EXPECT_EQ(got.result, ImageDecode::Ok);
        EXPECT_GE(got.progress.rows(), c.fewest);
        EXPECT_LE(got.progress.rows(), c.most);
        EXPECT_FALSE(got.progress.complete());
    }
    for (const char* damaged :
         {"P2 2 2 255 0 -1 0 0", "P2 2 2 255 0 x 0 0", "P1 2 2 0 2 0 0", "P3 1 1 255 0 0 +5"}) {
        SCOPED_TRACE(damaged);
        Decoded got;
        const std::string text = damaged;
        decode(dir, Bytes8(text.begin(), text.end()), decodeNetpbm, got);
        EXPECT_EQ(got.result, ImageDecode::Refused);
    }
}

// The load: the format from the aspect, the trim to the corner, the path as
// title and save target; refusals change nothing and say why.
TEST(ImageImport, LoadOfEveryKindByItsName) {
    test::ScratchDir dir;
    const auto inBox = [](int x, int y) { return x >= 40 && x < 56 && y >= 24 && y < 48; };
    const auto colour = [&](int x, int y) { return inBox(x, y) ? test::black() : test::white(); };
    const struct {
        const char* name;
        Bytes8 bytes;
    } cases[] = {
        {"bild.BMP",
         test::bmpImage(100, 100, {}, [&](int x, int y) { return inBox(x, y) ? 0 : 1; })},
        {"bild.png", test::pngImage(100, 100, colour)},
        {"bild.JPEG", test::jpegImage(100, 100, colour)},
        {"bild.jpg", test::jpegImage(100, 100, colour)},
        {"bild.gif",
         test::gifImage(100, 100, {}, [&](int x, int y) { return inBox(x, y) ? 0 : 1; })},
        {"bild.pbm", test::netpbmImage(4, 100, 100, colour)},
        {"bild.PGM", test::netpbmImage(5, 100, 100, colour)},
        {"bild.ppm", test::netpbmImage(6, 100, 100, colour)},
        {"bild.pnm", test::netpbmImage(3, 100, 100, colour)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.bytes, c.name);
        const LoadOutcome outcome = readPicture(path);
        const auto* got = std::get_if<PictureLoaded>(&outcome);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->format, PageFormat::Portrait);
        EXPECT_FALSE(got->header);
        EXPECT_FALSE(got->cutShort);
        EXPECT_EQ(got->title, path);
        EXPECT_EQ(got->fileName, path);
        // Rows 17..32, columns 41..56, trimmed to the corner.
        EXPECT_EQ(blackCells(got->grid), box(1, 16, 1, 16));
    }
    const LoadOutcome damaged = readPicture(dir.write(Bytes8(100, 'x'), "kaputt.png"));
    ASSERT_TRUE(std::holds_alternative<LoadFailed>(damaged));
    EXPECT_EQ(loadFailureReason(damaged), (Reason{TextId::ImageRefused, 0}));
    Bytes8 wide = test::bmpImage(8, 8, {}, [](int, int) { return 1; });
    test::put32le(wide, 18, 70000);
    const LoadOutcome tooLarge = readPicture(dir.write(wide, "breit.bmp"));
    ASSERT_TRUE(std::holds_alternative<LoadFailed>(tooLarge));
    EXPECT_EQ(loadFailureReason(tooLarge), (Reason{TextId::ImageTooLarge, 0}));
    const LoadOutcome packed = readPicture(dir.write(Bytes8(32, 0), "bild.TXT"));
    EXPECT_TRUE(std::holds_alternative<KindUnknown>(packed));
}

}  // namespace
}  // namespace zil
