// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Importing an image (BMP, PNG, JPEG, GIF, Netpbm) as a picture: a decoder
// hands its pixels, already judged dark or light, to a PixelSink; CellTally,
// the sink the load uses, fits the image to the page with the cell aspect
// kept and turns every cell black whose pixels are at least half dark.
//
// A pixel is dark when it is at least half opaque and 299 R + 587 G + 114 B
// is below 128 000 (8-bit channels). Pixels a decoder never hands over (a
// short file) are light. Rows may come in any order, and an interlaced row in
// passes, but every pixel at most once.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "files/bit_counts.h"
#include "files/decode_progress.h"
#include "files/record_file.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

inline constexpr int kMaxImageEdge = 65535;
// Beside the edge: a small file can promise an image whose decoding alone
// would hold the window for minutes.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;
// What one decode may take of memory (the JPEG library's working memory).
inline constexpr std::int64_t kDecodeMemoryBound = std::int64_t{256} << 20;

// Whether an image of this size is refused as too large before any pixel.
constexpr bool imageTooLarge(std::int64_t width, std::int64_t height) {
    return width > kMaxImageEdge || height > kMaxImageEdge || width * height > kMaxImagePixels;
}

// The dark test on 8-bit channels.
constexpr bool isDark(int r, int g, int b, int alpha = 255) {
    return alpha >= 128 && 299 * r + 587 * g + 114 * b < 128000;
}

class PixelSink {
  public:
    virtual ~PixelSink() = default;
    // The image's size, before any pixel; false refuses it as too large
    // (imageTooLarge). width, height >= 1.
    virtual bool begin(int width, int height) = 0;
    // Pixels 0 .. count - 1 of row y; nonzero bytes are dark.
    virtual void addRow(int y, const std::uint8_t* dark, int count) = 0;
    // Pixels x0, x0 + dx, ... of row y (an interlace pass): dark[k] is pixel x0 + k dx.
    virtual void addPass(int y, int x0, int dx, const std::uint8_t* dark, int count) = 0;
    // Pixels 0 .. count - 1 of row y as bits, most significant first; a set
    // bit is dark when setIsDark, a clear one when clearIsDark. The buffer
    // can be read 8 bytes past the row's last byte.
    virtual void addBitRow(int y, const std::uint8_t* bits, int count, bool setIsDark,
                           bool clearIsDark) = 0;
    // Bit rows y, y + dy, ... (rows of them, count pixels each), `stride`
    // bytes apart, as addBitRow takes them.
    virtual void addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride,
                            int rows, int count, bool setIsDark, bool clearIsDark);

    // For a decoder that reads its rows in parts on several threads, after
    // begin(): a new sink of the same size that takes one part's rows on a
    // thread of its own; merge(part) then adds them here, on this sink's
    // thread. nullptr: every row comes to this sink.
    virtual std::unique_ptr<PixelSink> newPart() { return nullptr; }
    virtual void merge(PixelSink& part);
};

// The page the image is fitted to, in exact whole numbers: sx = N / D source
// pixels a cell width, the largest of 1, w / cols and h cw / (rows ch).
struct ImageFit {
    PageFormat format = PageFormat::Portrait;
    int rows = 0;  // rowLimit
    int cols = 0;  // columnLimit
    std::int64_t n = 1, d = 1;
    int cellWidth = 0, cellHeight = 0;

    // w > 1.1 h is landscape, unless `format` names the page to fit to.
    static ImageFit forImage(int width, int height,
                             std::optional<PageFormat> format = std::nullopt);
    // Pixel column x lies in column floor(x D / N) + 1, pixel row y in row
    // floor(y D cw / (N ch)) + 1.
    int columnOf(std::int64_t x) const;
    int rowOf(std::int64_t y) const;
    // The one pixel a cell no pixel falls in takes.
    std::int64_t sampleX(int column) const;
    std::int64_t sampleY(int row) const;
};

// Counts the dark pixels of every cell; cells() gives the picture.
class CellTally final : public PixelSink {
  public:
    CellTally();
    // Counting one-bit rows with the given variant rather than the fastest.
    explicit CellTally(const bit_counts::Variant& counting);
    ~CellTally() override;
    CellTally(const CellTally&) = delete;
    CellTally& operator=(const CellTally&) = delete;

    // The page to fit the next image to, instead of the one its aspect
    // chooses (before begin; nothing: by the aspect).
    void fitTo(std::optional<PageFormat> format) { fitFormat_ = format; }
    bool begin(int width, int height) override;
    void addRow(int y, const std::uint8_t* dark, int count) override;
    void addPass(int y, int x0, int dx, const std::uint8_t* dark, int count) override;
    void addBitRow(int y, const std::uint8_t* bits, int count, bool setIsDark,
                   bool clearIsDark) override;
    void addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                    int count, bool setIsDark, bool clearIsDark) override;
    std::unique_ptr<PixelSink> newPart() override;
    void merge(PixelSink& part) override;

    const ImageFit& fit() const { return fit_; }
    // Every cell white, then within rows and columns 1 .. limit black when
    // n >= 1 and 2 d >= n (n its pixels, d the dark ones), or for a cell
    // without pixels, when its one sampled pixel is dark.
    CellGrid cells();

  private:
    std::uint64_t& darkAt(int row, int column) {
        return dark_[static_cast<std::size_t>(row) * static_cast<std::size_t>(fit_.cols + 1) +
                     static_cast<std::size_t>(column)];
    }
    // Cells without pixels take their sample from row y: isDarkAt(x) says
    // whether pixel x of it is dark (false where the row was not supplied).
    template <typename IsDarkAt>
    void takeSamples(int y, IsDarkAt isDarkAt);

    bit_counts::Variant counting_;
    std::optional<PageFormat> fitFormat_;
    int width_ = 0, height_ = 0;
    ImageFit fit_;
    std::vector<int> columnStart_;     // first pixel x of column c, c = 1 .. cols + 1
    std::vector<int> rowOfY_;          // the row of each pixel row
    std::vector<std::uint64_t> dark_;  // (rows + 1) x (cols + 1)
    std::vector<std::int64_t> columnPixels_, rowPixels_;
    // Cells without pixels: the pixel rows their samples lie in (sorted, with
    // their row), the columns they sample and the samples that were dark.
    std::vector<std::pair<int, int>> sampleRows_;
    std::vector<std::int64_t> sampleX_;
    std::vector<std::uint8_t> sampledDark_;  // (rows + 1) x (cols + 1)
    std::vector<std::uint32_t> wordPrefix_;  // a bit row's set bits before each word
    // Whole one-bit rows of one cell row, summed byte by byte before they
    // are shared out to the columns (see image_import.cpp).
    struct ByteTally;
    std::unique_ptr<ByteTally> byteTally_;
    void flushByteTally();
    // Whole rows of one cell row into the byte tally, at most up to its next
    // widening; the tally holds that cell row already or was just flushed.
    void addToByteTally(int r, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                        bool setIsDark);
};

// How a decoder ended.
enum class ImageDecode {
    Ok,
    NotBmp,       // a .bmp without "BM": the first canvas refusal
    Unsupported,  // a BMP the import does not read (compressed, bit fields, 16 bits):
                  // the two-line canvas refusal
    TooLarge,     // imageTooLarge, or over the decode's memory bound
    Refused,      // the decoder refused the file (damaged, or not of its kind)
    ReadFailed,   // an I/O error
    Cancelled,    // progress said stop
};

// Each reads the opened file from its start. Pixels past a short file's end
// are light; progress learns the height and how many rows the file supplied
// (Ok with fewer rows than the height: the file ends inside its pixel data).
ImageDecode decodeBmp(RecordFile& file, PixelSink& sink, DecodeProgress& progress);
ImageDecode decodePng(RecordFile& file, PixelSink& sink, DecodeProgress& progress);
ImageDecode decodeJpeg(RecordFile& file, PixelSink& sink, DecodeProgress& progress);
ImageDecode decodeGif(RecordFile& file, PixelSink& sink, DecodeProgress& progress);
ImageDecode decodeNetpbm(RecordFile& file, PixelSink& sink, DecodeProgress& progress);

}  // namespace zil
