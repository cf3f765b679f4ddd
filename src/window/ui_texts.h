#pragma once
// Every text the user sees that the logic produces, defined once. The texts a
// rejected BMP prints on the canvas come with the reader, in files/picture_load.h.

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

inline constexpr std::string_view saveFailedTitle = "Speichern fehlgeschlagen";
inline constexpr std::string_view saveFailed = "Das Bild konnte nicht gespeichert werden:";
inline constexpr std::string_view loadRefusedTitle = "Bild laden";
inline constexpr std::string_view unknownExtension =
    "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib, mok, vup, qel, bmp):";
inline constexpr std::string_view unreadableFile =
    "Die Datei fehlt oder kann nicht gelesen werden:";

}  // namespace zil::text
