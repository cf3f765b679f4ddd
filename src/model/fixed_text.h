// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-length texts of one-byte characters, as the header record keeps them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zil {

template <std::size_t N>
class FixedText {
  public:
    FixedText() { bytes_.fill(' '); }
    explicit FixedText(std::string_view text) { assign(text); }

    // Keeps the first N bytes of the text and pads a shorter one with blanks.
    void assign(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) {
            bytes_[i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        }
    }

    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::array<std::uint8_t, N>& bytes() const { return bytes_; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    bool isBlank() const {
        for (auto b : bytes_) {
            if (b != ' ') return false;
        }
        return true;
    }
    bool operator==(const FixedText&) const = default;

  private:
    std::array<std::uint8_t, N> bytes_{};
};

}  // namespace zil
