// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names and dates of a save-as: the base name of the chosen path and the
// 13-byte name tag "x" + 9-character name field + BCD day, month, year.
// Beside them the load's naming rule: the name a converted picture is saved
// under.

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

// The name field of the tag (ISO 8859-1 in, UTF-8 out) followed by its date
// text: what the caption shows of a loaded picture.
std::string nameTagTitle(const FixedText<13>& nameTag);

// The path with its last three characters replaced by "zil": where a plain
// save puts a picture loaded from another kind.
std::string packedNameFor(std::string_view path);

// The name the save dialog proposes for the name carried over from the last
// dialog: it saves zil files only, so another extension becomes ".zil"
// (in/x.mok -> in/x.zil) and a name without one gets it. Empty stays empty.
std::string zilNameFor(std::string_view name);

// The name with its extension (from the last dot after the last slash, not
// one that starts the name) replaced by `extension` (".png"), or with it
// added where it has none. Empty and a folder's name ("in/") stay as they are.
std::string withExtension(std::string_view name, std::string_view extension);

// The text the load shows after the name: ":" + two characters per date byte,
// code b div 16 + 48 and b mod 16 + 48.
std::string nameTagDateText(const FixedText<13>& nameTag);

}  // namespace zil
