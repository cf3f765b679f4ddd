// SPDX-License-Identifier: GPL-3.0-or-later
// BMP: BITMAPCOREHEADER and BITMAPINFOHEADER/V4/V5, 1, 4, 8, 24 and 32 bits a
// pixel without compression, bottom-up or top-down. Rows are read in large
// chunks straight from the file; one-bit rows go to the sink as bits.

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "files/image_import.h"

namespace zil {
namespace {

constexpr std::int64_t kMostParts = 8;
constexpr int kCoreHeader = 12;
constexpr int kInfoHeader = 40;
constexpr int kLargestHeader = 124;

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
int le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }

struct BmpHeader {
    std::int64_t dataOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: top-down
    int bitsPerPixel = 0;
    std::int64_t paletteOffset = 0;
    int paletteEntrySize = 4;
    std::int64_t paletteCount = 0;  // 0 without a palette
};

ImageDecode readHeader(RecordFile& file, BmpHeader& h) {
    std::array<std::uint8_t, 14 + kLargestHeader> bytes{};
    const std::int64_t got =
        file.readBytes(0, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (got < 0) return ImageDecode::ReadFailed;
    if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return ImageDecode::NotBmp;
    if (got < 14 + kCoreHeader) return ImageDecode::NotBmp;
    h.dataOffset = le32(&bytes[10]);
    const std::uint32_t headerSize = le32(&bytes[14]);
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    if (headerSize == kCoreHeader) {
        h.width = le16(&bytes[18]);
        h.height = le16(&bytes[20]);
        h.bitsPerPixel = le16(&bytes[24]);
        h.paletteEntrySize = 3;
    } else if (headerSize == kInfoHeader || headerSize == 52 || headerSize == 56 ||
               headerSize == 108 || headerSize == kLargestHeader) {
        if (got < 14 + kInfoHeader) return ImageDecode::NotBmp;
        h.width = static_cast<std::int32_t>(le32(&bytes[18]));
        h.height = static_cast<std::int32_t>(le32(&bytes[22]));
        h.bitsPerPixel = le16(&bytes[28]);
        compression = le32(&bytes[30]);
        colorsUsed = le32(&bytes[46]);
    } else {
        return ImageDecode::Unsupported;
    }
    if (compression != 0) return ImageDecode::Unsupported;  // RLE, bit fields, PNG, JPEG
    switch (h.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            break;
        default:
            return ImageDecode::Unsupported;
    }
    if (h.width <= 0 || h.height == 0) return ImageDecode::NotBmp;
    h.paletteOffset = 14 + std::int64_t{headerSize};
    if (h.bitsPerPixel <= 8) {
        const std::int64_t full = std::int64_t{1} << h.bitsPerPixel;
        h.paletteCount = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    }
    return ImageDecode::Ok;
}

// The brightness of each palette index; entries the file lacks are transparent.
std::array<Luma, 256> readPalette(RecordFile& file, const BmpHeader& h, bool& failed) {
    std::array<Luma, 256> lumaOf{};
    lumaOf.fill(kTransparent);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(h.paletteCount * h.paletteEntrySize));
    const std::int64_t got =
        file.readBytes(h.paletteOffset, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    failed = got < 0;
    for (std::int64_t i = 0; got > 0 && (i + 1) * h.paletteEntrySize <= got; ++i) {
        const std::uint8_t* e = &bytes[static_cast<std::size_t>(i * h.paletteEntrySize)];
        lumaOf[static_cast<std::size_t>(i)] = luma(e[2], e[1], e[0]);  // stored B, G, R
    }
    return lumaOf;
}

std::int64_t rowStride(const BmpHeader& h) { return (h.width * h.bitsPerPixel + 31) / 32 * 4; }

// Rows [begin, end) of the file's pixel data, in file order, into sink.
// Reads only through readAt, so that parts can run on threads of their own;
// only the part that reports (one) tells progress how far it got, scaled
// by the number of parts.
ImageDecode readRows(const RecordFile& file, const BmpHeader& h,
                     const std::array<Luma, 256>& lumaOf, PixelSink& sink, std::int64_t begin,
                     std::int64_t end, DecodeProgress& progress, int reportsOf) {
    const std::int64_t width = h.width;
    const std::int64_t height = h.height < 0 ? -h.height : h.height;
    const int bpp = h.bitsPerPixel;
    const std::int64_t stride = rowStride(h);
    const std::int64_t chunkRows = std::max<std::int64_t>(1, kBmpChunkBytes / stride);
    // 8 bytes past the last row: bit rows are read in whole words.
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(chunkRows * stride + 8));
    std::vector<Luma> rowLuma(bpp == 1 ? 0 : static_cast<std::size_t>(width));
    const bool topDown = h.height < 0;
    for (std::int64_t first = begin; first < end; first += chunkRows) {
        if (progress.cancelled()) return ImageDecode::Cancelled;
        if (reportsOf > 0) progress.rowsRead((first - begin) * reportsOf);
        const std::int64_t rows = std::min(chunkRows, end - first);
        const std::int64_t got =
            file.readAt(h.dataOffset + first * stride, chunk.data(), rows * stride);
        if (got < 0) return ImageDecode::ReadFailed;
        // One-bit rows that the file holds whole go to the sink together.
        std::int64_t whole = 0;
        if (bpp == 1) {
            whole = std::min(rows, got / stride);
            if (whole > 0) {
                sink.addBitRows(static_cast<int>(topDown ? first : height - 1 - first),
                                topDown ? 1 : -1, chunk.data(), stride, static_cast<int>(whole),
                                static_cast<int>(width), lumaOf[1], lumaOf[0]);
            }
        }
        for (std::int64_t i = whole; i < rows && i * stride < got; ++i) {
            const std::uint8_t* row = chunk.data() + i * stride;
            const std::int64_t rowBytes = std::min(stride, got - i * stride);
            const int count = static_cast<int>(std::min(width, rowBytes * 8 / bpp));
            const std::int64_t fileRow = first + i;
            const int y = static_cast<int>(topDown ? fileRow : height - 1 - fileRow);
            if (bpp == 1) {
                sink.addBitRow(y, row, count, lumaOf[1], lumaOf[0]);
                continue;
            }
            for (int x = 0; x < count; ++x) {
                switch (bpp) {
                    case 4:
                        rowLuma[static_cast<std::size_t>(x)] =
                            lumaOf[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15];
                        break;
                    case 8:
                        rowLuma[static_cast<std::size_t>(x)] = lumaOf[row[x]];
                        break;
                    default: {  // 24 or 32: B, G, R; a fourth byte is no alpha
                        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * (bpp / 8);
                        rowLuma[static_cast<std::size_t>(x)] = luma(p[2], p[1], p[0]);
                        break;
                    }
                }
            }
            sink.addRow(y, rowLuma.data(), count);
        }
        if (got < rows * stride) break;  // the file ends here: the rest is light
    }
    return ImageDecode::Ok;
}

}  // namespace

ImageDecode decodeBmp(RecordFile& file, PixelSink& sink, DecodeProgress& progress) {
    BmpHeader h;
    if (const ImageDecode header = readHeader(file, h); header != ImageDecode::Ok) return header;
    const std::int64_t width = h.width;
    const std::int64_t height = h.height < 0 ? -h.height : h.height;
    if (imageTooLarge(width, height) ||
        !sink.begin(static_cast<int>(width), static_cast<int>(height))) {
        return ImageDecode::TooLarge;
    }
    progress.start(height);
    bool paletteFailed = false;
    std::array<Luma, 256> lumaOf{};
    lumaOf.fill(kTransparent);
    if (h.paletteCount > 0) lumaOf = readPalette(file, h, paletteFailed);
    if (paletteFailed) return ImageDecode::ReadFailed;

    // Large pixel data is read in parts on several threads: the copies out
    // of the page cache, most of an import's time, then run side by side.
    const std::int64_t stride = rowStride(h);
    // At least two threads, so that a machine of one core reads the same way.
    const auto threads =
        std::max<std::int64_t>(2, static_cast<std::int64_t>(std::thread::hardware_concurrency()));
    const std::int64_t parts =
        std::clamp<std::int64_t>(std::min(threads, stride * height / kBmpPartBytes), 1, kMostParts);
    std::vector<std::unique_ptr<PixelSink>> partSinks;
    for (std::int64_t k = 1; k < parts; ++k) {
        std::unique_ptr<PixelSink> part = sink.newPart();
        if (!part) break;
        partSinks.push_back(std::move(part));
    }
    const auto count = static_cast<std::int64_t>(partSinks.size()) + 1;
    const auto rowOf = [&](std::int64_t k) { return height * k / count; };
    std::vector<ImageDecode> results(static_cast<std::size_t>(count), ImageDecode::Ok);
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    const auto runPart = [&](std::int64_t k) {
        const auto i = static_cast<std::size_t>(k);
        try {
            results[i] = readRows(file, h, lumaOf, k == 0 ? sink : *partSinks[i - 1], rowOf(k),
                                  rowOf(k + 1), progress, k == 0 ? static_cast<int>(count) : 0);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    // Room made first: once a thread runs, nothing here may throw.
    std::vector<std::thread> running;
    running.reserve(static_cast<std::size_t>(count));
    std::vector<std::int64_t> here;  // the parts this thread reads
    here.reserve(static_cast<std::size_t>(count));
    here.push_back(0);
    for (std::int64_t k = 1; k < count; ++k) {
        try {
            running.emplace_back(runPart, k);
        } catch (const std::system_error&) {
            here.push_back(k);  // no thread to be had: read it here
        }
    }
    for (const std::int64_t k : here) runPart(k);
    for (std::thread& t : running) t.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    for (const ImageDecode result : results) {
        if (result != ImageDecode::Ok) return result;
    }
    for (const auto& part : partSinks) sink.merge(*part);
    // The rows the file holds a byte of at least.
    const std::int64_t held = std::max<std::int64_t>(0, file.size() - h.dataOffset);
    progress.rowsRead((held + stride - 1) / stride);
    return ImageDecode::Ok;
}

}  // namespace zil
