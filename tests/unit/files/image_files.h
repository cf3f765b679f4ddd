// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Image files of every kind the import reads, made in the tests: BMP and
// Netpbm byte by byte, PNG, JPEG and GIF with the libraries' own encoders.

#include <gif_lib.h>
#include <jpeglib.h>
#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zil::test {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
using PixelFn = std::function<Rgba(int x, int y)>;
using Bytes8 = std::vector<std::uint8_t>;

inline Rgba black() { return {0, 0, 0, 255}; }
// Opaque black, with every channel 0; `Rgba{}` is opaque white instead, because each field
// defaults to 255.
inline Rgba white() { return {255, 255, 255, 255}; }
// An opaque grey with all three channels set to g, so grey(0) equals black() and grey(255) equals
// white().
inline Rgba grey(std::uint8_t g) { return {g, g, g, 255}; }

// Writes the low 16 bits of v little-endian through unchecked vector indexing, so b must already
// reach at + 1. For example, 0x1234 gives b[at] = 0x34 and b[at + 1] = 0x12.
inline void put16le(Bytes8& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// Writes v as two little-endian halves, low half first. For example, 70000 (0x11170) becomes the
// bytes 70 11 01 00.
inline void put32le(Bytes8& b, std::size_t at, std::uint32_t v) {
    put16le(b, at, v & 0xFFFF);
    put16le(b, at + 2, v >> 16);
}

struct BmpOptions {
    int bitsPerPixel = 1;  // 1, 4, 8: a palette of `palette`; 24, 32: the colours
    bool topDown = false;
    bool coreHeader = false;         // BITMAPCOREHEADER (12 bytes, 3-byte palette)
    std::vector<Rgba> palette = {};  // empty: 0 black, 1 white
    // Only stored in the info header: the pixels below are always written uncompressed, whatever
    // value is given here.
    std::uint32_t compression = 0;
    // Used only without coreHeader. It moves the palette and pixel offset, but only fields up to
    // byte 49 are written and the rest of a larger header stays zero.
    int headerSize = 40;
};

// index(x, y) chooses the palette entry (bit depths up to 8), colour(x, y) the
// colour (24 and 32 bits).
inline Bytes8 bmpImage(int width, int height, const BmpOptions& o,
                       const std::function<int(int, int)>& index, const PixelFn& colour = {}) {
    const int bpp = o.bitsPerPixel;
    std::vector<Rgba> palette = o.palette;
    // Only depths up to 8 get the default two-entry palette; 24 and 32 bits keep whatever palette
    // was given.
    if (bpp <= 8 && palette.empty()) palette = {black(), white()};
    const int header = o.coreHeader ? 12 : o.headerSize;
    const int entry = o.coreHeader ? 3 : 4;
    // The pixel offset is the 14-byte file header, plus the info header, plus the palette. The
    // default 1-bit file gives 14 + 40 + 2 * 4 = 62.
    const std::size_t offset =
        14 + static_cast<std::size_t>(header) + palette.size() * static_cast<std::size_t>(entry);
    // Rows are padded to whole 4-byte words. A width of 100 is 16 bytes at 1 bit ((100 + 31) / 32
    // * 4) and 300 bytes at 24 bits.
    const std::size_t stride = static_cast<std::size_t>((width * bpp + 31) / 32 * 4);
    // The buffer is zero-filled, so row padding and any bits the loops do not set stay 0.
    Bytes8 b(offset + stride * static_cast<std::size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32le(b, 2, static_cast<std::uint32_t>(b.size()));
    put32le(b, 10, static_cast<std::uint32_t>(offset));
    put32le(b, 14, static_cast<std::uint32_t>(header));
    // The core header stores width and height in 16 bits and has no sign for row order, no
    // compression and no colour count.
    if (o.coreHeader) {
        put16le(b, 18, static_cast<std::uint32_t>(width));
        put16le(b, 20, static_cast<std::uint32_t>(height));
        put16le(b, 22, 1);
        put16le(b, 24, static_cast<std::uint32_t>(bpp));
    } else {
        put32le(b, 18, static_cast<std::uint32_t>(width));
        // A negative height marks top-down rows; the cast keeps its two's-complement bits.
        put32le(b, 22, static_cast<std::uint32_t>(o.topDown ? -height : height));
        put16le(b, 26, 1);
        put16le(b, 28, static_cast<std::uint32_t>(bpp));
        put32le(b, 30, o.compression);
        // The colour count at byte 46 is written only for palette depths and is 0 above 8 bits.
        put32le(b, 46, static_cast<std::uint32_t>(bpp <= 8 ? palette.size() : 0));
    }
    // Entries are stored blue, green, red. In a 4-byte entry the fourth byte stays 0, and the
    // colour's alpha is never written.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::size_t at =
            14 + static_cast<std::size_t>(header) + i * static_cast<std::size_t>(entry);
        b[at] = palette[i].b;
        b[at + 1] = palette[i].g;
        b[at + 2] = palette[i].r;
    }
    for (int y = 0; y < height; ++y) {
        // A bottom-up file stores image row y at file row height - 1 - y. With 100 rows, y = 0 is
        // written to file row 99.
        const int fileRow = o.topDown ? y : height - 1 - y;
        std::uint8_t* row = &b[offset + stride * static_cast<std::size_t>(fileRow)];
        for (int x = 0; x < width; ++x) {
            if (bpp <= 8) {
                // index is called only at depths up to 8 and colour only above, so a caller may
                // pass nullptr for the one its depth never uses.
                const int v = index(x, y);
                const int bit = x * bpp;
                // Packs pixels from the most significant bit down. At 4 bits, x = 0 shifts by 4
                // and x = 1 by 0; v is expected to fit in bpp bits.
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << (8 - bpp - bit % 8)));
            } else {
                const Rgba c = colour(x, y);
                std::uint8_t* p = row + x * (bpp / 8);
                if (bpp == 16) {  // 5-5-5, for the refusal only
                    // Keeps the top 5 bits of each channel, with red at bit 10, so r = 255 alone
                    // gives 0x7C00.
                    const int v = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
                    p[0] = static_cast<std::uint8_t>(v & 0xFF);
                    p[1] = static_cast<std::uint8_t>(v >> 8);
                    continue;
                }
                // Stored in blue, green, red order.
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
                if (bpp == 32) p[3] = 0;  // no alpha in a BMP
            }
        }
    }
    return b;
}

// Encodes 8-bit grey (0), RGB (2) or RGBA (6, and any other value) from pixel(x, y). Grey takes
// only the red channel. An encoding failure gives empty bytes.
inline Bytes8 pngImage(int width, int height, const PixelFn& pixel, int colorType = 6) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                  &spng_ctx_free);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = static_cast<std::uint8_t>(colorType);  // 0 grey, 2 RGB, 6 RGBA
    const int channels = colorType == 0 ? 1 : colorType == 2 ? 3 : 4;
    Bytes8 pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            const std::uint8_t all[4] = {c.r, c.g, c.b, c.a};
            // Copies the first `channels` of r, g, b, a, so RGB drops alpha and grey keeps only
            // red.
            pixels.insert(pixels.end(), all, all + channels);
        }
    }
    // Encodes into memory. The buffer spng_get_png_buffer hands over is copied and then released
    // with free.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(ctx.get(), &ihdr);
    if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return {};
    }
    std::size_t length = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx.get(), &length, &error));
    Bytes8 out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

// Encodes through libjpeg into a memory buffer at quality 95. greyOnly writes one component taken
// from red; progressive turns on progressive scans.
inline Bytes8 jpegImage(int width, int height, const PixelFn& pixel, bool greyOnly = false,
                        bool progressive = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // jpeg_mem_dest allocates and grows buffer during compression; it is copied and freed once
    // compression is finished.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = greyOnly ? 1 : 3;
    cinfo.in_color_space = greyOnly ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space and component count must be set
    // before it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // Set after the defaults, which would otherwise replace the scan script.
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes8 row(static_cast<std::size_t>(width) * (greyOnly ? 1 : 3));
    // Writes one scanline per call; next_scanline advances with each write and so gives the y to
    // sample.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            if (greyOnly) {
                row[static_cast<std::size_t>(x)] = c.r;
            } else {
                row[static_cast<std::size_t>(x) * 3] = c.r;
                row[static_cast<std::size_t>(x) * 3 + 1] = c.g;
                row[static_cast<std::size_t>(x) * 3 + 2] = c.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes8 out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

// A grey (colorType 0) or palette (3) PNG of the given bit depth (1, 2, 4,
// 8), sample(x, y) the value; palette and transparency optional.
struct PngBits {
    int depth = 1;
    int colorType = 0;
    std::vector<Rgba> palette = {};  // colorType 3; alpha below 255 goes to tRNS
    int transparentGrey = -1;        // colorType 0: this value is transparent
};
// Packs sample values at the given depth and writes a grey or palette PNG; an encoding failure
// gives empty bytes.
inline Bytes8 pngBitsImage(int width, int height, const PngBits& o,
                           const std::function<int(int, int)>& sample) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                  &spng_ctx_free);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = static_cast<std::uint8_t>(o.depth);
    ihdr.color_type = static_cast<std::uint8_t>(o.colorType);
    spng_set_ihdr(ctx.get(), &ihdr);
    if (o.colorType == 3) {
        spng_plte plte{};
        spng_trns trns{};
        plte.n_entries = static_cast<std::uint32_t>(o.palette.size());
        for (std::size_t i = 0; i < o.palette.size(); ++i) {
            // Palette entries are written opaque; any entry's alpha goes only into tRNS.
            plte.entries[i] = {o.palette[i].r, o.palette[i].g, o.palette[i].b, 255};
            trns.type3_alpha[i] = o.palette[i].a;
            // The tRNS count ends at the last entry below 255. {white, transparent black} gives 2,
            // {transparent, opaque} gives 1, and an all-opaque palette writes no tRNS.
            if (o.palette[i].a < 255) trns.n_type3_entries = static_cast<std::uint32_t>(i + 1);
        }
        spng_set_plte(ctx.get(), &plte);
        if (trns.n_type3_entries > 0) spng_set_trns(ctx.get(), &trns);
    } else if (o.transparentGrey >= 0) {
        spng_trns trns{};
        trns.gray = static_cast<std::uint16_t>(o.transparentGrey);
        spng_set_trns(ctx.get(), &trns);
    }
    // Row bytes are width times depth rounded up. Width 9 at depth 1 takes 2 bytes.
    const std::size_t stride =
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(o.depth) + 7) / 8;
    Bytes8 pixels(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(o.depth);
            pixels[static_cast<std::size_t>(y) * stride + bit / 8] |= static_cast<std::uint8_t>(
                sample(x, y) << (8 - o.depth - static_cast<int>(bit % 8)));
        }
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return {};
    }
    std::size_t length = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx.get(), &length, &error));
    Bytes8 out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

struct GifOptions {
    std::vector<Rgba> palette = {black(), white()};
    // -1 writes no graphics control extension; any other value marks that palette index
    // transparent.
    int transparent = -1;
    bool interlaced = false;
    int left = 0, top = 0, frameWidth = 0, frameHeight = 0;  // 0: the whole screen
};

// The giflib output callback: appends each block to the vector passed as UserData to EGifOpen and
// reports all n bytes written.
inline int writeToBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<Bytes8*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

inline Bytes8 gifImage(int width, int height, const GifOptions& o,
                       const std::function<int(int, int)>& index) {
    Bytes8 out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &error);
    // The colour table size is the next power of two, at least 2. Three palette colours give a
    // table of 4.
    int colours = 2;
    while (colours < static_cast<int>(o.palette.size())) colours *= 2;
    ColorMapObject* map = GifMakeMapObject(colours, nullptr);
    for (std::size_t i = 0; i < o.palette.size(); ++i) {
        map->Colors[i] = {o.palette[i].r, o.palette[i].g, o.palette[i].b};
    }
    // Asks for the GIF89 version, which carries the graphics control extension below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    if (o.transparent >= 0) {
        // Flag byte 1 sets the transparent-colour bit; the two delay bytes are 0, followed by the
        // transparent index.
        const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(o.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    // A frame size of 0 takes the full screen.
    const int fw = o.frameWidth > 0 ? o.frameWidth : width;
    const int fh = o.frameHeight > 0 ? o.frameHeight : height;
    EGifPutImageDesc(gif, o.left, o.top, fw, fh, o.interlaced, nullptr);
    std::vector<int> order;
    if (o.interlaced) {
        // Interlaced rows go out in GIF's four passes. With fh = 10 the order is 0, 8, 4, 2, 6, 1,
        // 3, 5, 7, 9.
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < fh; y += step) order.push_back(y);
        }
    } else {
        for (int y = 0; y < fh; ++y) order.push_back(y);
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
    for (const int y : order) {
        for (int x = 0; x < fw; ++x) {
            // index is asked in screen coordinates, so one function serves both a full screen and
            // an offset frame.
            line[static_cast<std::size_t>(x)] =
                static_cast<GifPixelType>(index(o.left + x, o.top + y));
        }
        EGifPutLine(gif, line.data(), fw);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// P1 to P6 at maxval 255 (or the given one); P1 and P4 black where dark.
inline Bytes8 netpbmImage(int kind, int width, int height, const PixelFn& pixel, int maxval = 255) {
    std::ostringstream header;
    // Every header carries a comment line before the size.
    header << 'P' << kind << "\n# made by a test\n" << width << ' ' << height << '\n';
    // P1 and P4 carry no maxval.
    if (kind != 1 && kind != 4) header << maxval << '\n';
    const std::string head = header.str();
    Bytes8 out(head.begin(), head.end());
    // Rounds 0..255 onto 0..maxval. At maxval 15, 200 becomes (3000 + 127) / 255 = 12.
    const auto scaled = [maxval](std::uint8_t v) { return (v * maxval + 127) / 255; };
    for (int y = 0; y < height; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            // For the bit kinds, only red decides: a red value below 128 is black.
            const bool isBlack = c.r < 128;
            std::ostringstream text;
            switch (kind) {
                case 1:
                    text << (isBlack ? '1' : '0');  // no blanks needed between digits
                    break;
                case 2:
                    text << scaled(c.r) << ' ';
                    break;
                case 3:
                    text << scaled(c.r) << ' ' << scaled(c.g) << ' ' << scaled(c.b) << '\n';
                    break;
                case 4:
                    // Eight pixels per byte, most significant bit first. A row's last byte is
                    // flushed even when partly filled, so each row starts on a fresh byte.
                    if (isBlack) bits = static_cast<std::uint8_t>(bits | (0x80 >> (x % 8)));
                    if (x % 8 == 7 || x == width - 1) {
                        out.push_back(bits);
                        bits = 0;
                    }
                    break;
                default:
                    // Raw P5 and P6 (and any other kind) write binary samples, two bytes
                    // big-endian above maxval 255. P5 stops after the red value.
                    for (const std::uint8_t v : {c.r, c.g, c.b}) {
                        const int s = scaled(v);
                        if (maxval > 255) out.push_back(static_cast<std::uint8_t>(s >> 8));
                        out.push_back(static_cast<std::uint8_t>(s & 0xFF));
                        if (kind == 5) break;
                    }
            }
            for (const char ch : text.str()) out.push_back(static_cast<std::uint8_t>(ch));
        }
        // The plain kinds end each image row with a newline; P3 has already put one after each
        // pixel.
        if (kind <= 3) out.push_back('\n');
    }
    return out;
}

}  // namespace zil::test
