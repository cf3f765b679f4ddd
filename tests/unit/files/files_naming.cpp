// SPDX-License-Identifier: GPL-3.0-or-later
// Save-as naming: the base name of the chosen path, the 13-byte name tag and
// the date text the load shows.

#include <gtest/gtest.h>

#include "files/picture_kinds.h"
#include "files/save_naming.h"
#include "files_test_util.h"

namespace zil {
namespace {

using test::Bytes;

Bytes tagBytes(const FixedText<13>& tag) { return Bytes(tag.bytes().begin(), tag.bytes().end()); }

TEST(SaveNaming, BaseName) {
    const struct {
        const char* path;
        std::optional<std::string> base;
    } cases[] = {
        {"/home/anna/Bilder/Haus.zil", "Haus"},
        {"Landschaftsbild.zil", "Landschaftsbild"},
        {"/home/anna/Haus", ""},  // no extension: the name itself loses 4 characters
        {"/home/anna/B\u00e4ume.zil", "B\u00e4ume"},  // characters, not bytes
        {"/home/anna/ab", std::nullopt},
        {"/home/anna/Bilder/", std::nullopt},
        {"/home/a.zil/abc", std::nullopt},             // only the part after the last '/'
        {"C:\\Bilder\\Haus.zil", "C:\\Bilder\\Haus"},  // a backslash is part of the name here
    };
    for (const auto& c : cases) EXPECT_EQ(saveBaseName(c.path), c.base) << c.path;
}

TEST(SaveNaming, NameTag) {
    const struct {
        const char* base;
        const char* date;
        Bytes tag;
    } cases[] = {
        {"Haus",
         "12-25-2016",
         {0x78, 'H', 'a', 'u', 's', ' ', ' ', ' ', ' ', ' ', 0x25, 0x12, 0x16}},
        {"Landschaftsbild",
         "03-01-2009",
         {0x78, 'L', 'a', 'n', 'd', 's', 'c', 'h', 'a', 'f', 0x01, 0x03, 0x09}},
        {"", "10-31-1999", {0x78, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0x31, 0x10, 0x99}},
        // One byte per character in ISO 8859-1; the euro sign has no place there.
        {"\u00dcber\u20ac\u00df",
         "01-02-2024",
         {0x78, 0xDC, 'b', 'e', 'r', '?', 0xDF, ' ', ' ', ' ', 0x02, 0x01, 0x24}},
        // The name field is cut after 9 characters, not 9 bytes of UTF-8.
        {"\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4",
         "06-07-2008",
         {0x78, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0x07, 0x06, 0x08}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagBytes(composeNameTag(c.base, c.date)), c.tag) << c.base;
}

TEST(SaveNaming, DateText) {
    const auto tagWithDate = [](std::uint8_t d, std::uint8_t m, std::uint8_t y) {
        std::string text = "xzeichnung";
        text += {static_cast<char>(d), static_cast<char>(m), static_cast<char>(y)};
        return FixedText<13>(text);
    };
    EXPECT_EQ(nameTagDateText(tagWithDate(0x24, 0x12, 0x06)), ":24:12:06");
    // Half-bytes 10..15 give the characters with codes 58..63.
    EXPECT_EQ(nameTagDateText(tagWithDate(0xAB, 0x00, 0xFF)), "::;:00:??");
    EXPECT_EQ(nameTagDateText(composeNameTag("Haus", "03-01-2009")), ":01:03:09");
}

TEST(SaveNaming, NameTagTitle) {
    // The name field comes back in UTF-8, blanks kept, before the date text.
    EXPECT_EQ(nameTagTitle(composeNameTag("Haus", "12-25-2016")), "Haus     :25:12:16");
    EXPECT_EQ(nameTagTitle(composeNameTag("\u00dcber", "01-02-2024")), "\u00dcber     :02:01:24");
}

TEST(LoadNaming, KindFromTheLastThreeCharacters) {
    const struct {
        const char* path;
        std::optional<PictureKind> kind;
    } cases[] = {
        {"/home/anna/Haus.zil", PictureKind::Packed},
        {"Hauszil", PictureKind::Packed},  // no dot needed
        {"zil", PictureKind::Packed},
        {"/a/b.mok", PictureKind::LineRecords},
        {"/a/b.vup", PictureKind::LineRecords},
        {"/a/b.tib", PictureKind::LineRecords},
        {"/a/b.qel", PictureKind::Scaled},
        {"/a/b.bmp", PictureKind::Bmp},
        {"/a/Haus.ZIL", PictureKind::Packed},  // any case
        {"/a/ALT.Mok", PictureKind::LineRecords},
        {"/a/b.QEL", PictureKind::Scaled},
        {"/a/FOTO.JPEG", PictureKind::Jpeg},
        {"/a/notiz.txt", std::nullopt},
        {"/a/b.zi", std::nullopt},
        {"", std::nullopt},
        {"/a/b.\u00e4il", std::nullopt},  // characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(pictureKindOf(c.path), c.kind) << c.path;
}

TEST(LoadNaming, PackedNameReplacesTheLastThreeCharacters) {
    const struct {
        const char* path;
        const char* packed;
    } cases[] = {
        {"/home/anna/alt.mok", "/home/anna/alt.zil"},
        {"/home/anna/rahmen.bmp", "/home/anna/rahmen.zil"},
        {"/a/B\u00e4ume\u00e4\u00f6\u00fc", "/a/B\u00e4umezil"},
        {"ab", "zil"},
    };
    for (const auto& c : cases) EXPECT_EQ(packedNameFor(c.path), c.packed) << c.path;
}

TEST(SaveNaming, DialogProposesOnlyZilNames) {
    const struct {
        const char* carried;
        const char* proposed;
    } cases[] = {
        {"in/x.mok", "in/x.zil"},
        {"colour.bmp", "colour.zil"},
        {"Haus.zil", "Haus.zil"},
        {"kreis", "kreis.zil"},
        {"alt.ZIL", "alt.zil"},
        {"ordner.v2/bild", "ordner.v2/bild.zil"},
        {"in/.versteckt", "in/.versteckt.zil"},
        {"in/", "in/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(zilNameFor(c.carried), c.proposed) << c.carried;
}

}  // namespace
}  // namespace zil
