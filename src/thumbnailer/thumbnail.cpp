// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnailer/thumbnail.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "files/picture_load.h"
#include "files/record_file.h"

namespace zil {
namespace {

// The cells (of `cells`, each `cell` source pixels long) that output pixel i
// of `out` covers over `in` source pixels: every cell that overlaps it, as
// [first, last]. Exact in whole numbers.
std::pair<int, int> coveredCells(int i, int out, int in, int cell, int cells) {
    // Output pixel i spans source [i*in/out, (i+1)*in/out). Multiplying every bound by out keeps
    // the numbers whole: the span becomes [i*in, (i+1)*in), and a cell becomes `unit` = cell*out
    // long. The 64-bit products keep i*in and cell*out from overflowing int.
    const std::int64_t from = std::int64_t{i} * in, to = (std::int64_t{i} + 1) * in;
    const std::int64_t unit = std::int64_t{cell} * out;
    // For example, with in 12, cell 3, cells 4, out 5 and i 1: from is 12, to is 24, unit is 15.
    // Then first = 12/15 = 0 and last = ceil(24/15) - 1 = 1. So the result is cells 0 and 1, since
    // the span 2.4 to 4.8 crosses the edge at 3. A span that ends exactly on a cell edge takes no
    // part of the next cell.
    const auto first = static_cast<int>(from / unit);
    const auto last = static_cast<int>((to + unit - 1) / unit) - 1;
    // The clamp makes a span that runs past the last cell (a source longer than cells*cell) still
    // name a real cell.
    return {std::min(first, cells - 1), std::min(last, cells - 1)};
}

}  // namespace

BitImage fitPage(const PageCells& page, int size) {
    const int pageWidth = page.pixelWidth(1);
    const int pageHeight = page.pixelHeight(1);
    const int longer = std::max(pageWidth, pageHeight);
    const auto fitted = [&](int side) {
        // Rounds side*size/longer to the nearest whole number, halves up, in 64 bits. The longer
        // side gives size + 1/2, floored to size. For example, 400x300 at size 128 gives a height
        // of (76800 + 400) / 800 = 96. A 1000x1 page at size 64 gives 0 for the short side, raised
        // to 1.
        return std::max(1, static_cast<int>((2 * static_cast<std::int64_t>(side) * size + longer) /
                                            (2 * static_cast<std::int64_t>(longer))));
    };
    BitImage image;
    image.width = fitted(pageWidth);
    image.height = fitted(pageHeight);
    // One bit per pixel, with each row padded to whole bytes: width 96 takes 12 bytes and width 97
    // takes 13. All bits start at 0 (white), and only black pixels are set below.
    image.stride = (static_cast<std::size_t>(image.width) + 7) / 8;
    image.bits.assign(image.stride * static_cast<std::size_t>(image.height), 0);
    // A pixel is black when any black cell covers part of it, so that a line
    // one cell wide stays whole at every size.
    std::vector<std::pair<int, int>> columnsOf(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
        columnsOf[static_cast<std::size_t>(x)] =
            coveredCells(x, image.width, pageWidth, page.cellWidth, page.columns);
    }
    // For each pixel row, anyBlack marks the columns with a black cell in that row's band of cell
    // rows. blackBefore[c] counts such columns left of c, and blackBefore[0] stays 0. A pixel's
    // column range [f, l] then holds black exactly when blackBefore[l + 1] > blackBefore[f], one
    // comparison instead of a scan.
    std::vector<std::uint8_t> anyBlack(static_cast<std::size_t>(page.columns));
    std::vector<int> blackBefore(static_cast<std::size_t>(page.columns) + 1);
    for (int y = 0; y < image.height; ++y) {
        const auto [firstRow, lastRow] =
            coveredCells(y, image.height, pageHeight, page.cellHeight, page.rows);
        std::fill(anyBlack.begin(), anyBlack.end(), 0);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < page.columns; ++column) {
                if (page.isBlack(row, column)) anyBlack[static_cast<std::size_t>(column)] = 1;
            }
        }
        for (int column = 0; column < page.columns; ++column) {
            blackBefore[static_cast<std::size_t>(column) + 1] =
                blackBefore[static_cast<std::size_t>(column)] +
                anyBlack[static_cast<std::size_t>(column)];
        }
        std::uint8_t* line = image.bits.data() + static_cast<std::size_t>(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            const auto [firstColumn, lastColumn] = columnsOf[static_cast<std::size_t>(x)];
            if (blackBefore[static_cast<std::size_t>(lastColumn) + 1] >
                blackBefore[static_cast<std::size_t>(firstColumn)]) {
                // The most significant bit comes first: x = 10 sets 0x20 in byte 1.
                line[x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
    }
    return image;
}

Result<BitImage, ThumbnailRefusal> makeThumbnail(const std::filesystem::path& path, int size,
                                                 Language language) {
    const auto refused = [&](const Reason& reason) {
        return Unexpected(ThumbnailRefusal{reasonIn(language, reason)});
    };
    const std::optional<PictureKind> kind = pictureKindOf(path.string());
    if (!kind) return refused({TextId::ThumbnailerNotOurKind, 0});
    if (isImageKind(*kind)) return refused({TextId::ThumbnailerDesktopShows, 0});
    // A file that cannot be looked at fails in the load below, with its reason.
    std::error_code error;
    // The error_code overload does not throw. If the length cannot be read, this check is skipped
    // and the load reports the failure.
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (!error && length < static_cast<std::uintmax_t>(kRecordSize)) {
        return refused({TextId::ThumbnailerNoHeader, 0});
    }
    const LoadOutcome outcome = readPicture(path);
    const auto* picture = std::get_if<PictureLoaded>(&outcome);
    // Any outcome other than a whole loaded picture is refused with its own failure reason, or
    // with Unreadable when it gives none.
    if (picture == nullptr) {
        return refused(loadFailureReason(outcome).value_or(Reason{TextId::Unreadable, 0}));
    }
    return fitPage(pageCells(picture->grid, picture->format), size);
}

}  // namespace zil
