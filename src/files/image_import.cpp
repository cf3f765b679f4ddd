// SPDX-License-Identifier: GPL-3.0-or-later
// The tally of an image import in one place: the fit, the counting paths
// (plain, one-bit, threaded parts) and the cells, which share their state.
#include "files/image_import.h"

#include <algorithm>
#include <array>
#include <memory>

#include "files/bit_counts.h"
#include "files/dither_cells.h"

namespace zil {
namespace {

// The smallest whole number not below a / b; a >= 0, b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// Pixel x of a bit row, most significant bit first.
bool bitAt(const std::uint8_t* row, std::int64_t x) {
    return ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0;
}

// ---- Whole one-bit rows, byte by byte.
//
// A large one-bit image has many pixel rows a cell row and many bytes a
// column. Its rows are summed per byte first (the set bits of each byte
// position, over up to 31 rows in 8-bit counters, then in 32-bit ones), and
// only when the cell row changes are the sums shared out to the columns: a
// byte lies in one column, or in two where a column boundary falls inside
// it, whose first part is summed apart: in the same pass where the CPU
// counts a byte's bits in one instruction (a masked second count), else
// from the boundary bytes gathered. So a row costs a vector popcount over
// its bytes, and a lookup per boundary byte at most.

constexpr int kRowsPerByteCount = bit_counts::kMostRows;

}  // namespace

struct CellTally::ByteTally {
    int wholeBytes = 0;                    // bytes of a row whose 8 pixels all lie in the image
    std::vector<int> columnOfByte;         // the column of each byte's first pixel
    std::vector<int> split;                // bytes that two columns share
    std::vector<std::uint8_t> splitFirst;  // their bits of the first column
    std::vector<std::uint8_t> splitBytes;  // a row's split bytes, gathered
    std::vector<std::uint8_t> counts8;     // per byte, the rows since the last widening
    std::vector<std::uint32_t> counts;
    std::vector<std::uint8_t> splitCounts8;  // per split byte, its first column's part
    // Where the CPU counts both in one pass: the first column's mask and part of every byte.
    std::vector<std::uint8_t> firstMasks, firstCounts8;
    std::vector<std::uint32_t> splitCounts;
    std::vector<std::uint64_t> set;  // per column, when shared out
    int row = 0;                     // the cell row being summed; 0: none
    int rows = 0;                    // its pixel rows so far
    int rows8 = 0;                   // of them since the last widening

    void widen() {
        for (std::size_t j = 0; j < counts8.size(); ++j) counts[j] += counts8[j];
        for (std::size_t i = 0; i < splitCounts8.size(); ++i) splitCounts[i] += splitCounts8[i];
        if (!firstCounts8.empty()) {
            for (std::size_t i = 0; i < split.size(); ++i)
                splitCounts[i] += firstCounts8[static_cast<std::size_t>(split[i])];
            std::fill(firstCounts8.begin(), firstCounts8.end(), 0);
        }
        std::fill(counts8.begin(), counts8.end(), 0);
        std::fill(splitCounts8.begin(), splitCounts8.end(), 0);
        rows8 = 0;
    }
};

// Per cell a count and a sum for each brightness bucket y / 1000 (0 ..
// 255): the dark pixels of any threshold, and the inks of any threshold,
// are sums over whole buckets (the clamps of the ink fall on bucket
// boundaries). An entry holds the count in its top 24 bits and the sum of
// y mod 1000 below: a cell has fewer than 2^18 pixels.
struct CellTally::Histograms {
    static constexpr int kBuckets = 256;
    static constexpr int kCountShift = 40;
    static constexpr std::uint64_t kSumMask = (std::uint64_t{1} << kCountShift) - 1;
    // The buckets in blocks of 8 (a cache line a cell), each block made with
    // its first pixel: an image of few brightnesses (a scan, a drawing)
    // needs few. A block holds only the cells of the image's area, row by row.
    static constexpr int kBlockBuckets = 8;
    static constexpr int kBlocks = kBuckets / kBlockBuckets;
    // Until the image has given this many pixels a cell, its pixels are only
    // listed: a small image (fewer pixels than cells, often) needs no blocks.
    static constexpr std::size_t kListedPerCell = 16;
    std::size_t columns = 0;
    std::size_t cells = 0;
    std::array<std::unique_ptr<std::uint64_t[]>, kBlocks> blocks;
    std::vector<std::uint64_t> listed;  // cell << 32 | y
    bool inBlocks = false;

    Histograms(int areaRows, int areaColumns)
        : columns(static_cast<std::size_t>(areaColumns)),
          cells(static_cast<std::size_t>(areaRows) * static_cast<std::size_t>(areaColumns)) {}
    // Cells of the area row by row: sums() gives them in this order.
    std::size_t cellOf(int r, int c) const {
        return static_cast<std::size_t>(r - 1) * columns + static_cast<std::size_t>(c - 1);
    }
    // Block k, made (zeroed) if it is not yet.
    std::uint64_t* block(int k) {
        auto& b = blocks[static_cast<std::size_t>(k)];
        if (!b) b = std::make_unique<std::uint64_t[]>(cells * kBlockBuckets);
        return b.get();
    }
    static std::uint64_t entryOf(Luma y) { return (std::uint64_t{1} << kCountShift) + y % 1000; }
    void addToBlocks(std::size_t cell, Luma y) {
        const auto bucket = static_cast<int>(y / 1000);
        std::uint64_t* b = blocks[static_cast<std::size_t>(bucket / kBlockBuckets)].get();
        if (b == nullptr) b = block(bucket / kBlockBuckets);
        b[cell * kBlockBuckets + static_cast<std::size_t>(bucket % kBlockBuckets)] += entryOf(y);
    }
    void moveToBlocks() {
        inBlocks = true;
        for (const std::uint64_t pixel : listed)
            addToBlocks(static_cast<std::size_t>(pixel >> 32), static_cast<Luma>(pixel));
        listed = {};
    }
    void addListed(std::size_t cell, Luma y) {
        if (listed.size() < cells * kListedPerCell) {
            listed.push_back(std::uint64_t{cell} << 32 | y);
            return;
        }
        moveToBlocks();
        addToBlocks(cell, y);
    }
    // Once in blocks, a pixel costs a bucket's update (the decoding's hot path).
    void add(std::size_t cell, Luma y) {
        if (inBlocks) {
            addToBlocks(cell, y);
        } else {
            addListed(cell, y);
        }
    }
    void add(int r, int c, Luma y) { add(cellOf(r, c), y); }
    // Another tally's counts of the same image, added to these.
    void add(const Histograms& other) {
        for (const std::uint64_t pixel : other.listed)
            add(static_cast<std::size_t>(pixel >> 32), static_cast<Luma>(pixel));
        if (!other.inBlocks) return;
        if (!inBlocks) moveToBlocks();
        for (int k = 0; k < kBlocks; ++k) {
            const std::uint64_t* from = other.blocks[static_cast<std::size_t>(k)].get();
            if (from == nullptr) continue;
            std::uint64_t* to = block(k);
            const std::size_t n = std::min(cells, other.cells) * kBlockBuckets;
            for (std::size_t i = 0; i < n; ++i) to[i] += from[i];
        }
    }
    // What an entry of bucket b adds to its cell's dark pixels or ink by the
    // options.
    static std::uint64_t bucketSum(int b, std::uint64_t entry, const ImportOptions& o) {
        const std::uint64_t n = entry >> kCountShift;
        if (!o.dither) {
            // Dark below threshold 1000 L: the buckets below L (above, inverted).
            return (o.invert ? b >= o.threshold : b < o.threshold) ? n : 0;
        }
        if (n == 0) return 0;
        const int m = o.threshold - 128;
        // y summed over the bucket.
        const auto ySum = static_cast<std::int64_t>(n * 1000 * static_cast<std::uint64_t>(b) +
                                                    (entry & kSumMask));
        const auto all = static_cast<std::int64_t>(n);
        std::int64_t ink = 0;
        if (!o.invert) {
            // 255 000 - y + 1000 m: full below bucket m, none from 255 + m.
            if (b < m) {
                ink = all * kWhiteLuma;
            } else if (b < 255 + m) {
                ink = all * (std::int64_t{kWhiteLuma} + std::int64_t{1000} * m) - ySum;
            }
        } else {
            // y + 1000 m: none below bucket -m, full from 255 - m.
            if (b >= 255 - m) {
                ink = all * kWhiteLuma;
            } else if (b >= -m) {
                ink = ySum + all * 1000 * m;
            }
        }
        return static_cast<std::uint64_t>(ink);
    }
    // Every cell's dark pixels or ink by the options, in cellOf order.
    std::vector<std::uint64_t> sums(const ImportOptions& o) const {
        std::vector<std::uint64_t> total(cells, 0);
        for (const std::uint64_t pixel : listed) {
            const auto y = static_cast<Luma>(pixel);
            total[static_cast<std::size_t>(pixel >> 32)] +=
                bucketSum(static_cast<int>(y / 1000), entryOf(y), o);
        }
        // Without dithering only the buckets on the dark side count.
        const int from = o.dither || !o.invert ? 0 : o.threshold;
        const int to = o.dither || o.invert ? kBuckets : o.threshold;
        for (int k = from / kBlockBuckets; k * kBlockBuckets < to; ++k) {
            const std::uint64_t* block = blocks[static_cast<std::size_t>(k)].get();
            if (block == nullptr) continue;
            const int base = k * kBlockBuckets;
            const int first = std::max(from, base);
            const int last = std::min(to, base + kBlockBuckets);
            for (std::size_t i = 0; i < cells; ++i) {
                const std::uint64_t* h = block + i * kBlockBuckets;
                for (int b = first; b < last; ++b)
                    total[i] += bucketSum(b, h[static_cast<std::size_t>(b - base)], o);
            }
        }
        return total;
    }
};

CellTally::CellTally(const ImportOptions& options)
    : options_(options), counting_(bit_counts::best()), fitFormat_(forcedFormat(options.format)) {}
CellTally::CellTally(const ImportOptions& options, const bit_counts::Variant& counting)
    : options_(options), counting_(counting), fitFormat_(forcedFormat(options.format)) {}
CellTally::~CellTally() = default;

std::unique_ptr<CellTally> CellTally::forAnyOptions(ImportFormat format) {
    ImportOptions options;
    options.format = format;
    auto tally = std::make_unique<CellTally>(options);
    tally->anyOptions_ = true;
    return tally;
}

// Shares the summed rows out to their cell row's columns.
void CellTally::flushByteTally() {
    ByteTally& t = *byteTally_;
    if (t.row == 0) return;
    t.widen();
    std::fill(t.set.begin(), t.set.end(), 0);
    for (int j = 0; j < t.wholeBytes; ++j) {
        t.set[static_cast<std::size_t>(t.columnOfByte[static_cast<std::size_t>(j)])] +=
            t.counts[static_cast<std::size_t>(j)];
    }
    for (std::size_t i = 0; i < t.split.size(); ++i) {
        const int j = t.split[i];
        const int c = t.columnOfByte[static_cast<std::size_t>(j)];
        const std::uint64_t second = t.counts[static_cast<std::size_t>(j)] - t.splitCounts[i];
        t.set[static_cast<std::size_t>(c)] -= second;
        t.set[static_cast<std::size_t>(c) + 1] += second;
    }
    // Whole bytes only: the pixels of a last, partial byte are counted row by row.
    for (int c = 1; c <= fit_.cols; ++c) setAt(t.row, c) += t.set[static_cast<std::size_t>(c)];
    std::fill(t.counts.begin(), t.counts.end(), 0);
    std::fill(t.splitCounts.begin(), t.splitCounts.end(), 0);
    t.row = 0;
    t.rows = 0;
}

ImageFit ImageFit::forImage(int width, int height, std::optional<PageFormat> format) {
    ImageFit fit;
    // w > 1.1 h, in whole numbers.
    fit.format = format                                                 ? *format
                 : std::int64_t{10} * width > std::int64_t{11} * height ? PageFormat::Landscape
                                                                        : PageFormat::Portrait;
    const PageGeometry& g = geometryOf(fit.format);
    fit.rows = g.rowLimit;
    fit.cols = g.columnLimit;
    fit.cellWidth = g.cellWidth;
    fit.cellHeight = g.cellHeight;
    // The largest of 1 / 1, w / cols and h cw / (rows ch).
    const std::pair<std::int64_t, std::int64_t> candidates[] = {
        {width, fit.cols},
        {std::int64_t{height} * fit.cellWidth, std::int64_t{fit.rows} * fit.cellHeight}};
    for (const auto& [n, d] : candidates) {
        if (n * fit.d > fit.n * d) {
            fit.n = n;
            fit.d = d;
        }
    }
    return fit;
}

int ImageFit::columnOf(std::int64_t x) const { return static_cast<int>(x * d / n) + 1; }

int ImageFit::rowOf(std::int64_t y) const {
    return static_cast<int>(y * d * cellWidth / (n * cellHeight)) + 1;
}

std::int64_t ImageFit::sampleX(int column) const { return (2 * column - 1) * n / (2 * d); }

std::int64_t ImageFit::sampleY(int row) const {
    return (2 * row - 1) * n * cellHeight / (2 * d * cellWidth);
}

bool CellTally::begin(int width, int height) {
    if (imageTooLarge(width, height)) return false;
    width_ = width;
    height_ = height;
    fit_ = ImageFit::forImage(width, height, fitFormat_);
    const auto cols = static_cast<std::size_t>(fit_.cols);
    const auto rows = static_cast<std::size_t>(fit_.rows);
    // Every pixel falls on the page: w / sx <= cols and h cw / (sx ch) <= rows.
    columnStart_.assign(cols + 2, width);
    columnPixels_.assign(cols + 1, 0);
    for (int c = 1; c <= fit_.cols + 1; ++c) {
        columnStart_[static_cast<std::size_t>(c)] =
            static_cast<int>(std::min<std::int64_t>(ceilDiv((c - 1) * fit_.n, fit_.d), width));
    }
    for (int c = 1; c <= fit_.cols; ++c) {
        columnPixels_[static_cast<std::size_t>(c)] = columnStart_[static_cast<std::size_t>(c) + 1] -
                                                     columnStart_[static_cast<std::size_t>(c)];
    }
    rowOfY_.resize(static_cast<std::size_t>(height));
    rowPixels_.assign(rows + 1, 0);
    for (int y = 0; y < height; ++y) {
        const int r = fit_.rowOf(y);
        rowOfY_[static_cast<std::size_t>(y)] = r;
        ++rowPixels_[static_cast<std::size_t>(r)];
    }
    const std::size_t cells = (rows + 1) * (cols + 1);
    // Made with the first row that needs them (needBitCounts, needValues).
    set_.clear();
    shortBitPixels_.clear();
    value_.clear();
    wholeBitRows_.assign(rows + 1, 0);
    bitColours_.reset();
    // Made with the first pixel that needs them: one-bit images do without.
    histograms_.reset();
    sampled_.assign(cells, kTransparent);
    sampleX_.assign(cols + 1, -1);
    for (int c = 1; c <= fit_.cols; ++c) sampleX_[static_cast<std::size_t>(c)] = fit_.sampleX(c);
    sampleRows_.clear();
    const bool anyEmptyColumn =
        std::any_of(columnPixels_.begin() + 1, columnPixels_.end(), [](auto n) { return n == 0; });
    for (int r = 1; r <= fit_.rows; ++r) {
        if (rowPixels_[static_cast<std::size_t>(r)] != 0 && !anyEmptyColumn) continue;
        const std::int64_t y = fit_.sampleY(r);
        if (y < height) sampleRows_.emplace_back(static_cast<int>(y), r);
    }
    std::sort(sampleRows_.begin(), sampleRows_.end());
    // The area: the cells that pixels or a sampled centre pixel fall in. A
    // cell has pixels where its row and its column have, and its centre
    // pixel lies in the image where its row's and its column's do.
    const auto rowHasPixels = [&](int r) { return rowPixels_[static_cast<std::size_t>(r)] != 0; };
    const auto rowHasCentre = [&](int r) { return fit_.sampleY(r) < height; };
    const auto columnHasPixels = [&](int c) {
        return columnPixels_[static_cast<std::size_t>(c)] != 0;
    };
    const auto columnHasCentre = [&](int c) { return fit_.sampleX(c) < width; };
    bool anyRowPixels = false, anyRowCentre = false;
    for (int r = 1; r <= fit_.rows; ++r) {
        anyRowPixels = anyRowPixels || rowHasPixels(r);
        anyRowCentre = anyRowCentre || rowHasCentre(r);
    }
    bool anyColumnPixels = false, anyColumnCentre = false;
    for (int c = 1; c <= fit_.cols; ++c) {
        anyColumnPixels = anyColumnPixels || columnHasPixels(c);
        anyColumnCentre = anyColumnCentre || columnHasCentre(c);
    }
    areaRows_ = 0;
    for (int r = 1; r <= fit_.rows; ++r) {
        if ((rowHasPixels(r) && anyColumnPixels) || (rowHasCentre(r) && anyColumnCentre))
            areaRows_ = r;
    }
    areaColumns_ = 0;
    for (int c = 1; c <= fit_.cols; ++c) {
        if ((columnHasPixels(c) && anyRowPixels) || (columnHasCentre(c) && anyRowCentre))
            areaColumns_ = c;
    }
    // Summing by bytes pays when a column is at least a byte wide.
    byteTally_.reset();
    if (fit_.n >= 8 * fit_.d) {
        auto t = std::make_unique<ByteTally>();
        t->wholeBytes = width / 8;
        const auto bytes = static_cast<std::size_t>(t->wholeBytes);
        t->columnOfByte.resize(bytes);
        for (int j = 0; j < t->wholeBytes; ++j) {
            const int first = fit_.columnOf(std::int64_t{8} * j);
            const int last = fit_.columnOf(std::int64_t{8} * j + 7);
            t->columnOfByte[static_cast<std::size_t>(j)] = first;
            if (last == first) continue;
            // The bits before the next column's first pixel.
            const int inFirst = columnStart_[static_cast<std::size_t>(first) + 1] - 8 * j;
            t->split.push_back(j);
            t->splitFirst.push_back(static_cast<std::uint8_t>(0xFF00u >> inFirst));
        }
        t->counts8.assign(bytes, 0);
        t->counts.assign(bytes, 0);
        t->splitCounts.assign(t->split.size(), 0);
        if (counting_.addWithFirst != nullptr) {
            t->firstMasks.assign(bytes, 0);
            for (std::size_t i = 0; i < t->split.size(); ++i)
                t->firstMasks[static_cast<std::size_t>(t->split[i])] = t->splitFirst[i];
            t->firstCounts8.assign(bytes, 0);
        } else {
            t->splitCounts8.assign(t->split.size(), 0);
            t->splitBytes.assign(t->split.size() * kRowsPerByteCount, 0);
        }
        t->set.assign(cols + 2, 0);
        byteTally_ = std::move(t);
    }
    return true;
}

template <typename LumaAt>
void CellTally::takeSamples(int y, LumaAt lumaAt) {
    auto it = std::lower_bound(sampleRows_.begin(), sampleRows_.end(), std::pair(y, 0));
    for (; it != sampleRows_.end() && it->first == y; ++it) {
        const int r = it->second;
        const bool wholeRow = rowPixels_[static_cast<std::size_t>(r)] == 0;
        for (int c = 1; c <= fit_.cols; ++c) {
            if (!wholeRow && columnPixels_[static_cast<std::size_t>(c)] != 0) continue;
            const std::int64_t x = sampleX_[static_cast<std::size_t>(c)];
            if (x < width_) sampled_[cellIndex(r, c)] = lumaAt(x);
        }
    }
}

namespace {

// The dark pixels among luma[from, to): an unsigned y - low below span
// (below the threshold, or inverted from it to white; never transparent).
inline std::uint32_t countDark(const Luma* luma, int from, int to, Luma low, Luma span) {
    std::uint32_t n = 0;
    for (int x = from; x < to; ++x) n += luma[x] - low < span ? 1U : 0U;
    return n;
}

// A pixel's ink written as offset - m(y), or offset + m(y) inverted, with
// m(y) = y kept on one side of a bound (or y itself): one clamp of the two
// the ink has is always idle, since y lies in 0 .. 255 000. So a column's
// inks cost about what counting its dark pixels does.
enum class InkClamp { None, AtLeast, AtMost };

struct InkTerms {
    InkClamp clamp = InkClamp::None;
    std::int32_t bound = 0;   // what m(y) keeps y at least or at most
    std::int32_t offset = 0;  // the ink is offset - m(y), or offset + m(y) inverted
};

InkTerms inkTerms(const ImportOptions& o) {
    // The ink is 255 000 - y + shift, or y + shift inverted, clamped to 0 .. 255 000.
    const std::int32_t shift = 1000 * (o.threshold - 128);
    const std::int32_t white = kWhiteLuma;
    if (!o.invert) {
        // 255 000 + shift - max(y, shift), or 255 000 + shift - min(y, 255 000 + shift).
        if (shift == 0) return {InkClamp::None, 0, white};
        if (shift > 0) return {InkClamp::AtLeast, shift, white + shift};
        return {InkClamp::AtMost, white + shift, white + shift};
    }
    // min(y, 255 000 - shift) + shift, or max(y, -shift) + shift.
    if (shift == 0) return {InkClamp::None, 0, 0};
    if (shift > 0) return {InkClamp::AtMost, white - shift, shift};
    return {InkClamp::AtLeast, -shift, shift};
}

// The inks of luma[from, to) summed; a transparent pixel has none. A column
// has fewer than 2^14 pixels across, so the sum fits 32 bits; the loop has
// no branch and vectorises.
template <InkClamp Clamp, bool Invert>
inline std::uint32_t sumInk(const Luma* luma, int from, int to, const InkTerms& terms) {
    const std::int32_t bound = terms.bound, offset = terms.offset;
    std::uint32_t sum = 0;
    for (int x = from; x < to; ++x) {
        const Luma y = luma[x];
        // A transparent pixel's ink is worked out too, and dropped.
        auto m = static_cast<std::int32_t>(y);
        if constexpr (Clamp == InkClamp::AtLeast) m = m < bound ? bound : m;
        if constexpr (Clamp == InkClamp::AtMost) m = m > bound ? bound : m;
        const auto ink = static_cast<std::uint32_t>(Invert ? offset + m : offset - m);
        sum += y == kTransparent ? 0U : ink;
    }
    return sum;
}

template <InkClamp Clamp, bool Invert>
void addRowInks(const Luma* luma, int count, const std::vector<int>& columnStart, int cols,
                const InkTerms& terms, std::uint64_t* value) {
    for (int c = 1; c <= cols; ++c) {
        const int from = std::min(columnStart[static_cast<std::size_t>(c)], count);
        const int to = std::min(columnStart[static_cast<std::size_t>(c) + 1], count);
        value[c] += sumInk<Clamp, Invert>(luma, from, to, terms);
    }
}

template <bool Invert>
void addRowInks(const Luma* luma, int count, const std::vector<int>& columnStart, int cols,
                const InkTerms& terms, std::uint64_t* value) {
    switch (terms.clamp) {
        case InkClamp::None:
            addRowInks<InkClamp::None, Invert>(luma, count, columnStart, cols, terms, value);
            break;
        case InkClamp::AtLeast:
            addRowInks<InkClamp::AtLeast, Invert>(luma, count, columnStart, cols, terms, value);
            break;
        case InkClamp::AtMost:
            addRowInks<InkClamp::AtMost, Invert>(luma, count, columnStart, cols, terms, value);
            break;
    }
}

}  // namespace

void CellTally::addRow(int y, const Luma* luma, int count) {
    if (y < 0 || y >= height_) return;
    count = std::clamp(count, 0, width_);
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    const std::size_t rowStart = cellIndex(r, 0);
    if (!anyOptions_) needValues();
    if (anyOptions_) {
        Histograms& h = histograms();
        int c = 1;
        for (int x = 0; x < count; ++x) {
            while (columnStart_[static_cast<std::size_t>(c) + 1] <= x) ++c;
            if (luma[x] != kTransparent) h.add(r, c, luma[x]);
        }
    } else if (!options_.dither) {
        const Luma threshold = static_cast<Luma>(1000 * options_.threshold);
        const Luma low = options_.invert ? threshold : 0;
        const Luma span = options_.invert ? kWhiteLuma + 1 - threshold : threshold;
        for (int c = 1; c <= fit_.cols; ++c) {
            const int from = std::min(columnStart_[static_cast<std::size_t>(c)], count);
            const int to = std::min(columnStart_[static_cast<std::size_t>(c) + 1], count);
            value_[rowStart + static_cast<std::size_t>(c)] += countDark(luma, from, to, low, span);
        }
    } else {
        const InkTerms terms = inkTerms(options_);
        std::uint64_t* value = &value_[rowStart];
        if (options_.invert) {
            addRowInks<true>(luma, count, columnStart_, fit_.cols, terms, value);
        } else {
            addRowInks<false>(luma, count, columnStart_, fit_.cols, terms, value);
        }
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) { return x < count ? luma[x] : kTransparent; });
    }
}

void CellTally::addPass(int y, int x0, int dx, const Luma* luma, int count) {
    if (y < 0 || y >= height_ || dx < 1 || x0 < 0) return;
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    const std::size_t rowStart = cellIndex(r, 0);
    if (!anyOptions_) needValues();
    int c = 1;
    for (int k = 0; k < count; ++k) {
        const std::int64_t x = x0 + std::int64_t{k} * dx;
        if (x >= width_) break;
        while (columnStart_[static_cast<std::size_t>(c) + 1] <= x) ++c;
        const std::size_t i = rowStart + static_cast<std::size_t>(c);
        if (anyOptions_) {
            if (luma[k] != kTransparent) histograms().add(r, c, luma[k]);
        } else if (options_.dither) {
            value_[i] += pixelInk(luma[k], options_);
        } else if (isDarkPixel(luma[k], options_)) {
            ++value_[i];
        }
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) {
            if (x < x0 || (x - x0) % dx != 0) return kTransparent;
            const std::int64_t k = (x - x0) / dx;
            return k < count ? luma[k] : kTransparent;
        });
    }
}

void PixelSink::addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                           int count, Luma setLuma, Luma clearLuma) {
    for (int k = 0; k < rows; ++k)
        addBitRow(y + k * dy, bits + k * stride, count, setLuma, clearLuma);
}

// Only sinks that hand out parts take them back.
void PixelSink::merge(PixelSink& /*part*/) {}

std::unique_ptr<PixelSink> CellTally::newPart() {
    if (width_ == 0) return nullptr;
    auto part = std::make_unique<CellTally>(options_, counting_);
    part->anyOptions_ = anyOptions_;
    part->fitTo(fitFormat_);
    part->begin(width_, height_);
    return part;
}

void CellTally::merge(PixelSink& part) {
    auto& other = dynamic_cast<CellTally&>(part);
    if (other.byteTally_) other.flushByteTally();
    // The parts of one image share its palette: their one-bit rows have the same colours.
    if (!bitColours_) bitColours_ = other.bitColours_;
    // A cell row that two parts share has counts in both: they add up.
    const auto add = [](std::vector<std::uint64_t>& to, const std::vector<std::uint64_t>& from) {
        if (to.empty()) {
            to = from;  // none made here yet
            return;
        }
        for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) to[i] += from[i];
    };
    add(set_, other.set_);
    add(shortBitPixels_, other.shortBitPixels_);
    add(value_, other.value_);
    add(wholeBitRows_, other.wholeBitRows_);
    if (other.histograms_) histograms().add(*other.histograms_);
    for (std::size_t i = 0; i < sampled_.size(); ++i) {
        if (other.sampled_[i] != kTransparent) sampled_[i] = other.sampled_[i];
    }
}

void CellTally::needBitCounts() {
    if (!set_.empty()) return;
    const std::size_t cells = cellIndex(fit_.rows + 1, 0);
    set_.assign(cells, 0);
    shortBitPixels_.assign(cells, 0);
}

void CellTally::needValues() {
    if (value_.empty()) value_.assign(cellIndex(fit_.rows + 1, 0), 0);
}

CellTally::Histograms& CellTally::histograms() {
    if (!histograms_) histograms_ = std::make_unique<Histograms>(areaRows_, areaColumns_);
    return *histograms_;
}

bool CellTally::sameBitColours(Luma setLuma, Luma clearLuma) {
    if (!bitColours_) bitColours_.emplace(setLuma, clearLuma);
    return *bitColours_ == std::pair(setLuma, clearLuma);
}

void CellTally::addBitRowAsLuma(int y, const std::uint8_t* bits, int count, Luma setLuma,
                                Luma clearLuma) {
    std::vector<Luma> luma(static_cast<std::size_t>(std::max(count, 0)));
    for (int x = 0; x < count; ++x)
        luma[static_cast<std::size_t>(x)] = bitAt(bits, x) ? setLuma : clearLuma;
    addRow(y, luma.data(), count);
}

void CellTally::addToByteTally(int r, const std::uint8_t* bits, std::ptrdiff_t stride, int rows) {
    ByteTally& t = *byteTally_;
    t.row = r;
    const bit_counts::Variant& count = counting_;
    if (!t.firstCounts8.empty()) {
        count.addWithFirst(bits, stride, rows, t.firstMasks.data(),
                           static_cast<std::size_t>(t.wholeBytes), t.counts8.data(),
                           t.firstCounts8.data());
    } else {
        count.add(bits, stride, rows, nullptr, static_cast<std::size_t>(t.wholeBytes),
                  t.counts8.data());
        // The split bytes of all the rows gathered side by side, then counted the same way.
        const int* __restrict split = t.split.data();
        std::uint8_t* __restrict gathered = t.splitBytes.data();
        const auto splits = static_cast<std::ptrdiff_t>(t.split.size());
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = bits + k * stride;
            for (std::ptrdiff_t i = 0; i < splits; ++i) gathered[k * splits + i] = row[split[i]];
        }
        count.add(gathered, splits, rows, t.splitFirst.data(), t.split.size(),
                  t.splitCounts8.data());
    }
    t.rows += rows;
    t.rows8 += rows;
    wholeBitRows_[static_cast<std::size_t>(r)] += static_cast<std::uint64_t>(rows);
    if (t.rows8 == kRowsPerByteCount) t.widen();
    // A last byte with fewer than 8 pixels, bit by bit.
    for (int k = 0; k < rows; ++k) {
        const std::uint8_t* row = bits + k * stride;
        for (int x = t.wholeBytes * 8; x < width_; ++x) {
            if (bitAt(row, x)) ++setAt(r, fit_.columnOf(x));
        }
    }
}

void CellTally::addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                           int count, Luma setLuma, Luma clearLuma) {
    if (!byteTally_ || (dy != 1 && dy != -1) || count != width_ ||
        !sameBitColours(setLuma, clearLuma)) {
        PixelSink::addBitRows(y, dy, bits, stride, rows, count, setLuma, clearLuma);
        return;
    }
    needBitCounts();
    // Runs of rows in one cell row, each no longer than the byte counters allow.
    for (int k = 0; k < rows;) {
        const int yk = y + k * dy;
        if (yk < 0 || yk >= height_) return;
        const int r = rowOfY_[static_cast<std::size_t>(yk)];
        if (byteTally_->row != r) flushByteTally();
        int run = 1;
        const int room = kRowsPerByteCount - byteTally_->rows8;
        while (k + run < rows && run < room) {
            const int next = y + (k + run) * dy;
            if (next < 0 || next >= height_ || rowOfY_[static_cast<std::size_t>(next)] != r) break;
            ++run;
        }
        addToByteTally(r, bits + k * stride, stride, run);
        if (!sampleRows_.empty()) {
            for (int i = 0; i < run; ++i) {
                const std::uint8_t* row = bits + (k + i) * stride;
                takeSamples(y + (k + i) * dy,
                            [&](std::int64_t x) { return bitAt(row, x) ? setLuma : clearLuma; });
            }
        }
        k += run;
    }
}

void CellTally::addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                          Luma clearLuma) {
    if (y < 0 || y >= height_) return;
    count = std::clamp(count, 0, width_);
    if (!sameBitColours(setLuma, clearLuma)) {
        addBitRowAsLuma(y, bits, count, setLuma, clearLuma);
        return;
    }
    if (byteTally_ && count == width_) {
        addBitRows(y, 1, bits, 0, 1, count, setLuma, clearLuma);
        return;
    }
    needBitCounts();
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    wordPrefix_.resize(static_cast<std::size_t>(count) / 64 + 2);
    bit_counts::tallyBitRow(bits, columnStart_.data(), fit_.cols, count, true, &setAt(r, 0),
                            wordPrefix_.data());
    if (count == width_) {
        ++wholeBitRows_[static_cast<std::size_t>(r)];
    } else {
        for (int c = 1; c <= fit_.cols; ++c) {
            const int from = std::min(columnStart_[static_cast<std::size_t>(c)], count);
            const int to = std::min(columnStart_[static_cast<std::size_t>(c) + 1], count);
            shortBitPixels_[cellIndex(r, c)] += static_cast<std::uint64_t>(to - from);
        }
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) {
            return x < count ? (bitAt(bits, x) ? setLuma : clearLuma) : kTransparent;
        });
    }
}

CellTally::BitWeights CellTally::bitWeights(const ImportOptions& o) const {
    if (!bitColours_) return {};
    const auto [setLuma, clearLuma] = *bitColours_;
    if (o.dither) return {pixelInk(setLuma, o), pixelInk(clearLuma, o)};
    return {isDarkPixel(setLuma, o) ? 1U : 0U, isDarkPixel(clearLuma, o) ? 1U : 0U};
}

std::uint64_t CellTally::cellSum(int r, int c, std::uint64_t bitPixels,
                                 const std::vector<std::uint64_t>& histogramSums,
                                 const BitWeights& bits) const {
    const std::size_t i = cellIndex(r, c);
    std::uint64_t sum = 0;
    if (histograms_) {
        sum = histogramSums[histograms_->cellOf(r, c)];
    } else if (!value_.empty()) {
        sum = value_[i];
    }
    // One-bit rows: their set and clear pixels, each of one colour.
    const std::uint64_t set = set_.empty() ? 0 : set_[i];
    return sum + set * bits.set + (bitPixels - set) * bits.clear;
}

CellGrid CellTally::cells(const ImportOptions& options) {
    if (byteTally_) flushByteTally();
    CellGrid grid;
    grid.fill(penWhite);
    if (fit_.rows == 0) return grid;  // no image begun
    // A tally for given options summed its other rows by them; another
    // share is all it can answer besides.
    ImportOptions o = options;
    if (!anyOptions_) {
        o.threshold = options_.threshold;
        o.invert = options_.invert;
        o.dither = options_.dither;
    }
    const std::vector<std::uint64_t> histogramSums =
        histograms_ ? histograms_->sums(o) : std::vector<std::uint64_t>{};
    const BitWeights bits = bitWeights(o);
    // Every cell of the area: atRow(r, its rows' pixels) first in each row,
    // then atCell(r, c, its index, its pixels n, those of one-bit rows among them).
    const auto eachCell = [&](auto&& atRow, auto&& atCell) {
        for (int r = 1; r <= areaRows_; ++r) {
            const auto rowPixels =
                static_cast<std::uint64_t>(rowPixels_[static_cast<std::size_t>(r)]);
            const std::uint64_t wholeBitRows = wholeBitRows_[static_cast<std::size_t>(r)];
            atRow(r, rowPixels);
            for (int c = 1; c <= areaColumns_; ++c) {
                const std::size_t i = cellIndex(r, c);
                const auto columnPixels =
                    static_cast<std::uint64_t>(columnPixels_[static_cast<std::size_t>(c)]);
                const std::uint64_t bitPixels = wholeBitRows * columnPixels +
                                                (shortBitPixels_.empty() ? 0 : shortBitPixels_[i]);
                atCell(r, c, i, rowPixels * columnPixels, bitPixels);
            }
        }
    };
    if (!o.dither) {
        eachCell([](int, std::uint64_t) {},
                 [&](int r, int c, std::size_t i, std::uint64_t n, std::uint64_t bitPixels) {
                     const bool black =
                         n >= 1 ? isBlackShare(cellSum(r, c, bitPixels, histogramSums, bits), n, o)
                                : isDarkPixel(sampled_[i], o);
                     if (black) grid(r, c) = penBlack;
                 });
        return grid;
    }
    DitherInks inks(areaRows_, areaColumns_);
    // The mean inks' divisor 125 n as reciprocals, of the row's and the
    // column's part (cellInkNear).
    std::vector<double> perColumn(static_cast<std::size_t>(areaColumns_) + 1, 0);
    for (int c = 1; c <= areaColumns_; ++c) {
        const auto columnPixels = columnPixels_[static_cast<std::size_t>(c)];
        if (columnPixels != 0)
            perColumn[static_cast<std::size_t>(c)] =
                1.0 / (125.0 * static_cast<double>(columnPixels));
    }
    double perRow = 0;
    std::optional<DitherInks::Row> inkRow;
    eachCell(
        [&](int r, std::uint64_t rowPixels) {
            perRow = rowPixels != 0 ? 1.0 / static_cast<double>(rowPixels) : 0;
            inkRow = inks.row(r);
        },
        [&](int r, int c, std::size_t i, std::uint64_t n, std::uint64_t bitPixels) {
            inkRow->set(c, n >= 1 ? cellInkNear(cellSum(r, c, bitPixels, histogramSums, bits), n,
                                                perRow * perColumn[static_cast<std::size_t>(c)])
                                  : cellInk(pixelInk(sampled_[i], o), 1));
        });
    ditherCells(inks, grid);
    return grid;
}

// ---- The preview: both formats at once.

ImportPreview::ImportPreview()
    : portrait_(CellTally::forAnyOptions(ImportFormat::Portrait)),
      landscape_(CellTally::forAnyOptions(ImportFormat::Landscape)) {}
ImportPreview::~ImportPreview() = default;

bool ImportPreview::begin(int width, int height) {
    width_ = width;
    height_ = height;
    return portrait_->begin(width, height) && landscape_->begin(width, height);
}

void ImportPreview::addRow(int y, const Luma* luma, int count) {
    portrait_->addRow(y, luma, count);
    landscape_->addRow(y, luma, count);
}

void ImportPreview::addPass(int y, int x0, int dx, const Luma* luma, int count) {
    portrait_->addPass(y, x0, dx, luma, count);
    landscape_->addPass(y, x0, dx, luma, count);
}

void ImportPreview::addBitRow(int y, const std::uint8_t* bits, int count, Luma setLuma,
                              Luma clearLuma) {
    portrait_->addBitRow(y, bits, count, setLuma, clearLuma);
    landscape_->addBitRow(y, bits, count, setLuma, clearLuma);
}

void ImportPreview::addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride,
                               int rows, int count, Luma setLuma, Luma clearLuma) {
    portrait_->addBitRows(y, dy, bits, stride, rows, count, setLuma, clearLuma);
    landscape_->addBitRows(y, dy, bits, stride, rows, count, setLuma, clearLuma);
}

// One thread: a part would hold histograms of its own.
std::unique_ptr<PixelSink> ImportPreview::newPart() { return nullptr; }

void ImportPreview::merge(PixelSink& part) {
    auto& other = dynamic_cast<ImportPreview&>(part);
    portrait_->merge(*other.portrait_);
    landscape_->merge(*other.landscape_);
}

CellTally& ImportPreview::tallyFor(const ImportOptions& options) const {
    const PageFormat format =
        forcedFormat(options.format).value_or(ImageFit::forImage(width_, height_).format);
    return format == PageFormat::Landscape ? *landscape_ : *portrait_;
}

PageFormat ImportPreview::format(const ImportOptions& options) const {
    return tallyFor(options).fit().format;
}

CellGrid ImportPreview::cells(const ImportOptions& options) {
    CellTally& tally = tallyFor(options);
    CellGrid grid = tally.cells(options);
    placeImportedCells(grid, options, geometryOf(tally.fit().format), tally.areaRows(),
                       tally.areaColumns());
    return grid;
}

}  // namespace zil
