// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's language. Its texts are German; English comes from the
// translation built into the program. German is used when the system's first
// user-interface language is German, and whenever no English translation is
// found; English otherwise. Qt's own dialogs and texts follow the same
// language.

class QCoreApplication;

namespace zil::qt {

enum class Language { German, English };

// Installs the translators on `app` (they live as long as it) and sets the
// default locale to match. Call once, before the window is made.
Language installLanguage(QCoreApplication& app);

}  // namespace zil::qt
