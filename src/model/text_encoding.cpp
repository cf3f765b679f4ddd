// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/text_encoding.h"

#include <algorithm>
#include <cstdint>

namespace zil {
namespace {

// One character at pos: its code point and how many bytes it takes. A byte
// that starts no well-formed sequence is one U+FFFD.
struct Decoded {
    // The character decoded, or U+FFFD when the bytes at the position form no well-formed
    // sequence.
    char32_t character;
    // Bytes consumed, 1 to 4: one on failure, so the caller moves past exactly one byte.
    std::size_t length;
};

// Reads s[pos] at once, so pos must be below s.size(). Leads C0, C1 and F5..FF, and a stray
// continuation byte, leave length 0 and so fail. Example: C3 A9 starts with 0x03, then 0x03 << 6 |
// 0x29 = 0xE9 with length 2.
Decoded decodeOne(std::string_view s, std::size_t pos) {
    const auto lead = static_cast<std::uint8_t>(s[pos]);
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        least = 0x10000;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    bool ok = length > 0 && pos + length <= s.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(s[pos + k]);
        ok = (next & 0xC0u) == 0x80u;
        c = c << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    // A failure consumes one byte only, so decoding resumes at the next byte and each byte of a
    // broken sequence yields its own U+FFFD.
    return ok ? Decoded{c, length} : Decoded{kReplacementCharacter, 1};
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count bounds the result.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeOne(utf8, pos);
        out.push_back(d.character);
        pos += d.length;
    }
    return out;
}

std::string utf8ToLatin1(std::string_view utf8) {
    std::string out;
    for (const char32_t c : decodeUtf8(utf8)) out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    for (char ch : latin1) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // Two-byte UTF-8 for 0x80..0xFF: 0xE9 gives C3 A9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view utf8) { return decodeUtf8(utf8).size(); }

std::string utf8Prefix(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    // Steps by the same lengths decodeUtf8 uses, so the cut never falls inside a well-formed
    // sequence, and a count past the end gives the whole text.
    for (std::size_t i = 0; i < count && pos < utf8.size(); ++i) pos += decodeOne(utf8, pos).length;
    return std::string(utf8.substr(0, pos));
}

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string wrapText(std::string_view text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Each blank or line break ends a word, so repeated separators give empty words that are
        // skipped, and line breaks of the input are not kept. Width 10, "aaaa bbbbb cc": 4 + 1 + 5
        // = 10 fits, 10 + 1 + 2 = 13 does not, giving "aaaa bbbbb\ncc\n".
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::size_t length = utf8Length(word);
        if (lineLength > 0 && lineLength + 1 + length > width) {
            wrapped += '\n';
            lineLength = 0;
        }
        if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += length;
    }
    if (lineLength > 0) wrapped += '\n';
    return wrapped;
}

}  // namespace zil
