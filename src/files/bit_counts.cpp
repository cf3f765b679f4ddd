// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/bit_counts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "files/cpu_features.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define ZIL_X86 1
#endif

#if defined(__GNUC__)
#define ZIL_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ZIL_ALWAYS_INLINE inline
#endif

namespace zil::bit_counts {
namespace {

// The set bits of a byte, looked up: the portable build's popcount is a call.
constexpr std::array<std::uint8_t, 256> kByteBits = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<std::uint8_t>(std::popcount(b));
    return t;
}();

// counts[j] += set bits of row[j] & masks[j] (all of row[j] without masks),
// j < n, for `rows` rows `stride` bytes apart.
void addByteCountsPlain(const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                        const std::uint8_t* masks, std::size_t n, std::uint8_t* counts) {
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = bits + r * stride;
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint8_t b = masks == nullptr ? row[j] : row[j] & masks[j];
            counts[j] = static_cast<std::uint8_t>(counts[j] + kByteBits[b]);
        }
    }
}

// The 8 bytes at p as one word whose most significant bit is the row's first.
ZIL_ALWAYS_INLINE std::uint64_t loadOrdered(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// Adds the dark pixels of one bit row to its cells. The set bits before each
// word are summed once (whole words need no bit order), then each column
// boundary costs one masked word: no loop or branch depends on the pixels.
ZIL_ALWAYS_INLINE void tallyBitRowImpl(const std::uint8_t* bits, const int* columnStart, int cols,
                                       int count, bool setIsDark, std::uint64_t* dark,
                                       std::uint32_t* before) {
    const int words = (count + 63) / 64;
    std::uint32_t sum = 0;
    for (int k = 0; k < words; ++k) {
        before[k] = sum;
        std::uint64_t w;
        std::memcpy(&w, bits + static_cast<std::ptrdiff_t>(k) * 8, sizeof w);
        sum += static_cast<std::uint32_t>(std::popcount(w));
    }
    before[words] = sum;
    // Set bits of [0, x), x <= count.
    const auto upTo = [&](int x) {
        const int k = x >> 6, rest = x & 63;
        const std::uint64_t mask = rest == 0 ? 0 : ~std::uint64_t{0} << (64 - rest);
        return before[k] + static_cast<std::uint32_t>(std::popcount(
                               loadOrdered(bits + static_cast<std::ptrdiff_t>(k) * 8) & mask));
    };
    std::uint32_t previous = 0;
    for (int c = 1; c <= cols; ++c) {
        const int from = std::min(columnStart[c], count);
        const int to = std::min(columnStart[c + 1], count);
        const std::uint32_t next = upTo(to);
        const std::uint32_t set = next - previous;
        previous = next;
        dark[c] += setIsDark ? set : static_cast<std::uint64_t>(to - from) - set;
    }
}

using TallyBitRowFn = void (*)(const std::uint8_t*, const int*, int, int, bool, std::uint64_t*,
                               std::uint32_t*);

void tallyBitRowPlain(const std::uint8_t* bits, const int* columnStart, int cols, int count,
                      bool setIsDark, std::uint64_t* dark, std::uint32_t* before) {
    tallyBitRowImpl(bits, columnStart, cols, count, setIsDark, dark, before);
}

#if ZIL_X86
// The set bits of each of 32 bytes, a nibble at a time.
__attribute__((target("avx2"), always_inline)) inline __m256i count32(__m256i table, __m256i low,
                                                                      __m256i v) {
    const __m256i lo = _mm256_shuffle_epi8(table, _mm256_and_si256(v, low));
    const __m256i hi = _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(v, 4), low));
    return _mm256_add_epi8(lo, hi);
}

__attribute__((target("avx2"))) void addByteCountsAvx2(const std::uint8_t* bits,
                                                       std::ptrdiff_t stride, int rows,
                                                       const std::uint8_t* masks, std::size_t n,
                                                       std::uint8_t* counts) {
    // The set bits of each nibble, looked up sixteen at a time; the counts of
    // 32 bytes stay in a register over all the rows.
    const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1,
                                           2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_set1_epi8(0x0F);
    std::size_t j = 0;
    // 64 bytes at a time: each cache line of a row is read once.
    for (; masks == nullptr && j + 64 <= n; j += 64) {
        auto* at = reinterpret_cast<__m256i*>(counts + j);
        __m256i sum0 = _mm256_loadu_si256(at);
        __m256i sum1 = _mm256_loadu_si256(at + 1);
        for (int r = 0; r < rows; ++r) {
            const auto* p = reinterpret_cast<const __m256i*>(bits + r * stride + j);
            sum0 = _mm256_add_epi8(sum0, count32(table, low, _mm256_loadu_si256(p)));
            sum1 = _mm256_add_epi8(sum1, count32(table, low, _mm256_loadu_si256(p + 1)));
        }
        _mm256_storeu_si256(at, sum0);
        _mm256_storeu_si256(at + 1, sum1);
    }
    for (; j + 32 <= n; j += 32) {
        auto* at = reinterpret_cast<__m256i*>(counts + j);
        __m256i sum = _mm256_loadu_si256(at);
        const __m256i mask = masks == nullptr
                                 ? _mm256_set1_epi8(-1)
                                 : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks + j));
        for (int r = 0; r < rows; ++r) {
            sum = _mm256_add_epi8(
                sum, count32(table, low,
                             _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                                  bits + r * stride + j)),
                                              mask)));
        }
        _mm256_storeu_si256(at, sum);
    }
    addByteCountsPlain(bits + j, stride, rows, masks == nullptr ? nullptr : masks + j, n - j,
                       counts + j);
}

// counts[j] += set bits of byte j, first[j] += set bits of byte j & firstMasks[j],
// j < n, for `rows` rows `stride` bytes apart: one pass where the CPU counts
// the bits of each byte in one instruction.
__attribute__((target("avx512f,avx512bw,avx512bitalg"))) void addByteCountsBitalg(
    const std::uint8_t* bits, std::ptrdiff_t stride, int rows, const std::uint8_t* firstMasks,
    std::size_t n, std::uint8_t* counts, std::uint8_t* first) {
    std::size_t j = 0;
    // Four cache lines of each row at a time.
    for (; j + 256 <= n; j += 256) {
        __m512i sum[4], firstSum[4], mask[4];
        for (std::size_t b = 0; b < 4; ++b) {
            sum[b] = _mm512_loadu_si512(counts + j + 64 * b);
            firstSum[b] = _mm512_loadu_si512(first + j + 64 * b);
            mask[b] = _mm512_loadu_si512(firstMasks + j + 64 * b);
        }
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* p = bits + r * stride + j;
            for (std::size_t b = 0; b < 4; ++b) {
                const __m512i v = _mm512_loadu_si512(p + 64 * b);
                sum[b] = _mm512_add_epi8(sum[b], _mm512_popcnt_epi8(v));
                firstSum[b] =
                    _mm512_add_epi8(firstSum[b], _mm512_popcnt_epi8(_mm512_and_si512(v, mask[b])));
            }
        }
        for (std::size_t b = 0; b < 4; ++b) {
            _mm512_storeu_si512(counts + j + 64 * b, sum[b]);
            _mm512_storeu_si512(first + j + 64 * b, firstSum[b]);
        }
    }
    for (; j < n; j += 64) {
        const __mmask64 in = n - j >= 64 ? ~__mmask64{0} : (__mmask64{1} << (n - j)) - 1;
        __m512i sum = _mm512_maskz_loadu_epi8(in, counts + j);
        __m512i firstSum = _mm512_maskz_loadu_epi8(in, first + j);
        const __m512i mask = _mm512_maskz_loadu_epi8(in, firstMasks + j);
        for (int r = 0; r < rows; ++r) {
            const __m512i v = _mm512_maskz_loadu_epi8(in, bits + r * stride + j);
            sum = _mm512_add_epi8(sum, _mm512_popcnt_epi8(v));
            firstSum = _mm512_add_epi8(firstSum, _mm512_popcnt_epi8(_mm512_and_si512(v, mask)));
        }
        _mm512_mask_storeu_epi8(counts + j, in, sum);
        _mm512_mask_storeu_epi8(first + j, in, firstSum);
    }
}

// The portable build has no population-count instruction; use it where the CPU has one.
__attribute__((target("popcnt"))) void tallyBitRowPopcnt(const std::uint8_t* bits,
                                                         const int* columnStart, int cols,
                                                         int count, bool setIsDark,
                                                         std::uint64_t* dark,
                                                         std::uint32_t* before) {
    tallyBitRowImpl(bits, columnStart, cols, count, setIsDark, dark, before);
}

#endif

}  // namespace

std::vector<Variant> available() {
    std::vector<Variant> variants;
#if ZIL_X86
    if (cpu::hasAvx2()) {
        if (cpu::hasAvx512Bitalg())
            variants.push_back({"avx512-bitalg", addByteCountsAvx2, addByteCountsBitalg});
        variants.push_back({"avx2", addByteCountsAvx2, nullptr});
    }
#endif
    variants.push_back({"plain", addByteCountsPlain, nullptr});
    return variants;
}

const Variant& best() {
    static const Variant fastest = available().front();
    return fastest;
}

void tallyBitRow(const std::uint8_t* bits, const int* columnStart, int cols, int count,
                 bool setIsDark, std::uint64_t* dark, std::uint32_t* before) {
#if ZIL_X86
    static const TallyBitRowFn fastest = cpu::hasPopcnt() ? tallyBitRowPopcnt : tallyBitRowPlain;
#else
    static const TallyBitRowFn fastest = tallyBitRowPlain;
#endif
    fastest(bits, columnStart, cols, count, setIsDark, dark, before);
}

}  // namespace zil::bit_counts
