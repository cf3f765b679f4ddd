// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts zil_convert prints, defined once. German, like the window.

#include <string_view>

namespace zil::convert::text {

inline constexpr std::string_view programName = "zil_convert";

inline constexpr std::string_view usage =
    "Aufruf: zil_convert [--to zil|png|pbm|bmp|svg] [--output ORDNER] [--scale N]\n"
    "                    [--date MM-TT-JJJJ] [--force] [--jobs N] [--recursive] [--quiet]\n"
    "                    EINGABE...\n";

inline constexpr std::string_view help =
    "\n"
    "Wandelt Bilder (zil, mok, vup, tib, qel und die Bilddateien bmp, png, jpg, jpeg, gif,\n"
    "pbm, pgm, ppm, pnm) in zil-Dateien um oder gibt sie als PNG, PBM, BMP oder SVG aus,\n"
    "genau wie das Fenster sie nach \"Bild laden\" zeigt. Eine EINGABE kann ein Ordner\n"
    "sein: umgewandelt werden seine Dateien mit einer dieser Endungen, gleich ob groß oder\n"
    "klein geschrieben; andere Dateien bleiben unbeachtet. Verknüpfungen auf Dateien werden\n"
    "wie Dateien umgewandelt, Verknüpfungen auf Ordner nicht betreten. Jeder Name ergibt\n"
    "seine eigene Ausgabedatei, auch wenn zwei Namen dieselbe Datei meinen.\n"
    "\n"
    "  --to FORMAT        Zielformat: zil (Vorgabe), png, pbm, bmp oder svg\n"
    "  --output ORDNER    schreibt dorthin (wird angelegt; Unterordner einer EINGABE\n"
    "                     werden nachgebildet); Vorgabe: neben jede Eingabe\n"
    "  --scale N          Pixel je Einheit beim Export, 1 bis 16 (Vorgabe 1): das Hochformat\n"
    "                     hat dann 652 x 648 Pixel, das Querformat 648 x 652\n"
    "  --date MM-TT-JJJJ  Datum im Namen einer aus einem Bild erzeugten zil-Datei\n"
    "                     (Vorgabe: heute)\n"
    "  --force            überschreibt vorhandene Ausgabedateien; ohne --force wird keine\n"
    "                     vorhandene Datei ersetzt, auch keine, die unterdessen entsteht\n"
    "  --jobs N           so viele Dateien zugleich, 1 bis 1024, höchstens aber so viele\n"
    "                     wie Prozessorkerne (Vorgabe: Zahl der Prozessorkerne)\n"
    "  --recursive        Ordner samt Unterordnern\n"
    "  --quiet            gibt nur Fehler aus\n"
    "  --help             zeigt diese Hilfe\n"
    "  --version          zeigt die Version\n"
    "  --                 beendet die Optionen: was folgt, ist EINGABE\n"
    "\n"
    "Eine Datei, die nicht umgewandelt werden kann, meldet eine Zeile\n"
    "\"zil_convert: PFAD: GRUND\"; die übrigen werden weiter umgewandelt.\n"
    "Rückgabewert: 0 alles umgewandelt, 1 mindestens eine Datei nicht, 2 Aufruffehler.\n";

// Usage errors (one line, then the usage).
inline constexpr std::string_view unknownOption = "unbekannte Option";
inline constexpr std::string_view badTarget = "--to erwartet zil, png, pbm, bmp oder svg, nicht";
inline constexpr std::string_view badScale = "--scale erwartet eine ganze Zahl von 1 bis 16, nicht";
inline constexpr std::string_view badJobs = "--jobs erwartet eine ganze Zahl von 1 bis 1024, nicht";
inline constexpr std::string_view badDate =
    "--date erwartet ein Datum MM-TT-JJJJ, das es gibt (Jahr 0001 bis 9999), nicht";
inline constexpr std::string_view emptyOutput = "--output erwartet einen Ordner, nicht nichts";
inline constexpr std::string_view badValue = "fehlender, doppelter oder ungültiger Wert bei";
inline constexpr std::string_view noInput = "keine EINGABE angegeben";
inline constexpr std::string_view badCommandLine = "ungültiger Aufruf";

// Reasons of a failed file.
inline constexpr std::string_view unknownKind =
    "Diese Dateiart kann nicht umgewandelt werden (erlaubt: zil, tib, mok, vup, qel, bmp, png, "
    "jpg, jpeg, gif, pbm, pgm, ppm, pnm)";
inline constexpr std::string_view outputExists =
    "die Ausgabedatei ist schon vorhanden (--force überschreibt sie):";
inline constexpr std::string_view outputIsInput = "die Ausgabedatei wäre eine Eingabedatei:";
inline constexpr std::string_view outputIsFolder = "die Ausgabedatei ist ein Ordner:";
inline constexpr std::string_view outputTwice = "dieselbe Ausgabedatei entsteht schon aus";
inline constexpr std::string_view cannotWrite = "kann nicht geschrieben werden:";
inline constexpr std::string_view encodeFailed = "das PNG-Bild konnte nicht erzeugt werden";
inline constexpr std::string_view cannotSync =
    "die Daten konnten nicht auf die Platte gebracht werden:";
inline constexpr std::string_view noPictures = "keine Bilder gefunden";
inline constexpr std::string_view danglingOutput =
    "der Ausgabeordner ist eine Verknüpfung auf etwas, das es nicht gibt";
inline constexpr std::string_view nameTooLong =
    "der Name ist länger, als das System erlaubt (ENAMETOOLONG)";
inline constexpr std::string_view fewerWorkers = "es ließen sich nur";
inline constexpr std::string_view fewerWorkersEnd =
    "Arbeitsfäden starten; die übrigen Dateien wandeln diese um";

// The progress line.
inline constexpr std::string_view files = "Dateien";
inline constexpr std::string_view failed = "fehlgeschlagen";
inline constexpr std::string_view remaining = "noch";
inline constexpr std::string_view done = "fertig";

}  // namespace zil::convert::text
