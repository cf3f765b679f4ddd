// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file of any kind the load knows into one outcome, with no
// window behind it: the load command, a converter and a thumbnailer read a
// file the same way; only the window applies the outcome to what it shows.
// Every kind is read into a fresh grid on a white page, so a load that fails
// at any point has nothing to take back.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_error.h"
#include "files/import_options.h"
#include "files/packed_format.h"
#include "files/picture_kinds.h"
#include "model/grid.h"
#include "model/page_format.h"
#include "model/progress.h"

namespace zil {

// An image whose file ends inside its pixel data: the rows it supplied, of
// all the header promised. The missing ones are light.
struct RowsRead {
    std::int64_t read = 0;
    std::int64_t of = 0;
    bool operator==(const RowsRead&) const = default;
};

// A load that completed: what the window takes over in one step.
struct PictureLoaded {
    PictureKind kind = PictureKind::Packed;
    PageFormat format = PageFormat::Portrait;
    CellGrid grid{};
    // The header record (every kind but the images).
    std::optional<StoredHeader> header;
    // What the caption shows after its prefix: the header's name and date,
    // or for an image the path.
    std::string title;
    // The file a plain save writes to (a picture read from another kind is
    // saved beside it as zil). For an image, the path itself.
    std::string fileName;
    // An image cut short; it imports all the same and the user is told.
    std::optional<RowsRead> cutShort;
};

// The name's last three characters are no known kind.
struct KindUnknown {};

// A BMP refused on the canvas: the lines printed there.
struct RefusedOnCanvas {
    std::vector<TextId> canvasLines;
};

// Why a load failed.
enum class LoadFailure {
    OpenFailed,     // not opened, or its first record not read
    ImageTooLarge,  // an edge over 65 535 pixels, or more than 2^28 pixels
    ImageRefused,   // an image its decoder refused (damaged, or not of its kind)
    ImageEmpty,     // an image whose file holds no pixel row at all
    ReadFailed,     // an I/O error after the file was opened
    InvalidHeader,  // a qel header with no rows or no row bytes
};

// A load that failed before it completed: the message says why; nothing of
// the file is taken over.
struct LoadFailed {
    LoadFailure failure = LoadFailure::ReadFailed;
    Reason reason;
    // The system's error number behind it, where there is one.
    int systemError = 0;
};

// The user stopped the load: it changes nothing and says nothing.
struct LoadCancelled {};

using LoadOutcome =
    std::variant<PictureLoaded, KindUnknown, RefusedOnCanvas, LoadFailed, LoadCancelled>;

// Reads the file at path as the kind its name says. Cells the file does not
// reach are white. progress learns how far an image's decoding got and may
// cancel it.
LoadOutcome readPicture(const std::filesystem::path& path, Progress& progress = unwatched());

// Reads the file as the given kind, whatever its name: zil_convert matches
// extensions without regard to case, the window by its own rule.
LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind,
                        Progress& progress = unwatched());

// The same, an image taken over by the import options.
LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind,
                        const ImportOptions& options, Progress& progress = unwatched());

class ImportPreview;

// An image read once for the window's import dialog. A decoded one holds
// the preview, and outcomeFor gives its completed load for any options
// without reading again; anything else is the load's outcome as it is.
struct ImageForImport {
    LoadOutcome outcome = LoadCancelled{};
    std::shared_ptr<ImportPreview> preview;

    LoadOutcome outcomeFor(const ImportOptions& options) const;
};

// Reads the image file at path (of an image kind) for the import dialog.
ImageForImport readImageForImport(const std::filesystem::path& path, PictureKind kind,
                                  Progress& progress = unwatched());

// Why a load ended without loading; nothing for a completed load and for the
// refusals that say so otherwise (an unknown kind, a BMP rejected on the
// canvas, a cancel).
std::optional<Reason> loadFailureReason(const LoadOutcome& outcome);

}  // namespace zil
