// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zil::qt {
namespace {

bool install(QCoreApplication& app, const QString& file, const QString& directory) {
    auto* translator = new QTranslator(&app);
    if (translator->load(file, directory) && QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

}  // namespace

Language installLanguage(QCoreApplication& app) {
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    const QLocale first = languages.isEmpty() ? system : QLocale(languages.first());
    if (first.language() != QLocale::German &&
        install(app, QStringLiteral("zil_punktla_en"), QStringLiteral(":/i18n"))) {
        // Qt's own texts are English without a translation; dates and
        // numbers in its dialogs follow an English locale too.
        if (first.language() != QLocale::English) {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        return Language::English;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    install(app, QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Language::German;
}

}  // namespace zil::qt
