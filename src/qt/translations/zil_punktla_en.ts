<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>ControlCaption</name>
    <message>
        <source>löschen</source>
        <translation>erase</translation>
    </message>
    <message>
        <source>setzen</source>
        <translation>draw</translation>
    </message>
    <message>
        <source> Zeichnung verschieben</source>
        <translation>Move the drawing</translation>
    </message>
    <message>
        <source>Spiegeln</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Weitere Änderungen</source>
        <translation>More changes</translation>
    </message>
    <message>
        <source>Größenwert setzen</source>
        <translation>Mark the size</translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Zurück nehmen</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Bild laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Bild Speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source> Speichern  mit Namen geben</source>
        <translation>Save under a new name</translation>
    </message>
    <message>
        <source>Bild neu</source>
        <translation>New picture</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Das Bild wird gelesen …</source>
        <translation>Reading the image …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wird abgebrochen …</source>
        <translation>Cancelling …</translation>
    </message>
</context>
<context>
    <name>LogicText</name>
    <message>
        <source>Datei-Hinweis</source>
        <translation>File notice</translation>
    </message>
    <message>
        <source>sollen die Änderungen gespeichert werden ?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>soll zuvor das Bild gespeichert werden ?</source>
        <translation>Save the picture first?</translation>
    </message>
    <message>
        <source>Die Datei ist schon vorhanden, soll sie überschrieben werden ?</source>
        <translation>The file exists already. Overwrite it?</translation>
    </message>
    <message>
        <source>Speichern fehlgeschlagen</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gespeichert werden:</source>
        <translation>The picture could not be saved:</translation>
    </message>
    <message>
        <source>der Dateiname ist zu kurz, er braucht mindestens 4 Zeichen</source>
        <translation>the file name is too short, it needs at least 4 characters</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht geladen werden:</source>
        <translation>The picture could not be loaded:</translation>
    </message>
    <message>
        <source>die Datei gibt es nicht</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>das ist ein Ordner</source>
        <translation>that is a folder</translation>
    </message>
    <message>
        <source>keine Berechtigung zum Lesen</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht lesen</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>der Kopf nennt 0 Bytes je Zeile oder 0 Zeilen</source>
        <translation>the header names 0 bytes per row or 0 rows</translation>
    </message>
    <message>
        <source>das Bild ist zu groß, um es zu importieren</source>
        <translation>the image is too large to import</translation>
    </message>
    <message>
        <source>Bild laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Diese Dateiart kann nicht geladen werden (erlaubt: %1):</source>
        <translation>This kind of file cannot be loaded (allowed: %1):</translation>
    </message>
    <message>
        <source>die Datei enthält keine einzige Bildzeile</source>
        <translation>the file holds not a single row of pixels</translation>
    </message>
    <message>
        <source>Das Bild ist unvollständig:</source>
        <translation>The image is incomplete:</translation>
    </message>
    <message>
        <source>nur %1 von %2 Zeilen sind in der Datei, der Rest bleibt hell</source>
        <translation>only %1 of %2 rows are in the file, the rest stays light</translation>
    </message>
    <message>
        <source>das Bild ist beschädigt oder in einer Art gespeichert, die nicht gelesen werden kann</source>
        <translation>the image is damaged or stored in a way that cannot be read</translation>
    </message>
    <message>
        <source>Dateien (*.zil)|*.zil</source>
        <translation>Files (*.zil)|*.zil</translation>
    </message>
    <message>
        <source>(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp</source>
        <translation>(*.zil)|*.zil|(*.tib)|*.tib|(*.mok)|*.mok|(*.vup)|*.vup|(*.qel)|*.qel|(*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Dies ist kein korrektes *.BMP-Format</source>
        <translation>This is not a correct *.BMP format</translation>
    </message>
    <message>
        <source>Das BMP-Bild ist kein s/w-Bild</source>
        <translation>The BMP image is not a black-and-white image</translation>
    </message>
    <message>
        <source>Bitte ändern Sie es in einem anderen Programm</source>
        <translation>Please change it in another program</translation>
    </message>
    <message>
        <source>auf dem Datenträger ist kein Platz mehr</source>
        <translation>no space is left on the device</translation>
    </message>
    <message>
        <source>die Datei würde größer, als erlaubt ist</source>
        <translation>the file would grow larger than allowed</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the device is read-only</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>das gibt es nicht</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>ein Teil des Pfades ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>der Name ist länger, als das System erlaubt (ENAMETOOLONG)</source>
        <translation>the name is longer than the system allows (ENAMETOOLONG)</translation>
    </message>
    <message>
        <source>zu viele Verknüpfungen hintereinander</source>
        <translation>too many links in a row</translation>
    </message>
    <message>
        <source>Fehler beim Lesen oder Schreiben des Datenträgers</source>
        <translation>the device failed to read or write</translation>
    </message>
    <message>
        <source>die Datei ist schon vorhanden</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>das Kontingent auf dem Datenträger ist erschöpft</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>nicht genug Speicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>die Datei ist in Gebrauch</source>
        <translation>the file is in use</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>die Druckausgabe ließ sich nicht erzeugen</source>
        <translation>the print output could not be made</translation>
    </message>
    <message>
        <source>der Drucker nahm den Auftrag nicht an</source>
        <translation>the printer did not take the job</translation>
    </message>
    <message>
        <source>Drucken fehlgeschlagen</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gedruckt werden:</source>
        <translation>The picture could not be printed:</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>Alle Bilder</source>
        <translation>All pictures</translation>
    </message>
    <message>
        <source>Weitere Bilder</source>
        <translation>More pictures</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>zil::qt::Form1</name>
    <message>
        <source>zil_punktla 1.0 – Zellbilder mit der Maus zeichnen</source>
        <translation>zil_punktla 1.0 – cell pictures drawn with the mouse</translation>
    </message>
    <message>
        <source>Weißer Stift: gemalte Zellen wieder löschen</source>
        <translation>White pen: erase painted cells</translation>
    </message>
    <message>
        <source>Schwarzer Stift: Zellen schwarz malen</source>
        <translation>Black pen: paint cells black</translation>
    </message>
    <message>
        <source>Pfeile zum Verschieben der Zeichnung zeigen oder verbergen</source>
        <translation>Show or hide the arrows that move the drawing</translation>
    </message>
    <message>
        <source>Zeichnung um eine Zelle nach links schieben</source>
        <translation>Move the drawing one cell to the left</translation>
    </message>
    <message>
        <source>Zeichnung um eine Zelle nach rechts schieben</source>
        <translation>Move the drawing one cell to the right</translation>
    </message>
    <message>
        <source>Zeichnung in die linke obere Ecke schieben</source>
        <translation>Move the drawing into the top left corner</translation>
    </message>
    <message>
        <source>Zeichnung um eine Zelle nach oben schieben</source>
        <translation>Move the drawing one cell up</translation>
    </message>
    <message>
        <source>Zeichnung um eine Zelle nach unten schieben</source>
        <translation>Move the drawing one cell down</translation>
    </message>
    <message>
        <source>Knöpfe zum Spiegeln zeigen oder verbergen</source>
        <translation>Show or hide the mirror buttons</translation>
    </message>
    <message>
        <source>Zeichnung links und rechts vertauschen (spiegeln)</source>
        <translation>Swap left and right (mirror)</translation>
    </message>
    <message>
        <source>Zeichnung oben und unten vertauschen (spiegeln)</source>
        <translation>Swap top and bottom (mirror)</translation>
    </message>
    <message>
        <source>Weitere Werkzeuge zeigen oder verbergen</source>
        <translation>Show or hide more tools</translation>
    </message>
    <message>
        <source>Zeilen und Spalten tauschen (an der Diagonale spiegeln)</source>
        <translation>Swap rows and columns (mirror at the diagonal)</translation>
    </message>
    <message>
        <source>Roter Markierstift: die Zelle markieren, bis zu der die Größe geändert wird</source>
        <translation>Red marker pen: mark the cell the size is changed to</translation>
    </message>
    <message>
        <source>Zeichnung auf die markierte Größe bringen</source>
        <translation>Resize the drawing to the marked size</translation>
    </message>
    <message>
        <source>Den letzten Schritt zurücknehmen</source>
        <translation>Undo the last step</translation>
    </message>
    <message>
        <source>Ein Bild aus einer Datei laden</source>
        <translation>Load a picture from a file</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait format</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape format</translation>
    </message>
    <message>
        <source>Bild unter seinem Namen speichern</source>
        <translation>Save the picture under its name</translation>
    </message>
    <message>
        <source>Bild unter einem neuen Namen speichern</source>
        <translation>Save the picture under a new name</translation>
    </message>
    <message>
        <source>Ein neues, leeres Bild beginnen</source>
        <translation>Start a new, empty picture</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Geladen: %1</source>
        <translation>Loaded: %1</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Rückgängig: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Wiederholt: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Strich</source>
        <translation>stroke</translation>
    </message>
    <message>
        <source>Verschieben</source>
        <translation>move</translation>
    </message>
    <message>
        <source>in die Ecke schieben</source>
        <translation>move into the corner</translation>
    </message>
    <message>
        <source>Spiegeln</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Drehen</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Seitenformat</source>
        <translation>page format</translation>
    </message>
</context>
<context>
    <name>zil::qt::MainFrame</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Bild neu</source>
        <translation>New picture</translation>
    </message>
    <message>
        <source>Bild laden…</source>
        <translation>Load picture…</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Bild Speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Speichern mit Namen geben…</source>
        <translation>Save under a new name…</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Zeichnung verschieben</source>
        <translation>Move the drawing</translation>
    </message>
    <message>
        <source>nach links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>nach rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>nach oben</source>
        <translation>up</translation>
    </message>
    <message>
        <source>nach unten</source>
        <translation>down</translation>
    </message>
    <message>
        <source>in die Ecke (norm)</source>
        <translation>into the corner (norm)</translation>
    </message>
    <message>
        <source>Spiegeln</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>waagerecht</source>
        <translation>left to right</translation>
    </message>
    <message>
        <source>senkrecht</source>
        <translation>top to bottom</translation>
    </message>
    <message>
        <source>Drehen</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Kurzanleitung</source>
        <translation>Quick guide</translation>
    </message>
    <message>
        <source>Über zil_punktla</source>
        <translation>About zil_punktla</translation>
    </message>
    <message>
        <source>&lt;h3&gt;zil_punktla %1&lt;/h3&gt;&lt;p&gt;Kleine Schwarz-Weiß-Zellbilder mit der Maus zeichnen.&lt;/p&gt;&lt;p&gt;Lizenz: GNU General Public License, Version 3 oder später.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;zil_punktla %1&lt;/h3&gt;&lt;p&gt;Draw small black-and-white cell pictures with the mouse.&lt;/p&gt;&lt;p&gt;Licence: GNU General Public License, version 3 or later.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>zil_punktla – Kurzanleitung</source>
        <translation>zil_punktla – Quick guide</translation>
    </message>
</context>
</TS>
