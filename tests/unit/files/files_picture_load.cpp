// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole picture file into a load outcome, as the load command, a
// converter and a thumbnailer do: what each kind and each failure yields.

#include <gtest/gtest.h>

#include "files/picture_load.h"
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

TEST(PictureLoad, FailuresBeforeAnyPicture) {
    test::ScratchDir dir;
    const struct {
        const char* name;
        std::optional<Bytes> content;  // nothing: no file at all
        LoadStatus status;
        LoadFailure failure;
        std::vector<TextId> lines;
    } cases[] = {
        {"notiz.txt", Bytes{'B', 'M'}, LoadStatus::Unread, LoadFailure::UnknownKind, {}},
        {"fehlt.zil", std::nullopt, LoadStatus::Unread, LoadFailure::OpenFailed, {}},
        {"text.bmp",
         Bytes(64, 'x'),
         LoadStatus::Rejected,
         LoadFailure::NotBmp,
         {TextId::BmpNotBmp}},
        {"bunt.bmp",
         test::bmpFile({.width = 8, .height = 8, .bitsPerPixel = 16}, Bytes(128, 0)),
         LoadStatus::Rejected,
         LoadFailure::BmpUnsupported,
         {TextId::BmpNotMonochrome, TextId::BmpChangeElsewhere}},
        {"weit.bmp",
         test::bmpFile({.width = 70000, .height = 1}, {}),
         LoadStatus::Unread,
         LoadFailure::ImageTooLarge,
         {}},
    };
    for (const auto& c : cases) {
        const std::string path = c.content ? dir.write(*c.content, c.name) : dir.file(c.name);
        const LoadOutcome got = readPicture(path);
        EXPECT_EQ(got.status, c.status) << c.name;
        EXPECT_EQ(got.failure, c.failure) << c.name;
        EXPECT_EQ(got.canvasLines, c.lines) << c.name;
        EXPECT_FALSE(got.header) << c.name;
        EXPECT_EQ(got.format, std::nullopt) << c.name;
        EXPECT_TRUE(got.fileName.empty()) << c.name;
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
        const LoadOutcome got = readPicture(path);
        ASSERT_EQ(got.status, LoadStatus::Completed) << c.name;
        EXPECT_EQ(got.failure, LoadFailure::None) << c.name;
        EXPECT_EQ(got.format, c.format) << c.name;
        ASSERT_TRUE(got.header) << c.name;
        EXPECT_EQ(got.header->text.str(), std::string(c.content.begin(), c.content.begin() + 16));
        EXPECT_EQ(got.title, "Haus     :25:12:16") << c.name;
        EXPECT_EQ(got.fileName, dir.file(c.savedAs)) << c.name;
        EXPECT_EQ(got.grid(c.blackRow, c.blackColumn), penBlack) << c.name;
        // A load starts from a white page: cells the file does not reach are white.
        EXPECT_EQ(got.grid(0, 0), penWhite) << c.name;
        EXPECT_EQ(got.grid(160, 160), penWhite) << c.name;
        EXPECT_TRUE(got.canvasLines.empty()) << c.name;
    }
}

TEST(PictureLoad, ScaledWithoutRowsIsRefusedBeforeDecoding) {
    test::ScratchDir dir;
    for (const auto& [rowBytes, rowCount] : {std::pair{0, 4}, {4, 0}}) {
        const LoadOutcome got = readPicture(dir.write(
            header(static_cast<std::uint8_t>(rowBytes), static_cast<std::uint8_t>(rowCount), 'Q'),
            "null.qel"));
        EXPECT_EQ(got.status, LoadStatus::Unread);
        EXPECT_EQ(got.failure, LoadFailure::InvalidHeader);
        // Nothing of the file is taken: no header, no format, nothing to save to.
        EXPECT_FALSE(got.header);
        EXPECT_EQ(got.format, std::nullopt);
        EXPECT_TRUE(got.fileName.empty());
        EXPECT_EQ(loadFailureReason(got), (Reason{TextId::ScaledHeaderEmpty, 0}));
    }
}

}  // namespace
}  // namespace zil
