// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's texts come from the program's one catalogue (model/texts.h),
// in the language chosen once at start (qt/language.h).

#include <QString>
#include <string_view>

#include "model/texts.h"

namespace zil::qt {

// UTF-8 text of the core as Qt holds it.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The language the window shows; German until installLanguage chooses.
Language windowLanguage();
void setWindowLanguage(Language language);

// An id's text in the window's language.
QString translatedText(TextId id);
// A reason: the program's words, and a system error from the table of those
// that occur (the system's own words only for one the table lacks).
QString translatedReason(const Reason& reason);
// "TEXT PATH (REASON)", the path as the file system names it.
QString translatedMessage(const Message& message);

}  // namespace zil::qt
