// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_texts.h"

#include "files/picture_kinds.h"
#include "model/text_encoding.h"

namespace zil::convert {
namespace {

// The widest line of the help's first paragraph.
constexpr std::size_t kHelpWidth = 86;

// clang-format off
constexpr Texts kGerman{
    .programName = "zil_convert",
    .usage = "Aufruf: zil_convert [--to zil|png|pbm|bmp|svg] [--output ORDNER] [--scale N]\n"
    "                    [--date MM-TT-JJJJ] [--force] [--jobs N] [--recursive] [--quiet]\n"
    "                    [--threshold L] [--share T] [--invert] [--dither]\n"
    "                    [--format auto|H|Q] [--place corner|centre]\n"
    "                    [--files-from LISTE [--null]] EINGABE...\n",
    // %1: the pictures' extensions, %2: the images'.
    .about = "Wandelt Bilder (%1 und die Bilddateien %2) in zil-Dateien um oder gibt sie als "
    "PNG, PBM, BMP oder SVG aus, genau wie das Fenster sie nach \"Bild laden\" zeigt. Eine "
    "EINGABE kann ein Ordner sein: umgewandelt werden seine Dateien mit einer dieser Endungen, "
    "gleich ob groß oder klein geschrieben; andere Dateien bleiben unbeachtet. Verknüpfungen "
    "auf Dateien werden wie Dateien umgewandelt, Verknüpfungen auf Ordner nicht betreten. Jeder "
    "Name ergibt seine eigene Ausgabedatei, auch wenn zwei Namen dieselbe Datei meinen.",
    .help = "\n"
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
    "                     wie Prozessorkerne (Vorgabe: Zahl der Prozessorkerne) und wie\n"
    "                     je 256 MB in den halben Arbeitsspeicher passen\n"
    "  --recursive        Ordner samt Unterordnern\n"
    "  --files-from LISTE auch die Namen in der Datei LISTE (- liest sie von der\n"
    "                     Standardeingabe), einer je Zeile\n"
    "  --null             die Namen der LISTE sind durch NUL-Zeichen getrennt\n"
    "                     (find -print0)\n"
    "  --quiet            gibt nur Fehler aus\n"
    "  --help             zeigt diese Hilfe\n"
    "  --version          zeigt die Version\n"
    "  --                 beendet die Optionen: was folgt, ist EINGABE\n"
    "\n"
    "Bilddateien werden wie in \"Bild übernehmen\" umgesetzt:\n"
    "  --threshold L      Schwelle 1 bis 255 (Vorgabe 128): ein Pixel ist dunkel, wenn\n"
    "                     299 R + 587 G + 114 B unter 1000 L liegt\n"
    "  --share T          Anteil 1 bis 100 (Vorgabe 50): eine Zelle wird schwarz, wenn\n"
    "                     mindestens T Prozent ihrer Pixel dunkel sind\n"
    "  --invert           Umkehren: helle Pixel gelten als dunkel\n"
    "  --dither           Rastern (Fehlerverteilung) statt Anteil\n"
    "  --format F         Seitenformat: auto (Vorgabe, nach dem Seitenverhältnis), H oder Q\n"
    "  --place P          Platz: corner (Vorgabe, in die Ecke oben links) oder centre\n"
    "\n"
    "Eine Datei, die nicht umgewandelt werden kann, meldet eine Zeile\n"
    "\"zil_convert: PFAD: GRUND\"; die übrigen werden weiter umgewandelt.\n"
    "Ein unvollständiges Bild wird trotzdem umgewandelt (was fehlt, bleibt hell) und\n"
    "ebenso mit einer Zeile gemeldet.\n"
    "Rückgabewert: 0 alles umgewandelt, 1 mindestens eine Datei nicht umgewandelt oder\n"
    "unvollständig, 2 Aufruffehler.\n",
    .unknownOption = "unbekannte Option",
    .badTarget = "--to erwartet zil, png, pbm, bmp oder svg, nicht",
    .badScale = "--scale erwartet eine ganze Zahl von 1 bis 16, nicht",
    .badJobs = "--jobs erwartet eine ganze Zahl von 1 bis 1024, nicht",
    .badDate = "--date erwartet ein Datum MM-TT-JJJJ, das es gibt (Jahr 0001 bis 9999), nicht",
    .badThreshold = "--threshold erwartet eine ganze Zahl von 1 bis 255, nicht",
    .badShare = "--share erwartet eine ganze Zahl von 1 bis 100, nicht",
    .badFormat = "--format erwartet auto, H oder Q, nicht",
    .badPlace = "--place erwartet corner oder centre, nicht",
    .nullWithoutList = "--null gilt nur zusammen mit --files-from",
    .unreadableList = "die Namensliste kann nicht gelesen werden:",
    .emptyOutput = "--output erwartet einen Ordner, nicht nichts",
    .badValue = "fehlender, doppelter oder ungültiger Wert bei",
    .noInput = "keine EINGABE angegeben",
    .badCommandLine = "ungültiger Aufruf",
    .unknownKind = "Diese Dateiart kann nicht umgewandelt werden (erlaubt: %1)",
    .outputExists = "die Ausgabedatei ist schon vorhanden (--force überschreibt sie):",
    .outputIsInput = "die Ausgabedatei wäre eine Eingabedatei:",
    .outputIsFolder = "die Ausgabedatei ist ein Ordner:",
    .outputTwice = "dieselbe Ausgabedatei entsteht schon aus",
    .cannotWrite = "kann nicht geschrieben werden:",
    .encodeFailed = "das PNG-Bild konnte nicht erzeugt werden",
    .cannotSync = "die Daten konnten nicht auf die Platte gebracht werden:",
    .noPictures = "keine Bilder gefunden",
    .danglingOutput = "der Ausgabeordner ist eine Verknüpfung auf etwas, das es nicht gibt",
    .fewerWorkers = "es ließen sich nur",
    .fewerWorkersEnd = "Arbeitsfäden starten; die übrigen Dateien wandeln diese um",
    .files = "Dateien",
    .failed = "fehlgeschlagen",
    .remaining = "noch",
    .done = "fertig",
};

constexpr Texts kEnglish{
    .programName = "zil_convert",
    .usage = "Usage: zil_convert [--to zil|png|pbm|bmp|svg] [--output FOLDER] [--scale N]\n"
    "                   [--date MM-DD-YYYY] [--force] [--jobs N] [--recursive] [--quiet]\n"
    "                   [--threshold L] [--share T] [--invert] [--dither]\n"
    "                   [--format auto|H|Q] [--place corner|centre]\n"
    "                   [--files-from LIST [--null]] INPUT...\n",
    .about = "Converts pictures (%1 and the images %2) into zil files, or exports them as "
    "PNG, PBM, BMP or SVG, exactly as the window shows them after \"Bild laden\". An INPUT may "
    "be a folder: its files with one of these extensions are converted, in upper or lower case; "
    "other files are skipped. Links to files are converted like files, links to folders are not "
    "entered. Every name gives its own output file, also where two names mean the same file.",
    .help = "\n"
    "  --to FORMAT        target format: zil (default), png, pbm, bmp or svg\n"
    "  --output FOLDER    writes there (created; the subfolders of an INPUT are made\n"
    "                     again); default: beside each input\n"
    "  --scale N          pixels per unit of an export, 1 to 16 (default 1): the portrait\n"
    "                     page is then 652 x 648 pixels, the landscape page 648 x 652\n"
    "  --date MM-DD-YYYY  the date in the name of a zil file made from an image\n"
    "                     (default: today)\n"
    "  --force            replaces output files that exist; without --force no existing\n"
    "                     file is replaced, not even one that appears meanwhile\n"
    "  --jobs N           this many files at once, 1 to 1024, but no more than there are\n"
    "                     processor cores (default: the number of processor cores) and\n"
    "                     than fit in half the memory at 256 MB each\n"
    "  --recursive        folders with their subfolders\n"
    "  --files-from LIST  also the names in the file LIST (- reads them from standard\n"
    "                     input), one a line\n"
    "  --null             the names of the LIST are separated by NUL characters\n"
    "                     (find -print0)\n"
    "  --quiet            prints failures only\n"
    "  --help             shows this help\n"
    "  --version          shows the version\n"
    "  --                 ends the options: what follows is INPUT\n"
    "\n"
    "Image files are taken over as in \"Bild übernehmen\":\n"
    "  --threshold L      threshold 1 to 255 (default 128): a pixel is dark when\n"
    "                     299 R + 587 G + 114 B is below 1000 L\n"
    "  --share T          share 1 to 100 (default 50): a cell turns black when at least\n"
    "                     T percent of its pixels are dark\n"
    "  --invert           invert: light pixels count as dark\n"
    "  --dither           dithering (error diffusion) instead of the share\n"
    "  --format F         page format: auto (default, by the aspect), H or Q\n"
    "  --place P          place: corner (default, into the top-left corner) or centre\n"
    "\n"
    "A file that cannot be converted prints one line\n"
    "\"zil_convert: PATH: REASON\"; the others are converted all the same.\n"
    "An incomplete image is converted all the same (what is missing stays light) and\n"
    "reported by a line as well.\n"
    "Exit status: 0 all converted, 1 at least one file not converted or incomplete,\n"
    "2 usage error.\n",
    .unknownOption = "unknown option",
    .badTarget = "--to expects zil, png, pbm, bmp or svg, not",
    .badScale = "--scale expects a whole number from 1 to 16, not",
    .badJobs = "--jobs expects a whole number from 1 to 1024, not",
    .badDate = "--date expects a date MM-DD-YYYY that exists (years 0001 to 9999), not",
    .badThreshold = "--threshold expects a whole number from 1 to 255, not",
    .badShare = "--share expects a whole number from 1 to 100, not",
    .badFormat = "--format expects auto, H or Q, not",
    .badPlace = "--place expects corner or centre, not",
    .nullWithoutList = "--null only goes with --files-from",
    .unreadableList = "the list of names cannot be read:",
    .emptyOutput = "--output expects a folder, not nothing",
    .badValue = "missing, repeated or invalid value of",
    .noInput = "no INPUT given",
    .badCommandLine = "invalid command line",
    .unknownKind = "This kind of file cannot be converted (allowed: %1)",
    .outputExists = "the output file exists already (--force replaces it):",
    .outputIsInput = "the output file would be an input file:",
    .outputIsFolder = "the output file is a folder:",
    .outputTwice = "the same output file comes already from",
    .cannotWrite = "cannot be written:",
    .encodeFailed = "the PNG image could not be made",
    .cannotSync = "the data could not be brought to the disk:",
    .noPictures = "no pictures found",
    .danglingOutput = "the output folder is a link to something that does not exist",
    .fewerWorkers = "only",
    .fewerWorkersEnd = "worker threads could be started; they convert the remaining files",
    .files = "files",
    .failed = "failed",
    .remaining = "left",
    .done = "done",
};
// clang-format on

}  // namespace

Language language() {
    static const Language chosen = languageOfEnvironment();
    return chosen;
}

const Texts& texts() { return language() == Language::German ? kGerman : kEnglish; }

std::string helpText() {
    const std::string about = withArguments(
        std::string(texts().about),
        {extensionList(KindGroup::Pictures, true), extensionList(KindGroup::Images, true)});
    std::string help(1, '\n');
    help += wrapText(about, kHelpWidth);
    help += texts().help;
    return help;
}

std::string unknownKindText() {
    return withArguments(std::string(texts().unknownKind), {extensionList(KindGroup::All, true)});
}

}  // namespace zil::convert
