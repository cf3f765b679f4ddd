// SPDX-License-Identifier: GPL-3.0-or-later
// Floyd-Steinberg over the imported cells, a band of rows at once.
//
// One cell after another, the error passed right makes each cell wait on
// the one before. But a cell needs of the row above only the cells up to
// the column right of its own: row r + 1 can be decided two columns behind
// row r. So a band of rows is decided at once, one row a vector lane: in
// step t lane j decides column t - 2j of its row. The errors a lane passes
// down land in the next lane's steps t + 1 to t + 3 and are carried there in
// registers; the band's last lane's go round to its first lane, from where
// they are kept for the next band. Every cell adds up the same errors as in
// the plain order, row by row: only independent work is reordered.
//
// The numbers fit 16 bits: an ink is 0 .. 4080; if every error passed on so
// far lies within +-2040, so does the sum a cell receives (7 + 3 + 5 + 1
// sixteenths of them at most), its ink plus that lies in -2040 .. 6120, and
// its own error within +-2040 again; 7 times that is below 2^15. Lanes
// outside the area (before a row starts, after it ends, below the last row)
// count as cells of ink 0 or decide nothing, and pass nothing up or back.

#include "files/dither_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "files/cpu_features.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZIL_X86 1
#endif

namespace zil {
namespace dither_cells {
namespace {

#define ZIL_ALWAYS_INLINE inline __attribute__((always_inline))

// A band's lanes: 16-bit numbers, Lanes of them (8: 128-bit vectors, which
// every 64-bit CPU has; 16: 256-bit ones), in the vector types GCC and Clang
// share. The band's code passes no vector to a function, so that it can be
// built for either width and inlined into a function built for the wider.
template <int Lanes>
struct Band;
template <>
struct Band<8> {
    using Wave = std::int16_t __attribute__((vector_size(16)));
    using Bytes = std::int8_t __attribute__((vector_size(8)));
};
template <>
struct Band<16> {
    using Wave = std::int16_t __attribute__((vector_size(32)));
    using Bytes = std::int8_t __attribute__((vector_size(16)));
};

// The steps of a band over `columns` columns: its last lane starts
// 2 (Lanes - 1) steps after the first.
template <int Lanes>
constexpr int bandSteps(int columns) {
    return columns + 2 * (Lanes - 1);
}

// One band. In step t = 1 .. bandSteps, lane j decides column t - 2j of its
// row where active[t] is all ones: inks[t] holds its ink there (the first
// lane's with the errors the band above passed down added), and bit j of
// black[t] is set where it is black. passedDown[c], c = 1 .. columns,
// receives the errors the band's last lane passes to the row below it.
// Step t's vector is numbers t Lanes .. t Lanes + Lanes - 1 of each array.
template <int Lanes>
ZIL_ALWAYS_INLINE void ditherBand(const std::int16_t* inks, const std::int16_t* active,
                                  std::uint16_t* black, int columns, std::int16_t* passedDown) {
    using Wave = typename Band<Lanes>::Wave;
    using Bytes = typename Band<Lanes>::Bytes;
    Wave notFirst{};
    for (int j = 1; j < Lanes; ++j) notFirst[j] = -1;
    // down: the errors passed down for step t, complete, in their lanes.
    // soon, later: those for steps t + 1 and t + 2 summed so far, still in
    // the lanes of the rows that passed them (all move on by one lane at
    // once). right: the error passed right.
    Wave down{}, soon{}, later{}, right{};
    const int steps = bandSteps<Lanes>(columns);
    for (int t = 1; t <= steps; ++t) {
        const auto at = static_cast<std::ptrdiff_t>(t) * Lanes;
        Wave ink, on;
        std::memcpy(&ink, inks + at, sizeof ink);
        std::memcpy(&on, active + at, sizeof on);
        const Wave a = (ink + down + right) & on;
        const Wave isBlack = a > 2039;
        const Wave e = a - (isBlack & 4080);
        // The black lanes as bits: lane j's byte keeps bit j, and a
        // multiplication sums the bytes of each 8 lanes into its top byte.
        const Bytes blackBytes = __builtin_convertvector(isBlack, Bytes);
        std::array<std::uint64_t, static_cast<std::size_t>(Lanes / 8)> eight;
        std::memcpy(eight.data(), &blackBytes, sizeof eight);
        unsigned gathered = 0;
        for (std::size_t k = 0; k < eight.size(); ++k) {
            const std::uint64_t own = eight[k] & 0x8040201008040201U;
            gathered |= static_cast<unsigned>((own * 0x0101010101010101U) >> 56) << (8 * k);
        }
        black[t] = static_cast<std::uint16_t>(gathered);
        // k e / 16 truncated toward zero is (k e + 15) / 16 floored where
        // e < 0; k e has the sign of e.
        const Wave round = (e >> 15) & 15;
        right = ((e << 3) - e + round) >> 4;
        const Wave next = soon + ((e * 3 + round) >> 4);
        soon = later + ((e * 5 + round) >> 4);
        later = (e + round) >> 4;
        // Each lane's to the next lane, the last lane's round to the first.
        if constexpr (Lanes == 8) {
            // As two shifts and an or, which 128-bit units do in one instruction each.
            const Wave z{};
            down = __builtin_shufflevector(next, z, 15, 0, 1, 2, 3, 4, 5, 6) |
                   __builtin_shufflevector(next, z, 7, 8, 8, 8, 8, 8, 8, 8);
        } else {
            down = __builtin_shufflevector(next, next, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                           13, 14);
        }
        // The first lane of down now holds the last lane's complete error
        // for column t + 1 - 2 Lanes of the row below the band.
        const int below = t + 1 - 2 * Lanes;
        if (below >= 1) passedDown[below] = down[0];
        down &= notFirst;
    }
    // The last lane's error for the band below's last column, complete now.
    passedDown[columns] = soon[Lanes - 1];
}

template <int Lanes>
ZIL_ALWAYS_INLINE void ditherInBands(DitherInks& inks, CellGrid& grid) {
    const int areaRows = inks.areaRows(), areaColumns = inks.areaColumns();
    if (areaRows < 1 || areaColumns < 1) return;
    const auto steps = static_cast<std::size_t>(bandSteps<Lanes>(areaColumns)) + 1;
    const auto numbers = steps * Lanes;
    std::vector<std::int16_t> active(numbers);
    std::vector<std::uint16_t> black(steps);
    for (std::size_t t = 1; t < steps; ++t) {
        for (int j = 0; j < Lanes; ++j) {
            const int column = static_cast<int>(t) - 2 * j;
            active[t * Lanes + static_cast<std::size_t>(j)] =
                column >= 1 && column <= areaColumns ? -1 : 0;
        }
    }
    const auto columns = static_cast<std::size_t>(areaColumns) + 1;
    std::vector<std::int16_t> fromAbove(columns, 0), passedDown(columns, 0);
    for (int b = 0; b * Lanes < areaRows; ++b) {
        const int first = b * Lanes + 1;
        const int rows = std::min(Lanes, areaRows - first + 1);
        std::int16_t* band = inks.band(b);
        for (int c = 1; c <= areaColumns; ++c)
            band[static_cast<std::size_t>(c * Lanes)] += fromAbove[static_cast<std::size_t>(c)];
        // In a last band of fewer rows, the lanes past the area dither inks
        // of 0: their errors pass only to the lanes below them, and are dropped.
        ditherBand<Lanes>(band, active.data(), black.data(), areaColumns, passedDown.data());
        for (int j = 0; j < rows; ++j) {
            Cell* out = grid.row(first + j);
            const std::uint16_t* bits = black.data() + static_cast<std::ptrdiff_t>(2 * j);
            const unsigned lane = 1U << j;
            for (int c = 1; c <= areaColumns; ++c)
                out[c] = (bits[c] & lane) != 0 ? penBlack : penWhite;
        }
        std::swap(fromAbove, passedDown);
    }
}

void ditherIn8(DitherInks& inks, CellGrid& grid) { ditherInBands<8>(inks, grid); }

#if ZIL_X86
__attribute__((target("avx2"))) void ditherIn16(DitherInks& inks, CellGrid& grid) {
    ditherInBands<16>(inks, grid);
}
#endif

}  // namespace

std::vector<Variant> available() {
    std::vector<Variant> variants;
#if ZIL_X86
    if (cpu::hasAvx2()) variants.push_back({"avx2", 16, ditherIn16});
#endif
    variants.push_back({"128-bit", 8, ditherIn8});
    return variants;
}

const Variant& best() {
    static const Variant fastest = available().front();
    return fastest;
}

}  // namespace dither_cells

DitherInks::DitherInks(int areaRows, int areaColumns, const dither_cells::Variant& variant)
    : areaRows_(areaRows),
      areaColumns_(areaColumns),
      variant_(variant),
      lanes_(static_cast<std::size_t>(variant.lanes)),
      laneBits_(static_cast<std::size_t>(std::countr_zero(lanes_))),
      // A band: its steps 0 .. columns + 2 (lanes - 1), lanes numbers each.
      bandSize_((static_cast<std::size_t>(std::max(areaColumns, 0)) + 2 * lanes_ - 1) * lanes_),
      skewed_(
          static_cast<std::size_t>(std::max(areaRows, 0) + variant.lanes - 1) / lanes_ * bandSize_,
          0) {}

void ditherCells(DitherInks& inks, CellGrid& grid) { inks.variant().run(inks, grid); }

}  // namespace zil
