// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/bit_counts.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

namespace zil {
namespace {

// Every variant this CPU runs gives the counts of the literal loop: widths
// around the vector sizes (tails of every length), strides wider than a
// row, masked and unmasked, runs of 1 to the longest.
TEST(ByteCounts, EveryVariantCountsLikeTheLiteralLoop) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::size_t widths[] = {1, 31, 32, 33, 63, 64, 65, 255, 256, 257, 300, 3875};
    for (const bit_counts::Variant& variant : bit_counts::available()) {
        for (const std::size_t n : widths) {
            for (const int rows : {1, 7, bit_counts::kMostRows}) {
                // The padding n % 5 puts a gap of 0 to 4 bytes after each row: n = 33 gives stride
                // 36, while n = 255 or 300 gives a stride equal to n, so rows touch.
                const auto stride = static_cast<std::ptrdiff_t>(n + n % 5);
                std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) *
                                               static_cast<std::size_t>(rows));
                std::vector<std::uint8_t> masks(n), counts(n), first(n);
                for (auto& b : bits) b = static_cast<std::uint8_t>(byte(rng));
                for (auto& m : masks) m = static_cast<std::uint8_t>(byte(rng));
                // Counters that already hold something, as between runs.
                for (auto& c : counts) c = static_cast<std::uint8_t>(byte(rng) % 3);
                // addWithFirst takes this second counter array; it starts from the same values as
                // counts, so after the masked sums it should equal masked.
                first = counts;
                std::vector<std::uint8_t> whole = counts, masked = counts, firstWant = counts;
                // Reference sums: byte j of row r sits at r * stride + j, and each add is cast
                // back to uint8_t, so the expected counts wrap modulo 256 as the counters do.
                for (int r = 0; r < rows; ++r) {
                    for (std::size_t j = 0; j < n; ++j) {
                        const unsigned b = bits[static_cast<std::size_t>(r * stride) + j];
                        whole[j] = static_cast<std::uint8_t>(whole[j] + std::popcount(b));
                        masked[j] =
                            static_cast<std::uint8_t>(masked[j] + std::popcount(b & masks[j]));
                    }
                }
                firstWant = masked;
                std::vector<std::uint8_t> got = counts;
                // A null mask means every bit counts, so the result must match whole.
                variant.add(bits.data(), stride, rows, nullptr, n, got.data());
                EXPECT_EQ(got, whole) << variant.name << " n=" << n << " rows=" << rows;
                // Each call starts again from the same prior counters, so results of one call
                // never leak into the next check.
                got = counts;
                variant.add(bits.data(), stride, rows, masks.data(), n, got.data());
                EXPECT_EQ(got, masked) << variant.name << " masked n=" << n << " rows=" << rows;
                // Some variants leave addWithFirst null. For the others, the full counts must
                // still go to got, and the masked counts to first.
                if (variant.addWithFirst != nullptr) {
                    got = counts;
                    variant.addWithFirst(bits.data(), stride, rows, masks.data(), n, got.data(),
                                         first.data());
                    EXPECT_EQ(got, whole) << variant.name << " n=" << n << " rows=" << rows;
                    EXPECT_EQ(first, firstWant) << variant.name << " n=" << n << " rows=" << rows;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zil
