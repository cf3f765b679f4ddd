// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/texts.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zil {
namespace {

struct Row {
    TextId id;
    std::string_view german;
    std::string_view english;
};

// clang-format off
constexpr std::array<Row, kTextCount> kTexts{{
    {TextId::QuestionTitle, "Datei-Hinweis", "File notice"},
    {TextId::AskSaveChanges, "sollen die Änderungen gespeichert werden ?", "Save the changes?"},
    {TextId::AskSaveBeforeNew, "soll zuvor das Bild gespeichert werden ?", "Save the picture first?"},
    {TextId::AskOverwrite, "Die Datei ist schon vorhanden, soll sie überschrieben werden ?",
     "The file exists already. Overwrite it?"},
    {TextId::SaveFilter, "Dateien (*.zil)|*.zil", "Files (*.zil)|*.zil"},
    {TextId::OpenFilter,
     "(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp",
     "(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp"},
    {TextId::SaveFailedTitle, "Speichern fehlgeschlagen", "Saving failed"},
    {TextId::SaveFailed, "Das Bild konnte nicht gespeichert werden:", "The picture could not be saved:"},
    {TextId::LoadTitle, "Bild laden", "Load picture"},
    {TextId::LoadFailed, "Das Bild konnte nicht geladen werden:", "The picture could not be loaded:"},
    {TextId::UnknownExtension,
     "Diese Dateiart kann nicht geladen werden (erlaubt: %1):",
     "This kind of file cannot be loaded (allowed: %1):"},
    {TextId::SaveNameTooShort, "der Dateiname ist zu kurz, er braucht mindestens 4 Zeichen",
     "the file name is too short, it needs at least 4 characters"},
    {TextId::FileMissing, "die Datei gibt es nicht", "the file does not exist"},
    {TextId::IsAFolder, "das ist ein Ordner", "that is a folder"},
    {TextId::NoReadPermission, "keine Berechtigung zum Lesen", "no permission to read"},
    {TextId::Unreadable, "die Datei lässt sich nicht lesen", "the file cannot be read"},
    {TextId::NotRegularFile, "keine gewöhnliche Datei", "not a regular file"},
    {TextId::ScaledHeaderEmpty, "der Kopf nennt 0 Bytes je Zeile oder 0 Zeilen",
     "the header names 0 bytes per row or 0 rows"},
    {TextId::ImageTooLarge, "das Bild ist zu groß, um es zu importieren",
     "the image is too large to import"},
    {TextId::ImageRefused,
     "das Bild ist beschädigt oder in einer Art gespeichert, die nicht gelesen werden kann",
     "the image is damaged or stored in a way that cannot be read"},
    {TextId::ImageNoPixels, "die Datei enthält keine einzige Bildzeile",
     "the file holds not a single row of pixels"},
    {TextId::ImageIncomplete, "Das Bild ist unvollständig:", "The image is incomplete:"},
    {TextId::RowsMissing, "nur %1 von %2 Zeilen sind in der Datei, der Rest bleibt hell",
     "only %1 of %2 rows are in the file, the rest stays light"},
    {TextId::BmpNotBmp, "Dies ist kein korrektes *.BMP-Format", "This is not a correct *.BMP format"},
    {TextId::BmpNotMonochrome, "Das BMP-Bild ist kein s/w-Bild",
     "The BMP image is not a black-and-white image"},
    {TextId::BmpChangeElsewhere, "Bitte ändern Sie es in einem anderen Programm",
     "Please change it in another program"},
    {TextId::ErrorNoSpace, "auf dem Datenträger ist kein Platz mehr", "no space is left on the device"},
    {TextId::ErrorFileTooLarge, "die Datei würde größer, als erlaubt ist",
     "the file would grow larger than allowed"},
    {TextId::ErrorReadOnly, "der Datenträger ist schreibgeschützt", "the device is read-only"},
    {TextId::ErrorNoPermission, "keine Berechtigung", "permission denied"},
    {TextId::ErrorMissing, "das gibt es nicht", "no such file or folder"},
    {TextId::ErrorNotAFolder, "ein Teil des Pfades ist kein Ordner", "a part of the path is not a folder"},
    {TextId::ErrorNameTooLong, "der Name ist länger, als das System erlaubt (ENAMETOOLONG)",
     "the name is longer than the system allows (ENAMETOOLONG)"},
    {TextId::ErrorLinkLoop, "zu viele Verknüpfungen hintereinander", "too many links in a row"},
    {TextId::ErrorInputOutput, "Fehler beim Lesen oder Schreiben des Datenträgers",
     "the device failed to read or write"},
    {TextId::ErrorExists, "die Datei ist schon vorhanden", "the file exists already"},
    {TextId::ErrorQuota, "das Kontingent auf dem Datenträger ist erschöpft",
     "the disk quota is used up"},
    {TextId::ErrorNoMemory, "nicht genug Speicher", "not enough memory"},
    {TextId::ErrorBusy, "die Datei ist in Gebrauch", "the file is in use"},
}};
// clang-format on

constexpr bool inOrder() {
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    }
    return true;
}
static_assert(inOrder(), "one row per id, in the order of TextId");

const Row& row(TextId id) { return kTexts[static_cast<std::size_t>(id)]; }

}  // namespace

std::string_view germanText(TextId id) { return row(id).german; }
std::string_view englishText(TextId id) { return row(id).english; }
std::string_view textIn(Language language, TextId id) {
    return language == Language::German ? germanText(id) : englishText(id);
}

std::optional<TextId> systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
            return TextId::ErrorNoSpace;
        case EFBIG:
            return TextId::ErrorFileTooLarge;
        case EROFS:
            return TextId::ErrorReadOnly;
        case EACCES:
        case EPERM:
            return TextId::ErrorNoPermission;
        case ENOENT:
            return TextId::ErrorMissing;
        case ENOTDIR:
            return TextId::ErrorNotAFolder;
        case EISDIR:
            return TextId::IsAFolder;
        case ENAMETOOLONG:
            return TextId::ErrorNameTooLong;
        case ELOOP:
            return TextId::ErrorLinkLoop;
        case EIO:
            return TextId::ErrorInputOutput;
        case EEXIST:
            return TextId::ErrorExists;
        case EDQUOT:
            return TextId::ErrorQuota;
        case ENOMEM:
            return TextId::ErrorNoMemory;
        case EBUSY:
        case ETXTBSY:
            return TextId::ErrorBusy;
        default:
            return std::nullopt;
    }
}

std::string systemErrorWords(int errorNumber) {
    char buffer[256];
    return ::strerror_r(errorNumber, buffer, sizeof buffer);  // the GNU form returns the text
}

std::string germanReason(const Reason& reason) {
    std::string text(reason.text ? germanText(*reason.text) : std::string_view{});
    if (reason.systemError != 0) {
        if (!text.empty()) text += ": ";
        text += systemErrorWords(reason.systemError);
    }
    return text;
}

std::string withArguments(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = arguments.size(); i-- > 0;) {
        std::string mark = std::to_string(i + 1);
        mark.insert(mark.begin(), '%');
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + arguments[i].size())) {
            text.replace(at, mark.size(), arguments[i]);
        }
    }
    return text;
}

std::string withNumbers(std::string text, const std::vector<long long>& numbers) {
    std::vector<std::string> arguments;
    arguments.reserve(numbers.size());
    for (const long long number : numbers) arguments.push_back(std::to_string(number));
    return withArguments(std::move(text), arguments);
}

std::string germanMessage(const Message& message) {
    // The numbers go into the texts only: a file name may hold "%1" itself.
    std::string text = withArguments(std::string(germanText(message.text)), message.arguments);
    if (!message.path.empty()) text += " " + message.path;
    if (message.reason) {
        text += " (" + withArguments(germanReason(*message.reason), message.arguments) + ")";
    }
    return text;
}

std::string reasonIn(Language language, const Reason& reason) {
    std::string text(reason.text ? textIn(language, *reason.text) : std::string_view{});
    if (reason.systemError != 0) {
        if (!text.empty()) text += ": ";
        const auto known = systemErrorText(reason.systemError);
        text +=
            known ? std::string(textIn(language, *known)) : systemErrorWords(reason.systemError);
    }
    return text;
}

Language languageOfEnvironment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name(value);
        // LANGUAGE is a list; C and POSIX mean no language at all.
        const std::string_view first = name.substr(0, name.find(':'));
        if (first == "C" || first == "POSIX" || first.starts_with("C.")) return Language::English;
        return first.starts_with("de") ? Language::German : Language::English;
    }
    return Language::English;
}

}  // namespace zil
