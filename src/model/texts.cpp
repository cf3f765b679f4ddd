// SPDX-License-Identifier: GPL-3.0-or-later
// One catalogue of every text, German and English, kept in one table so
// that no text is written twice; its length is the texts themselves.
#include "model/texts.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zil {
namespace {

// One row of the catalogue. The views refer to string literals, which live for the whole run, so
// every view the functions below hand out stays valid after they return and needs no copy.
struct Row {
    // The key of the row; the static_assert below requires its number to equal the row's position
    // in kTexts, which is what lets row() index instead of search.
    TextId id;
    // German wording, UTF-8 in the source; marks %1, %2 in it are filled by withArguments exactly
    // as in the English column.
    std::string_view german;
    // English wording; textIn takes it for every language other than German, and reasonIn uses it
    // for the same cases.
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
    // The window
    {TextId::ButtonErase, "löschen", "erase"},
    {TextId::ButtonDraw, "setzen", "draw"},
    {TextId::ButtonShift, " Zeichnung verschieben", "Move the drawing"},
    {TextId::ButtonMirror, "Spiegeln", "Mirror"},
    {TextId::ButtonMore, "Weitere Änderungen", "More changes"},
    {TextId::ButtonMarkSize, "Größenwert setzen", "Mark the size"},
    {TextId::ButtonResize, "Größe ändern", "Resize"},
    {TextId::ButtonUndo, "Zurück nehmen", "Undo"},
    {TextId::ButtonLoad, "Bild laden", "Load picture"},
    {TextId::ButtonSave, "Bild Speichern", "Save picture"},
    {TextId::ButtonSaveAs, " Speichern  mit Namen geben", "Save under a new name"},
    {TextId::ButtonNew, "Bild neu", "New picture"},
    {TextId::ButtonQuit, "Ende", "Quit"},
    {TextId::MenuFile, "&Datei", "&File"},
    {TextId::MenuEdit, "&Bearbeiten", "&Edit"},
    {TextId::MenuView, "&Ansicht", "&View"},
    {TextId::MenuTools, "&Werkzeuge", "&Tools"},
    {TextId::MenuHelp, "&Hilfe", "&Help"},
    {TextId::MenuShift, "Zeichnung verschieben", "Move the drawing"},
    {TextId::MenuMirror, "Spiegeln", "Mirror"},
    {TextId::MenuPanel, "Knöpfe im Bedienfeld", "Buttons of the panel"},
    {TextId::MenuWindowSize, "Fenstergröße", "Window size"},
    {TextId::CaptionPenBlack, "Schwarzer Stift", "Black pen"},
    {TextId::CaptionPenWhite, "Weißer Stift", "White pen"},
    {TextId::CaptionPenMarker, "Roter Markierstift", "Red marker pen"},
    {TextId::CaptionShiftGroup, "Pfeile zum Verschieben", "Arrows that move the drawing"},
    {TextId::CaptionMirrorGroup, "Knöpfe zum Spiegeln", "Mirror buttons"},
    {TextId::CaptionMoreGroup, "Weitere Änderungen", "More changes"},
    {TextId::CaptionShiftLeft, "nach links", "left"},
    {TextId::CaptionShiftRight, "nach rechts", "right"},
    {TextId::CaptionShiftUp, "nach oben", "up"},
    {TextId::CaptionShiftDown, "nach unten", "down"},
    {TextId::CaptionTrim, "in die Ecke (norm)", "into the corner (norm)"},
    {TextId::CaptionMirrorHorizontal, "waagerecht", "left to right"},
    {TextId::CaptionMirrorVertical, "senkrecht", "top to bottom"},
    {TextId::CaptionTranspose, "An der Diagonale spiegeln", "Mirror at the diagonal"},
    {TextId::CaptionResize, "Größe ändern", "Resize"},
    {TextId::CaptionRotateRight, "Drehen rechts", "Rotate right"},
    {TextId::CaptionRotateLeft, "Drehen links", "Rotate left"},
    {TextId::CaptionUndo, "Rückgängig", "Undo"},
    {TextId::CaptionRedo, "Wiederholen", "Redo"},
    {TextId::CaptionPortrait, "Hochformat", "Portrait"},
    {TextId::CaptionLandscape, "Querformat", "Landscape"},
    {TextId::CaptionToolLine, "Linie", "Line"},
    {TextId::CaptionToolRectangle, "Rechteck", "Rectangle"},
    {TextId::CaptionToolFilledRectangle, "Gefülltes Rechteck", "Filled rectangle"},
    {TextId::CaptionToolEllipse, "Ellipse", "Ellipse"},
    {TextId::CaptionToolFilledEllipse, "Gefüllte Ellipse", "Filled ellipse"},
    {TextId::CaptionToolFill, "Füllen", "Fill"},
    {TextId::CaptionNew, "Bild neu", "New picture"},
    {TextId::CaptionLoad, "Bild laden…", "Load picture…"},
    {TextId::CaptionRecentFiles, "Zuletzt geöffnet", "Recent files"},
    {TextId::CaptionSave, "Bild Speichern", "Save picture"},
    {TextId::CaptionSaveAs, "Speichern mit Namen geben…", "Save under a new name…"},
    {TextId::CaptionExport, "Exportieren…", "Export…"},
    {TextId::CaptionPrint, "Drucken…", "Print…"},
    {TextId::CaptionQuit, "Ende", "Quit"},
    {TextId::CaptionMagnifyIn, "Zellen vergrößern", "Magnify the cells"},
    {TextId::CaptionMagnifyOut, "Zellen verkleinern", "Shrink the cells"},
    {TextId::CaptionMagnifyReset, "Ganze Seite", "Whole page"},
    {TextId::CaptionGrid, "Gitter", "Grid"},
    {TextId::CaptionWindowLarger, "Fenster vergrößern", "Larger window"},
    {TextId::CaptionWindowSmaller, "Fenster verkleinern", "Smaller window"},
    {TextId::CaptionHelp, "Kurzanleitung", "Quick guide"},
    {TextId::CaptionAbout, "Über zil_punktla", "About zil_punktla"},
    {TextId::CaptionSelectAll, "Alles auswählen", "Select all"},
    {TextId::CaptionCut, "Ausschneiden", "Cut"},
    {TextId::CaptionCopy, "Kopieren", "Copy"},
    {TextId::CaptionPaste, "Einfügen", "Paste"},
    {TextId::CaptionDeleteSelection, "Auswahl löschen", "Delete the selection"},
    {TextId::CaptionAnchor, "Auswahl absetzen", "Put the selection down"},
    {TextId::CaptionDeselect, "Auswahl aufheben", "Deselect"},
    {TextId::CaptionToolPen, "Stift", "Pen"},
    {TextId::CaptionToolSelect, "Auswahl", "Select"},
    {TextId::TipPenBlack, "Schwarzer Stift: Zellen schwarz malen", "Black pen: paint cells black"},
    {TextId::TipPenWhite, "Weißer Stift: gemalte Zellen wieder löschen", "White pen: erase painted cells"},
    {TextId::TipPenMarker, "Roter Markierstift: die Zelle markieren, bis zu der die Größe geändert wird",
     "Red marker pen: mark the cell the size is changed to"},
    {TextId::TipShiftGroup, "Pfeile zum Verschieben der Zeichnung zeigen oder verbergen",
     "Show or hide the arrows that move the drawing"},
    {TextId::TipMirrorGroup, "Knöpfe zum Spiegeln zeigen oder verbergen", "Show or hide the mirror buttons"},
    {TextId::TipMoreGroup, "Weitere Werkzeuge zeigen oder verbergen", "Show or hide more tools"},
    {TextId::TipShiftLeft, "Zeichnung um eine Zelle nach links schieben", "Move the drawing one cell to the left"},
    {TextId::TipShiftRight, "Zeichnung um eine Zelle nach rechts schieben", "Move the drawing one cell to the right"},
    {TextId::TipShiftUp, "Zeichnung um eine Zelle nach oben schieben", "Move the drawing one cell up"},
    {TextId::TipShiftDown, "Zeichnung um eine Zelle nach unten schieben", "Move the drawing one cell down"},
    {TextId::TipTrim, "Zeichnung in die linke obere Ecke schieben", "Move the drawing into the top left corner"},
    {TextId::TipMirrorHorizontal, "Zeichnung links und rechts vertauschen (spiegeln)", "Swap left and right (mirror)"},
    {TextId::TipMirrorVertical, "Zeichnung oben und unten vertauschen (spiegeln)", "Swap top and bottom (mirror)"},
    {TextId::TipTranspose, "An der Diagonale spiegeln: Zeilen und Spalten tauschen",
     "Mirror at the diagonal: swap rows and columns"},
    {TextId::TipResize, "Zeichnung auf die markierte Größe bringen", "Resize the drawing to the marked size"},
    {TextId::TipRotateRight, "Die Seite um 90° im Uhrzeigersinn drehen", "Turn the page by 90° clockwise"},
    {TextId::TipRotateLeft, "Die Seite um 90° gegen den Uhrzeigersinn drehen",
     "Turn the page by 90° anticlockwise"},
    {TextId::TipUndo, "Den letzten Schritt zurücknehmen", "Undo the last step"},
    {TextId::TipRedo, "Den zurückgenommenen Schritt wiederholen", "Redo the step undone"},
    {TextId::TipPortrait, "Hochformat", "Portrait format"},
    {TextId::TipLandscape, "Querformat", "Landscape format"},
    {TextId::TipToolLine, "Linie: von der gedrückten bis zur losgelassenen Zelle ziehen",
     "Line: drag from the cell pressed to the cell released"},
    {TextId::TipToolRectangle, "Rechteck: den Rand eines Rechtecks aufziehen", "Rectangle: drag the edge of a box"},
    {TextId::TipToolFilledRectangle, "Gefülltes Rechteck: ein Rechteck aufziehen und füllen",
     "Filled rectangle: drag a box and fill it"},
    {TextId::TipToolEllipse, "Ellipse: den Rand einer Ellipse aufziehen", "Ellipse: drag the edge of an ellipse"},
    {TextId::TipToolFilledEllipse, "Gefüllte Ellipse: eine Ellipse aufziehen und füllen",
     "Filled ellipse: drag an ellipse and fill it"},
    {TextId::TipToolFill, "Füllen: die Fläche gleicher Farbe um die Zelle mit dem Stift füllen",
     "Fill: fill the area of one colour around the cell with the pen"},
    {TextId::TipNew, "Ein neues, leeres Bild beginnen", "Start a new, empty picture"},
    {TextId::TipLoad, "Ein Bild aus einer Datei laden", "Load a picture from a file"},
    {TextId::TipRecentFiles, "Ein zuletzt geöffnetes Bild laden", "Load a picture opened lately"},
    {TextId::TipSave, "Bild unter seinem Namen speichern", "Save the picture under its name"},
    {TextId::TipSaveAs, "Bild unter einem neuen Namen speichern", "Save the picture under a new name"},
    {TextId::TipExport, "Das Bild als PNG, SVG, PDF, BMP oder PBM ausgeben", "Write the picture as PNG, SVG, PDF, BMP or PBM"},
    {TextId::TipPrint, "Das Bild drucken", "Print the picture"},
    {TextId::TipQuit, "Programm beenden", "Quit the program"},
    {TextId::TipMagnifyIn, "Die Zellen größer zeigen", "Show the cells larger"},
    {TextId::TipMagnifyOut, "Die Zellen kleiner zeigen", "Show the cells smaller"},
    {TextId::TipMagnifyReset, "Die ganze Seite zeigen", "Show the whole page"},
    {TextId::TipGrid, "Linien zwischen den Zellen zeigen", "Show lines between the cells"},
    {TextId::TipWindowLarger, "Das ganze Fenster größer zeigen", "Show the whole window larger"},
    {TextId::TipWindowSmaller, "Das ganze Fenster kleiner zeigen", "Show the whole window smaller"},
    {TextId::TipHelp, "Die Kurzanleitung zeigen", "Show the quick guide"},
    {TextId::TipAbout, "Version und Lizenz zeigen", "Show the version and the licence"},
    {TextId::TipSelectAll, "Alle Zellen der Seite auswählen", "Select every cell of the page"},
    {TextId::TipCut, "Die ausgewählten Zellen in die Zwischenablage legen und weiß machen",
     "Put the selected cells on the clipboard and make them white"},
    {TextId::TipCopy, "Die ausgewählten Zellen in die Zwischenablage kopieren",
     "Copy the selected cells to the clipboard"},
    {TextId::TipPaste, "Zellen oder ein Bild aus der Zwischenablage einfügen",
     "Paste cells or an image from the clipboard"},
    {TextId::TipDeleteSelection, "Die ausgewählten Zellen weiß machen",
     "Make the selected cells white"},
    {TextId::TipAnchor, "Den verschobenen oder eingefügten Block ins Bild setzen",
     "Put the moved or pasted block into the picture"},
    {TextId::TipDeselect, "Den Block ins Bild setzen und die Auswahl aufheben",
     "Put the block into the picture and select nothing"},
    {TextId::TipToolPen, "Zellen einzeln malen", "Paint cells one by one"},
    {TextId::TipToolSelect, "Einen Bereich auswählen, verschieben, kopieren oder löschen",
     "Select an area to move, copy or delete it"},
    {TextId::CreditNote, "zil_punktla 1.0 – Zellbilder mit der Maus zeichnen",
     "zil_punktla 1.0 – cell pictures drawn with the mouse"},
    {TextId::StatusLoaded, "Geladen: %1", "Loaded: %1"},
    {TextId::StatusSaved, "Gespeichert: %1", "Saved: %1"},
    {TextId::StatusUndone, "Rückgängig: %1", "Undone: %1"},
    {TextId::StatusRedone, "Wiederholt: %1", "Redone: %1"},
    {TextId::StatusClipboardTextOnly,
     "In der Zwischenablage ist nur Text; eingefügt werden Zellen und Bilder",
     "The clipboard holds only text; cells and images can be pasted"},
    {TextId::StatusCellsDropped, "Zellen außerhalb der Seite wurden verworfen (Rückgängig holt sie zurück)",
     "Cells outside the page were dropped (undo brings them back)"},
    {TextId::StepStroke, "Strich", "stroke"},
    {TextId::StepShift, "Verschieben", "move"},
    {TextId::StepTrim, "in die Ecke schieben", "move into the corner"},
    {TextId::StepMirror, "Spiegeln", "Mirror"},
    {TextId::StepTranspose, "An der Diagonale spiegeln", "mirror at the diagonal"},
    {TextId::StepResize, "Größe ändern", "Resize"},
    {TextId::StepPageFormat, "Seitenformat", "page format"},
    {TextId::StepSelectionMove, "Auswahl verschieben", "moving the selection"},
    {TextId::StepPaste, "Einfügen", "paste"},
    {TextId::StepSelectionDelete, "Auswahl löschen", "deleting the selection"},
    {TextId::StepShape, "Form", "shape"},
    {TextId::StepFill, "Füllen", "fill"},
    {TextId::StepRotate, "Drehen", "rotate"},
    {TextId::DialogAllPictures, "Alle Bilder", "All pictures"},
    {TextId::DialogMorePictures, "Weitere Bilder", "More pictures"},
    {TextId::AnswerYes, "Ja", "Yes"},
    {TextId::AnswerNo, "Nein", "No"},
    {TextId::HelpTitle, "zil_punktla – Kurzanleitung", "zil_punktla – Quick guide"},
    {TextId::AboutText,
     "<h3>zil_punktla %1</h3><p>Kleine Schwarz-Weiß-Zellbilder mit der Maus zeichnen.</p>"
     "<p>Lizenz: GNU General Public License, Version 3 oder später.</p>",
     "<h3>zil_punktla %1</h3><p>Draw small black-and-white cell pictures with the mouse.</p>"
     "<p>Licence: GNU General Public License, version 3 or later.</p>"},
    {TextId::ProgressReading, "Das Bild wird gelesen …", "Reading the picture …"},
    {TextId::ProgressCancel, "Abbrechen", "Cancel"},
    {TextId::ProgressCancelling, "Wird abgebrochen …", "Cancelling …"},
    {TextId::PrintOutputFailed, "die Druckausgabe ließ sich nicht erzeugen",
     "the print output could not be made"},
    {TextId::PrinterRefused, "der Drucker nahm den Auftrag nicht an", "the printer did not take the job"},
    {TextId::PrintFailedTitle, "Drucken fehlgeschlagen", "Printing failed"},
    {TextId::PrintFailed, "Das Bild konnte nicht gedruckt werden:", "The picture could not be printed:"},
    {TextId::ImportTitle, "Bild übernehmen", "Take over image"},
    {TextId::ImportThreshold, "Schwelle", "Threshold"},
    {TextId::ImportShare, "Anteil", "Share"},
    {TextId::ImportInvert, "Umkehren", "Invert"},
    {TextId::ImportDither, "Rastern", "Dither"},
    {TextId::ImportFormat, "Seitenformat", "Page format"},
    {TextId::ImportFormatAutomatic, "automatisch", "automatic"},
    {TextId::ImportFormatPortrait, "Hochformat", "Portrait"},
    {TextId::ImportFormatLandscape, "Querformat", "Landscape"},
    {TextId::ImportPlace, "Platz", "Place"},
    {TextId::ImportPlaceCorner, "Ecke", "Corner"},
    {TextId::ImportPlaceCentre, "Mitte", "Middle"},
    {TextId::ImportTake, "Übernehmen", "Take over"},
    {TextId::ImportCancel, "Abbrechen", "Cancel"},
    {TextId::ImportReset, "Zurücksetzen", "Reset"},
    {TextId::WindowUsage, "Aufruf: zil_punktla [DATEI]\n", "Usage: zil_punktla [FILE]\n"},
    // %1: the pictures' extensions, %2: the images'.
    {TextId::WindowAbout,
     "Zeichnet kleine Schwarz-Weiß-Zellbilder mit der Maus. Eine DATEI (%1 oder ein Bild: %2) "
     "wird nach dem Start geladen wie mit \"Bild laden\".",
     "Draws small black-and-white cell pictures with the mouse. A FILE (%1 or an image: %2) "
     "is loaded after the start as \"Bild laden\" does."},
    {TextId::WindowOptions,
     "\n  -h, --help     zeigt diese Hilfe\n  -v, --version  zeigt die Version\n",
     "\n  -h, --help     shows this help\n  -v, --version  shows the version\n"},
    {TextId::WindowBadCommandLine, "ungültiger Aufruf", "invalid command line"},
    {TextId::WindowUnknownOption, "unbekannte Option \"%1\"", "unknown option \"%1\""},
    {TextId::WindowOneFileOnly, "nur eine DATEI kann geladen werden", "only one FILE can be loaded"},
    {TextId::ExportTitle, "Exportieren", "Export"},
    {TextId::ExportFilter,
     "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf|BMP-Bild (*.bmp)|*.bmp|PBM-Bild (*.pbm)|*.pbm",
     "PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|BMP image (*.bmp)|*.bmp|PBM image (*.pbm)|*.pbm"},
    {TextId::ExportScale, "&Maßstab (Pixel je Einheit):", "&Scale (pixels per unit):"},
    {TextId::ExportUnknownKind, "Exportiert wird nur als PNG, SVG, PDF, BMP oder PBM:",
     "Pictures are exported only as PNG, SVG, PDF, BMP or PBM:"},
    {TextId::ExportBadScale, "Der Maßstab muss zwischen 1 und 16 liegen:", "The scale must lie between 1 and 16:"},
    {TextId::ExportFailed, "Das Bild konnte nicht exportiert werden:", "The picture could not be exported:"},
    {TextId::ExportNotEncoded, "die Bilddaten ließen sich nicht erzeugen",
     "the image data could not be made"},
    {TextId::ConvertUsage, "Aufruf: zil_convert [--to zil|png|pbm|bmp|svg] [--output ORDNER] [--scale N]\n"
     "                    [--date MM-TT-JJJJ] [--force] [--jobs N] [--recursive] [--quiet]\n"
     "                    [--threshold L] [--share T] [--invert] [--dither]\n"
     "                    [--format auto|H|Q] [--place corner|centre]\n"
     "                    [--files-from LISTE [--null]] EINGABE...\n",
     "Usage: zil_convert [--to zil|png|pbm|bmp|svg] [--output FOLDER] [--scale N]\n"
     "                   [--date MM-DD-YYYY] [--force] [--jobs N] [--recursive] [--quiet]\n"
     "                   [--threshold L] [--share T] [--invert] [--dither]\n"
     "                   [--format auto|H|Q] [--place corner|centre]\n"
     "                   [--files-from LIST [--null]] INPUT...\n"},
    {TextId::ConvertAbout, "Wandelt Bilder (%1 und die Bilddateien %2) in zil-Dateien um oder gibt sie als PNG, PBM, BMP oder SVG aus, genau wie das Fenster sie nach \"Bild laden\" zeigt. Eine EINGABE kann ein Ordner sein: umgewandelt werden seine Dateien mit einer dieser Endungen, gleich ob groß oder klein geschrieben; andere Dateien bleiben unbeachtet. Verknüpfungen auf Dateien werden wie Dateien umgewandelt, Verknüpfungen auf Ordner nicht betreten. Jeder Name ergibt seine eigene Ausgabedatei, auch wenn zwei Namen dieselbe Datei meinen.",
     "Converts pictures (%1 and the images %2) into zil files, or exports them as PNG, PBM, BMP or SVG, exactly as the window shows them after \"Bild laden\". An INPUT may be a folder: its files with one of these extensions are converted, in upper or lower case; other files are skipped. Links to files are converted like files, links to folders are not entered. Every name gives its own output file, also where two names mean the same file."},
    {TextId::ConvertHelp, "\n"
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
     "\n"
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
     "2 usage error.\n"},
    {TextId::ConvertUnknownOption, "unbekannte Option",
     "unknown option"},
    {TextId::ConvertBadTarget, "--to erwartet zil, png, pbm, bmp oder svg, nicht",
     "--to expects zil, png, pbm, bmp or svg, not"},
    {TextId::ConvertBadScale, "--scale erwartet eine ganze Zahl von 1 bis 16, nicht",
     "--scale expects a whole number from 1 to 16, not"},
    {TextId::ConvertBadJobs, "--jobs erwartet eine ganze Zahl von 1 bis 1024, nicht",
     "--jobs expects a whole number from 1 to 1024, not"},
    {TextId::ConvertBadDate, "--date erwartet ein Datum MM-TT-JJJJ, das es gibt (Jahr 0001 bis 9999), nicht",
     "--date expects a date MM-DD-YYYY that exists (years 0001 to 9999), not"},
    {TextId::ConvertBadThreshold, "--threshold erwartet eine ganze Zahl von 1 bis 255, nicht",
     "--threshold expects a whole number from 1 to 255, not"},
    {TextId::ConvertBadShare, "--share erwartet eine ganze Zahl von 1 bis 100, nicht",
     "--share expects a whole number from 1 to 100, not"},
    {TextId::ConvertBadFormat, "--format erwartet auto, H oder Q, nicht",
     "--format expects auto, H or Q, not"},
    {TextId::ConvertBadPlace, "--place erwartet corner oder centre, nicht",
     "--place expects corner or centre, not"},
    {TextId::ConvertNullWithoutList, "--null gilt nur zusammen mit --files-from",
     "--null only goes with --files-from"},
    {TextId::ConvertUnreadableList, "die Namensliste kann nicht gelesen werden:",
     "the list of names cannot be read:"},
    {TextId::ConvertEmptyOutput, "--output erwartet einen Ordner, nicht nichts",
     "--output expects a folder, not nothing"},
    {TextId::ConvertBadValue, "fehlender, doppelter oder ungültiger Wert bei",
     "missing, repeated or invalid value of"},
    {TextId::ConvertNoInput, "keine EINGABE angegeben",
     "no INPUT given"},
    {TextId::ConvertBadCommandLine, "ungültiger Aufruf",
     "invalid command line"},
    {TextId::ConvertUnknownKind, "Diese Dateiart kann nicht umgewandelt werden (erlaubt: %1)",
     "This kind of file cannot be converted (allowed: %1)"},
    {TextId::ConvertOutputExists, "die Ausgabedatei ist schon vorhanden (--force überschreibt sie):",
     "the output file exists already (--force replaces it):"},
    {TextId::ConvertOutputIsInput, "die Ausgabedatei wäre eine Eingabedatei:",
     "the output file would be an input file:"},
    {TextId::ConvertOutputIsFolder, "die Ausgabedatei ist ein Ordner:",
     "the output file is a folder:"},
    {TextId::ConvertOutputTwice, "dieselbe Ausgabedatei entsteht schon aus",
     "the same output file comes already from"},
    {TextId::ConvertCannotWrite, "kann nicht geschrieben werden:",
     "cannot be written:"},
    {TextId::ConvertEncodeFailed, "das PNG-Bild konnte nicht erzeugt werden",
     "the PNG image could not be made"},
    {TextId::ConvertCannotSync, "die Daten konnten nicht auf die Platte gebracht werden:",
     "the data could not be brought to the disk:"},
    {TextId::ConvertNoPictures, "keine Bilder gefunden",
     "no pictures found"},
    {TextId::ConvertDanglingOutput, "der Ausgabeordner ist eine Verknüpfung auf etwas, das es nicht gibt",
     "the output folder is a link to something that does not exist"},
    {TextId::ConvertFewerWorkers, "es ließen sich nur",
     "only"},
    {TextId::ConvertFewerWorkersEnd, "Arbeitsfäden starten; die übrigen Dateien wandeln diese um",
     "worker threads could be started; they convert the remaining files"},
    {TextId::ConvertFiles, "Dateien",
     "files"},
    {TextId::ConvertFailed, "fehlgeschlagen",
     "failed"},
    {TextId::ConvertRemaining, "noch",
     "left"},
    {TextId::ConvertDone, "fertig",
     "done"},
    {TextId::ThumbnailerUsage, "Aufruf: zil_thumbnailer -s GRÖSSE EINGABE AUSGABE\n",
     "Usage: zil_thumbnailer -s SIZE INPUT OUTPUT\n"},
    // %1: the kinds of pictures.
    {TextId::ThumbnailerAbout,
     "Schreibt eine PNG-Vorschau des zil_punktla-Bildes EINGABE (%1) nach AUSGABE, eingepasst in "
     "GRÖSSE x GRÖSSE Pixel, Seitenverhältnis erhalten.",
     "Writes a PNG preview of the zil_punktla picture INPUT (%1) to OUTPUT, fitted into SIZE x "
     "SIZE pixels with its aspect kept."},
    {TextId::ThumbnailerHelp,
     "\n"
     "  -s, --size GRÖSSE  größte Breite und Höhe in Pixeln, 1 bis 4096\n"
     "  -h, --help         zeigt diese Hilfe\n"
     "  -v, --version      zeigt die Version\n"
     "\n"
     "Rückgabewert: 0 Vorschau geschrieben, 1 EINGABE nicht lesbar oder AUSGABE nicht\n"
     "schreibbar (dann entsteht keine Datei), 2 Aufruffehler.\n",
     "\n"
     "  -s, --size SIZE    largest width and height in pixels, 1 to 4096\n"
     "  -h, --help         shows this help\n"
     "  -v, --version      shows the version\n"
     "\n"
     "Exit status: 0 preview written, 1 INPUT not readable or OUTPUT not writable (no\n"
     "file is left then), 2 usage error.\n"},
    {TextId::ThumbnailerBadSize, "-s erwartet eine ganze Zahl von 1 bis 4096",
     "-s expects a whole number from 1 to 4096"},
    {TextId::ThumbnailerBadOption, "unbekannte Option oder fehlender Wert",
     "unknown option or missing value"},
    {TextId::ThumbnailerNoSize, "-s GRÖSSE fehlt",
     "-s SIZE is missing"},
    {TextId::ThumbnailerTwoFiles, "EINGABE und AUSGABE werden gebraucht",
     "INPUT and OUTPUT are needed"},
    {TextId::ThumbnailerOutputIsInput, "die Ausgabe wäre die Eingabe selbst",
     "the output would be the input itself"},
    {TextId::ThumbnailerNoPng, "das PNG-Bild konnte nicht erzeugt werden",
     "the PNG image could not be made"},
    {TextId::ThumbnailerCannotWrite, "kann nicht geschrieben werden",
     "cannot be written"},
    {TextId::ThumbnailerNotOurKind, "keine Bildart von zil_punktla", "not a kind of picture of zil_punktla"},
    {TextId::ThumbnailerDesktopShows, "Bilder dieser Art zeigt der Desktop selbst", "the desktop shows images of this kind itself"},
    {TextId::ThumbnailerNoHeader, "kein vollständiger Kopf", "no complete header"},
    {TextId::OutputCannotBeWritten, "die Ausgabe kann nicht geschrieben werden", "the output cannot be written"},
}};
// clang-format on

constexpr bool inOrder() {
    // Compares each row's id, as a number, with the row's position; being constexpr, the loop runs
    // while the program is compiled and costs nothing at run time.
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        // A row put in the wrong place, or an id written twice, makes some row's number differ
        // from its index and stops the build here.
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    }
    return true;
}
// Together with the array's size this pins the table down: more rows than kTextCount do not
// compile, and a row left out leaves a value-initialized row at the end whose id is 0, which fails
// the check at any index above 0. So the table holds exactly one row per id, in order.
static_assert(inOrder(), "one row per id, in the order of TextId");

// Indexes directly by the id's number, which the check above makes equal to its row, so no search
// is needed. The id must be one of the values that have a row, that is, below kTextCount.
const Row& row(TextId id) { return kTexts[static_cast<std::size_t>(id)]; }

}  // namespace

std::string_view germanText(TextId id) { return row(id).german; }
std::string_view englishText(TextId id) { return row(id).english; }
std::string_view textIn(Language language, TextId id) {
    // Every language other than German reads the English column, so a language added to Language
    // without a column of its own gets English.
    return language == Language::German ? germanText(id) : englishText(id);
}

// Maps an errno value to a catalogue text, so that known system errors read in the program's
// language. Other values give nothing, and reasonIn then falls back to the system's own words. The
// case labels are the platform's values from cerrno.
std::optional<TextId> systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
            return TextId::ErrorNoSpace;
        case EFBIG:
            return TextId::ErrorFileTooLarge;
        case EROFS:
            return TextId::ErrorReadOnly;
        // Both kinds of denial read alike: EACCES and EPERM give one text.
        case EACCES:
        case EPERM:
            return TextId::ErrorNoPermission;
        // ENOENT maps to ErrorMissing, the general wording for a file or a folder, not to
        // FileMissing.
        case ENOENT:
            return TextId::ErrorMissing;
        case ENOTDIR:
            return TextId::ErrorNotAFolder;
        // EISDIR has no text of its own here and shares IsAFolder with the load's checks.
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
        // EDQUOT, a used-up quota, reads apart from ENOSPC, a full device, although both stop a
        // write for lack of room.
        case EDQUOT:
            return TextId::ErrorQuota;
        case ENOMEM:
            return TextId::ErrorNoMemory;
        // EBUSY and ETXTBSY (a program file in use) both read as a file in use.
        case EBUSY:
        case ETXTBSY:
            return TextId::ErrorBusy;
        // Any other number, 0 included, has no text here.
        default:
            return std::nullopt;
    }
}

// The system's own description of errorNumber. The GNU strerror_r returns a pointer that may be
// the buffer or a string of its own; either way the std::string copies it before the buffer goes
// out of scope.
std::string systemErrorWords(int errorNumber) {
    // Room for a description that strerror_r writes into the buffer; sizeof buffer tells it that
    // bound.
    char buffer[256];
    return ::strerror_r(errorNumber, buffer, sizeof buffer);  // the GNU form returns the text
}

// The reason in German, for germanMessage: the catalogue text, then the system's description.
// Unlike reasonIn it never looks the error number up in the catalogue, so the number always reads
// in the system's words. A reason with neither part gives an empty string.
std::string germanReason(const Reason& reason) {
    // An unset text starts the result from an empty view, so the result may still get the system
    // part alone.
    std::string text(reason.text ? germanText(*reason.text) : std::string_view{});
    if (reason.systemError != 0) {
        // The separator goes in only between two parts: with no text the result starts with the
        // system words. Example: Unreadable with EIO gives "die Datei lässt sich nicht lesen: "
        // followed by the system's words for EIO.
        if (!text.empty()) text += ": ";
        text += systemErrorWords(reason.systemError);
    }
    return text;
}

// Replaces each mark %k with arguments[k-1] wherever it occurs. Marks without an argument stay as
// they are, arguments without a mark are ignored, and with no arguments the text comes back
// unchanged.
std::string withArguments(std::string text, const std::vector<std::string>& arguments) {
    // Goes from the last argument down, so that a longer mark is replaced before a shorter one
    // that starts it: with ten arguments %10 is gone before %1 is searched, which would otherwise
    // match its first two characters. The form i-- > 0 runs i from size-1 down to 0 without
    // wrapping, and not at all for an empty list.
    for (std::size_t i = arguments.size(); i-- > 0;) {
        std::string mark = std::to_string(i + 1);
        // The mark for argument i is '%' followed by i + 1 in decimal: i = 0 gives %1, i = 9 gives
        // %10.
        mark.insert(mark.begin(), '%');
        // The next search starts after the text just put in, so an argument that contains its own
        // mark is not replaced again and the loop ends. Example: "nur %1 von %2 Zeilen" with {"5",
        // "10"} first becomes "nur %1 von 10 Zeilen", then "nur 5 von 10 Zeilen".
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + arguments[i].size())) {
            // The replacement may be longer or shorter than the mark; at still points to where the
            // argument now begins, which the step above relies on.
            text.replace(at, mark.size(), arguments[i]);
        }
    }
    return text;
}

// Writes each number in decimal with std::to_string, a minus sign for negatives, and substitutes
// them as withArguments does: {5, 10} fills %1 with 5 and %2 with 10.
std::string withNumbers(std::string text, const std::vector<long long>& numbers) {
    std::vector<std::string> arguments;
    arguments.reserve(numbers.size());
    for (const long long number : numbers) arguments.push_back(std::to_string(number));
    return withArguments(std::move(text), arguments);
}

std::string germanMessage(const Message& message) {
    // The numbers go into the texts only: a file name may hold "%1" itself.
    std::string text = withArguments(std::string(germanText(message.text)), message.arguments);
    // The path is added after the substitution, so it is taken as it stands; no path, no blank,
    // and the message ends with its own text.
    if (!message.path.empty()) text += " " + message.path;
    // A message with no reason ends with the path, or with its text when it has no path either.
    if (message.reason) {
        // The reason's text gets the message's arguments too, so marks %1 and %2 in a reason text
        // are filled from the same list as the message's own.
        text += " (" + withArguments(germanReason(*message.reason), message.arguments) + ")";
    }
    return text;
}

// The reason in the given language: the catalogue text, a colon and a blank when both parts are
// there, then the error. Known error numbers read in the catalogue's words through
// systemErrorText; any other non-zero number reads in the system's words. Example: Unreadable with
// ENOSPC in English gives "the file cannot be read: no space is left on the device".
std::string reasonIn(Language language, const Reason& reason) {
    std::string text(reason.text ? textIn(language, *reason.text) : std::string_view{});
    // A systemError of 0 means there is none, so the result is the catalogue text alone, empty
    // when the reason has no text either.
    if (reason.systemError != 0) {
        if (!text.empty()) text += ": ";
        // Looked up only for a non-zero number, so 0 never reaches systemErrorText.
        const auto known = systemErrorText(reason.systemError);
        text +=
            known ? std::string(textIn(language, *known)) : systemErrorWords(reason.systemError);
    }
    return text;
}

// Picks the language of the texts from the environment, in the order LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG; the first variable that is set and not empty decides alone, and the later
// ones are not read.
Language languageOfEnvironment() {
    // The order gives LANGUAGE precedence over the locale variables, and LC_ALL precedence over
    // LC_MESSAGES and LANG.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An unset variable (a null pointer from std::getenv) and an empty one are both skipped:
        // LC_ALL="" with LANG=de_AT.UTF-8 gives German.
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name(value);
        // LANGUAGE is a list; C and POSIX mean no language at all.
        const std::string_view first = name.substr(0, name.find(':'));
        // C, POSIX and values starting with "C.", such as C.UTF-8, are the untranslated locales,
        // so they give English.
        if (first == "C" || first == "POSIX" || first.starts_with("C.")) return Language::English;
        // Only a name starting with de gives German: de, de_DE.UTF-8 and de_CH all do; every other
        // language gets English.
        return first.starts_with("de") ? Language::German : Language::English;
    }
    // No variable with a value gives English.
    return Language::English;
}

}  // namespace zil
