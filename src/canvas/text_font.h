// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas's own bitmap font, drawn in code: fixed-width glyphs of 5 x 10
// pixels in a 6 x 11 cell, shown doubled so the messages read easily on the
// canvas. It covers printable ASCII and the German letters; any other
// character prints as '?'.

#include <array>
#include <cstdint>

namespace zil {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 10;  // the dots over capitals, capitals, descenders
inline constexpr int kTextScale = 2;
inline constexpr int kTextCellWidthPx = (kGlyphColumns + 1) * kTextScale;
inline constexpr int kTextLineHeightPx = (kGlyphRows + 1) * kTextScale;

struct Glyph {
    std::array<std::uint8_t, kGlyphRows> rows{};  // top row first; bit 4 is the leftmost column
    // Whether the pixel is set; false outside the glyph.
    bool set(int column, int row) const;
    bool operator==(const Glyph&) const = default;
};

// The glyph of a character; the glyph of '?' for one the font lacks.
const Glyph& glyphFor(char32_t c);

}  // namespace zil
