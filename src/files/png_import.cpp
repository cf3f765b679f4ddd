// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libspng, decoded row by row to RGBA (palette, grey and
// transparency applied), so that memory stays one row however large the image.

#include <spng.h>

#include <cstdint>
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

}  // namespace

ImageDecode decodePng(RecordFile& file, PixelSink& sink) {
    std::FILE* stream = file.streamFromStart();
    if (stream == nullptr) return ImageDecode::ReadFailed;
    const std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx) return ImageDecode::Refused;
    // Text and other side chunks are never needed: keep what they may cost small.
    spng_set_chunk_limits(ctx.get(), std::size_t{1} << 24, std::size_t{1} << 26);
    if (spng_set_png_file(ctx.get(), stream) != 0) return ImageDecode::Refused;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return ImageDecode::Refused;
    if (ihdr.width > kMaxImageEdge || ihdr.height > kMaxImageEdge) return ImageDecode::TooLarge;
    if (spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) {
        return ImageDecode::Refused;
    }
    const int width = static_cast<int>(ihdr.width);
    if (!sink.begin(width, static_cast<int>(ihdr.height))) return ImageDecode::TooLarge;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    std::vector<std::uint8_t> dark(static_cast<std::size_t>(width));
    const bool interlaced = ihdr.interlace_method != 0;
    for (;;) {
        spng_row_info info{};
        int ret = spng_get_row_info(ctx.get(), &info);
        if (ret == SPNG_EOI) return ImageDecode::Ok;
        if (ret == 0) ret = spng_decode_row(ctx.get(), rgba.data(), rgba.size());
        if (ret != 0 && ret != SPNG_EOI) {
            // A file that ends early keeps the rows it had; anything else is damage.
            return ret == SPNG_EOF ? ImageDecode::Ok : ImageDecode::Refused;
        }
        const int pass = interlaced ? info.pass : 6;
        const int x0 = kPassX0[pass], dx = kPassDx[pass];
        int count = 0;
        for (int x = x0; x < width; x += dx, ++count) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
            dark[static_cast<std::size_t>(count)] = isDark(p[0], p[1], p[2], p[3]) ? 1 : 0;
        }
        if (dx == 1) {
            sink.addRow(static_cast<int>(info.row_num), dark.data(), count);
        } else {
            sink.addPass(static_cast<int>(info.row_num), x0, dx, dark.data(), count);
        }
        if (ret == SPNG_EOI) return ImageDecode::Ok;
    }
}

}  // namespace zil
