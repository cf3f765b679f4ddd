// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File texts are one byte per character in ISO 8859-1; the rest of the
// program works in UTF-8.

#include <string>
#include <string_view>

namespace zil {

// The characters of UTF-8 text; each byte that starts no well-formed sequence
// (overlong forms and surrogates included) becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Characters outside ISO 8859-1 (and malformed UTF-8) become '?'.
std::string utf8ToLatin1(std::string_view utf8);
std::string latin1ToUtf8(std::string_view latin1);
// Number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);
// The first `count` characters of a UTF-8 text.
std::string utf8Prefix(std::string_view utf8, std::size_t count);

// A–Z become a–z, every other byte stays: how the programs compare file
// extensions (HAUS.ZIL is a zil file).
std::string asciiLower(std::string_view text);

// The text's words (split at blanks and line breaks) filled into lines of at
// most `width` characters (a longer word stands alone), each ending in "\n".
std::string wrapText(std::string_view text, std::size_t width);

}  // namespace zil
