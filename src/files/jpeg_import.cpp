// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg-turbo, one scanline at a time, in RGB (grey for a grey
// image, so that g counts as R = G = B = g). Its errors come back by longjmp
// to the one function that called into the library; nothing with a
// destructor lives in that function's frame across the calls.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "files/image_import.h"

namespace zil {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    // Every row was handed over: what fails after that (the end of the
    // stream) loses nothing.
    bool rowsDone;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Warnings (a file that ends early among them) are no failure; nothing is printed.
void onMessage(j_common_ptr /*info*/) {}
void onWarning(j_common_ptr /*info*/, int /*level*/) {}

// Progressive files keep every coefficient in memory; beyond this the
// library refuses the file instead of taking the machine's memory.
constexpr long kMemoryLimit = 512L * 1024 * 1024;

struct Buffers {
    std::vector<std::uint8_t> scanline;
    std::vector<std::uint8_t> dark;
};

// Returns the outcome; rows go to sink as they are decoded.
ImageDecode decodeWith(jpeg_decompress_struct& cinfo, ErrorManager& errors, std::FILE* stream,
                       PixelSink& sink, Buffers& buffers) {
    if (setjmp(errors.jump) != 0) return errors.rowsDone ? ImageDecode::Ok : ImageDecode::Refused;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMemoryLimit;
    jpeg_stdio_src(&cinfo, stream);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > kMaxImageEdge || cinfo.image_height > kMaxImageEdge) {
        return ImageDecode::TooLarge;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    if (!sink.begin(width, static_cast<int>(cinfo.output_height))) return ImageDecode::TooLarge;
    const int channels = cinfo.output_components;
    buffers.scanline.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
    buffers.dark.resize(static_cast<std::size_t>(width));
    // Adobe's CMYK files store the inks inverted.
    const bool inverted = cinfo.saw_Adobe_marker != 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = buffers.scanline.data();
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) return ImageDecode::Refused;
        const std::uint8_t* p = buffers.scanline.data();
        std::uint8_t* dark = buffers.dark.data();
        // A loop of its own for each kind, so that the common ones run in vectors.
        if (channels == 1) {
            for (int x = 0; x < width; ++x) dark[x] = isDark(p[x], p[x], p[x]) ? 1 : 0;
        } else if (channels == 3) {
            for (int x = 0; x < width; ++x, p += 3) dark[x] = isDark(p[0], p[1], p[2]) ? 1 : 0;
        } else {
            for (int x = 0; x < width; ++x, p += channels) {
                const int k = inverted ? p[3] : 255 - p[3];
                const auto ink = [&](int v) { return (inverted ? v : 255 - v) * k / 255; };
                dark[x] = isDark(ink(p[0]), ink(p[1]), ink(p[2])) ? 1 : 0;
            }
        }
        sink.addRow(y, dark, width);
    }
    errors.rowsDone = true;
    jpeg_finish_decompress(&cinfo);
    return ImageDecode::Ok;
}

}  // namespace

ImageDecode decodeJpeg(RecordFile& file, PixelSink& sink) {
    std::FILE* stream = file.streamFromStart();
    if (stream == nullptr) return ImageDecode::ReadFailed;
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    errors.base.emit_message = onWarning;
    Buffers buffers;
    const ImageDecode result = decodeWith(cinfo, errors, stream, sink, buffers);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

}  // namespace zil
