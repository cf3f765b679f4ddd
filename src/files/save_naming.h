#pragma once
// Names and dates of a save-as: the base name of the chosen path and the
// 13-byte name tag "x" + 9-character name field + BCD day, month, year.

#include <optional>
#include <string>
#include <string_view>

#include "model/fixed_text.h"

namespace zil {

// The characters after the last '/' less the last 4 (taken to be ".zil");
// nothing when fewer than 4 characters stand there. UTF-8 in, UTF-8 out.
std::optional<std::string> saveBaseName(std::string_view path);

// dateText is mm-dd-yyyy. The name is stored in ISO 8859-1 ('?' for others).
FixedText<13> composeNameTag(std::string_view baseNameUtf8, std::string_view dateText);

// The text the load shows after the name: ":" + two characters per date byte,
// code b div 16 + 48 and b mod 16 + 48.
std::string nameTagDateText(const FixedText<13>& nameTag);

}  // namespace zil
