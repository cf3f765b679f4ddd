// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of cells as other programs see it on the clipboard: a one-bit PNG
// at the true cell aspect, one pixel a canvas unit (cells of 4 x 6 pixels in
// the portrait format, 6 x 4 in the landscape one). Only black cells are
// black; marker cells are white, as in every export.

#include <cstdint>
#include <optional>
#include <vector>

#include "export/page_image.h"
#include "model/cell_block.h"
#include "model/page_format.h"

namespace zil {

// The block's cells as page cells, for renderPage and the writers.
PageCells blockCells(const CellBlock& block, PageFormat format);

// Nothing for an empty block or when the encoder fails.
std::optional<std::vector<std::uint8_t>> encodeBlockPng(const CellBlock& block, PageFormat format);

}  // namespace zil
