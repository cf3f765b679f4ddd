// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption's prefix. Every other text the logic hands to a user is in
// model/texts.h, by id.

#include <string_view>

namespace zil::text {

inline constexpr std::string_view captionPrefix = "zil_punktla : ";
}  // namespace zil::text
