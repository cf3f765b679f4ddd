// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_naming.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/text_encoding.h"

namespace zil {
namespace {

constexpr std::size_t kNameField = 9;

// One BCD byte from two digit characters: 16 x first + second, taken from the
// characters' codes so that a malformed date still gives a defined byte.
char bcdByte(std::string_view text, std::size_t first) {
    const auto digit = [&](std::size_t i) { return i < text.size() ? text[i] - '0' : 0; };
    return static_cast<char>(static_cast<std::uint8_t>(16 * digit(first) + digit(first + 1)));
}

}  // namespace

std::optional<std::string> saveBaseName(std::string_view path) {
    // A backslash is an ordinary character of a file name here.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t length = utf8Length(name);
    if (length < 4) return std::nullopt;
    return utf8Prefix(name, length - 4);
}

FixedText<13> composeNameTag(std::string_view baseNameUtf8, std::string_view dateText) {
    std::string tag = "x";
    std::string field = utf8ToLatin1(baseNameUtf8);
    field.resize(kNameField, ' ');  // pads with blanks or cuts to the field
    tag += field;
    // mm-dd-yyyy: day, month, then the year's last two digits.
    tag.push_back(bcdByte(dateText, 3));
    tag.push_back(bcdByte(dateText, 0));
    tag.push_back(bcdByte(dateText, dateText.size() < 2 ? dateText.size() : dateText.size() - 2));
    return FixedText<13>(tag);
}

std::string nameTagDateText(const FixedText<13>& nameTag) {
    std::string text;
    for (std::size_t i = 10; i <= 12; ++i) {
        const int b = nameTag[i];
        text.push_back(':');
        text.push_back(static_cast<char>(b / 16 + 48));
        text.push_back(static_cast<char>(b % 16 + 48));
    }
    return text;
}

std::string nameTagTitle(const FixedText<13>& nameTag) {
    return latin1ToUtf8(nameTag.str().substr(1, kNameField)) + nameTagDateText(nameTag);
}

std::string zilNameFor(std::string_view name) { return withExtension(name, ".zil"); }

std::string withExtension(std::string_view name, std::string_view extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    if (start == name.size()) return std::string(name);  // empty, or a folder
    const std::size_t dot = name.rfind('.');
    // A dot that starts the name (a hidden file) begins no extension.
    const bool hasExtension = dot != std::string_view::npos && dot > start;
    return std::string(hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

std::string packedNameFor(std::string_view path) {
    const std::size_t n = utf8Length(path);
    return utf8Prefix(path, n >= 3 ? n - 3 : 0) + "zil";
}

}  // namespace zil
