// SPDX-License-Identifier: GPL-3.0-or-later
// The picture kinds' table and what is made from it: the lists the programs
// show, the open dialog's patterns and the desktop entry's MIME types.

#include "files/picture_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The lists the programs show name every extension in table order; the kinds
// of our own come before the images (the golden scripts show a whole list).
TEST(PictureKinds, ListsKeepTheTableOrder) {
    std::string all, pictures, images;
    for (const PictureKindRow& row : pictureKindRows()) {
        for (const KindExtension& extension : row.extensionList()) {
            for (std::string* list : {&all, row.imageDecoder ? &images : &pictures}) {
                if (!list->empty()) *list += ", ";
                *list += extension.name;
            }
        }
    }
    EXPECT_EQ(extensionList(KindGroup::All), all);
    EXPECT_EQ(extensionList(KindGroup::Pictures), pictures);
    EXPECT_EQ(extensionList(KindGroup::Images), images);
    EXPECT_EQ(all, pictures + ", " + images);
    EXPECT_TRUE(all.starts_with("zil, tib, mok, vup, qel, bmp, ")) << all;
    // Every kind is converted today: the converter's list is the load's.
    EXPECT_EQ(extensionList(KindGroup::All, true), all);
    EXPECT_EQ(withArguments(std::string(germanText(TextId::UnknownExtension)), {"zil, tib"}),
              "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib):");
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
    // "Weitere Bilder": the images without an entry of their own, then every
    // image in capitals (Qt's dialog matches names case-sensitively).
    std::vector<std::string> more, capitals;
    for (const PictureKindRow& row : pictureKindRows()) {
        if (row.imageDecoder == nullptr) continue;
        for (const KindExtension& extension : row.extensionList()) {
            const std::string pattern = "*." + std::string(extension.name);
            if (row.openDialog == OpenDialogPlace::MoreImages) more.push_back(pattern);
            std::string upper = pattern;
            for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            capitals.push_back(upper);
        }
    }
    more.insert(more.end(), capitals.begin(), capitals.end());
    EXPECT_EQ(patterns.moreImages, more);
    EXPECT_EQ(patterns.moreImages.front(), "*.png");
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
    // Each type once: jpg and jpeg share theirs.
    const std::vector<std::string_view> types = mimeTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "image/jpeg"), 1);
    EXPECT_EQ(std::set<std::string_view>(types.begin(), types.end()).size(), types.size());
}

}  // namespace
}  // namespace zil
