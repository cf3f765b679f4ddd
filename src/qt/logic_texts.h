// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the window logic hands to the window come by id (model/texts.h);
// the window shows them through Qt's translation system, German being the
// source language. The control table's captions come as German text.

#include <QString>
#include <string_view>

#include "model/texts.h"

namespace zil::qt {

// An id's text in the window's language; its German source text.
QString translatedText(TextId id);
const char* logicTextSource(TextId id);
// A reason: the program's words, and a system error from the table of those
// that occur (the system's own words only for one the table lacks).
QString translatedReason(const Reason& reason);
// "TEXT PATH (REASON)", the path as the file system names it.
QString translatedMessage(const Message& message);

// A button's caption from the control table.
QString translatedCaption(std::string_view german);

}  // namespace zil::qt
