// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/image_import.h"

#include <algorithm>

#include "files/bit_counts.h"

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
    bool setIsDark = true;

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

CellTally::CellTally() : counting_(bit_counts::best()) {}
CellTally::CellTally(const bit_counts::Variant& counting) : counting_(counting) {}
CellTally::~CellTally() = default;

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
    for (int c = 1; c <= fit_.cols; ++c) {
        const int from = std::min(columnStart_[static_cast<std::size_t>(c)], t.wholeBytes * 8);
        const int to = std::min(columnStart_[static_cast<std::size_t>(c) + 1], t.wholeBytes * 8);
        const std::uint64_t set = t.set[static_cast<std::size_t>(c)];
        darkAt(t.row, c) +=
            t.setIsDark
                ? set
                : static_cast<std::uint64_t>(t.rows) * static_cast<std::uint64_t>(to - from) - set;
    }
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
    dark_.assign((rows + 1) * (cols + 1), 0);
    sampledDark_.assign((rows + 1) * (cols + 1), 0);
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

template <typename IsDarkAt>
void CellTally::takeSamples(int y, IsDarkAt isDarkAt) {
    auto it = std::lower_bound(sampleRows_.begin(), sampleRows_.end(), std::pair(y, 0));
    for (; it != sampleRows_.end() && it->first == y; ++it) {
        const int r = it->second;
        const bool wholeRow = rowPixels_[static_cast<std::size_t>(r)] == 0;
        for (int c = 1; c <= fit_.cols; ++c) {
            if (!wholeRow && columnPixels_[static_cast<std::size_t>(c)] != 0) continue;
            const std::int64_t x = sampleX_[static_cast<std::size_t>(c)];
            if (x < width_ && isDarkAt(x)) {
                sampledDark_[static_cast<std::size_t>(r) * static_cast<std::size_t>(fit_.cols + 1) +
                             static_cast<std::size_t>(c)] = 1;
            }
        }
    }
}

void CellTally::addRow(int y, const std::uint8_t* dark, int count) {
    if (y < 0 || y >= height_) return;
    count = std::clamp(count, 0, width_);
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    for (int c = 1; c <= fit_.cols; ++c) {
        const int from = std::min(columnStart_[static_cast<std::size_t>(c)], count);
        const int to = std::min(columnStart_[static_cast<std::size_t>(c) + 1], count);
        unsigned n = 0;
        for (int x = from; x < to; ++x) n += dark[x] != 0;
        darkAt(r, c) += n;
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) { return x < count && dark[x] != 0; });
    }
}

void CellTally::addPass(int y, int x0, int dx, const std::uint8_t* dark, int count) {
    if (y < 0 || y >= height_ || dx < 1 || x0 < 0) return;
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    int c = 1;
    for (int k = 0; k < count; ++k) {
        const std::int64_t x = x0 + std::int64_t{k} * dx;
        if (x >= width_) break;
        while (columnStart_[static_cast<std::size_t>(c) + 1] <= x) ++c;
        if (dark[k] != 0) ++darkAt(r, c);
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) {
            if (x < x0 || (x - x0) % dx != 0) return false;
            const std::int64_t k = (x - x0) / dx;
            return k < count && dark[k] != 0;
        });
    }
}

void PixelSink::addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                           int count, bool setIsDark, bool clearIsDark) {
    for (int k = 0; k < rows; ++k)
        addBitRow(y + k * dy, bits + k * stride, count, setIsDark, clearIsDark);
}

// Only sinks that hand out parts take them back.
void PixelSink::merge(PixelSink& /*part*/) {}

std::unique_ptr<PixelSink> CellTally::newPart() {
    if (width_ == 0) return nullptr;
    auto part = std::make_unique<CellTally>(counting_);
    part->fitTo(fitFormat_);
    part->begin(width_, height_);
    return part;
}

void CellTally::merge(PixelSink& part) {
    auto& other = dynamic_cast<CellTally&>(part);
    if (other.byteTally_) other.flushByteTally();
    // A cell row that two parts share has counts in both: they add up.
    for (std::size_t i = 0; i < dark_.size(); ++i) dark_[i] += other.dark_[i];
    for (std::size_t i = 0; i < sampledDark_.size(); ++i) sampledDark_[i] |= other.sampledDark_[i];
}

void CellTally::addToByteTally(int r, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                               bool setIsDark) {
    ByteTally& t = *byteTally_;
    t.row = r;
    t.setIsDark = setIsDark;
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
    if (t.rows8 == kRowsPerByteCount) t.widen();
    // A last byte with fewer than 8 pixels, bit by bit.
    for (int k = 0; k < rows; ++k) {
        const std::uint8_t* row = bits + k * stride;
        for (int x = t.wholeBytes * 8; x < width_; ++x) {
            if (bitAt(row, x) == setIsDark) ++darkAt(r, fit_.columnOf(x));
        }
    }
}

void CellTally::addBitRows(int y, int dy, const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                           int count, bool setIsDark, bool clearIsDark) {
    if (!byteTally_ || setIsDark == clearIsDark || (dy != 1 && dy != -1) || count != width_) {
        PixelSink::addBitRows(y, dy, bits, stride, rows, count, setIsDark, clearIsDark);
        return;
    }
    // Runs of rows in one cell row, each no longer than the byte counters allow.
    for (int k = 0; k < rows;) {
        const int yk = y + k * dy;
        if (yk < 0 || yk >= height_) return;
        const int r = rowOfY_[static_cast<std::size_t>(yk)];
        if (byteTally_->row != r || byteTally_->setIsDark != setIsDark) flushByteTally();
        int run = 1;
        const int room = kRowsPerByteCount - byteTally_->rows8;
        while (k + run < rows && run < room) {
            const int next = y + (k + run) * dy;
            if (next < 0 || next >= height_ || rowOfY_[static_cast<std::size_t>(next)] != r) break;
            ++run;
        }
        addToByteTally(r, bits + k * stride, stride, run, setIsDark);
        if (!sampleRows_.empty()) {
            for (int i = 0; i < run; ++i) {
                const std::uint8_t* row = bits + (k + i) * stride;
                takeSamples(y + (k + i) * dy, [&](std::int64_t x) {
                    return bitAt(row, x) ? setIsDark : clearIsDark;
                });
            }
        }
        k += run;
    }
}

void CellTally::addBitRow(int y, const std::uint8_t* bits, int count, bool setIsDark,
                          bool clearIsDark) {
    if (y < 0 || y >= height_) return;
    count = std::clamp(count, 0, width_);
    if (setIsDark != clearIsDark && byteTally_ && count == width_) {
        addBitRows(y, 1, bits, 0, 1, count, setIsDark, clearIsDark);
        return;
    }
    const int r = rowOfY_[static_cast<std::size_t>(y)];
    if (setIsDark != clearIsDark) {
        wordPrefix_.resize(static_cast<std::size_t>(count) / 64 + 2);
        bit_counts::tallyBitRow(bits, columnStart_.data(), fit_.cols, count, setIsDark,
                                &darkAt(r, 0), wordPrefix_.data());
    } else if (setIsDark) {
        for (int c = 1; c <= fit_.cols; ++c) {
            const int from = std::min(columnStart_[static_cast<std::size_t>(c)], count);
            const int to = std::min(columnStart_[static_cast<std::size_t>(c) + 1], count);
            darkAt(r, c) += static_cast<std::uint64_t>(to - from);
        }
    }
    if (!sampleRows_.empty()) {
        takeSamples(y, [&](std::int64_t x) {
            return x < count && (bitAt(bits, x) ? setIsDark : clearIsDark);
        });
    }
}

CellGrid CellTally::cells() {
    if (byteTally_) flushByteTally();
    CellGrid grid;
    grid.fill(penWhite);
    if (fit_.rows == 0) return grid;  // no image begun
    for (int r = 1; r <= fit_.rows; ++r) {
        for (int c = 1; c <= fit_.cols; ++c) {
            const auto i = static_cast<std::size_t>(r) * static_cast<std::size_t>(fit_.cols + 1) +
                           static_cast<std::size_t>(c);
            const std::uint64_t n =
                static_cast<std::uint64_t>(rowPixels_[static_cast<std::size_t>(r)]) *
                static_cast<std::uint64_t>(columnPixels_[static_cast<std::size_t>(c)]);
            const bool black = n >= 1 ? 2 * dark_[i] >= n : sampledDark_[i] != 0;
            if (black) grid(r, c) = penBlack;
        }
    }
    return grid;
}

}  // namespace zil
