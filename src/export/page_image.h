// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page as the canvas shows it, as an image other programs read: the cell
// flags of the page, their one-bit pixel raster at a whole scale, and the
// writers for PBM, one-bit BMP, SVG and one-bit PNG. No Qt, no file access:
// every writer returns the file's bytes.
//
// Geometry. The portrait page is 163 columns x 108 rows of cells 4 pixels wide
// and 6 high, the landscape page 108 columns x 163 rows of cells 6 x 4. Cell
// (row r, column c), both from 1, covers pixels x (c-1)*w*N .. c*w*N-1 and
// y (r-1)*h*N .. r*h*N-1 at scale N. A cell is black exactly when the grid
// holds penBlack there; every other pixel is white.
//
// Typical use:
//     const PageCells page = pageCells(grid, format);
//     const BitImage image = renderPage(page, 2);
//     const std::vector<std::uint8_t> pbm = encodePbm(image);

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

inline constexpr int kMinExportScale = 1;
inline constexpr int kMaxExportScale = 16;

// One flag per cell of the page, row-major from cell (1, 1).
struct PageCells {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;                // pixels at scale 1
    int cellHeight = 0;               // pixels at scale 1
    std::vector<std::uint8_t> black;  // rows * columns; 1 = black

    bool isBlack(int row, int column) const {  // 0-based
        return black[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)] != 0;
    }
    int pixelWidth(int scale) const { return columns * cellWidth * scale; }
    int pixelHeight(int scale) const { return rows * cellHeight * scale; }
};

// Rows 1..rowLimit and columns 1..columnLimit of the page format in force.
PageCells pageCells(const CellGrid& grid, PageFormat format);

// A one-bit image: rows top to bottom, each `stride` = ceil(width / 8) bytes,
// the leftmost pixel in the most significant bit; a set bit is black (as in
// PBM). Bits past the width are 0.
struct BitImage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> bits;

    bool isBlack(int x, int y) const {
        return (bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) / 8] >>
                (7 - x % 8)) &
               1;
    }
};

// A horizontal run of black cells: row and first column 0-based, as in PageCells.
struct CellRun {
    int row = 0;
    int column = 0;
    int length = 0;
    bool operator==(const CellRun&) const = default;
};

// The black cells of the page as runs, row by row, left to right: what a
// vector output (SVG, a printed page) draws, one rectangle a run.
std::vector<CellRun> blackRuns(const PageCells& page);

// The page's pixels at scale N (kMinExportScale..kMaxExportScale; clamped).
BitImage renderPage(const PageCells& page, int scale);

// Binary PBM (P4).
std::vector<std::uint8_t> encodePbm(const BitImage& image);

// One bit per pixel, bottom-up, 40-byte info header, palette index 0 black and
// 1 white, rows padded to 32 bits with zero bits. Width and height stay below
// 32768, so the window's own BMP import accepts the file.
std::vector<std::uint8_t> encodeBmp(const BitImage& image);

// One-bit greyscale PNG (libspng); nothing when the encoder fails.
std::optional<std::vector<std::uint8_t>> encodePng(const BitImage& image);

// SVG at scale N: width, height and viewBox in pixels, a white background and
// one black <rect> per horizontal run of black cells.
std::string encodeSvg(const PageCells& page, int scale);

}  // namespace zil
