// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's language: German where the environment asks for German
// (languageOfEnvironment, the one decision all three programs share), English
// otherwise. Qt's own dialogs and texts follow the same language.

#include "model/texts.h"

class QCoreApplication;

namespace zil::qt {

using zil::Language;

// Chooses the window's texts, installs Qt's own translation on `app` (it
// lives as long as app) and sets the default locale to match. Call once,
// before the window is made.
Language installLanguage(QCoreApplication& app);

}  // namespace zil::qt
