// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a PDF: its page box at the picture's true aspect, its runs as
// rectangles, the same bytes for the same page. (What a viewer shows of it is
// checked on pdftoppm's raster in tests/unit/window.)
#include "export/page_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zil {
namespace {

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

PageCells blankPage(PageFormat format) {
    CellGrid grid{};
    grid.fill(penWhite);
    return pageCells(grid, format);
}

// 0.75 pt a canvas unit: 652 x 648 units are 489 x 486 pt, the other way
// round in the landscape format.
TEST(PagePdf, PageBoxIsThePictureAtSeventyTwoPointsForNinetySixUnits) {
    struct Case {
        PageFormat format;
        const char* box;
    };
    for (const Case& c : {Case{PageFormat::Portrait, "/MediaBox [ 0 0 489 486 ]"},
                          Case{PageFormat::Landscape, "/MediaBox [ 0 0 486 489 ]"}}) {
        const auto pdf = encodePdf(blankPage(c.format));
        ASSERT_TRUE(pdf);
        const std::string file = text(*pdf);
        EXPECT_EQ(file.rfind("%PDF-", 0), 0U);
        EXPECT_NE(file.find(c.box), std::string::npos) << file.substr(0, 600);
        EXPECT_EQ(file.find("/Count 1"), file.rfind("/Count 1")) << "one page";
        EXPECT_NE(file.find("/Count 1"), std::string::npos);
        EXPECT_EQ(std::string_view(file).substr(file.find_last_not_of("\r\n") - 4, 5), "%%EOF");
    }
}

// Nothing in the file comes from the clock or from chance: the same page
// gives the same bytes, a page one cell apart others.
TEST(PagePdf, SamePageSameBytesAndNoDate) {
    CellGrid grid{};
    grid.fill(penWhite);
    grid(7, 9) = penBlack;
    const auto first = encodePdf(pageCells(grid, PageFormat::Portrait));
    ASSERT_TRUE(first);
    EXPECT_EQ(text(*first).find("CreationDate"), std::string::npos);
    EXPECT_EQ(text(*first).find("ModDate"), std::string::npos);
    EXPECT_EQ(encodePdf(pageCells(grid, PageFormat::Portrait)), first);
    grid(7, 10) = penBlack;
    EXPECT_NE(encodePdf(pageCells(grid, PageFormat::Portrait)), first);
}

// A chequerboard, every run one cell, is the most rectangles a page has: it
// still comes out, compressed.
TEST(PagePdf, ChequerboardComesOutCompressed) {
    CellGrid grid{};
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) grid(r, c) = (r + c) % 2 ? penBlack : penWhite;
    }
    const auto pdf = encodePdf(pageCells(grid, PageFormat::Landscape));
    ASSERT_TRUE(pdf);
    EXPECT_NE(text(*pdf).find("/FlateDecode"), std::string::npos);
}

}  // namespace
}  // namespace zil
