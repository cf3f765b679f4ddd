// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the user sees that the logic produces, defined once. The texts a
// rejected BMP prints on the canvas and the reasons a load failed come with the
// reader, in files/picture_load.h, so that zil_convert reports them alike.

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
inline constexpr std::string_view saveNameTooShort =
    "der Dateiname ist zu kurz, er braucht mindestens 4 Zeichen";
inline constexpr std::string_view loadFailed = "Das Bild konnte nicht geladen werden:";
inline constexpr std::string_view loadRefusedTitle = "Bild laden";
inline constexpr std::string_view unknownExtension =
    "Diese Dateiart kann nicht geladen werden (erlaubt: zil, tib, mok, vup, qel, bmp, png, jpg, "
    "jpeg, gif, pbm, pgm, ppm, pnm):";

}  // namespace zil::text
