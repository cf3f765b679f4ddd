// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inner loops of the one-bit import, each in a variant for every kind
// of CPU that has an instruction for it; the fastest this CPU runs is taken.
// The set bits of each byte position summed over a run of rows into byte
// counters, and the set bits of one row shared out to its columns.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zil::bit_counts {

// A byte counter holds 31 rows of 8 set bits.
inline constexpr int kMostRows = 31;

// counts[j] += set bits of byte j & masks[j] (all of byte j when masks is
// null), j < n, over `rows` rows `stride` bytes apart.
using AddFn = void (*)(const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                       const std::uint8_t* masks, std::size_t n, std::uint8_t* counts);
// counts[j] += set bits of byte j and first[j] += set bits of byte j &
// firstMasks[j], j < n, in one pass over the rows.
using AddWithFirstFn = void (*)(const std::uint8_t* bits, std::ptrdiff_t stride, int rows,
                                const std::uint8_t* firstMasks, std::size_t n, std::uint8_t* counts,
                                std::uint8_t* first);

struct Variant {
    const char* name;
    AddFn add;
    AddWithFirstFn addWithFirst;  // null where counting twice would cost more than a gather
};

// Every variant this CPU runs, the fastest first; the last is the portable one.
std::vector<Variant> available();
// The fastest, asked of the CPU once.
const Variant& best();

// Adds to dark[c], c = 1 .. cols, the dark pixels of one bit row (most
// significant bit first) that lie in [columnStart[c], columnStart[c + 1])
// and before count: set bits when setIsDark, clear ones otherwise. The row
// is read in whole 8-byte words; before holds count / 64 + 2 words of scratch.
void tallyBitRow(const std::uint8_t* bits, const int* columnStart, int cols, int count,
                 bool setIsDark, std::uint64_t* dark, std::uint32_t* before);

}  // namespace zil::bit_counts
