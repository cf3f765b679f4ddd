// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/image_import.h"
#include "files/picture_load.h"
#include "unit/files/files_test_util.h"
#include "unit/files/image_files.h"
#include "unit/files/image_reference.h"

namespace zil {
namespace {

using test::Bytes8;
using test::Rgba;
using Cells = std::set<std::pair<int, int>>;
using Decoder = ImageDecode (*)(RecordFile&, PixelSink&, DecodeProgress&);

ImageDecode decodeWith(Decoder decoder, RecordFile& file, PixelSink& sink) {
    DecodeProgress progress;
    return decoder(file, sink, progress);
}

Cells blackCells(const CellGrid& grid) {
    Cells cells;
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) {
            if (grid(r, c) == penBlack) cells.emplace(r, c);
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

// The bytes decoded into a tally for the options; the cells before placing.
struct Tallied {
    ImageDecode result = ImageDecode::ReadFailed;
    PageFormat format = PageFormat::Portrait;
    Cells cells;
};
Tallied tallied(const test::ScratchDir& dir, const Bytes8& bytes, Decoder decoder,
                const ImportOptions& options) {
    const std::string path = dir.write(bytes, "bild");
    RecordFile file;
    EXPECT_TRUE(file.open(path));
    CellTally tally(options);
    Tallied out;
    out.result = decodeWith(decoder, file, tally);
    out.format = tally.fit().format;
    out.cells = blackCells(tally.cells());
    return out;
}

// A grey ramp of 8 columns (grey 0, 50, 100, 127, 128, 129, 200, 255) and 8
// rows: portrait, one pixel a cell width; pixel rows 0 .. 7 fall in cell
// rows 1 .. 5 (y 4 / 6 + 1).
constexpr int kRamp[8] = {0, 50, 100, 127, 128, 129, 200, 255};
Rgba ramp(int x, int /*y*/) { return test::grey(static_cast<std::uint8_t>(kRamp[x])); }

TEST(ImportOptions, ThresholdAndInvertOnAGreyRamp) {
    test::ScratchDir dir;
    const struct {
        int threshold;
        bool invert;
        int firstColumn, lastColumn;  // the black columns
    } cases[] = {
        {128, false, 1, 4},  // below 128 000: grey 127 and darker
        {129, false, 1, 5},  // grey 128 too
        {1, false, 1, 1},    // only black
        {255, false, 1, 7},  // all but white
        {128, true, 5, 8},   // inverted: 128 and lighter
        {1, true, 2, 8},     // inverted: all but black
        {255, true, 8, 8},   // inverted: white only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + (c.invert ? " inverted" : ""));
        ImportOptions o;
        o.threshold = c.threshold;
        o.invert = c.invert;
        for (const auto& bytes : {test::netpbmImage(5, 8, 8, ramp), test::pngImage(8, 8, ramp),
                                  test::bmpImage(8, 8, {.bitsPerPixel = 24}, nullptr, ramp)}) {
            const Decoder decoder = bytes[0] == 'P'   ? decodeNetpbm
                                    : bytes[0] == 'B' ? decodeBmp
                                                      : decodePng;
            const Tallied got = tallied(dir, bytes, decoder, o);
            ASSERT_EQ(got.result, ImageDecode::Ok);
            EXPECT_EQ(got.format, PageFormat::Portrait);
            EXPECT_EQ(got.cells, box(1, 5, c.firstColumn, c.lastColumn));
        }
    }
}

// 326 x 300 fits by the width: cells of 2 x 3 pixels. The four cells at the
// top left hold 1, 2, 3 and 5 dark pixels of 6.
TEST(ImportOptions, ShareOnATwoByTwoCellPattern) {
    const auto dark = [](int x, int y) {
        if (x >= 4 || y >= 6) return false;
        const int inCell = (y % 3) * 2 + x % 2;  // 0 .. 5
        const int darkOnes[2][2] = {{1, 2}, {3, 5}};
        return inCell < darkOnes[y / 3][x / 2];
    };
    const auto colour = [&](int x, int y) { return dark(x, y) ? test::black() : test::white(); };
    const struct {
        int share;
        Cells cells;
    } cases[] = {
        {50, {{2, 1}, {2, 2}}},                  // 3 of 6
        {17, {{1, 2}, {2, 1}, {2, 2}}},          // 102 > 100: 2 of 6
        {16, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},  // 96: 1 of 6
        {83, {{2, 2}}},                          // 498: 5 of 6
        {84, {}},                                // 504: all 6
        {100, {}},
        {1, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    };
    test::ScratchDir dir;
    const Bytes8 oneBit =
        test::bmpImage(326, 300, {}, [&](int x, int y) { return dark(x, y) ? 0 : 1; });
    const Bytes8 grey = test::netpbmImage(5, 326, 300, colour);
    const Bytes8 gif =
        test::gifImage(326, 300, {}, [&](int x, int y) { return dark(x, y) ? 0 : 1; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        ImportOptions o;
        o.share = c.share;
        EXPECT_EQ(tallied(dir, oneBit, decodeBmp, o).cells, c.cells);
        EXPECT_EQ(tallied(dir, grey, decodeNetpbm, o).cells, c.cells);
        EXPECT_EQ(tallied(dir, gif, decodeGif, o).cells, c.cells);
    }
}

// Grey 128 everywhere: every pixel's ink is 127 000, every cell's 2032.
// 4 x 1 and 4 x 2 pixels are landscape, a cell a pixel.
TEST(ImportOptions, DitherOfEvenGrey) {
    test::ScratchDir dir;
    const auto grey = [](int, int) { return test::grey(128); };
    ImportOptions o;
    o.dither = true;
    // Row 1: 2032 white (7/16 of it, 889, on), 2921 black (-1159: -507 on),
    // 1525 white (+667), 2699 black.
    EXPECT_EQ(tallied(dir, test::netpbmImage(5, 4, 1, grey), decodeNetpbm, o).cells,
              (Cells{{1, 2}, {1, 4}}));
    // 4 x 2: pixel row 1 lies in cell row 2, and row 3 samples it too.
    // Row 2 receives 418, 50, 146 and -336 from above and goes
    // 2450 black (-713 on), 1369 white (+598), 2776 black, 1126 white;
    // row 3 receives -253, 82, -111, 270 and goes
    // 1779 white (+778), 2892 black (-519), 1402 white (+613), 2915 black.
    const Tallied two = tallied(dir, test::netpbmImage(5, 4, 2, grey), decodeNetpbm, o);
    EXPECT_EQ(two.format, PageFormat::Landscape);
    EXPECT_EQ(two.cells, (Cells{{1, 2}, {1, 4}, {2, 1}, {2, 3}, {3, 2}, {3, 4}}));
    // Schwelle as brightness: 255 inks 254 000 (4064 a cell), 1 inks nothing.
    o.threshold = 255;
    EXPECT_EQ(tallied(dir, test::netpbmImage(5, 4, 2, grey), decodeNetpbm, o).cells,
              box(1, 3, 1, 4));
    o.threshold = 1;
    EXPECT_EQ(tallied(dir, test::netpbmImage(5, 4, 2, grey), decodeNetpbm, o).cells, Cells{});
    // Inverted, grey 128 inks 128 000 (2048 a cell): black first.
    o.threshold = 128;
    o.invert = true;
    EXPECT_EQ(tallied(dir, test::netpbmImage(5, 4, 1, grey), decodeNetpbm, o).cells,
              (Cells{{1, 1}, {1, 3}}));
}

// A grey ramp of 4 x 1 pixels (grey 96, 112, 144, 160), a cell a pixel:
// a grey pixel's ink is 1 000 (255 - grey) + 1 000 (L - 128), a cell's
// 16 (255 - grey + L - 128); each cell passes 7/16 of its error on.
TEST(ImportOptions, DitherOfAGreyRamp) {
    constexpr int kGreys[4] = {96, 112, 144, 160};
    const auto rampPixel = [&](int x, int) {
        return test::grey(static_cast<std::uint8_t>(kGreys[x]));
    };
    const struct {
        int threshold;
        bool invert;
        Cells cells;
    } cases[] = {
        // 2544 black (-1536: -672 on), 1616 white (+707), 2483 black
        // (-1597: -698 on), 822 white. Without Rastern: columns 1 and 2.
        {128, false, {{1, 1}, {1, 3}}},
        // Brighter (Schwelle 160): 3056 black (-448 on), 2352 black (-756 on),
        // 1532 white (+670), 2702 black.
        {160, false, {{1, 1}, {1, 2}, {1, 4}}},
        // Inverted, a cell inks 16 grey: 1536 white (+672), 2464 black
        // (-707 on), 1597 white (+698), 3258 black.
        {128, true, {{1, 2}, {1, 4}}},
    };
    test::ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + (c.invert ? " inverted" : ""));
        ImportOptions o;
        o.dither = true;
        o.threshold = c.threshold;
        o.invert = c.invert;
        EXPECT_EQ(tallied(dir, test::netpbmImage(5, 4, 1, rampPixel), decodeNetpbm, o).cells,
                  c.cells);
        EXPECT_EQ(tallied(dir, test::pngImage(4, 1, rampPixel), decodePng, o).cells, c.cells);
        EXPECT_EQ(tallied(dir, test::bmpImage(4, 1, {.bitsPerPixel = 24}, nullptr, rampPixel),
                          decodeBmp, o)
                      .cells,
                  c.cells);
    }
}

// Transparent pixels are light whatever the options: opaque white, opaque
// black, transparent black, transparent white, a cell each.
TEST(ImportOptions, TransparentPixelsStayLight) {
    test::ScratchDir dir;
    const Rgba pixels[4] = {test::white(), test::black(), {0, 0, 0, 127}, {255, 255, 255, 0}};
    const Bytes8 png = test::pngImage(4, 1, [&](int x, int) { return pixels[x]; });
    ImportOptions o;
    EXPECT_EQ(tallied(dir, png, decodePng, o).cells, (Cells{{1, 2}}));
    o.invert = true;
    EXPECT_EQ(tallied(dir, png, decodePng, o).cells, (Cells{{1, 1}}));
    for (const int threshold : {1, 255}) {
        o.threshold = threshold;
        EXPECT_EQ(tallied(dir, png, decodePng, o).cells, (Cells{{1, 1}})) << threshold;
    }
    // Dithered: a transparent cell inks nothing, and what the cells before
    // pass on (under 7/16 of 2040) never makes it black.
    o.dither = true;
    for (const int threshold : {1, 128, 255}) {
        for (const bool invert : {false, true}) {
            o.threshold = threshold;
            o.invert = invert;
            const Cells got = tallied(dir, png, decodePng, o).cells;
            EXPECT_FALSE(got.contains({1, 3}) || got.contains({1, 4})) << threshold << invert;
        }
    }
    // Inverted at 255, white inks 255 000 (black), black 127 000 (2032, white).
    o.threshold = 255;
    o.invert = true;
    EXPECT_EQ(tallied(dir, png, decodePng, o).cells, (Cells{{1, 1}}));
    // A GIF's transparent index is light inverted too.
    const Bytes8 gif = test::gifImage(
        4, 1, {.palette = {test::black(), test::white(), test::white()}, .transparent = 2},
        [](int x, int) { return x < 2 ? 2 : 0; });
    ImportOptions inverted;
    inverted.invert = true;
    EXPECT_EQ(tallied(dir, gif, decodeGif, inverted).cells, Cells{});
}

// A 100 x 100 box image is portrait by its aspect; forced into landscape
// the same pixels fall on the other page's cells, and a wide image forced
// into portrait the other way round.
TEST(ImportOptions, ForcedFormats) {
    test::ScratchDir dir;
    const auto inBox = [](int x, int y) { return x >= 8 && x < 24 && y >= 24 && y < 48; };
    const Bytes8 square =
        test::bmpImage(100, 100, {}, [&](int x, int y) { return inBox(x, y) ? 0 : 1; });
    ImportOptions o;
    const Tallied automatic = tallied(dir, square, decodeBmp, o);
    EXPECT_EQ(automatic.format, PageFormat::Portrait);
    EXPECT_EQ(automatic.cells, box(17, 32, 9, 24));
    o.format = ImportFormat::Portrait;
    EXPECT_EQ(tallied(dir, square, decodeBmp, o).cells, box(17, 32, 9, 24));
    // Landscape: a pixel a cell across, 1.5 cell rows a pixel row: y 24 .. 47
    // in rows 37 .. 71, and row 72, without pixels, samples y 47.
    o.format = ImportFormat::Landscape;
    const Tallied landscape = tallied(dir, square, decodeBmp, o);
    EXPECT_EQ(landscape.format, PageFormat::Landscape);
    EXPECT_EQ(landscape.cells, box(37, 72, 9, 24));

    // 326 x 100 is landscape by its aspect; in portrait it fits by the
    // width, 2 pixels a cell across and 3 down: x 0 .. 9, y 0 .. 5 fill
    // columns 1 .. 5 of rows 1 .. 2.
    const Bytes8 wide =
        test::bmpImage(326, 100, {}, [](int x, int y) { return x < 10 && y < 6 ? 0 : 1; });
    o.format = ImportFormat::Automatic;
    EXPECT_EQ(tallied(dir, wide, decodeBmp, o).format, PageFormat::Landscape);
    o.format = ImportFormat::Portrait;
    const Tallied portrait = tallied(dir, wide, decodeBmp, o);
    EXPECT_EQ(portrait.format, PageFormat::Portrait);
    EXPECT_EQ(portrait.cells, box(1, 2, 1, 5));
}

// Mitte: no trim; the area moves by half of what the page has left over.
TEST(ImportOptions, PlaceInTheMiddle) {
    test::ScratchDir dir;
    ImportOptions centre;
    centre.place = ImportPlace::Centre;
    const struct {
        const char* name;
        Bytes8 bytes;
        Cells corner, middle;
    } cases[] = {
        // 4 x 1, landscape: area 1 x 4 of 163 x 108; moves down 81, right 52.
        {"small",
         test::netpbmImage(5, 4, 1,
                           [](int x, int) { return x == 1 ? test::black() : test::white(); }),
         {{1, 1}},
         {{82, 54}}},
        // 326 x 300: 163 columns (the whole width) and 100 rows of 108: down 4 only.
        {"as wide as the page",
         test::netpbmImage(5, 326, 300,
                           [](int x, int y) {
                               return x >= 4 && x < 6 && y >= 6 && y < 9 ? test::black()
                                                                         : test::white();
                           }),
         {{1, 1}},
         {{7, 3}}},
        // 652 x 648: the whole page; nothing moves, not even to the corner.
        {"the whole page",
         test::netpbmImage(5, 652, 648,
                           [](int x, int y) {
                               return x >= 16 && x < 20 && y >= 24 && y < 30 ? test::black()
                                                                             : test::white();
                           }),
         {{1, 1}},
         {{5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.bytes, "bild.pgm");
        const LoadOutcome corner = readPicture(path);
        ASSERT_TRUE(std::holds_alternative<PictureLoaded>(corner));
        EXPECT_EQ(blackCells(std::get<PictureLoaded>(corner).grid), c.corner);
        const LoadOutcome middle = readPicture(path, PictureKind::Netpbm, centre);
        ASSERT_TRUE(std::holds_alternative<PictureLoaded>(middle));
        EXPECT_EQ(blackCells(std::get<PictureLoaded>(middle).grid), c.middle);
    }
    // An area larger than the page (no fit gives one): nothing moves.
    CellGrid grid;
    grid.fill(penWhite);
    grid(3, 4) = penBlack;
    placeImportedCells(grid, centre, kPortraitGeometry, 120, 170);
    EXPECT_EQ(blackCells(grid), (Cells{{3, 4}}));
}

ImportOptions randomOptions(std::mt19937& rng) {
    ImportOptions o;
    o.threshold = std::uniform_int_distribution<int>(1, 255)(rng);
    o.share = std::uniform_int_distribution<int>(1, 100)(rng);
    o.invert = std::bernoulli_distribution(0.3)(rng);
    o.dither = std::bernoulli_distribution(0.5)(rng);
    o.format = static_cast<ImportFormat>(std::uniform_int_distribution<int>(0, 2)(rng));
    o.place = std::bernoulli_distribution(0.5)(rng) ? ImportPlace::Centre : ImportPlace::Corner;
    return o;
}

// The tally for given options and the preview for any options against the
// rule written out cell by cell (dithering included), on random images of
// every kind: greys, colours, transparency, one-bit rows (wide ones summed
// by bytes), cut files.
TEST(ImportOptions, TallyAndPreviewEqualTheLiteralRule) {
    std::mt19937 rng(27);
    test::ScratchDir dir;
    for (int i = 0; i < 160; ++i) {
        std::uniform_int_distribution<int> size(1, i % 8 == 0 ? 1400 : 90);
        const int w = size(rng), h = size(rng);
        std::vector<Rgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // Smooth greys with noise, so that every threshold finds both kinds.
        const int phase = std::uniform_int_distribution<int>(0, 255)(rng);
        std::uniform_int_distribution<int> noise(-40, 40), alpha(0, 255);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int g = std::clamp((x * 7 + y * 3 + phase) % 256 + noise(rng), 0, 255);
                auto& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x)];
                p = {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(255 - g),
                     static_cast<std::uint8_t>(g / 2), static_cast<std::uint8_t>(alpha(rng))};
            }
        }
        const auto pixel = [&](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)];
        };
        const auto opaque = [&](int x, int y) {
            Rgba p = pixel(x, y);
            p.a = 255;
            return p;
        };
        const auto index = [&](int x, int y) { return pixel(x, y).r < 128 ? 0 : 1; };
        Bytes8 bytes;
        Decoder decoder = decodeBmp;
        switch (i % 5) {
            case 0:
                bytes = test::bmpImage(
                    w, h, {.topDown = i % 2 == 0, .palette = {test::grey(60), test::grey(190)}},
                    index);
                break;
            case 1:
                bytes = test::bmpImage(w, h, {.bitsPerPixel = 24}, nullptr, opaque);
                break;
            case 2:
                bytes = test::pngImage(w, h, pixel);
                decoder = decodePng;
                break;
            case 3:
                bytes = test::netpbmImage(i % 2 == 0 ? 4 : 6, w, h, opaque);
                decoder = decodeNetpbm;
                break;
            default:
                bytes = test::gifImage(w, h, {.interlaced = i % 2 == 0}, index);
                decoder = decodeGif;
                break;
        }
        if (i % 4 == 1) bytes.resize(bytes.size() * static_cast<std::size_t>(2 + i % 7) / 10);
        const std::string path = dir.write(bytes, "bild");
        test::PixelRecorder recorder;
        {
            RecordFile file;
            ASSERT_TRUE(file.open(path));
            if (decodeWith(decoder, file, recorder) != ImageDecode::Ok) continue;  // a cut header
        }
        ASSERT_TRUE(recorder.complete()) << i;
        ImportPreview preview;
        {
            RecordFile file;
            ASSERT_TRUE(file.open(path));
            ASSERT_EQ(decodeWith(decoder, file, preview), ImageDecode::Ok);
        }
        for (int k = 0; k < 4; ++k) {
            const ImportOptions o = randomOptions(rng);
            const std::string what = "image " + std::to_string(i) + " " + std::to_string(w) + "x" +
                                     std::to_string(h) + " threshold " +
                                     std::to_string(o.threshold) + (o.invert ? " inverted" : "") +
                                     (o.dither ? " dithered" : "");
            const CellGrid want = recorder.cells(o);
            CellTally tally(o);
            RecordFile file;
            ASSERT_TRUE(file.open(path));
            ASSERT_EQ(decodeWith(decoder, file, tally), ImageDecode::Ok);
            ASSERT_EQ(tally.cells(), want) << what;
            // The preview places them too.
            CellGrid placed = want;
            placeImportedCells(placed, o, geometryOf(tally.fit().format), tally.areaRows(),
                               tally.areaColumns());
            ASSERT_EQ(preview.format(o), tally.fit().format) << what;
            ASSERT_EQ(preview.cells(o), placed) << what;
        }
    }
}

// The one-bit paths (bit counts summed by bytes, and bit rows shared out
// word by word) against the rule pixel by pixel, for each counting variant
// this CPU runs and options that make set or clear bits dark, both or neither,
// or dither with the two colours' inks full, empty or between.
TEST(ImportOptions, OneBitPathsEqualThePixelRule) {
    test::ScratchDir dir;
    const int w = 2049, h = 333;
    const auto set = [](int x, int y) { return ((x / 37 + y / 23) % 3 == 0) != (x * 7 % 11 == 0); };
    // Index 1 (set) grey 90, index 0 grey 170.
    const Bytes8 bytes = test::bmpImage(w, h, {.palette = {test::grey(170), test::grey(90)}},
                                        [&](int x, int y) { return set(x, y) ? 1 : 0; });
    const auto lumaAt = [&](int x, int y) {
        return set(x, y) ? luma(90, 90, 90) : luma(170, 170, 170);
    };
    const struct {
        int threshold;
        bool invert, dither;
    } cases[] = {{128, false, false}, {91, false, false}, {200, false, false}, {60, false, false},
                 {128, true, false},  {128, false, true}, {170, true, true},   {1, false, true},
                 {90, false, true},   {255, false, true}, {1, true, true},     {255, true, true}};
    for (const auto& c : cases) {
        const int threshold = c.threshold;
        ImportOptions o;
        o.threshold = c.threshold;
        o.invert = c.invert;
        o.dither = c.dither;
        const CellGrid want = test::literalCellsFor(w, h, lumaAt, o);
        for (const bit_counts::Variant& counting : bit_counts::available()) {
            const std::string path = dir.write(bytes, "bild");
            RecordFile file;
            ASSERT_TRUE(file.open(path));
            CellTally tally(o, counting);
            ASSERT_EQ(decodeWith(decodeBmp, file, tally), ImageDecode::Ok);
            EXPECT_EQ(tally.cells(), want) << threshold << " " << counting.name;
        }
    }
}

// The inks of every pixel row summed without a clamp a pixel (a plain sum,
// or one kept at a bound from one side), against the rule pixel by pixel:
// thresholds that take each form, inverted or not, with pixels on both
// sides of the bounds, transparent ones among them or none.
TEST(ImportOptions, DitheredRowsEqualThePixelRule) {
    test::ScratchDir dir;
    const int w = 330, h = 101;
    const auto grey = [](int x, int y) { return (x * 5 + y * 11) % 256; };
    const auto pixel = [&](int x, int y) {
        const auto g = static_cast<std::uint8_t>(grey(x, y));
        // Every seventh pixel transparent, at either end of the greys.
        const std::uint8_t alpha = (x + 3 * y) % 7 == 0 ? 0 : 255;
        return Rgba{g, g, g, alpha};
    };
    const auto opaque = [&](int x, int y) {
        Rgba p = pixel(x, y);
        p.a = 255;
        return p;
    };
    const struct {
        const char* name;
        Bytes8 bytes;
        Decoder decoder;
        std::function<Luma(int, int)> lumaAt;
    } images[] = {
        {"png with transparency", test::pngImage(w, h, pixel), decodePng,
         [&](int x, int y) {
             const Rgba p = pixel(x, y);
             return luma(p.r, p.g, p.b, p.a);
         }},
        {"24-bit bmp", test::bmpImage(w, h, {.bitsPerPixel = 24}, nullptr, opaque), decodeBmp,
         [&](int x, int y) { return luma(grey(x, y), grey(x, y), grey(x, y)); }},
    };
    for (const auto& image : images) {
        for (const int threshold : {1, 60, 127, 128, 129, 200, 255}) {
            for (const bool invert : {false, true}) {
                ImportOptions o;
                o.threshold = threshold;
                o.invert = invert;
                o.dither = true;
                const Tallied got = tallied(dir, image.bytes, image.decoder, o);
                ASSERT_EQ(got.result, ImageDecode::Ok);
                EXPECT_EQ(got.cells, blackCells(test::literalCellsFor(w, h, image.lumaAt, o)))
                    << image.name << " threshold " << threshold << (invert ? " inverted" : "");
            }
        }
    }
}

// The mean ink by a reciprocal and a correction is the quotient exactly:
// quotients that are whole (where the estimate falls just short) and just
// below whole numbers, the smallest and largest cells, and random ones,
// with the reciprocal made as the import makes it, from a row's and a
// column's part.
TEST(ImportOptions, CellInkWithoutADivisionIsExact) {
    std::mt19937_64 rng(5);
    const auto check = [](std::uint64_t sum, std::uint64_t rowPixels, std::uint64_t columnPixels) {
        const std::uint64_t n = rowPixels * columnPixels;
        const double reciprocal = 1.0 / static_cast<double>(rowPixels) *
                                  (1.0 / (125.0 * static_cast<double>(columnPixels)));
        ASSERT_EQ(cellInkNear(sum, n, reciprocal), cellInk(sum, n))
            << sum << " over " << rowPixels << " x " << columnPixels;
    };
    const std::pair<std::uint64_t, std::uint64_t> sizes[] = {
        {1, 1}, {1, 3}, {7, 3}, {24, 25}, {123, 24}, {16384, 16383}, {1, 65535}, {4096, 65535}};
    for (const auto& [rows, columns] : sizes) {
        const std::uint64_t n = rows * columns;
        // Whole quotients k: the sum k 125 n / 2 where that is whole, and one less.
        for (std::uint64_t k = 0; k <= 4080; k += k < 20 ? 1 : 97) {
            if ((k * 125 * n) % 2 == 0) {
                check(k * 125 * n / 2, rows, columns);
                if (k > 0) check(k * 125 * n / 2 - 1, rows, columns);
            }
        }
        check(std::uint64_t{kWhiteLuma} * n, rows, columns);
        std::uniform_int_distribution<std::uint64_t> sum(0, std::uint64_t{kWhiteLuma} * n);
        for (int i = 0; i < 2000; ++i) check(sum(rng), rows, columns);
    }
}

TEST(ImportOptions, SettingsOfTheDriverLine) {
    ImportOptions o;
    EXPECT_EQ(applyImportSetting(o, "threshold=200"), std::nullopt);
    EXPECT_EQ(applyImportSetting(o, "share=1"), std::nullopt);
    EXPECT_EQ(applyImportSetting(o, "invert=1"), std::nullopt);
    EXPECT_EQ(applyImportSetting(o, "dither=1"), std::nullopt);
    EXPECT_EQ(applyImportSetting(o, "format=Q"), std::nullopt);
    EXPECT_EQ(applyImportSetting(o, "place=centre"), std::nullopt);
    EXPECT_EQ(o, (ImportOptions{200, 1, true, true, ImportFormat::Landscape, ImportPlace::Centre}));
    const ImportOptions before = o;
    const struct {
        const char* setting;
        const char* reason;
    } refused[] = {
        {"threshold=0", "bad value for threshold: \"0\" (1 to 255)"},
        {"threshold=256", "bad value for threshold: \"256\" (1 to 255)"},
        {"threshold=+5", "bad value for threshold: \"+5\" (1 to 255)"},
        {"share=101", "bad value for share: \"101\" (1 to 100)"},
        {"share=", "bad value for share: \"\" (1 to 100)"},
        {"invert=yes", "bad value for invert: \"yes\" (0 or 1)"},
        {"dither=2", "bad value for dither: \"2\" (0 or 1)"},
        {"format=h", "bad value for format: \"h\" (auto, H or Q)"},
        {"place=center", "bad value for place: \"center\" (corner or centre)"},
        {"colour=1", "unknown import option: \"colour\""},
        {"threshold", "expected KEY=VALUE: \"threshold\""},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(applyImportSetting(o, c.setting), std::string(c.reason)) << c.setting;
        EXPECT_EQ(o, before) << c.setting;
    }
}

}  // namespace
}  // namespace zil
