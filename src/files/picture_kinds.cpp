// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/picture_kinds.h"

#include <algorithm>
#include <cstddef>

#include "files/line_records.h"
#include "model/text_encoding.h"

namespace zil {
namespace {

// The record readers, each taking what it needs from the header.
ReadOutcome readPacked(RecordFile& file, const StoredHeader& header, CellGrid& grid) {
    // The bit stream is cut into rows of 8 × rowBytes cells, so a header byte of 21 gives rows of
    // 168 cells; cells past the grid are skipped but still counted, which keeps the following rows
    // aligned.
    return readPackedRecords(file, 8 * header.rowBytes, grid);
}

ReadOutcome readLines(RecordFile& file, const StoredHeader& header, CellGrid& grid) {
    // The line-record kinds take only the page format from the header; rowBytes and rowCount play
    // no part for them.
    return readLineRecords(file, header.pageFormat, grid);
}

ReadOutcome readScaled(RecordFile& file, const StoredHeader& header, CellGrid& grid) {
    // Both sizes go on unchanged; readScaledRecords answers InvalidHeader when either is below 1,
    // and then writes no cell.
    return readScaledRecords(file, header.pageFormat, header.rowBytes, header.rowCount, grid);
}

using Place = OpenDialogPlace;

// The order of the rows and of their extensions is the order every list shows
// (the open dialog's entries, the "erlaubt: …" texts). CMake reads the MIME
// types from here for the desktop entry: each stays a string literal of its own.
// clang-format off
constexpr PictureKindRow kRows[] = {
    {PictureKind::Packed, {{{"zil", "application/x-zil-picture"}}}, 1,
     nullptr, readPacked, true, Place::OwnEntries},
    {PictureKind::LineRecords, {{{"tib", "application/x-zil-tib-picture"},
                                 {"mok", "application/x-zil-mok-picture"},
                                 {"vup", "application/x-zil-vup-picture"}}}, 3,
     nullptr, readLines, true, Place::OwnEntries},
    {PictureKind::Scaled, {{{"qel", "application/x-zil-qel-picture"}}}, 1,
     nullptr, readScaled, true, Place::OwnEntries},
    {PictureKind::Bmp, {{{"bmp", "image/bmp"}}}, 1,
     decodeBmp, nullptr, true, Place::OwnEntries},
    {PictureKind::Png, {{{"png", "image/png"}}}, 1,
     decodePng, nullptr, true, Place::MoreImages},
    {PictureKind::Jpeg, {{{"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}}}, 2,
     decodeJpeg, nullptr, true, Place::MoreImages},
    {PictureKind::Gif, {{{"gif", "image/gif"}}}, 1,
     decodeGif, nullptr, true, Place::MoreImages},
    {PictureKind::Netpbm, {{{"pbm", "image/x-portable-bitmap"},
                            {"pgm", "image/x-portable-graymap"},
                            {"ppm", "image/x-portable-pixmap"},
                            {"pnm", "image/x-portable-anymap"}}}, 4,
     decodeNetpbm, nullptr, true, Place::MoreImages},
};
// clang-format on

// Row i is the row of kind i, and every kind has one.
consteval bool everyKindInItsRow() {
    // One row per enum value from 0 through Last, no more and no fewer; anything else fails the
    // static_assert below at compile time.
    if (std::size(kRows) != static_cast<std::size_t>(PictureKind::Last) + 1) return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const PictureKindRow& row = kRows[i];
        // A row's place must equal its kind's value, because pictureKindRow reaches a row by
        // indexing kRows with the enum value alone.
        if (static_cast<std::size_t>(row.kind) != i) return false;
        // An extensionCount outside 1..4 also fails the check; the table uses every count from 1
        // to 4.
        if (row.extensionCount < 1 || row.extensionCount > 4) return false;
    }
    return true;
}
static_assert(everyKindInItsRow());

bool inGroup(const PictureKindRow& row, KindGroup group) {
    switch (group) {
        case KindGroup::All:
            return true;
        case KindGroup::Pictures:
            // Pictures are the kinds read record by record, which have no image decoder; Images
            // are the kinds that have one.
            return row.imageDecoder == nullptr;
        case KindGroup::Images:
            return row.imageDecoder != nullptr;
    }
    // Reached only for a group value outside the three named ones.
    return false;
}

}  // namespace

std::span<const PictureKindRow> pictureKindRows() { return kRows; }

const PictureKindRow& pictureKindRow(PictureKind kind) {
    // There is no range check here; for kinds 0..Last the static_assert proves that the indexed
    // row exists and is that kind's row.
    return kRows[static_cast<std::size_t>(kind)];
}

bool isImageKind(PictureKind kind) { return pictureKindRow(kind).imageDecoder != nullptr; }

std::optional<PictureKind> pictureKindOf(std::string_view path) {
    // In any case: old archives and other programs name files in capitals
    // (HAUS.ZIL), and the desktop's types, the converter and the thumbnailer
    // take them so too.
    for (const PictureKindRow& row : kRows) {
        for (const KindExtension& extension : row.extensionList()) {
            const std::size_t n = extension.name.size();
            // Only the tail of the path is compared, after lowering it. For "HAUS.ZIL" the last
            // three characters become "zil", so the result is Packed. The first row that matches
            // wins.
            if (path.size() >= n && asciiLower(path.substr(path.size() - n)) == extension.name) {
                return row.kind;
            }
        }
    }
    return std::nullopt;
}

std::optional<PictureKind> convertedKindOf(std::string_view extension) {
    // The whole argument is compared, given without a dot, and only rows marked converted count.
    // For example, "JPEG" lowers to "jpeg" and gives Jpeg.
    const std::string lower = asciiLower(extension);
    for (const PictureKindRow& row : kRows) {
        if (!row.converted) continue;
        for (const KindExtension& known : row.extensionList()) {
            if (lower == known.name) return row.kind;
        }
    }
    return std::nullopt;
}

std::string extensionList(KindGroup group, bool convertedOnly) {
    std::string list;
    for (const PictureKindRow& row : kRows) {
        // Names are joined with ", " in table order. With Netpbm as the only row taken, the list
        // is "pbm, pgm, ppm, pnm".
        if (!inGroup(row, group) || (convertedOnly && !row.converted)) continue;
        for (const KindExtension& extension : row.extensionList()) {
            if (!list.empty()) list += ", ";
            list += extension.name;
        }
    }
    return list;
}

std::vector<std::string_view> mimeTypes() {
    std::vector<std::string_view> types;
    for (const PictureKindRow& row : kRows) {
        for (const KindExtension& extension : row.extensionList()) {
            // jpg and jpeg share image/jpeg, and the four Netpbm extensions have four distinct
            // types, so each type is listed once, at its first place.
            if (std::find(types.begin(), types.end(), extension.mimeType) == types.end()) {
                types.push_back(extension.mimeType);
            }
        }
    }
    return types;
}

OpenDialogPatterns openDialogPatterns() {
    OpenDialogPatterns patterns;
    for (const PictureKindRow& row : kRows) {
        for (const KindExtension& extension : row.extensionList()) {
            const std::string pattern = "*." + std::string(extension.name);
            // Each lowercase "*.ext" pattern goes to the dialog place its row names.
            switch (row.openDialog) {
                case OpenDialogPlace::OwnEntries:
                    patterns.ownEntries.push_back(pattern);
                    break;
                case OpenDialogPlace::MoreImages:
                    patterns.moreImages.push_back(pattern);
                    break;
            }
        }
    }
    // Every image in capitals too: Qt's dialog matches case-sensitively.
    for (const PictureKindRow& row : kRows) {
        // Only kinds with an image decoder get capital patterns, and every one of them goes to
        // moreImages. BMP's "*.BMP" therefore lands there, even though its "*.bmp" is in
        // ownEntries.
        if (row.imageDecoder == nullptr) continue;
        for (const KindExtension& extension : row.extensionList()) {
            std::string upper = "*.";
            for (const char c : extension.name) {
                // Only ASCII a–z is raised; digits and other characters stay as they are.
                upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            }
            patterns.moreImages.push_back(upper);
        }
    }
    return patterns;
}

}  // namespace zil
