// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole picture file into a load outcome, as the load command, a
// converter and a thumbnailer do: what each kind and each failure yields.

#include <gtest/gtest.h>

#include "files/picture_load.h"
#include "files/save_naming.h"
#include "files_test_util.h"
#include "ops/shift.h"
#include "unit/files/bmp_bytes.h"

namespace zil {
namespace {

using test::Bytes;

Bytes header(std::uint8_t rowBytes, std::uint8_t rowCount, char format) {
    Bytes h = {rowBytes, rowCount, static_cast<std::uint8_t>(format)};
    const FixedText<13> tag = composeNameTag("Haus", "12-25-2016");
    h.insert(h.end(), tag.bytes().begin(), tag.bytes().end());
    return h;
}

Bytes withBytes(Bytes file, std::initializer_list<std::uint8_t> more) {
    file.insert(file.end(), more);
    return file;
}

// Which outcome a load ended in, by name, for the tables below.
std::string outcomeName(const LoadOutcome& outcome) {
    constexpr const char* kNames[] = {"loaded", "kind unknown", "refused on canvas", "failed",
                                      "cancelled"};
    return kNames[outcome.index()];
}

TEST(PictureLoad, FailuresBeforeAnyPicture) {
    test::ScratchDir dir;
    const struct {
        const char* name;
        std::optional<Bytes> content;  // nothing: no file at all
        const char* outcome;
        std::optional<LoadFailure> failure;
        std::vector<TextId> lines;
    } cases[] = {
        {"notiz.txt", Bytes{'B', 'M'}, "kind unknown", std::nullopt, {}},
        {"fehlt.zil", std::nullopt, "failed", LoadFailure::OpenFailed, {}},
        {"text.bmp", Bytes(64, 'x'), "refused on canvas", std::nullopt, {TextId::BmpNotBmp}},
        {"bunt.bmp",
         test::bmpFile({.width = 8, .height = 8, .bitsPerPixel = 16}, Bytes(128, 0)),
         "refused on canvas",
         std::nullopt,
         {TextId::BmpNotMonochrome, TextId::BmpChangeElsewhere}},
        {"weit.bmp",
         test::bmpFile({.width = 70000, .height = 1}, {}),
         "failed",
         LoadFailure::ImageTooLarge,
         {}},
    };
    for (const auto& c : cases) {
        const std::string path = c.content ? dir.write(*c.content, c.name) : dir.file(c.name);
        const LoadOutcome got = readPicture(path);
        EXPECT_EQ(outcomeName(got), c.outcome) << c.name;
        if (const auto* failed = std::get_if<LoadFailed>(&got)) {
            EXPECT_EQ(failed->failure, c.failure) << c.name;
        }
        if (const auto* refused = std::get_if<RefusedOnCanvas>(&got)) {
            EXPECT_EQ(refused->canvasLines, c.lines) << c.name;
        }
    }
}

TEST(PictureLoad, RecordKinds) {
    // Row 1 of each file: its first cell black. A packed file keeps its name,
    // the other kinds are saved beside it as zil.
    test::ScratchDir dir;
    const struct {
        const char* name;
        Bytes content;
        PageFormat format;
        const char* savedAs;
        int blackRow;
        int blackColumn;
    } cases[] = {
        {"Haus.zil", withBytes(header(1, 1, 'H'), {0x80}), PageFormat::Portrait, "Haus.zil", 1, 1},
        {"quer.zil", withBytes(header(1, 1, 'Q'), {0x80}), PageFormat::Landscape, "quer.zil", 1, 1},
        // Any character other than the portrait one is landscape.
        {"frei.zil", withBytes(header(1, 1, '?'), {0x80}), PageFormat::Landscape, "frei.zil", 1, 1},
        {"alt.mok", withBytes(header(0, 0, 'H'), {0x80}), PageFormat::Portrait, "alt.zil", 1, 1},
        // A landscape line runs up from row 128.
        {"alt.tib", withBytes(header(0, 0, 'Q'), {0x80}), PageFormat::Landscape, "alt.zil", 128, 1},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write(c.content, c.name);
        const LoadOutcome outcome = readPicture(path);
        const auto* got = std::get_if<PictureLoaded>(&outcome);
        ASSERT_NE(got, nullptr) << c.name;
        EXPECT_EQ(got->format, c.format) << c.name;
        ASSERT_TRUE(got->header) << c.name;
        EXPECT_EQ(got->header->text.str(), std::string(c.content.begin(), c.content.begin() + 16));
        EXPECT_EQ(got->title, "Haus     :25:12:16") << c.name;
        EXPECT_EQ(got->fileName, dir.file(c.savedAs)) << c.name;
        EXPECT_EQ(got->grid(c.blackRow, c.blackColumn), penBlack) << c.name;
        // A load starts from a white page: cells the file does not reach are white.
        EXPECT_EQ(got->grid(0, 0), penWhite) << c.name;
        EXPECT_EQ(got->grid(160, 160), penWhite) << c.name;
        EXPECT_FALSE(got->cutShort) << c.name;
    }
}

TEST(PictureLoad, ScaledWithoutRowsIsRefusedBeforeDecoding) {
    test::ScratchDir dir;
    for (const auto& [rowBytes, rowCount] : {std::pair{0, 4}, {4, 0}}) {
        const LoadOutcome got = readPicture(dir.write(
            header(static_cast<std::uint8_t>(rowBytes), static_cast<std::uint8_t>(rowCount), 'Q'),
            "null.qel"));
        const auto* failed = std::get_if<LoadFailed>(&got);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->failure, LoadFailure::InvalidHeader);
        EXPECT_EQ(loadFailureReason(got), (Reason{TextId::ScaledHeaderEmpty, 0}));
    }
}

}  // namespace
}  // namespace zil
