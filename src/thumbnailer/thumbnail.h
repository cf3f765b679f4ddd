// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file manager's preview of a picture file: the page as zil_convert exports
// it, fitted into a square with its aspect kept. No Qt: the thumbnailer starts
// once per file and must start fast.

#include <filesystem>
#include <string>

#include "export/page_image.h"
#include "model/result.h"
#include "model/texts.h"

namespace zil {

inline constexpr int kMaxThumbnailSize = 4096;

// The page fitted into size x size pixels, its longer side exactly size, the
// shorter one rounded (at least 1). A thumbnail pixel is black when any black
// cell covers part of it, so that thin lines stay visible and unbroken.
BitImage fitPage(const PageCells& page, int size);

// Why no thumbnail was made; the text, in the language asked for, is for the
// thumbnailer's error line.
struct ThumbnailRefusal {
    std::string reason;
};

// The thumbnail of the picture file at path: the picture the window shows
// after loading that file, if the load completes. Refused: BMP images (the
// desktop shows those itself), unknown kinds, files shorter than one header
// record, and whatever the window could not load whole.
Result<BitImage, ThumbnailRefusal> makeThumbnail(const std::filesystem::path& path, int size,
                                                 Language language = Language::German);

}  // namespace zil
