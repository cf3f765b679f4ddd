// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of picture file the programs read, one row each: its
// extensions with their MIME types, how it is read, whether zil_convert takes
// it and where the open dialog lists it. The load, the converter's list, the
// open dialog, the "erlaubt: …" texts, the --help lists and the desktop
// entry's MimeType= line all come from this table (see src/README.md, "Add a
// picture kind").

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_import.h"
#include "files/packed_format.h"
#include "files/record_file.h"
#include "model/grid.h"

namespace zil {

// In the order of the table's rows.
enum class PictureKind {
    Packed,       // zil
    LineRecords,  // tib, mok, vup
    Scaled,       // qel
    Bmp,          // bmp
    Png,          // png
    Jpeg,         // jpg, jpeg
    Gif,          // gif
    Netpbm,       // pbm, pgm, ppm, pnm
    Last = Netpbm,
};

struct KindExtension {
    std::string_view name;  // lower case, without the dot
    std::string_view mimeType;
};

// How a kind is read. An image: its decoder hands the pixels to a sink; it is
// imported and saved under a new name. Every other kind starts with the
// 16-byte header record, and its reader decodes the records after it.
using ImageDecoder = ImageDecode (*)(RecordFile& file, PixelSink& sink, DecodeProgress& progress);
using RecordReader = ReadOutcome (*)(RecordFile& file, const StoredHeader& header, CellGrid& grid);

// Where the open dialog lists a kind.
enum class OpenDialogPlace {
    OwnEntries,  // each extension an entry of its own, "(*.zil)"
    MoreImages,  // in the entry "Weitere Bilder"
};

struct PictureKindRow {
    PictureKind kind;
    std::array<KindExtension, 4> extensions;  // the first extensionCount are used
    int extensionCount;
    ImageDecoder imageDecoder;  // for an image; nullptr otherwise
    RecordReader recordReader;  // for every other kind; nullptr for an image
    bool converted;             // zil_convert takes it
    OpenDialogPlace openDialog;

    std::span<const KindExtension> extensionList() const {
        return {extensions.data(), static_cast<std::size_t>(extensionCount)};
    }
};

std::span<const PictureKindRow> pictureKindRows();
const PictureKindRow& pictureKindRow(PictureKind kind);

// The images, which are imported and saved under a new name.
bool isImageKind(PictureKind kind);

// The kind whose extension the name ends in, in any case and with no dot
// needed ("HAUS.ZIL", "bildzil"); nothing for a name the load refuses.
std::optional<PictureKind> pictureKindOf(std::string_view path);

// The kind of an extension (without the dot) in any case, where zil_convert
// takes it.
std::optional<PictureKind> convertedKindOf(std::string_view extension);

// Which extensions a list names.
enum class KindGroup {
    All,       // every kind the load reads
    Pictures,  // the kinds that are not images
    Images,
};

// The extensions of the group in table order, joined by ", ": "zil, tib, …";
// convertedOnly: of the kinds zil_convert takes.
std::string extensionList(KindGroup group, bool convertedOnly = false);

// Every MIME type of the table, each once, in table order.
std::vector<std::string_view> mimeTypes();

// The open dialog's patterns: "*.ext" for each extension listed in an entry
// of its own, and those of "Weitere Bilder" (its images in lower case, then
// every image's extension in capitals).
struct OpenDialogPatterns {
    std::vector<std::string> ownEntries;
    std::vector<std::string> moreImages;
};
OpenDialogPatterns openDialogPatterns();

}  // namespace zil
