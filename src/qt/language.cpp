// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "qt/logic_texts.h"

namespace zil::qt {

Language installLanguage(QCoreApplication& app) {
    const Language language = languageOfEnvironment();
    setWindowLanguage(language);
    if (language == Language::English) {
        // Qt's own texts are English without a translation; dates and
        // numbers in its dialogs follow an English locale too.
        if (QLocale::system().language() != QLocale::English) {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        return language;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        return language;
    }
    delete translator;
    return language;
}

}  // namespace zil::qt
