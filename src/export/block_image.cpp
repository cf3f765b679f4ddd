// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/block_image.h"

#include "model/page_format.h"

namespace zil {

// A block that is not well formed gives page cells with no rows, which encodeBlockPng turns into
// nothing. Only penBlack becomes 1, so every other cell value is white.
PageCells blockCells(const CellBlock& block, PageFormat format) {
    const PageGeometry& g = geometryOf(format);
    PageCells cells;
    if (!block.wellFormed()) return cells;
    cells.rows = block.rows;
    cells.columns = block.columns;
    cells.cellWidth = g.cellWidth;
    cells.cellHeight = g.cellHeight;
    cells.black.reserve(block.cells.size());
    for (const Cell cell : block.cells) cells.black.push_back(cell == penBlack ? 1 : 0);
    return cells;
}

std::optional<std::vector<std::uint8_t>> encodeBlockPng(const CellBlock& block, PageFormat format) {
    const PageCells cells = blockCells(block, format);
    // Zero rows marks a block that blockCells refused.
    if (cells.rows == 0) return std::nullopt;
    return encodePng(renderPage(cells, 1));
}

}  // namespace zil
