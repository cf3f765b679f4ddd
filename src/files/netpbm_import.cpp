// SPDX-License-Identifier: GPL-3.0-or-later
// Netpbm: P1 to P6 (PBM, PGM, PPM, in plain text or raw), the first image of
// the file. Read through a small buffer; values above maxval count as maxval.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "files/image_import.h"

namespace zil {
namespace {

class ByteReader {
  public:
    explicit ByteReader(RecordFile& file) : file_(file) {}
    // The next byte, or -1 at the end (or after an I/O error, see failed()).
    int next() {
        if (at_ == end_ && !refill()) return -1;
        return buffer_[at_++];
    }
    int peek() {
        if (at_ == end_ && !refill()) return -1;
        return buffer_[at_];
    }
    bool failed() const { return failed_; }

  private:
    bool refill() {
        if (failed_) return false;
        const std::int64_t got =
            file_.readBytes(offset_, buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
        if (got < 0) failed_ = true;
        if (got <= 0) return false;
        offset_ += got;
        at_ = 0;
        end_ = static_cast<std::size_t>(got);
        return true;
    }
    RecordFile& file_;
    std::array<std::uint8_t, 1 << 16> buffer_{};
    std::size_t at_ = 0, end_ = 0;
    std::int64_t offset_ = 0;
    bool failed_ = false;
};

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips blanks and comments (from '#' to the end of the line).
void skipSpace(ByteReader& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            for (int d = in.next(); d != -1 && d != '\n' && d != '\r'; d = in.next()) {
            }
        } else if (isSpace(c)) {
            in.next();
        } else {
            return;
        }
    }
}

// A decimal number after blanks and comments: kEnd at the end of the file,
// kNotANumber where something else stands (a sign, a letter), and anything
// past kMaxNumber is kMaxNumber + 1.
constexpr std::int64_t kMaxNumber = 1 << 20;
constexpr std::int64_t kEnd = -1;
constexpr std::int64_t kNotANumber = -2;
std::int64_t readNumber(ByteReader& in) {
    skipSpace(in);
    int c = in.peek();
    if (c == -1) return kEnd;
    if (c < '0' || c > '9') return kNotANumber;
    std::int64_t v = 0;
    while (c >= '0' && c <= '9') {
        in.next();
        v = std::min(v * 10 + (c - '0'), kMaxNumber + 1);
        c = in.peek();
    }
    return v;
}

}  // namespace

ImageDecode decodeNetpbm(RecordFile& file, PixelSink& sink, DecodeProgress& progress) {
    ByteReader in(file);
    if (in.next() != 'P') return in.failed() ? ImageDecode::ReadFailed : ImageDecode::Refused;
    const int kind = in.next() - '0';
    if (kind < 1 || kind > 6) return in.failed() ? ImageDecode::ReadFailed : ImageDecode::Refused;
    const bool bitmap = kind == 1 || kind == 4;
    const bool plain = kind <= 3;
    const int channels = kind == 3 || kind == 6 ? 3 : 1;
    const std::int64_t width = readNumber(in);
    const std::int64_t height = readNumber(in);
    const std::int64_t maxval = bitmap ? 1 : readNumber(in);
    if (in.failed()) return ImageDecode::ReadFailed;
    if (width < 1 || height < 1 || maxval < 1) return ImageDecode::Refused;
    if (imageTooLarge(width, height)) return ImageDecode::TooLarge;
    if (maxval > 65535) return ImageDecode::Refused;
    // One blank ends the header of a raw image.
    if (!plain && !isSpace(in.next()))
        return in.failed() ? ImageDecode::ReadFailed : ImageDecode::Refused;
    if (!sink.begin(static_cast<int>(width), static_cast<int>(height)))
        return ImageDecode::TooLarge;
    progress.start(height);

    const bool wide = maxval > 255;
    // A value as an 8-bit channel, rounded.
    const auto eightBit = [maxval](std::int64_t v) {
        return static_cast<int>((std::min(v, maxval) * 255 + maxval / 2) / maxval);
    };
    const auto rawSample = [&]() -> std::int64_t {
        const int hi = in.next();
        if (hi < 0) return kEnd;
        if (!wide) return hi;
        const int lo = in.next();
        return lo < 0 ? kEnd : hi * 256 + lo;
    };
    std::vector<Luma> rowLuma(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> bits(static_cast<std::size_t>((width + 7) / 8) + 8);
    // Rows that got a pixel at least.
    const auto rowsUpTo = [&](int y, int count) { progress.rowsRead(y + (count > 0 ? 1 : 0)); };
    for (int y = 0; y < height; ++y) {
        if (progress.cancelled()) return ImageDecode::Cancelled;
        int count = 0;
        if (kind == 4) {
            for (auto& byte : bits) byte = 0;
            int bytes = 0;
            for (; bytes < (width + 7) / 8; ++bytes) {
                const int c = in.next();
                if (c < 0) break;
                bits[static_cast<std::size_t>(bytes)] = static_cast<std::uint8_t>(c);
            }
            count = static_cast<int>(std::min<std::int64_t>(width, std::int64_t{bytes} * 8));
            // A set bit is black.
            sink.addBitRow(y, bits.data(), count, luma(0, 0, 0), kWhiteLuma);
            rowsUpTo(y, count);
            if (count < width) break;
            continue;
        }
        for (; count < width; ++count) {
            int rgb[3] = {0, 0, 0};
            bool supplied = true;
            if (kind == 1) {
                // Plain PBM digits need no blanks between them.
                skipSpace(in);
                const int c = in.next();
                if (c != -1 && c != '0' && c != '1') return ImageDecode::Refused;
                supplied = c != -1;
                rgb[0] = rgb[1] = rgb[2] = c == '1' ? 0 : 255;
            } else {
                for (int k = 0; k < channels && supplied; ++k) {
                    const std::int64_t v = plain ? readNumber(in) : rawSample();
                    if (v == kNotANumber) return ImageDecode::Refused;
                    supplied = v >= 0;
                    rgb[k] = eightBit(std::max<std::int64_t>(v, 0));
                }
                if (channels == 1) rgb[1] = rgb[2] = rgb[0];
            }
            if (!supplied) break;
            rowLuma[static_cast<std::size_t>(count)] = luma(rgb[0], rgb[1], rgb[2]);
        }
        sink.addRow(y, rowLuma.data(), count);
        rowsUpTo(y, count);
        if (count < width) break;  // the file ends here: the rest is light
    }
    return in.failed() ? ImageDecode::ReadFailed : ImageDecode::Ok;
}

}  // namespace zil
