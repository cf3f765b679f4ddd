// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libspng, decoded row by row, so that memory stays one row
// however large the image. Grey images of up to 8 bits and one-bit palette
// images are decoded in their own depth (a one-bit row goes to the sink as
// bits); every other kind is decoded to RGBA with palette, grey and
// transparency applied.

#include <spng.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "files/image_import.h"

namespace zil {
namespace {

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Adam7: the first column and the column step of each pass.
constexpr int kPassX0[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kPassDx[7] = {8, 8, 4, 4, 2, 2, 1};

// The brightness of each sample value of an image read in its own depth
// (transparent where the file says so or lacks the palette entry); nothing
// for the kinds that are widened to RGBA.
std::optional<std::vector<Luma>> ownDepthLuma(spng_ctx* ctx, const spng_ihdr& ihdr) {
    if (ihdr.interlace_method != 0) return std::nullopt;
    const int depth = ihdr.bit_depth;
    const int values = 1 << depth;
    spng_trns trns{};
    const bool transparency = spng_get_trns(ctx, &trns) == 0;
    std::vector<Luma> lumaOf(static_cast<std::size_t>(values), kTransparent);
    if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && depth <= 8) {
        for (int v = 0; v < values; ++v) {
            const int g = v * 255 / (values - 1);
            const bool clear = transparency && trns.gray == v;
            lumaOf[static_cast<std::size_t>(v)] = clear ? kTransparent : luma(g, g, g);
        }
        return lumaOf;
    }
    if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED && depth == 1) {
        spng_plte plte{};
        if (spng_get_plte(ctx, &plte) != 0) return std::nullopt;
        for (std::uint32_t i = 0; i < plte.n_entries && i < 2; ++i) {
            const spng_plte_entry& e = plte.entries[i];
            const int alpha = transparency && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
            lumaOf[i] = luma(e.red, e.green, e.blue, alpha);
        }
        return lumaOf;
    }
    return std::nullopt;
}

// How the decode ended when spng reported ret: a read error, a file that
// ends early (it keeps the rows it had), or damage.
ImageDecode endOf(int ret, std::FILE* stream) {
    if (std::ferror(stream)) return ImageDecode::ReadFailed;
    return ret == SPNG_IO_EOF || ret == SPNG_EOF ? ImageDecode::Ok : ImageDecode::Refused;
}

ImageDecode decodeOwnDepth(spng_ctx* ctx, std::FILE* stream, const spng_ihdr& ihdr,
                           const std::vector<Luma>& lumaOf, PixelSink& sink,
                           DecodeProgress& progress) {
    const int width = static_cast<int>(ihdr.width);
    const int depth = ihdr.bit_depth;
    std::size_t rowBytes = 0;
    if (const int ret = spng_decoded_image_size(ctx, SPNG_FMT_RAW, &rowBytes); ret != 0) {
        return ImageDecode::Refused;
    }
    rowBytes /= ihdr.height;
    // 8 bytes past the row: bit rows are read in whole words.
    std::vector<std::uint8_t> row(rowBytes + 8);
    std::vector<Luma> rowLuma(depth == 1 ? 0 : static_cast<std::size_t>(width));
    const unsigned mask = (1U << depth) - 1;
    for (std::int64_t y = 0;; ++y) {
        if (progress.cancelled()) return ImageDecode::Cancelled;
        const int ret = spng_decode_row(ctx, row.data(), rowBytes);
        if (ret != 0 && ret != SPNG_EOI) return endOf(ret, stream);
        if (depth == 1) {
            sink.addBitRow(static_cast<int>(y), row.data(), width, lumaOf[1], lumaOf[0]);
        } else {
            for (int x = 0; x < width; ++x) {
                const int bit = x * depth;
                const unsigned v = static_cast<unsigned>(row[static_cast<std::size_t>(bit / 8)] >>
                                                         (8 - depth - bit % 8)) &
                                   mask;
                rowLuma[static_cast<std::size_t>(x)] = lumaOf[v];
            }
            sink.addRow(static_cast<int>(y), rowLuma.data(), width);
        }
        progress.rowsRead(y + 1);
        if (ret == SPNG_EOI) return ImageDecode::Ok;
    }
}

ImageDecode decodeRgba(spng_ctx* ctx, std::FILE* stream, const spng_ihdr& ihdr, PixelSink& sink,
                       DecodeProgress& progress) {
    const int width = static_cast<int>(ihdr.width);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    std::vector<Luma> rowLuma(static_cast<std::size_t>(width));
    const bool interlaced = ihdr.interlace_method != 0;
    // The rows any pass reached, for an interlaced image cut short.
    std::vector<std::uint8_t> reached(interlaced ? ihdr.height : 0);
    std::int64_t rows = 0;
    for (;;) {
        if (progress.cancelled()) return ImageDecode::Cancelled;
        spng_row_info info{};
        int ret = spng_get_row_info(ctx, &info);
        if (ret == SPNG_EOI) return ImageDecode::Ok;
        if (ret == 0) ret = spng_decode_row(ctx, rgba.data(), rgba.size());
        if (ret != 0 && ret != SPNG_EOI) return endOf(ret, stream);
        const int pass = interlaced ? info.pass : 6;
        const int x0 = kPassX0[pass], dx = kPassDx[pass];
        int count = 0;
        for (int x = x0; x < width; x += dx, ++count) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
            rowLuma[static_cast<std::size_t>(count)] = luma(p[0], p[1], p[2], p[3]);
        }
        if (dx == 1) {
            sink.addRow(static_cast<int>(info.row_num), rowLuma.data(), count);
        } else {
            sink.addPass(static_cast<int>(info.row_num), x0, dx, rowLuma.data(), count);
        }
        if (!interlaced) {
            rows = std::int64_t{info.row_num} + 1;
        } else if (reached[info.row_num] == 0) {
            reached[info.row_num] = 1;
            ++rows;
        }
        progress.rowsRead(rows);
        if (ret == SPNG_EOI) return ImageDecode::Ok;
    }
}

}  // namespace

ImageDecode decodePng(RecordFile& file, PixelSink& sink, DecodeProgress& progress) {
    std::FILE* stream = file.streamFromStart();
    if (stream == nullptr) return ImageDecode::ReadFailed;
    const std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx) return ImageDecode::Refused;
    // Text and other side chunks are never needed: keep what they may cost small.
    spng_set_chunk_limits(ctx.get(), std::size_t{1} << 24, std::size_t{1} << 26);
    if (spng_set_png_file(ctx.get(), stream) != 0) return ImageDecode::Refused;
    spng_ihdr ihdr{};
    if (const int ret = spng_get_ihdr(ctx.get(), &ihdr); ret != 0) {
        return std::ferror(stream) ? ImageDecode::ReadFailed : ImageDecode::Refused;
    }
    if (imageTooLarge(ihdr.width, ihdr.height)) return ImageDecode::TooLarge;
    const auto ownDepth = ownDepthLuma(ctx.get(), ihdr);
    const int format = ownDepth ? SPNG_FMT_RAW : SPNG_FMT_RGBA8;
    const int flags =
        ownDepth ? SPNG_DECODE_PROGRESSIVE : SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE;
    if (!sink.begin(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height))) {
        return ImageDecode::TooLarge;
    }
    progress.start(ihdr.height);
    // The file may end before its first row: no row then, which the load refuses.
    if (const int ret = spng_decode_image(ctx.get(), nullptr, 0, format, flags); ret != 0) {
        return endOf(ret, stream);
    }
    return ownDepth ? decodeOwnDepth(ctx.get(), stream, ihdr, *ownDepth, sink, progress)
                    : decodeRgba(ctx.get(), stream, ihdr, sink, progress);
}

}  // namespace zil
