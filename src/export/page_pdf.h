// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page as a one-page PDF, for the programs that do not print (the
// driver): the page at the cells' true aspect, the same geometry and runs of
// black cells that a printed page takes from page_image.h, as vectors, one
// filled rectangle a run. The page is the picture alone (no margin, no
// caption), 0.75 pt a canvas unit: 96 units an inch, the size at which a
// viewer shows the SVG export at scale 1. No date is stored, so the same
// picture gives the same bytes. Written through cairo's PDF surface.

#include <cstdint>
#include <optional>
#include <vector>

#include "export/page_image.h"

namespace zil {

// Points (1/72 inch) a canvas unit.
inline constexpr double kPdfPointsPerUnit = 0.75;

// The file's bytes; nothing when cairo fails (out of memory).
std::optional<std::vector<std::uint8_t>> encodePdf(const PageCells& page);

}  // namespace zil
