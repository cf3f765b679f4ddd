// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg-turbo, one scanline at a time, in RGB (grey for a grey
// image, so that g counts as R = G = B = g). Its errors, and a cancel seen in
// its progress monitor, come back by longjmp to the one function that called
// into the library; nothing with a destructor lives in that function's frame
// across the calls.

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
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
    bool cancelled;
    // The file ended early: the scan and the row of blocks (iMCU row) being
    // read then.
    bool ended;
    int endScan;
    JDIMENSION endRow;
};

struct ProgressManager {
    jpeg_progress_mgr base;
    ErrorManager* errors;
    DecodeProgress* progress;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Nothing is printed. A file that ends early, or whose scan data stops
// before a marker, is a warning; where that happened says how many rows the
// file held.
void onMessage(j_common_ptr /*info*/) {}
void onWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    const int code = info->err->msg_code;
    if (level >= 0 || errors->ended || (code != JWRN_JPEG_EOF && code != JWRN_HIT_MARKER)) return;
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(info);
    errors->ended = true;
    errors->endScan = cinfo->input_scan_number;
    errors->endRow = cinfo->input_iMCU_row;
}

// Called by the library between rows of blocks, also while it reads every
// scan of a progressive file before the first row comes out.
void onProgress(j_common_ptr info) {
    auto* manager = reinterpret_cast<ProgressManager*>(info->progress);
    if (manager->progress->cancelled()) {
        manager->errors->cancelled = true;
        std::longjmp(manager->errors->jump, 1);
    }
    const jpeg_progress_mgr& p = manager->base;
    if (p.pass_limit > 0 && p.total_passes > 0) {
        manager->progress->advanced(
            std::int64_t{p.completed_passes} * p.pass_limit + p.pass_counter,
            std::int64_t{p.total_passes} * p.pass_limit);
    }
}

// The rows of the image the file held: all of them, unless it ended in its
// first scan, where the rows of blocks read so far hold them.
std::int64_t rowsHeld(const jpeg_decompress_struct& cinfo, const ErrorManager& errors) {
    const std::int64_t height = cinfo.output_height;
    if (!errors.ended || errors.endScan > 1) return height;
    const std::int64_t rowsPerBlockRow = std::int64_t{cinfo.max_v_samp_factor} * DCTSIZE;
    return std::min(height, std::int64_t{errors.endRow} * rowsPerBlockRow);
}

struct Buffers {
    std::vector<std::uint8_t> scanline;
    std::vector<Luma> luma;
};

// Returns the outcome; rows go to sink as they are decoded.
ImageDecode decodeWith(jpeg_decompress_struct& cinfo, ErrorManager& errors, std::FILE* stream,
                       PixelSink& sink, DecodeProgress& progress, Buffers& buffers) {
    if (setjmp(errors.jump) != 0) {
        if (errors.cancelled) return ImageDecode::Cancelled;
        // Over the memory bound: the image is too large for this machine's share.
        if (errors.base.msg_code == JERR_NO_BACKING_STORE ||
            errors.base.msg_code == JERR_OUT_OF_MEMORY) {
            return ImageDecode::TooLarge;
        }
        return errors.rowsDone ? ImageDecode::Ok : ImageDecode::Refused;
    }
    jpeg_create_decompress(&cinfo);
    // Progressive files keep every coefficient in memory; beyond this the
    // library refuses the file instead of taking the machine's memory.
    cinfo.mem->max_memory_to_use = kDecodeMemoryBound;
    jpeg_stdio_src(&cinfo, stream);
    jpeg_read_header(&cinfo, TRUE);
    if (imageTooLarge(cinfo.image_width, cinfo.image_height)) return ImageDecode::TooLarge;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    progress.start(cinfo.image_height);
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    if (!sink.begin(width, static_cast<int>(cinfo.output_height))) return ImageDecode::TooLarge;
    const int channels = cinfo.output_components;
    buffers.scanline.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
    buffers.luma.resize(static_cast<std::size_t>(width));
    // Adobe's CMYK files store the inks inverted.
    const bool inverted = cinfo.saw_Adobe_marker != 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = buffers.scanline.data();
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) return ImageDecode::Refused;
        const std::uint8_t* p = buffers.scanline.data();
        Luma* out = buffers.luma.data();
        // A loop of its own for each kind, so that the common ones run in vectors.
        if (channels == 1) {
            for (int x = 0; x < width; ++x) out[x] = static_cast<Luma>(p[x]) * 1000;
        } else if (channels == 3) {
            for (int x = 0; x < width; ++x, p += 3) out[x] = luma(p[0], p[1], p[2]);
        } else {
            for (int x = 0; x < width; ++x, p += channels) {
                const int k = inverted ? p[3] : 255 - p[3];
                const auto ink = [&](int v) { return (inverted ? v : 255 - v) * k / 255; };
                out[x] = luma(ink(p[0]), ink(p[1]), ink(p[2]));
            }
        }
        sink.addRow(y, out, width);
        progress.rowsRead(std::min<std::int64_t>(y + 1, rowsHeld(cinfo, errors)));
    }
    errors.rowsDone = true;
    jpeg_finish_decompress(&cinfo);
    return ImageDecode::Ok;
}

}  // namespace

ImageDecode decodeJpeg(RecordFile& file, PixelSink& sink, DecodeProgress& progress) {
    std::FILE* stream = file.streamFromStart();
    if (stream == nullptr) return ImageDecode::ReadFailed;
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    errors.base.emit_message = onWarning;
    ProgressManager monitor{};
    monitor.base.progress_monitor = onProgress;
    monitor.errors = &errors;
    monitor.progress = &progress;
    cinfo.progress = &monitor.base;
    Buffers buffers;
    ImageDecode result = decodeWith(cinfo, errors, stream, sink, progress, buffers);
    // The library takes a failing read for the end of the file.
    if (result != ImageDecode::Cancelled && std::ferror(stream)) result = ImageDecode::ReadFailed;
    if (result == ImageDecode::Ok) progress.rowsRead(rowsHeld(cinfo, errors));
    jpeg_destroy_decompress(&cinfo);
    return result;
}

}  // namespace zil
