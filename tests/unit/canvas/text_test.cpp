// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "canvas/pen.h"
#include "canvas/raster.h"
#include "canvas/text_font.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {
namespace {

// The first message has 36 characters. The third has 45 characters but 46 bytes, because "ä" takes
// two bytes.
const std::string kMessages[] = {"Dies ist kein korrektes *.BMP-Format",
                                 "Das BMP-Bild ist kein s/w-Bild",
                                 "Bitte ändern Sie es in einem anderen Programm"};

// The smallest rectangle holding every red pixel within `area`; empty if none.
PixelRect redBounds(const Raster& r, PixelRect area = {0, 0, kCanvasWidthPx, kCanvasHeightPx}) {
    // The rectangle starts inverted (left at the width, right at 0), so the first red pixel sets
    // all four sides. If no pixel is red it stays inverted, and the result is a default PixelRect.
    PixelRect b{kCanvasWidthPx, kCanvasHeightPx, 0, 0};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (r.pixel(x, y) != kForegroundPixel) continue;
            // Right and bottom are exclusive, hence the + 1.
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                 std::max(b.bottom, y + 1)};
        }
    }
    return b.empty() ? PixelRect{} : b;
}

// Compares every pixel of the canvas in memory order.
bool samePixels(const Raster& a, const Raster& b) {
    return std::equal(a.data(), a.data() + kCanvasWidthPx * kCanvasHeightPx, b.data());
}

// Renders one line on a fresh raster, to serve as the reference for comparisons.
Raster printed(const std::string& line) {
    Raster r;
    r.printLine(line);
    return r;
}

TEST(PrintedText, GoesIntoThePixelsInsideItsLineBoxAtTheTopLeft) {
    Raster r;
    r.box(0, 0, 649, 653);  // all black, so the background between the glyphs shows
    // Clears the dirty record of the box, so the next read covers only the printed text.
    r.takeDirty();
    r.printLine(kMessages[0]);
    // The first message is 36 characters, so its box is 36 cells wide and one line high at the
    // origin.
    const PixelRect lineBox{0, 0, 36 * kTextCellWidthPx, kTextLineHeightPx};
    EXPECT_EQ(r.takeDirty(), lineBox);
    const PixelRect red = redBounds(r);
    ASSERT_FALSE(red.empty());
    // The union equals the line box only if every red pixel lies inside it.
    EXPECT_EQ(red.united(lineBox), lineBox);
    EXPECT_EQ(red.left, 0);
    EXPECT_EQ(red.top, kTextScale);  // the capital's first row
    // Inside the red bounds, pixels must be red or black, and some must be black. This shows the
    // text leaves the gaps between glyphs as they were rather than filling them.
    bool blackBetween = false;
    for (int y = red.top; y < red.bottom; ++y) {
        for (int x = red.left; x < red.right; ++x) {
            ASSERT_TRUE(r.pixel(x, y) == kForegroundPixel || r.pixel(x, y) == kBlackPixel);
            blackBetween = blackBetween || r.pixel(x, y) == kBlackPixel;
        }
    }
    EXPECT_TRUE(blackBetween);
}

TEST(PrintedText, EachLineGoesBelowThePreviousOne) {
    Raster r;
    for (int i = 0; i < 3; ++i) {
        // Resetting the dirty record before each line makes the next read cover only that line.
        r.takeDirty();
        r.printLine(kMessages[i]);
        const int top = i * kTextLineHeightPx;
        // Width in characters, not bytes: "ä" is one.
        const int chars = i == 2 ? 45 : static_cast<int>(kMessages[i].size());
        EXPECT_EQ(r.takeDirty(),
                  (PixelRect{0, top, chars * kTextCellWidthPx, top + kTextLineHeightPx}))
            << i;
        // Restricting the search to this line's strip keeps earlier lines out of the bounds.
        const PixelRect band{0, top, kCanvasWidthPx, top + kTextLineHeightPx};
        EXPECT_EQ(redBounds(r, band).left, 0) << i;
        EXPECT_EQ(redBounds(r, band).top, top + kTextScale) << i;
    }
    EXPECT_EQ(redBounds(r).bottom, 3 * kTextLineHeightPx - kTextScale);  // "g" descends
    EXPECT_EQ(r.textLines().size(), 3u);
}

TEST(PrintedText, ClearingRemovesItAndMovesThePositionBackToTheTop) {
    const struct {
        const char* name;
        // Each case wipes the raster differently, and both must leave the same state.
        std::function<void(Raster&)> wipe;
    } cases[] = {
        {"clear", [](Raster& r) { r.clear(); }},
        // The redraw's fast path resets the text itself and writes every pixel.
        {"redraw", [](Raster& r) { redrawCanvas(r, CellGrid{}, kPortraitGeometry); }},
    };
    for (const auto& c : cases) {
        Raster r;
        // Two lines are printed first, so the print position is no longer at the top.
        r.printLine(kMessages[1]);
        r.printLine(kMessages[2]);
        c.wipe(r);
        EXPECT_TRUE(redBounds(r).empty()) << c.name;
        EXPECT_TRUE(r.textLines().empty()) << c.name;
        r.printLine(kMessages[0]);
        // The page matches a fresh raster with one line, which shows printing starts again at the
        // top.
        EXPECT_TRUE(samePixels(r, printed(kMessages[0]))) << c.name;
    }
}

TEST(PrintedText, ABoxDrawnLaterCoversIt) {
    // A box covers the text whether it is drawn with the black pen or the white pen.
    for (const Pen mode : {Pen::Black, Pen::White}) {
        Raster r;
        r.printLine(kMessages[0]);
        r.setMode(mode);
        r.box(0, 0, 649, 30);  // pixel rows 0..29, past the line box
        EXPECT_TRUE(redBounds(r).empty()) << penCode(mode);
    }
}

TEST(PrintedText, CharactersWithoutAGlyphPrintAsQuestionMarks) {
    const struct {
        const char* text;
        const char* shownAs;
    } cases[] = {
        {"\xE2\x82\xAC", "?"},      // the euro sign: well-formed, no glyph
        {"caf\xC3\xA9", "caf?"},    // é
        {"a\tb", "a?b"},            // a control character
        {"\xFF", "?"},              // not UTF-8
        {"a\xC3", "a?"},            // cut off
        {"\xC0\xAF", "??"},         // overlong "/"
        {"\xED\xA0\x80x", "???x"},  // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(samePixels(printed(c.text), printed(c.shownAs))) << c.shownAs;
    }
}

TEST(PrintedText, GermanLettersHaveGlyphsOfTheirOwn) {
    const struct {
        const char* letter;
        const char* base;
    } cases[] = {{"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "A"},
                 {"Ö", "O"}, {"Ü", "U"}, {"ß", "B"}};
    for (const auto& c : cases) {
        const Raster letter = printed(c.letter);
        EXPECT_FALSE(redBounds(letter).empty()) << c.letter;
        // The letter must differ both from its base letter and from the replacement "?", so it has
        // a glyph of its own.
        EXPECT_FALSE(samePixels(letter, printed(c.base))) << c.letter;
        EXPECT_FALSE(samePixels(letter, printed("?"))) << c.letter;
    }
}

TEST(PrintedText, IsClippedAtTheCanvasEdges) {
    Raster r;
    r.takeDirty();
    // The dirty rectangle and the red pixels both stop at the canvas width.
    r.printLine(std::string(60, 'H'));  // 54 cells and a bit fit across
    EXPECT_EQ(r.takeDirty(), (PixelRect{0, 0, kCanvasWidthPx, kTextLineHeightPx}));
    EXPECT_EQ(redBounds(r).right, kCanvasWidthPx);
    const int fullLines = kCanvasHeightPx / kTextLineHeightPx;
    // The first line sits at 0 and line i at i line heights down. The last line starts at
    // fullLines line heights, so it is only partly on the canvas and its red reaches the bottom
    // edge.
    for (int i = 1; i <= fullLines; ++i) r.printLine("H");  // the last one is cut off
    EXPECT_EQ(redBounds(r).bottom, kCanvasHeightPx);
    r.takeDirty();
    // This line would start at or below the canvas height, so nothing is marked dirty.
    r.printLine("H");  // wholly below the edge: nothing to draw
    EXPECT_TRUE(r.takeDirty().empty());
}

}  // namespace
}  // namespace zil
