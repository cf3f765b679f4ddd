// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building one-bit BMP files byte by byte, for the tests and the fuzz seeds.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace zil::test {

using BmpBytes = std::vector<std::uint8_t>;

inline void put16(BmpBytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
inline void put32(BmpBytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Pixel data of a one-bit image, bottom row first, rows padded to 32 bits.
// set(x, row) with x from 1 (may go into the padding, up to the stride) and
// row 1 the image's bottom row (the first row of the stream).
inline BmpBytes bmpRows(int width, int height, const std::function<bool(int, int)>& set) {
    const int strideBytes = 4 * ((width + 31) / 32);
    BmpBytes data(static_cast<std::size_t>(strideBytes) * static_cast<std::size_t>(height), 0);
    for (int row = 1; row <= height; ++row) {
        for (int x = 1; x <= 8 * strideBytes; ++x) {
            if (!set(x, row)) continue;
            const auto at = static_cast<std::size_t>((row - 1) * strideBytes + (x - 1) / 8);
            data[at] = static_cast<std::uint8_t>(data[at] | (0x80 >> ((x - 1) % 8)));
        }
    }
    return data;
}

struct BmpFields {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t offset = 62;
    std::uint16_t bitsPerPixel = 1;
};

// A BMP file: header with the given fields, a black/white palette, zero bytes
// up to the offset, then the pixel data.
inline BmpBytes bmpFile(const BmpFields& f, const BmpBytes& pixels) {
    BmpBytes b(std::max<std::size_t>(f.offset, 54), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(f.offset + pixels.size()));
    put32(b, 10, f.offset);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(f.width));
    put32(b, 22, static_cast<std::uint32_t>(f.height));
    put16(b, 26, 1);
    put16(b, 28, f.bitsPerPixel);
    if (f.offset >= 62) put32(b, 58, 0x00FFFFFF);  // index 0 black, index 1 white
    b.resize(f.offset);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

}  // namespace zil::test
