// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user may steer in an image import: the threshold, the share of
// dark pixels a black cell needs, inverting, error-diffusion dithering, the
// page format and the placement. The defaults give the plain rule: a pixel
// is dark below half brightness, a cell black when at least half of its
// pixels are, the format from the aspect, the picture in the top-left corner.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/grid.h"
#include "model/import_options.h"
#include "model/page_format.h"

namespace zil {

// A pixel's brightness: 299 R + 587 G + 114 B on 8-bit channels, 0 .. 255 000,
// or kTransparent for a pixel that is transparent (alpha below 128), that the
// file does not supply, or whose palette entry it lacks.
using Luma = std::uint32_t;
inline constexpr Luma kTransparent = 0xFFFFFFFFu;
inline constexpr Luma kWhiteLuma = 255000;

constexpr Luma luma(int r, int g, int b) { return static_cast<Luma>(299 * r + 587 * g + 114 * b); }
constexpr Luma luma(int r, int g, int b, int alpha) {
    return alpha < 128 ? kTransparent : luma(r, g, b);
}

// Whether an opaque pixel of brightness y is dark; a transparent one never is.
constexpr bool isDarkPixel(Luma y, const ImportOptions& o) {
    if (y == kTransparent) return false;
    return (y < static_cast<Luma>(1000 * o.threshold)) != o.invert;
}

// The default rule on 8-bit channels: at least half opaque and darker than
// half brightness.
constexpr bool isDark(int r, int g, int b, int alpha = 255) {
    return isDarkPixel(luma(r, g, b, alpha), ImportOptions{});
}

// A pixel's ink for the dithering, 0 .. 255 000: darkness, shifted by the
// threshold as a brightness (a higher threshold inks more); none when transparent.
constexpr std::uint32_t pixelInk(Luma y, const ImportOptions& o) {
    if (y == kTransparent) return 0;
    const std::int64_t shift = std::int64_t{1000} * (o.threshold - 128);
    const std::int64_t g =
        o.invert ? std::int64_t{y} + shift : std::int64_t{kWhiteLuma} - std::int64_t{y} + shift;
    return static_cast<std::uint32_t>(g < 0 ? 0 : g > kWhiteLuma ? kWhiteLuma : g);
}

// The page a format option fits the image to; nothing: by its aspect.
constexpr std::optional<PageFormat> forcedFormat(ImportFormat format) {
    switch (format) {
        case ImportFormat::Portrait:
            return PageFormat::Portrait;
        case ImportFormat::Landscape:
            return PageFormat::Landscape;
        case ImportFormat::Automatic:
            break;
    }
    return std::nullopt;
}

// A cell of n >= 1 pixels, d of them dark, is black when 100 d >= share n.
constexpr bool isBlackShare(std::uint64_t dark, std::uint64_t pixels, const ImportOptions& o) {
    return 100 * dark >= static_cast<std::uint64_t>(o.share) * pixels;
}

// A cell's ink on the dithering's scale, 0 .. 4080: the mean of its
// pixels' inks; pixels >= 1.
constexpr int cellInk(std::uint64_t inkSum, std::uint64_t pixels) {
    return static_cast<int>(inkSum * 4080 / (std::uint64_t{kWhiteLuma} * pixels));
}

// cellInk without a division, for many cells: reciprocal is 1 / (125
// pixels) within a relative 2^-51 (a product of two rounded reciprocals,
// say). The ink is floor(2 inkSum / (125 pixels)); 2 inkSum reciprocal lies
// within 2^-38 of that quotient (below 4081), while a quotient that is not
// whole lies more than 2^-35 (a cell has at most 2^28 pixels) from the
// next whole number. So the estimate's floor is the ink, or one less where
// the quotient is whole, which a product of whole numbers settles.
// (Signed, which converts to and from double in one instruction.)
constexpr int cellInkNear(std::uint64_t inkSum, std::uint64_t pixels, double reciprocal) {
    const auto twice = static_cast<std::int64_t>(2 * inkSum);
    const auto divisor = static_cast<std::int64_t>(125 * pixels);
    auto ink = static_cast<std::int64_t>(static_cast<double>(twice) * reciprocal);
    if ((ink + 1) * divisor <= twice) ++ink;
    return static_cast<int>(ink);
}

// Moves the imported cells (rows 1 .. areaRows, columns 1 .. areaColumns of
// the fit) to where the options place them: the top-left corner by the trim,
// or the middle of the page of the given geometry.
void placeImportedCells(CellGrid& grid, const ImportOptions& o, const PageGeometry& page,
                        int areaRows, int areaColumns);

// One KEY=VALUE of the driver's importoptions line onto options: threshold,
// share, invert (0/1), dither (0/1), format (auto/H/Q), place (corner/centre).
// The reason, naming the key or value, when it is refused; options unchanged then.
std::optional<std::string> applyImportSetting(ImportOptions& options, std::string_view setting);

// The values of format and place as the driver and zil_convert spell them.
std::optional<ImportFormat> importFormatNamed(std::string_view name);
std::optional<ImportPlace> importPlaceNamed(std::string_view name);
// A whole number low .. high written in decimal digits only.
std::optional<int> importNumber(std::string_view text, int low, int high);

}  // namespace zil
