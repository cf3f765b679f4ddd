// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inner loop of the one-bit import: the set bits of each byte position,
// summed over a run of rows into byte counters. Several variants, one per
// kind of CPU; the tally takes the fastest this CPU runs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zil::byte_counts {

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

}  // namespace zil::byte_counts
