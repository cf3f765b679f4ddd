#include "files/bmp_import.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#endif

#if defined(__GNUC__)
#define ZIL_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ZIL_ALWAYS_INLINE inline
#endif

namespace zil {
namespace {

constexpr int kMax16 = std::numeric_limits<std::int16_t>::max();
constexpr Cell kMinCell = std::numeric_limits<Cell>::min();
constexpr int kLastCounter = 128;  // rows and columns 0..128 are the counters
constexpr std::int64_t kChunkBytes = std::int64_t{256} * 1024;
constexpr std::int64_t kSlack = 64;  // zero tail, and room for 8-byte loads past a row

// byte lo + 256 * byte hi; a value of 32768 or more does not fit a signed 16-bit field.
int word16(std::uint8_t lo, std::uint8_t hi) { return lo + 256 * hi; }

// One bit as the loop counts it: a set bit counts the cell down, and a cell
// that then holds 0 becomes 1. A counter already at -32768 stays there: a
// negative cell only ever falls, so it can never become 0 or black again, and
// stopping it changes nothing that can be seen.
void countBit(Cell& cell, bool set) {
    if (set && cell != kMinCell) --cell;
    if (cell == 0) cell = 1;
}

// A run of n bits (s of them set, the first one `first`) into one cell, with
// the same result as n calls of countBit. After any bit a cell is never 0, so
// only the first bit can meet a 0; a positive cell stops at 1, a negative one
// only falls.
void countRun(Cell& cell, std::int64_t n, std::int64_t s, bool first) {
    if (n <= 0) return;
    std::int64_t v = cell;
    if (v == 0) {
        if (first) {
            v = -1;
            --s;
        } else {
            v = 1;
        }
    }
    if (v > 0) {
        v = v - s >= 1 ? v - s : 1;
    } else {
        v = std::max<std::int64_t>(v - s, kMinCell);
    }
    cell = static_cast<Cell>(v);
}

bool bitAt(const std::uint8_t* data, std::int64_t j) {
    return ((data[j >> 3] >> (7 - (j & 7))) & 1) != 0;
}

// Where the bits of a source row go. C, nx and p start afresh with every row,
// so the columns are the same for every row; computed once the literal way
// (same additions in the same order, so the boundaries are exactly those of
// the bit loop).
struct RowPlan {
    int bits = 0;                               // bits per row
    std::vector<std::uint8_t> column;           // column of bit j
    std::array<int, kLastCounter + 2> start{};  // first bit of column c; start[last + 1] = bits
};

RowPlan makeRowPlan(double fx, int bits) {
    RowPlan plan;
    plan.bits = bits;
    plan.column.resize(static_cast<std::size_t>(bits));
    int c = 1;
    double nx = fx;
    plan.start[1] = 0;
    for (int j = 0; j < bits; ++j) {
        if (c != (j == 0 ? 1 : plan.column[static_cast<std::size_t>(j - 1)])) {
            plan.start[static_cast<std::size_t>(c)] = j;
        }
        plan.column[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(c);
        const int p = j + 2;  // p after this bit
        if (p > nx) {
            ++c;
            nx += fx;
        }
        if (c > kLastCounter) c = kLastCounter;
    }
    const int last = plan.column[static_cast<std::size_t>(bits - 1)];
    plan.start[static_cast<std::size_t>(last) + 1] = bits;
    return plan;
}

// ---- Set-bit counts over bit ranges of a row, most significant bit first.

constexpr std::array<std::uint64_t, 65> makeHighMasks() {
    std::array<std::uint64_t, 65> m{};
    for (std::size_t k = 1; k <= 64; ++k) m[k] = ~std::uint64_t{0} << (64 - k);
    return m;
}
constexpr std::array<std::uint64_t, 65> kHighMask = makeHighMasks();

// The 8 bytes at p as one word with the stream's first bit as its most
// significant one.
inline std::uint64_t loadOrdered(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// Adds to counts[c] the set bits of row bits [j0, j1) that fall into column c.
// Reads whole words up to 8 bytes past bit j1; the caller's buffer has room.
ZIL_ALWAYS_INLINE void accumulateRangeImpl(const std::uint8_t* data, int j0, int j1,
                                           const RowPlan& plan, std::int64_t* counts) {
    int w = j0 >> 6;
    std::int64_t acc = 0;  // set bits of the words from j0 >> 6 up to w
    const auto prefix = [&](int x) -> std::int64_t {
        const int target = x >> 6;
        for (; w < target; ++w) {
            std::uint64_t whole;  // bit order does not matter for a whole word
            std::memcpy(&whole, data + std::ptrdiff_t{8} * w, sizeof whole);
            acc += std::popcount(whole);
        }
        return acc + std::popcount(loadOrdered(data + std::ptrdiff_t{8} * w) &
                                   kHighMask[static_cast<std::size_t>(x & 63)]);
    };
    int c = plan.column[static_cast<std::size_t>(j0)];
    const int last = plan.column[static_cast<std::size_t>(j1 - 1)];
    std::int64_t before = prefix(j0);
    for (; c < last; ++c) {
        const std::int64_t upTo = prefix(plan.start[static_cast<std::size_t>(c) + 1]);
        counts[c] += upTo - before;
        before = upTo;
    }
    counts[last] += prefix(j1) - before;
}

void accumulatePlain(const std::uint8_t* data, int j0, int j1, const RowPlan& plan,
                     std::int64_t* counts) {
    accumulateRangeImpl(data, j0, j1, plan, counts);
}

using AccumulateFn = void (*)(const std::uint8_t*, int, int, const RowPlan&, std::int64_t*);

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The portable build has no population-count instruction; use it where the CPU has one.
__attribute__((target("popcnt"))) void accumulatePopcnt(const std::uint8_t* data, int j0, int j1,
                                                        const RowPlan& plan, std::int64_t* counts) {
    accumulateRangeImpl(data, j0, j1, plan, counts);
}

// Asked with cpuid on first use: __builtin_cpu_supports would link libgcc's
// CPU probe, which runs at the start of every program holding this reader
// (the thumbnailer starts once per file and never imports a BMP).
AccumulateFn pickAccumulate() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    const bool popcnt = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_POPCNT) != 0;
    return popcnt ? accumulatePopcnt : accumulatePlain;
}
#else
AccumulateFn pickAccumulate() { return accumulatePlain; }
#endif

// ---- The stream: bytes from the pixel-data offset through the record of the
// short read, the bytes the file does not supply read as zero.

class ByteStream {
  public:
    ByteStream(RecordFile& file, std::int64_t offset, std::int64_t keep)
        : file_(file), position_(offset) {
        // The size only sizes the buffer; the end is found by the short read.
        const std::int64_t remaining = std::max<std::int64_t>(file.size() - offset, 0) + 32;
        chunk_ = std::clamp<std::int64_t>((remaining + 4095) / 4096 * 4096, 4096, kChunkBytes);
        buffer_.assign(static_cast<std::size_t>(chunk_ + keep + kSlack), 0);
    }

    // Appends the next chunk after what is kept; false on an I/O error.
    bool fill() {
        if (ended_) return true;
        const std::int64_t got = file_.readBytes(position_, buffer_.data() + size_, chunk_);
        if (got < 0) return false;
        position_ += got;
        size_ += got;
        if (got < chunk_) {
            // The short read: its record is decoded to its end, zeros where
            // the file ends (a whole zero record after a file of 16n bytes).
            ended_ = true;
            const std::int64_t recordEnd = (position_ / kRecordSize + 1) * kRecordSize;
            const std::int64_t pad = recordEnd - position_;
            std::memset(buffer_.data() + size_, 0, static_cast<std::size_t>(pad + 8));
            size_ += pad;
        }
        return true;
    }

    const std::uint8_t* data() const { return buffer_.data(); }
    std::int64_t size() const { return size_; }
    bool ended() const { return ended_; }

    // Drops the first n bytes and keeps the rest at the front.
    void consume(std::int64_t n) {
        std::memmove(buffer_.data(), buffer_.data() + n, static_cast<std::size_t>(size_ - n));
        size_ -= n;
    }

  private:
    RecordFile& file_;
    std::int64_t position_;
    std::int64_t chunk_ = 0;
    std::int64_t size_ = 0;
    bool ended_ = false;
    std::vector<std::uint8_t> buffer_;
};

// ---- The bit loop.

class BitLoop {
  public:
    BitLoop(const BmpScale& scale, int startRow, CellGrid& grid)
        : grid_(grid),
          fx_(scale.fx),
          fy_(scale.fy),
          stride_(scale.stride),
          row_(startRow),
          ny_(scale.fy),
          nx_(scale.fx) {}

    // Literal steps for any stride; used where rows do not start on a byte.
    BmpStreamOutcome bit(bool set) {
        countBit(grid_(row_, column_), set);
        if (p_ == kMax16) return BmpStreamOutcome::Overflow16Bit;
        ++p_;
        if (p_ > nx_) {
            ++column_;
            nx_ += fx_;
        }
        if (column_ > kLastCounter) column_ = kLastCounter;
        if (p_ > stride_) {
            if (q_ == kMax16) return BmpStreamOutcome::Overflow16Bit;
            ++q_;
            column_ = 1;
            nx_ = fx_;
            p_ = 1;
        }
        moveUpIfDue();
        return BmpStreamOutcome::Completed;
    }

    // Row-wise: the first nb bits (nb <= plan.bits) of a row that starts on a byte.
    BmpStreamOutcome row(const std::uint8_t* data, int nb, const RowPlan& plan,
                         AccumulateFn accumulate) {
        int limit = nb;
        bool pOverflow = false;
        // p would pass 32767 with the row's bit 32767 (the first row, which then never ends).
        if (plan.bits >= kMax16 && limit >= kMax16) {
            limit = kMax16;
            pOverflow = true;
        }
        int j = 0;
        // With fy below 1, R moves up after each bit until ny has passed q.
        while (j < limit && j < plan.bits - 1 && q_ > ny_) {
            flush();
            countBit(grid_(row_, plan.column[static_cast<std::size_t>(j)]), bitAt(data, j));
            moveUp();
            ++j;
        }
        if (j < limit) run(data, j, limit, plan, accumulate);
        if (pOverflow) {
            flush();
            return BmpStreamOutcome::Overflow16Bit;
        }
        if (limit == plan.bits) {
            if (q_ == kMax16) {
                flush();
                return BmpStreamOutcome::Overflow16Bit;
            }
            ++q_;
            moveUpIfDue();
        }
        return BmpStreamOutcome::Completed;
    }

    // Writes the counts gathered for the current row into its cells.
    void flush() {
        if (!pendingAny_) return;
        for (int c = 1; c <= kLastCounter; ++c) {
            const std::int64_t s = pending_[static_cast<std::size_t>(c)];
            if (s == 0) continue;
            Cell& cell = grid_(pendingRow_, c);
            // A safe row holds only positive cells: they stop at 1.
            cell = static_cast<Cell>(cell - s >= 1 ? cell - s : 1);
            pending_[static_cast<std::size_t>(c)] = 0;
        }
        pendingAny_ = false;
    }

  private:
    void moveUp() {
        --row_;
        ny_ += fy_;
        if (row_ == 0) row_ = 1;
    }
    void moveUpIfDue() {
        if (q_ > ny_) moveUp();
    }

    bool rowSafe(int r) const {
        for (int c = 1; c <= kLastCounter; ++c) {
            if (grid_(r, c) <= 0) return false;
        }
        return true;
    }

    // Bits [j0, j1) of the row all go to row R. In a row of positive cells the
    // counts are gathered (over many source rows) and written on a row change;
    // in a row with a cell at 0 or below the first bit of each cell matters,
    // so such a row is counted into its cells at once.
    void run(const std::uint8_t* data, int j0, int j1, const RowPlan& plan,
             AccumulateFn accumulate) {
        if (pendingRow_ != row_) {
            flush();
            pendingRow_ = row_;
            pendingSafe_ = rowSafe(row_);
        }
        if (pendingSafe_) {
            accumulate(data, j0, j1, plan, pending_.data());
            pendingAny_ = true;
            return;
        }
        std::array<std::int64_t, kLastCounter + 1> counts{};
        accumulate(data, j0, j1, plan, counts.data());
        const int first = plan.column[static_cast<std::size_t>(j0)];
        const int last = plan.column[static_cast<std::size_t>(j1 - 1)];
        for (int c = first; c <= last; ++c) {
            const int a = std::max(plan.start[static_cast<std::size_t>(c)], j0);
            const int b = std::min(plan.start[static_cast<std::size_t>(c) + 1], j1);
            countRun(grid_(row_, c), b - a, counts[static_cast<std::size_t>(c)], bitAt(data, a));
        }
        pendingSafe_ = rowSafe(row_);
    }

    CellGrid& grid_;
    double fx_;
    double fy_;
    std::int64_t stride_;
    int row_;
    int column_ = 1;
    int p_ = 1;
    int q_ = 1;
    double ny_;
    double nx_;
    int pendingRow_ = -1;
    bool pendingSafe_ = false;
    bool pendingAny_ = false;
    std::array<std::int64_t, kLastCounter + 1> pending_{};
};

BmpStreamOutcome countBitByBit(ByteStream& stream, BitLoop& loop) {
    for (;;) {
        if (!stream.fill()) return BmpStreamOutcome::ReadFailed;
        const std::uint8_t* data = stream.data();
        for (std::int64_t i = 0; i < stream.size(); ++i) {
            for (int b = 7; b >= 0; --b) {
                const BmpStreamOutcome o = loop.bit(((data[i] >> b) & 1) != 0);
                if (o != BmpStreamOutcome::Completed) return o;
            }
        }
        stream.consume(stream.size());
        if (stream.ended()) return BmpStreamOutcome::Completed;
    }
}

BmpStreamOutcome countByRows(ByteStream& stream, BitLoop& loop, const RowPlan& plan) {
    static const AccumulateFn accumulate = pickAccumulate();
    const std::int64_t rowBytes = plan.bits / 8;
    for (;;) {
        if (!stream.fill()) {
            loop.flush();
            return BmpStreamOutcome::ReadFailed;
        }
        const std::int64_t rows = stream.size() / rowBytes;
        for (std::int64_t r = 0; r < rows; ++r) {
            const BmpStreamOutcome o =
                loop.row(stream.data() + r * rowBytes, plan.bits, plan, accumulate);
            if (o != BmpStreamOutcome::Completed) return o;
        }
        stream.consume(rows * rowBytes);
        if (stream.ended()) {
            BmpStreamOutcome o = BmpStreamOutcome::Completed;
            if (stream.size() > 0) {
                o = loop.row(stream.data(), static_cast<int>(stream.size() * 8), plan, accumulate);
            }
            loop.flush();
            return o;
        }
    }
}

}  // namespace

BmpHeaderResult checkBmpHeader(RecordFile& file, const Record& record1) {
    BmpHeaderResult result;
    // The checks run in the order of the import's steps: signature, the offset
    // (a 16-bit value as soon as it is computed), record 2 with the bits per
    // pixel, and only then width and height.
    if (record1[0] != 'B' || record1[1] != 'M') {
        result.check = BmpCheck::NotBmp;
        return result;
    }
    const int offset = word16(record1[10], record1[11]);
    if (offset > kMax16) {
        result.check = BmpCheck::Overflow16Bit;
        return result;
    }
    Record record2;
    if (!file.read(2, record2)) {
        result.check = BmpCheck::ReadFailed;
        return result;
    }
    if (record2[28 - kRecordSize] != 1) {
        result.check = BmpCheck::NotMonochrome;
        return result;
    }
    const int width = word16(record2[18 - kRecordSize], record2[19 - kRecordSize]);
    const int height = word16(record2[22 - kRecordSize], record2[23 - kRecordSize]);
    if (width > kMax16 || height > kMax16) {  // a top-down image has a negative height
        result.check = BmpCheck::Overflow16Bit;
        return result;
    }
    result.check = BmpCheck::Ok;
    result.layout = {offset, width, height};
    return result;
}

bool bmpWantsLandscape(const BmpLayout& layout) { return layout.width > 1.1 * layout.height; }

BmpScale bmpScale(const BmpLayout& layout, bool landscape, int rowLimit) {
    BmpScale scale;
    scale.fx = static_cast<double>(layout.width) / std::max(rowLimit, 1);
    scale.fy = landscape ? scale.fx / 1.4 : 1.5 * scale.fx;
    scale.threshold = 255 - 0.7 * (scale.fx * scale.fy);
    scale.stride = 32 * ((static_cast<std::int64_t>(layout.width) + 31) / 32);
    return scale;
}

void presetBmpCounters(CellGrid& grid) {
    for (int r = 0; r <= kLastCounter; ++r) {
        for (int c = 0; c <= kLastCounter; ++c) grid(r, c) = 255;
    }
}

BmpStreamOutcome countBmpBits(RecordFile& file, const BmpLayout& layout, const BmpScale& scale,
                              int startRow, CellGrid& grid) {
    if (layout.dataOffset < 0) return BmpStreamOutcome::ReadFailed;
    // The record loop tests for the end before its first read: a file whose
    // record 2 already came up short has no stream at all.
    if (file.atEnd()) return BmpStreamOutcome::Completed;
    // R only moves up and stops at 1; a start outside the grid is brought into it.
    BitLoop loop(scale, std::clamp(startRow, 1, kLastIndex), grid);
    const std::int64_t o = layout.dataOffset;
    // Rows that start on a byte (every stride the header gives but 0) go row
    // by row; a stride past 32768 behaves as 32768 (p fails in the first row).
    const std::int64_t bits = std::min<std::int64_t>(scale.stride, 32768);
    if (bits >= 8 && bits % 8 == 0) {
        ByteStream stream(file, o, bits / 8);
        const RowPlan plan = makeRowPlan(scale.fx, static_cast<int>(bits));
        return countByRows(stream, loop, plan);
    }
    ByteStream stream(file, o, 0);
    return countBitByBit(stream, loop);
}

void applyBmpThreshold(CellGrid& grid, double threshold) {
    for (int r = 1; r <= kLastCounter; ++r) {
        for (int c = 1; c <= kLastCounter; ++c) {
            Cell& cell = grid(r, c);
            cell = (cell > threshold && cell < 255) ? penBlack : penWhite;
        }
    }
}

}  // namespace zil
