// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Importing an image (BMP, PNG, JPEG, GIF, Netpbm) as a picture: a decoder
// hands each pixel's brightness (import_options.h) to a PixelSink; CellTally,
// the sink the load uses, fits the image to the page with the cell aspect
// kept and decides every cell by the import options: by default black when
// at least half of its pixels are dark, a pixel dark when it is at least half
// opaque and 299 R + 587 G + 114 B is below 128 000 (8-bit channels).
//
// Pixels a decoder never hands over (a short file) are transparent, and so
// light. Rows may come in any order, and an interlaced row in passes, but
// every pixel at most once.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "files/bit_counts.h"
#include "files/decode_progress.h"
#include "files/import_options.h"
#include "files/record_file.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

inline constexpr int kMaxImageEdge = 65535;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Beside the edge: a small file can promise an image whose decoding alone
// would hold the window for minutes.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;
// What one decode may take of memory (the JPEG library's working memory).
inline constexpr std::int64_t kDecodeMemoryBound = std::int64_t{256} << 20;
// A BMP's pixel data is read in chunks of kBmpChunkBytes, and in parts on
// threads of their own where each part gets kBmpPartBytes at least (below
// that a thread's start costs more than it saves).
inline constexpr std::int64_t kBmpChunkBytes = std::int64_t{256} << 10;
inline constexpr std::int64_t kBmpPartBytes = std::int64_t{1} << 20;
#else
// The fuzz build takes an input that decodes for seconds or takes much
// memory for a finding: there the largest images the limits let through
// would be, under the sanitizers, so the limits are lower (every decoding
// path still runs at 2^16 pixels). Chunks and parts are as small, so that
// inputs of a few KiB cross them.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 16;
inline constexpr std::int64_t kDecodeMemoryBound = std::int64_t{32} << 20;
inline constexpr std::int64_t kBmpChunkBytes = std::int64_t{4} << 10;
inline constexpr std::int64_t kBmpPartBytes = std::int64_t{16} << 10;
#endif

// Whether an image of this size is refused as too large before any pixel.
constexpr bool imageTooLarge(std::int64_t width, std::int64_t height) {
    return width > kMaxImageEdge || height > kMaxImageEdge || width * height > kMaxImagePixels;
}

class PixelSink {
  public:
    virtual ~PixelSink() = default;
    // The image's size, before any pixel; false refuses it as too large
    // (imageTooLarge). width, height >= 1.
    virtual bool begin(int width, int height) = 0;
    // Pixels 0 .. count - 1 of row y, their brightness.
    virtual void addRow(int y, const Luma* luma, int count) = 0;
    // Pixels x0, x0 + dx, ... of row y (an interlace pass): luma[k] is pixel x0 + k dx.
    virtual void addPass(int y, int x0, int dx, const Luma* luma, int count) = 0;
    // Pixels 0 .. count - 1 of row y as bits, most significant first; a set
    // bit has the brightness setLuma, a clear one clearLuma. The buffer can
    // be read 8 bytes past the row's last byte.
    virtual void addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                           Luma clearLuma) = 0;
    // Bit rows y, y + dy, ... (rows of them, count pixels each), `stride`
    // bytes apart, as addBitRow takes them.
    virtual void addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride,
                            int rows, int count, Luma setLuma, Luma clearLuma);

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

// Sums the pixels of every cell as the options need them; cells() gives the picture.
class CellTally final : public PixelSink {
  public:
    explicit CellTally(const ImportOptions& options = {});
    // Counting one-bit rows with the given variant rather than the fastest.
    CellTally(const ImportOptions& options, const bit_counts::Variant& counting);
    // A tally that keeps a histogram of brightness for each cell, so that
    // cells(options) answers for any options of the same format; it costs
    // a histogram update a pixel and up to about 37 MB (less for a small image
    // or one of few brightnesses).
    static std::unique_ptr<CellTally> forAnyOptions(ImportFormat format);
    ~CellTally() override;
    CellTally(const CellTally&) = delete;
    CellTally& operator=(const CellTally&) = delete;

    // The page to fit the next image to, instead of the one its aspect
    // chooses (before begin; nothing: by the aspect).
    void fitTo(std::optional<PageFormat> format) { fitFormat_ = format; }
    bool begin(int width, int height) override;
    void addRow(int y, const Luma* luma, int count) override;
    void addPass(int y, int x0, int dx, const Luma* luma, int count) override;
    void addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                   Luma clearLuma) override;
    void addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                    int count, Luma setLuma, Luma clearLuma) override;
    std::unique_ptr<PixelSink> newPart() override;
    void merge(PixelSink& part) override;

    const ImageFit& fit() const { return fit_; }
    // The image's area: the last row and column that pixels or a sampled
    // centre pixel fall in.
    int areaRows() const { return areaRows_; }
    int areaColumns() const { return areaColumns_; }
    // Every cell white, then within the area decided by the options: black
    // when n >= 1 and 100 d >= share n (n its pixels, d the dark ones), or for
    // a cell without pixels, when its one sampled pixel is dark; or with
    // dithering by ditherCells on the mean inks. Not yet placed.
    CellGrid cells() { return cells(options_); }
    // The same for other options: those of a tally forAnyOptions, else only
    // another share.
    CellGrid cells(const ImportOptions& options);

  private:
    struct Histograms;
    Histograms& histograms();
    // set_ and shortBitPixels_, made with the first one-bit row; value_,
    // with the first other row of a tally for given options.
    void needBitCounts();
    void needValues();
    std::size_t cellIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(fit_.cols + 1) +
               static_cast<std::size_t>(column);
    }
    std::uint64_t& setAt(int row, int column) { return set_[cellIndex(row, column)]; }
    // Cells without pixels take their sample from row y: lumaAt(x) gives
    // pixel x of it (transparent where the row was not supplied).
    template <typename LumaAt>
    void takeSamples(int y, LumaAt lumaAt);
    // The bit colours of this call: false when they differ from the first
    // call's, and the row must go as brightness instead.
    bool sameBitColours(Luma setLuma, Luma clearLuma);
    void addBitRowAsLuma(int y, const std::uint8_t* bits, int count, Luma setLuma, Luma clearLuma);
    // What a set and a clear pixel of the one-bit rows add to a cell's sum
    // by the options: 1 where dark or, dithering, its ink (0 without such rows).
    struct BitWeights {
        std::uint64_t set = 0, clear = 0;
    };
    BitWeights bitWeights(const ImportOptions& o) const;
    // The dark pixels (or, dithering, the ink) of a cell by the options.
    // histogramSums: the histograms' sums() for these options, if any.
    std::uint64_t cellSum(int r, int c, std::uint64_t bitPixels,
                          const std::vector<std::uint64_t>& histogramSums,
                          const BitWeights& bits) const;

    ImportOptions options_;
    bit_counts::Variant counting_;
    std::optional<PageFormat> fitFormat_;
    bool anyOptions_ = false;
    int width_ = 0, height_ = 0;
    ImageFit fit_;
    int areaRows_ = 0, areaColumns_ = 0;
    std::vector<int> columnStart_;  // first pixel x of column c, c = 1 .. cols + 1
    std::vector<int> rowOfY_;       // the row of each pixel row
    // Per cell, (rows + 1) x (cols + 1): the set bits of one-bit rows, the
    // pixels of one-bit rows shorter than the image, and of the other rows
    // the dark pixels or, dithering, the sum of their inks; each empty
    // while no row needs it.
    std::vector<std::uint64_t> set_, shortBitPixels_, value_;
    std::vector<std::uint64_t> wholeBitRows_;  // per cell row, one-bit rows of full width
    std::optional<std::pair<Luma, Luma>> bitColours_;
    std::unique_ptr<Histograms> histograms_;
    std::vector<std::int64_t> columnPixels_, rowPixels_;
    // Cells without pixels: the pixel rows their samples lie in (sorted, with
    // their row), the columns they sample and the samples taken.
    std::vector<std::pair<int, int>> sampleRows_;
    std::vector<std::int64_t> sampleX_;
    std::vector<Luma> sampled_;              // (rows + 1) x (cols + 1)
    std::vector<std::uint32_t> wordPrefix_;  // a bit row's set bits before each word
    // Whole one-bit rows of one cell row, summed byte by byte before they
    // are shared out to the columns (see image_import.cpp).
    struct ByteTally;
    std::unique_ptr<ByteTally> byteTally_;
    void flushByteTally();
    // Whole rows of one cell row into the byte tally, at most up to its next
    // widening; the tally holds that cell row already or was just flushed.
    void addToByteTally(int r, const std::uint8_t* bits, std::ptrdiff_t stride, int rows);
};

// What the window's import dialog previews: the image decoded once into a
// tally for any options in each page format.
class ImportPreview final : public PixelSink {
  public:
    ImportPreview();
    ~ImportPreview() override;
    bool begin(int width, int height) override;
    void addRow(int y, const Luma* luma, int count) override;
    void addPass(int y, int x0, int dx, const Luma* luma, int count) override;
    void addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                   Luma clearLuma) override;
    void addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                    int count, Luma setLuma, Luma clearLuma) override;
    std::unique_ptr<PixelSink> newPart() override;
    void merge(PixelSink& part) override;

    int width() const { return width_; }
    int height() const { return height_; }
    // The format the options give and the cells placed as they say.
    PageFormat format(const ImportOptions& options) const;
    CellGrid cells(const ImportOptions& options);

  private:
    CellTally& tallyFor(const ImportOptions& options) const;
    int width_ = 0, height_ = 0;
    std::unique_ptr<CellTally> portrait_, landscape_;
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
