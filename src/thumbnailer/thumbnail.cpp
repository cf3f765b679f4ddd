// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnailer/thumbnail.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "files/picture_load.h"
#include "files/record_file.h"

namespace zil {
namespace {

// Sample index for output pixel i of `out` pixels over `in` source pixels: the
// source pixel under the output pixel's centre.
int sourceAt(int i, int out, int in) {
    return static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * in /
                            (2 * static_cast<std::int64_t>(out)));
}

}  // namespace

BitImage fitPage(const PageCells& page, int size) {
    const int pageWidth = page.pixelWidth(1);
    const int pageHeight = page.pixelHeight(1);
    const int longer = std::max(pageWidth, pageHeight);
    const auto fitted = [&](int side) {
        return std::max(1, static_cast<int>((2 * static_cast<std::int64_t>(side) * size + longer) /
                                            (2 * static_cast<std::int64_t>(longer))));
    };
    BitImage image;
    image.width = fitted(pageWidth);
    image.height = fitted(pageHeight);
    image.stride = (static_cast<std::size_t>(image.width) + 7) / 8;
    image.bits.assign(image.stride * static_cast<std::size_t>(image.height), 0);
    std::vector<int> columnOf(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
        columnOf[static_cast<std::size_t>(x)] =
            sourceAt(x, image.width, pageWidth) / page.cellWidth;
    }
    for (int y = 0; y < image.height; ++y) {
        const int row = sourceAt(y, image.height, pageHeight) / page.cellHeight;
        std::uint8_t* line = image.bits.data() + static_cast<std::size_t>(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            if (page.isBlack(row, columnOf[static_cast<std::size_t>(x)])) {
                line[x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
    }
    return image;
}

std::variant<BitImage, ThumbnailRefusal> makeThumbnail(const std::filesystem::path& path, int size,
                                                       Language language) {
    const bool german = language == Language::German;
    const std::optional<PictureKind> kind = pictureKindOf(path.string());
    if (!kind) {
        return ThumbnailRefusal{german ? "keine Bildart von zil_punktla"
                                       : "not a kind of picture of zil_punktla"};
    }
    if (isImageKind(*kind)) {
        return ThumbnailRefusal{german ? "Bilder dieser Art zeigt der Desktop selbst"
                                       : "the desktop shows images of this kind itself"};
    }
    // A file that cannot be looked at fails in the load below, with its reason.
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (!error && length < static_cast<std::uintmax_t>(kRecordSize))
        return ThumbnailRefusal{german ? "kein vollständiger Kopf" : "no complete header"};
    const LoadOutcome outcome = readPicture(path);
    if (!outcome.completed()) {
        return ThumbnailRefusal{
            reasonIn(language, loadFailureReason(outcome).value_or(Reason{TextId::Unreadable, 0}))};
    }
    return fitPage(pageCells(outcome.grid, outcome.format == &kPortraitFormat), size);
}

}  // namespace zil
