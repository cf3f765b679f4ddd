#pragma once
// Every text the user sees that the logic produces, defined once.

#include <string_view>

namespace zil::text {

inline constexpr std::string_view captionPrefix = "zil_punktla : ";
inline constexpr std::string_view questionTitle = "Datei-Hinweis";
inline constexpr std::string_view askSaveChanges = "sollen die Änderungen gespeichert werden ?";
inline constexpr std::string_view askSaveBeforeNew = "soll zuvor das Bild gespeichert werden ?";
inline constexpr std::string_view askOverwrite =
    "Die Datei ist schon vorhanden, soll sie überschrieben werden ?";

inline constexpr std::string_view saveFilter = "Dateien (*.zil)|*.zil";
inline constexpr std::string_view openFilter =
    "(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp";

inline constexpr std::string_view bmpNotBmp = "Dies ist kein korrektes *.BMP-Format";
inline constexpr std::string_view bmpNotMonochrome = "Das BMP-Bild ist kein s/w-Bild";
inline constexpr std::string_view bmpChangeElsewhere =
    "Bitte ändern Sie es in einem anderen Programm";

inline constexpr std::string_view saveFailedTitle = "Speichern fehlgeschlagen";
inline constexpr std::string_view saveFailed = "Das Bild konnte nicht gespeichert werden:";
inline constexpr std::string_view loadRefusedTitle = "Bild laden";
inline constexpr std::string_view unknownExtension =
    "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib, mok, vup, qel, bmp):";

}  // namespace zil::text
