// SPDX-License-Identifier: GPL-3.0-or-later
// The picture kinds' table and what is made from it: the lists the programs
// show, the open dialog's patterns and the desktop entry's MIME types.

#include "files/picture_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "model/texts.h"

namespace zil {
namespace {

TEST(PictureKinds, EveryExtensionNamesItsOwnKindInAnyCase) {
    std::set<std::string_view> seen;
    for (const PictureKindRow& row : pictureKindRows()) {
        for (const KindExtension& extension : row.extensionList()) {
            EXPECT_TRUE(seen.insert(extension.name).second) << extension.name << " twice";
            // A name ending in one extension must not be taken for another's.
            EXPECT_EQ(pictureKindOf("/a/b." + std::string(extension.name)), row.kind)
                << extension.name;
            std::string upper(extension.name);
            for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
            EXPECT_EQ(pictureKindOf("/a/B." + upper), row.kind) << upper;
            EXPECT_EQ(convertedKindOf(upper), row.kind) << upper;
            EXPECT_FALSE(extension.mimeType.empty()) << extension.name;
        }
        EXPECT_EQ(isImageKind(row.kind), row.imageDecoder != nullptr);
        EXPECT_EQ(&pictureKindRow(row.kind), &row);
    }
}

TEST(PictureKinds, ConverterTakesWholeExtensionsOnly) {
    EXPECT_EQ(convertedKindOf("ZIL"), PictureKind::Packed);
    EXPECT_EQ(convertedKindOf("Jpeg"), PictureKind::Jpeg);
    EXPECT_EQ(convertedKindOf("peg"), std::nullopt);
    EXPECT_EQ(convertedKindOf("xzil"), std::nullopt);
    EXPECT_EQ(convertedKindOf(""), std::nullopt);
    EXPECT_EQ(convertedKindOf("txt"), std::nullopt);
}

TEST(PictureKinds, ListsKeepTheTableOrder) {
    EXPECT_EQ(extensionList(KindGroup::All),
              "zil, tib, mok, vup, qel, bmp, png, jpg, jpeg, gif, pbm, pgm, ppm, pnm");
    EXPECT_EQ(extensionList(KindGroup::All, true), extensionList(KindGroup::All));
    EXPECT_EQ(extensionList(KindGroup::Pictures), "zil, tib, mok, vup, qel");
    EXPECT_EQ(extensionList(KindGroup::Images), "bmp, png, jpg, jpeg, gif, pbm, pgm, ppm, pnm");
    EXPECT_EQ(withArguments(std::string(germanText(TextId::UnknownExtension)),
                            {extensionList(KindGroup::All)}),
              "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib, mok, vup, qel, bmp, "
              "png, jpg, jpeg, gif, pbm, pgm, ppm, pnm):");
}

// The logic's open filter (the driver shows it) and the Qt dialog's entries
// of their own are the same list.
TEST(PictureKinds, OpenDialogEntriesAreTheLogicsFilter) {
    const OpenDialogPatterns patterns = openDialogPatterns();
    std::string filter;
    for (const std::string& pattern : patterns.ownEntries) {
        if (!filter.empty()) filter += '|';
        filter += "(" + pattern + ")|" + pattern;
    }
    EXPECT_EQ(filter, germanText(TextId::OpenFilter));
    const std::vector<std::string> more{"*.png", "*.jpg", "*.jpeg", "*.gif", "*.pbm", "*.pgm",
                                        "*.ppm", "*.pnm", "*.BMP",  "*.PNG", "*.JPG", "*.JPEG",
                                        "*.GIF", "*.PBM", "*.PGM",  "*.PPM", "*.PNM"};
    EXPECT_EQ(patterns.moreImages, more);
}

TEST(PictureKinds, DesktopEntryOpensEveryKind) {
    std::ifstream desktop(ZIL_DESKTOP_FILE);
    ASSERT_TRUE(desktop) << ZIL_DESKTOP_FILE;
    std::string expected = "MimeType=";
    for (const std::string_view type : mimeTypes()) expected += std::string(type) + ";";
    std::string line;
    int found = 0;
    while (std::getline(desktop, line)) {
        if (!line.starts_with("MimeType=")) continue;
        EXPECT_EQ(line, expected);
        ++found;
    }
    EXPECT_EQ(found, 1);
    // Each type once; jpg and jpeg share theirs.
    EXPECT_EQ(mimeTypes().size(), 13u);
}

}  // namespace
}  // namespace zil
