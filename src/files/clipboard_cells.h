// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of cells on its way through the system clipboard: the program's
// own form, exact between two windows, and the way back from an image that
// another program put there.
//
// The own form (kCellsMimeType), version 1, all numbers little-endian:
//     bytes 0..3   "ZILC"
//     byte  4      version, 1
//     bytes 5..6   rows, 1 .. 163
//     bytes 7..8   columns, 1 .. 163
//     then         2 bits a cell, row-major, the first cell in the top bits
//                  of a byte: 0 white, 1 black, 2 marker (3 is refused);
//                  the last byte's unused bits are 0
// It comes from outside the program, so it is read as untrusted: any other
// length, version, size or code gives no block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/cell_block.h"
#include "model/page_format.h"

namespace zil {

inline constexpr char kCellsMimeType[] = "application/x-zil-punktla-cells";

std::vector<std::uint8_t> encodeCellsPayload(const CellBlock& block);
std::optional<CellBlock> decodeCellsPayload(std::span<const std::uint8_t> bytes);

// An image as a block: the import's rule with its default options, fitted
// to `format` (the page in force, which does not switch), not trimmed. The
// block is the image's area: the rows and columns that the fit gives pixels
// or a sampled centre pixel to, from row and column 1. rgba: `height` rows
// `stride` bytes apart, 4 bytes a pixel (R, G, B, alpha). None when an edge
// is 0 or over kMaxImageEdge.
std::optional<CellBlock> imageBlock(int width, int height, const std::uint8_t* rgba,
                                    std::ptrdiff_t stride, PageFormat format);

}  // namespace zil
