// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file of any kind the load knows into one outcome, with no
// window behind it: the load command, a converter and a thumbnailer read a
// file the same way; only the window applies the outcome to what it shows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

// How far a load got.
enum class LoadStatus {
    Unread,      // unknown kind, not opened, the first record unreadable or a qel
                 // header without rows
    Rejected,    // a BMP refused on the canvas
    Incomplete,  // failed part-way: format, header and the cells read so far count
    Completed,
};

// Why a load did not complete.
enum class LoadFailure {
    None,
    UnknownKind,     // the name's last three characters are no known kind
    OpenFailed,      // not opened, or its first record not read
    NotBmp,          // a .bmp not starting with "BM", or with a broken header
    BmpUnsupported,  // a BMP the import does not read (compressed, bit fields, 16 bits)
    ImageTooLarge,   // an image edge over 65 535 pixels
    ImageRefused,    // an image its decoder refused
    ReadFailed,      // an I/O error
    InvalidHeader,   // a qel header with no rows or no row bytes
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::Unread;
    LoadFailure failure = LoadFailure::None;
    // OpenFailed (the first record not read included): why.
    FileError openError;
    std::optional<PictureKind> kind;
    // Lines for the emptied canvas (Rejected only).
    std::vector<TextId> canvasLines;
    // From Incomplete on: the page format the picture asks for and the grid as
    // far as the file was read, on a white page.
    std::optional<PageFormat> format;
    CellGrid grid{};
    // The header record (every kind but the images; from Incomplete on).
    std::optional<StoredHeader> header;
    // What the caption shows after its prefix: the header's name and date,
    // or for an image (Completed only) the path.
    std::string title;
    // Completed only: the file a plain save writes to (a picture read from
    // another kind is saved beside it as zil). For an image, the path itself.
    std::string fileName;

    bool completed() const { return status == LoadStatus::Completed; }
};

// Reads the file at path as the kind its name says. Cells the file does not
// reach are white.
LoadOutcome readPicture(const std::filesystem::path& path);

// Reads the file as the given kind, whatever its name: zil_convert matches
// extensions without regard to case, the window by its own rule.
LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind);

// Why a load ended without loading; nothing for a completed load and for the
// refusals that say so otherwise (an unknown kind, a BMP rejected on the
// canvas).
std::optional<Reason> loadFailureReason(const LoadOutcome& outcome);

}  // namespace zil
