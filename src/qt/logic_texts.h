// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the window logic and its control table hand to the window are
// German, the program's source language; the window shows them through Qt's
// translation system. The logic stays Qt-free, so its texts are listed here
// once more for Qt's tools (lupdate), and a message the logic composed from
// several texts is translated piece by piece.

#include <QString>
#include <string_view>

namespace zil::qt {

// A text of the logic: a question, a title, a message, a filter description.
// A message that begins with a known text keeps the rest as it is (a path),
// except a known reason in parentheses, which is translated too. Without a
// translation it is the German text.
QString translatedLogicText(std::string_view german);

// A button's caption from the control table.
QString translatedCaption(std::string_view german);

}  // namespace zil::qt
