// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/logic_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace zil::qt {
namespace {

// Word for word as in window/ui_texts.h, files/file_error.h and the control
// table: a translation is found by its German source text.
// clang-format off
constexpr std::array kLogicTexts{
    QT_TRANSLATE_NOOP("LogicText", "Datei-Hinweis"),
    QT_TRANSLATE_NOOP("LogicText", "sollen die Änderungen gespeichert werden ?"),
    QT_TRANSLATE_NOOP("LogicText", "soll zuvor das Bild gespeichert werden ?"),
    QT_TRANSLATE_NOOP("LogicText", "Die Datei ist schon vorhanden, soll sie überschrieben werden ?"),
    QT_TRANSLATE_NOOP("LogicText", "Dateien (*.zil)"),
    QT_TRANSLATE_NOOP("LogicText", "Speichern fehlgeschlagen"),
    QT_TRANSLATE_NOOP("LogicText", "Das Bild konnte nicht gespeichert werden:"),
    QT_TRANSLATE_NOOP("LogicText", "der Dateiname ist zu kurz, er braucht mindestens 4 Zeichen"),
    QT_TRANSLATE_NOOP("LogicText", "Das Bild konnte nicht geladen werden:"),
    QT_TRANSLATE_NOOP("LogicText", "die Datei gibt es nicht"),
    QT_TRANSLATE_NOOP("LogicText", "das ist ein Ordner"),
    QT_TRANSLATE_NOOP("LogicText", "keine Berechtigung zum Lesen"),
    QT_TRANSLATE_NOOP("LogicText", "die Datei lässt sich nicht lesen"),
    QT_TRANSLATE_NOOP("LogicText", "keine gewöhnliche Datei"),
    QT_TRANSLATE_NOOP("LogicText", "der Kopf nennt 0 Bytes je Zeile oder 0 Zeilen"),
    QT_TRANSLATE_NOOP("LogicText", "das Bild ist zu groß, um es zu importieren"),
    QT_TRANSLATE_NOOP("LogicText", "Bild laden"),
    QT_TRANSLATE_NOOP("LogicText", "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib, mok, vup, qel, bmp, png, jpg, jpeg, gif, pbm, pgm, ppm, pnm):"),
    QT_TRANSLATE_NOOP("LogicText", "das Bild ist beschädigt oder in einer Art gespeichert, die nicht gelesen werden kann"),
};

constexpr std::array kCaptions{
    QT_TRANSLATE_NOOP("ControlCaption", "löschen"),
    QT_TRANSLATE_NOOP("ControlCaption", "setzen"),
    QT_TRANSLATE_NOOP("ControlCaption", " Zeichnung verschieben"),
    QT_TRANSLATE_NOOP("ControlCaption", "Spiegeln"),
    QT_TRANSLATE_NOOP("ControlCaption", "Weitere Änderungen"),
    QT_TRANSLATE_NOOP("ControlCaption", "Größenwert setzen"),
    QT_TRANSLATE_NOOP("ControlCaption", "Größe ändern"),
    QT_TRANSLATE_NOOP("ControlCaption", "Zurück nehmen"),
    QT_TRANSLATE_NOOP("ControlCaption", "Bild laden"),
    QT_TRANSLATE_NOOP("ControlCaption", "Bild Speichern"),
    QT_TRANSLATE_NOOP("ControlCaption", " Speichern  mit Namen geben"),
    QT_TRANSLATE_NOOP("ControlCaption", "Bild neu"),
    QT_TRANSLATE_NOOP("ControlCaption", "Ende"),
};
// clang-format on

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString translate(const char* context, const QString& source) {
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

// The longest listed text that `text` begins with; empty if none.
QString knownLead(const QString& text) {
    QString lead;
    for (const char* known : kLogicTexts) {
        const QString k = QString::fromUtf8(known);
        if (k.size() > lead.size() && text.startsWith(k)) lead = k;
    }
    return lead;
}

}  // namespace

QString translatedLogicText(std::string_view german) {
    QString text = fromUtf8(german);
    const QString lead = knownLead(text);
    if (lead.isEmpty()) return text;
    QString rest = text.mid(lead.size());
    // A reason the logic added in parentheses: " (die Datei gibt es nicht)".
    const qsizetype open = rest.lastIndexOf(QStringLiteral(" ("));
    if (open >= 0) {
        const QString reason = knownLead(rest.mid(open + 2));
        if (!reason.isEmpty()) {
            rest.replace(open + 2, reason.size(), translate("LogicText", reason));
        }
    }
    return translate("LogicText", lead) + rest;
}

QString translatedCaption(std::string_view german) {
    const QString caption = fromUtf8(german);
    const bool listed = std::any_of(kCaptions.begin(), kCaptions.end(), [&](const char* known) {
        return caption == QString::fromUtf8(known);
    });
    return listed ? translate("ControlCaption", caption) : caption;
}

}  // namespace zil::qt
