// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/logic_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "qt/file_names.h"

namespace zil::qt {
namespace {

// The core's German texts in the order of TextId, written out once more for
// Qt's tools (lupdate finds a translation by its source text). A test checks
// each against the core's table.
// clang-format off
constexpr std::array<const char*, kTextCount> kLogicTexts{
    QT_TRANSLATE_NOOP("LogicText", "Datei-Hinweis"),  // QuestionTitle
    QT_TRANSLATE_NOOP("LogicText", "sollen die Änderungen gespeichert werden ?"),  // AskSaveChanges
    QT_TRANSLATE_NOOP("LogicText", "soll zuvor das Bild gespeichert werden ?"),  // AskSaveBeforeNew
    QT_TRANSLATE_NOOP("LogicText", "Die Datei ist schon vorhanden, soll sie überschrieben werden ?"),  // AskOverwrite
    QT_TRANSLATE_NOOP("LogicText", "Dateien (*.zil)|*.zil"),  // SaveFilter
    QT_TRANSLATE_NOOP("LogicText", "(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp"),  // OpenFilter
    QT_TRANSLATE_NOOP("LogicText", "Speichern fehlgeschlagen"),  // SaveFailedTitle
    QT_TRANSLATE_NOOP("LogicText", "Das Bild konnte nicht gespeichert werden:"),  // SaveFailed
    QT_TRANSLATE_NOOP("LogicText", "Bild laden"),  // LoadTitle
    QT_TRANSLATE_NOOP("LogicText", "Das Bild konnte nicht geladen werden:"),  // LoadFailed
    QT_TRANSLATE_NOOP("LogicText", "Diese Dateiart kann nicht geladen werden (erlaubt: %1):"),  // UnknownExtension
    QT_TRANSLATE_NOOP("LogicText", "der Dateiname ist zu kurz, er braucht mindestens 4 Zeichen"),  // SaveNameTooShort
    QT_TRANSLATE_NOOP("LogicText", "die Datei gibt es nicht"),  // FileMissing
    QT_TRANSLATE_NOOP("LogicText", "das ist ein Ordner"),  // IsAFolder
    QT_TRANSLATE_NOOP("LogicText", "keine Berechtigung zum Lesen"),  // NoReadPermission
    QT_TRANSLATE_NOOP("LogicText", "die Datei lässt sich nicht lesen"),  // Unreadable
    QT_TRANSLATE_NOOP("LogicText", "keine gewöhnliche Datei"),  // NotRegularFile
    QT_TRANSLATE_NOOP("LogicText", "der Kopf nennt 0 Bytes je Zeile oder 0 Zeilen"),  // ScaledHeaderEmpty
    QT_TRANSLATE_NOOP("LogicText", "das Bild ist zu groß, um es zu importieren"),  // ImageTooLarge
    QT_TRANSLATE_NOOP("LogicText", "das Bild ist beschädigt oder in einer Art gespeichert, die nicht gelesen werden kann"),  // ImageRefused
    QT_TRANSLATE_NOOP("LogicText", "die Datei enthält keine einzige Bildzeile"),  // ImageNoPixels
    QT_TRANSLATE_NOOP("LogicText", "Das Bild ist unvollständig:"),  // ImageIncomplete
    QT_TRANSLATE_NOOP("LogicText", "nur %1 von %2 Zeilen sind in der Datei, der Rest bleibt hell"),  // RowsMissing
    QT_TRANSLATE_NOOP("LogicText", "Dies ist kein korrektes *.BMP-Format"),  // BmpNotBmp
    QT_TRANSLATE_NOOP("LogicText", "Das BMP-Bild ist kein s/w-Bild"),  // BmpNotMonochrome
    QT_TRANSLATE_NOOP("LogicText", "Bitte ändern Sie es in einem anderen Programm"),  // BmpChangeElsewhere
    QT_TRANSLATE_NOOP("LogicText", "auf dem Datenträger ist kein Platz mehr"),  // ErrorNoSpace
    QT_TRANSLATE_NOOP("LogicText", "die Datei würde größer, als erlaubt ist"),  // ErrorFileTooLarge
    QT_TRANSLATE_NOOP("LogicText", "der Datenträger ist schreibgeschützt"),  // ErrorReadOnly
    QT_TRANSLATE_NOOP("LogicText", "keine Berechtigung"),  // ErrorNoPermission
    QT_TRANSLATE_NOOP("LogicText", "das gibt es nicht"),  // ErrorMissing
    QT_TRANSLATE_NOOP("LogicText", "ein Teil des Pfades ist kein Ordner"),  // ErrorNotAFolder
    QT_TRANSLATE_NOOP("LogicText", "der Name ist länger, als das System erlaubt (ENAMETOOLONG)"),  // ErrorNameTooLong
    QT_TRANSLATE_NOOP("LogicText", "zu viele Verknüpfungen hintereinander"),  // ErrorLinkLoop
    QT_TRANSLATE_NOOP("LogicText", "Fehler beim Lesen oder Schreiben des Datenträgers"),  // ErrorInputOutput
    QT_TRANSLATE_NOOP("LogicText", "die Datei ist schon vorhanden"),  // ErrorExists
    QT_TRANSLATE_NOOP("LogicText", "das Kontingent auf dem Datenträger ist erschöpft"),  // ErrorQuota
    QT_TRANSLATE_NOOP("LogicText", "nicht genug Speicher"),  // ErrorNoMemory
    QT_TRANSLATE_NOOP("LogicText", "die Datei ist in Gebrauch"),  // ErrorBusy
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

}  // namespace

const char* logicTextSource(TextId id) { return kLogicTexts[static_cast<std::size_t>(id)]; }

QString translatedText(TextId id) {
    return QCoreApplication::translate("LogicText", logicTextSource(id));
}

QString translatedReason(const Reason& reason) {
    QString text = reason.text ? translatedText(*reason.text) : QString();
    if (reason.systemError != 0) {
        if (!text.isEmpty()) text += QStringLiteral(": ");
        const auto known = systemErrorText(reason.systemError);
        text += known ? translatedText(*known) : fromUtf8(systemErrorWords(reason.systemError));
    }
    return text;
}

namespace {
// The arguments into a text of the program's only: a file name may hold "%1" itself.
QString withArguments(QString text, const std::vector<std::string>& arguments) {
    for (std::size_t i = arguments.size(); i-- > 0;) {
        text.replace(u'%' + QString::number(i + 1), fromUtf8(arguments[i]));
    }
    return text;
}
}  // namespace

QString translatedMessage(const Message& message) {
    QString text = withArguments(translatedText(message.text), message.arguments);
    if (!message.path.empty()) text += u' ' + shownPath(message.path);
    if (message.reason) {
        text += QStringLiteral(" (") +
                withArguments(translatedReason(*message.reason), message.arguments) + u')';
    }
    return text;
}

QString translatedCaption(std::string_view german) {
    const QString caption = fromUtf8(german);
    const bool listed = std::any_of(kCaptions.begin(), kCaptions.end(), [&](const char* known) {
        return caption == QString::fromUtf8(known);
    });
    return listed ? QCoreApplication::translate("ControlCaption", german.data()) : caption;
}

}  // namespace zil::qt
