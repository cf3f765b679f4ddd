// SPDX-License-Identifier: GPL-3.0-or-later
// GIF through giflib: the first frame, line by line, on the logical screen.
// Screen pixels the frame does not cover and the transparent index are
// transparent, and so light.

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "files/image_import.h"

namespace zil {
namespace {

// A short read is the end of the file or a read error: giflib takes both for
// a broken file, so the stream's error flag tells them apart afterwards.
int readFromStream(GifFileType* gif, GifByteType* out, int count) {
    auto* stream = static_cast<std::FILE*>(gif->UserData);
    return static_cast<int>(std::fread(out, 1, static_cast<std::size_t>(count), stream));
}

struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The rows of an interlaced frame in the order the file holds them.
std::vector<int> lineOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    }
    return order;
}

ImageDecode decodeFrame(std::FILE* stream, PixelSink& sink, DecodeProgress& progress) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(stream, readFromStream, &error));
    if (!gif) return ImageDecode::Refused;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return ImageDecode::Refused;
        if (type == TERMINATE_RECORD_TYPE) return ImageDecode::Refused;  // no frame at all
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return ImageDecode::Refused;
            // The graphic control block before the frame: flags, delay, transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                transparent = (block[1] & 1) != 0 ? block[4] : -1;
            }
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return ImageDecode::Refused;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return ImageDecode::Refused;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return ImageDecode::Refused;
        break;
    }
    const GifImageDesc& frame = gif->Image;
    int width = gif->SWidth, height = gif->SHeight;
    // A screen of no size: the frame is the picture.
    if (width <= 0 || height <= 0) {
        width = frame.Left + frame.Width;
        height = frame.Top + frame.Height;
    }
    if (width <= 0 || height <= 0 || frame.Width <= 0 || frame.Height <= 0) {
        return ImageDecode::Refused;
    }
    if (imageTooLarge(width, height) || !sink.begin(width, height)) return ImageDecode::TooLarge;
    progress.start(height);
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    std::array<Luma, 256> lumaOf{};
    lumaOf.fill(kTransparent);
    for (int i = 0; colours != nullptr && i < std::min(colours->ColorCount, 256); ++i) {
        const GifColorType& c = colours->Colors[i];
        if (i != transparent) lumaOf[static_cast<std::size_t>(i)] = luma(c.Red, c.Green, c.Blue);
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    std::vector<Luma> rowLuma(static_cast<std::size_t>(width));
    // Screen rows above and below the frame hold no pixel of the file, but
    // count as read once the frame has a line: they are light by the rule,
    // not for want of data.
    const std::int64_t outside =
        height - std::clamp<std::int64_t>(std::int64_t{height} - frame.Top, 0, frame.Height);
    std::int64_t lines = 0;
    for (const int frameRow : lineOrder(frame.Height, frame.Interlace)) {
        if (progress.cancelled()) return ImageDecode::Cancelled;
        // A frame that ends early keeps the lines it had.
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) break;
        const int y = frame.Top + frameRow;
        if (y >= height) continue;
        progress.rowsRead(outside + ++lines);
        std::fill(rowLuma.begin(), rowLuma.end(), kTransparent);
        for (int x = 0; x < frame.Width && frame.Left + x < width; ++x) {
            const int screenX = frame.Left + x;
            rowLuma[static_cast<std::size_t>(screenX)] = lumaOf[line[static_cast<std::size_t>(x)]];
        }
        sink.addRow(y, rowLuma.data(), width);
    }
    return ImageDecode::Ok;
}

}  // namespace

ImageDecode decodeGif(RecordFile& file, PixelSink& sink, DecodeProgress& progress) {
    std::FILE* stream = file.streamFromStart();
    if (stream == nullptr) return ImageDecode::ReadFailed;
    const ImageDecode result = decodeFrame(stream, sink, progress);
    // What giflib took for damage may have been a failing read.
    if (result != ImageDecode::Cancelled && std::ferror(stream)) return ImageDecode::ReadFailed;
    return result;
}

}  // namespace zil
