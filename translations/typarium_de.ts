<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TPrintRun</name>
    <message>
        <source>You have not selected any point<byte value="xd"/>sizes for the text paragraphs.</source>
        <translation>Sie haben keinen Schriftgrad<byte value="xd"/>für die Textabsätze gewählt.</translation>
    </message>
    <message>
        <source>Samples Printed: %d</source>
        <translation>Gedruckte Muster: %d</translation>
    </message>
    <message>
        <source>Character Charts Printed: %d</source>
        <translation>Gedruckte Zeichentafeln: %d</translation>
    </message>
    <message>
        <source>Full Pages Printed: %d</source>
        <translation>Gedruckte Ganzseitenmuster: %d</translation>
    </message>
    <message>
        <source>Text Paragraphs Printed: %d</source>
        <translation>Gedruckte Textabsätze: %d</translation>
    </message>
    <message>
        <source>Unicode Charts Printed: %d</source>
        <translation>Gedruckte Unicode-Tafeln: %d</translation>
    </message>
    <message>
        <source>Font Information Sheets Printed: %d</source>
        <translation>Schriftinformationen gedruckt: %d</translation>
    </message>
    <message>
        <source>Variable Font Sheets Printed: %d</source>
        <translation>Variable Schriften gedruckt: %d</translation>
    </message>
    <message>
        <source>%1 has no axes: no Variable Font sheet for it</source>
        <translation>%1 hat keine Achsen: kein Blatt Variable Schrift dafür</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Typarium</source>
        <translation>Über Typarium</translation>
    </message>
    <message>
        <source>Version 3.0</source>
        <translation>Version 3.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfrmFontInfo</name>
    <message>
        <source>Font Information</source>
        <translation>Schriftinformationen</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>What the font says of itself</source>
        <translation>Was die Schrift über sich sagt</translation>
    </message>
    <message>
        <source>&amp;Copy All</source>
        <translation>Alles &amp;kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Face:</source>
        <translation>&amp;Schnitt:</translation>
    </message>
    <message>
        <source>Font Information: %1</source>
        <translation>Schriftinformationen: %1</translation>
    </message>
    <message>
        <source>The system has no font file for %1.</source>
        <translation>Das System hat keine Schriftdatei für %1.</translation>
    </message>
</context>
<context>
    <name>TfrmInstalling</name>
    <message>
        <source>Installing Fonts</source>
        <translation>Schriften werden installiert</translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation>Gewählte Schriften:</translation>
    </message>
    <message>
        <source>Installed:</source>
        <translation>Installiert:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Fonts Selected: %1</source>
        <translation>Gewählte Schriften: %1</translation>
    </message>
    <message>
        <source>Installed: 0</source>
        <translation>Installiert: 0</translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation>Installiert: %1</translation>
    </message>
    <message>
        <source>Fonts: %1</source>
        <translation>Schriften: %1</translation>
    </message>
    <message>
        <source>Selected: %1</source>
        <translation>Gewählt: %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Alle hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The path to the folder shown and its subfolders; Return opens one</source>
        <translation>Der Pfad zum angezeigten Ordner und seine Unterordner; die Eingabetaste öffnet einen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Font Files</source>
        <translation>Schriftdateien</translation>
    </message>
    <message>
        <source>The font files of the folder shown</source>
        <translation>Die Schriftdateien des angezeigten Ordners</translation>
    </message>
    <message>
        <source>Available Fonts</source>
        <translation>Verfügbare Schriften</translation>
    </message>
    <message>
        <source>The fonts of the folder&apos;s files; Return or Insert adds the current one</source>
        <translation>Die Schriften der Dateien des Ordners; Eingabe oder Einfg fügt die aktuelle hinzu</translation>
    </message>
    <message>
        <source>Selected Fonts</source>
        <translation>Gewählte Schriften</translation>
    </message>
    <message>
        <source>The fonts to print or install; Delete removes the current one</source>
        <translation>Die zu druckenden oder zu installierenden Schriften; Entf entfernt die aktuelle</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>The chosen font&apos;s sample; you may type in it</source>
        <translation>Das Muster der gewählten Schrift; Sie können darin schreiben</translation>
    </message>
    <message>
        <source>Loading fonts</source>
        <translation>Schriften werden geladen</translation>
    </message>
    <message>
        <source>Preview and Install Fonts</source>
        <translation>Schriften ansehen und installieren</translation>
    </message>
    <message>
        <source>Directory/Drive</source>
        <translation>Ordner/Laufwerk</translation>
    </message>
    <message>
        <source>Font Files: 0</source>
        <translation>Schriftdateien: 0</translation>
    </message>
    <message>
        <source>&amp;Preview Fonts</source>
        <translation>Schriften &amp;laden</translation>
    </message>
    <message>
        <source>Available Fonts: 0</source>
        <translation>Verfügbare Schriften: 0</translation>
    </message>
    <message>
        <source>Selected Fonts: 0</source>
        <translation>Gewählte Schriften: 0</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>Gr&amp;öße</translation>
    </message>
    <message>
        <source>I&amp;nstall</source>
        <translation>In&amp;stallieren</translation>
    </message>
    <message>
        <source>Prin&amp;t</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Error reading drive </source>
        <translation>Fehler beim Lesen des Laufwerks </translation>
    </message>
    <message>
        <source>Font Files: %1</source>
        <translation>Schriftdateien: %1</translation>
    </message>
    <message>
        <source>The font in this file cannot be shown:<byte value="xd"/>
the font system does not accept the file.</source>
        <translation>Die Schrift dieser Datei kann nicht angezeigt werden:<byte value="xd"/>
Das Schriftsystem nimmt die Datei nicht an.</translation>
    </message>
    <message>
        <source>Loading %1 fonts</source>
        <translation>%1 Schriften werden geladen</translation>
    </message>
    <message>
        <source>Available Fonts: %1</source>
        <translation>Verfügbare Schriften: %1</translation>
    </message>
    <message>
        <source>Selected Fonts: %1</source>
        <translation>Gewählte Schriften: %1</translation>
    </message>
    <message>
        <source>Sample: </source>
        <translation>Muster: </translation>
    </message>
    <message>
        <source>&amp;Main</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>&amp;Large Sample</source>
        <translation>&amp;Großes Muster</translation>
    </message>
    <message>
        <source>F&amp;ont Map</source>
        <translation>&amp;Zeichentabelle</translation>
    </message>
    <message>
        <source>Show &amp;All Selected</source>
        <translation>&amp;Alle gewählten</translation>
    </message>
    <message>
        <source>&amp;Edit Sample Text</source>
        <translation>&amp;Texte bearbeiten</translation>
    </message>
    <message>
        <source>Preview/&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Using Typarium</source>
        <translation>Typarium &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Typarium</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>The fonts the printer offers; the current one is shown in the sample</source>
        <translation>Die Schriften, die der Drucker anbietet; das Muster zeigt die aktuelle</translation>
    </message>
    <message>
        <source>The current font&apos;s sample; you may type in it</source>
        <translation>Das Muster der aktuellen Schrift; Sie können darin schreiben</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Hea&amp;ding Font</source>
        <translation>Tite&amp;lschrift</translation>
    </message>
    <message>
        <source>Selec&amp;t All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>P&amp;rint Setup</source>
        <translation>Drucke&amp;r</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <source>&amp;Sample Text</source>
        <translation>&amp;Mustertext</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>&amp;Character Chart</source>
        <translation>Zei&amp;chentafel</translation>
    </message>
    <message>
        <source>F&amp;ull Page Sample</source>
        <translation>Ganz&amp;seitenmuster</translation>
    </message>
    <message>
        <source>Text Para&amp;graphs</source>
        <translation>Te&amp;xtabsätze</translation>
    </message>
    <message>
        <source>U&amp;nicode Chart</source>
        <translation>U&amp;nicode-Tafel</translation>
    </message>
    <message>
        <source> Paragraph Point Sizes </source>
        <translation> Schriftgrade der Absätze </translation>
    </message>
    <message>
        <source>This font does not have an equivalent screen font<byte value="xd"/>
and cannot be displayed.</source>
        <translation>Zu dieser Schrift gibt es keine Bildschirmschrift,<byte value="xd"/>
sie kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation>TrueType</translation>
    </message>
    <message>
        <source>OpenType</source>
        <translation>OpenType</translation>
    </message>
    <message>
        <source>Adobe Type 1</source>
        <translation>Adobe Type 1</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Printer Resident</source>
        <translation>Druckerschrift</translation>
    </message>
    <message>
        <source>Styles: </source>
        <translation>Schnitte: </translation>
    </message>
    <message>
        <source>Font Type: </source>
        <translation>Schriftart: </translation>
    </message>
    <message>
        <source>The current heading font is %1.</source>
        <translation>Die aktuelle Titelschrift ist %1.</translation>
    </message>
    <message>
        <source>Change it to %1?</source>
        <translation>Durch %1 ersetzen?</translation>
    </message>
    <message>
        <source>8 point</source>
        <translation>8 Punkt</translation>
    </message>
    <message>
        <source>9 point</source>
        <translation>9 Punkt</translation>
    </message>
    <message>
        <source>10 point</source>
        <translation>10 Punkt</translation>
    </message>
    <message>
        <source>11 point</source>
        <translation>11 Punkt</translation>
    </message>
    <message>
        <source>12 point</source>
        <translation>12 Punkt</translation>
    </message>
    <message>
        <source>14 point</source>
        <translation>14 Punkt</translation>
    </message>
    <message>
        <source>16 point</source>
        <translation>16 Punkt</translation>
    </message>
    <message>
        <source>18 point</source>
        <translation>18 Punkt</translation>
    </message>
    <message>
        <source>24 point</source>
        <translation>24 Punkt</translation>
    </message>
    <message>
        <source>36 point</source>
        <translation>36 Punkt</translation>
    </message>
    <message>
        <source>48 point</source>
        <translation>48 Punkt</translation>
    </message>
    <message>
        <source>60 point</source>
        <translation>60 Punkt</translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation>Mustertext</translation>
    </message>
    <message>
        <source>Sample Title</source>
        <translation>Mustertitel</translation>
    </message>
    <message>
        <source>Paragraph Text</source>
        <translation>Absatztext</translation>
    </message>
    <message>
        <source>(Maximum of 600 characters)</source>
        <translation>(höchstens 600 Zeichen)</translation>
    </message>
    <message>
        <source>At most 600 characters</source>
        <translation>Höchstens 600 Zeichen</translation>
    </message>
    <message>
        <source>What the texts are for</source>
        <translation>Wozu die Texte dienen</translation>
    </message>
    <message>
        <source>The lines specified for the different point sizes are used on the Full Page Sample printout.  </source>
        <translation>Die Zeilen der einzelnen Schriftgrade stehen auf dem Ganzseitenmuster.  </translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Text&apos; is used in the screen display and on the Sample Text printout.  </source>
        <translation>Die Zeile „Mustertext“ erscheint auf dem Bildschirm und auf dem Ausdruck „Mustertext“.  </translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Title&apos; is used as the page heading on the Sample Text printout.</source>
        <translation>Die Zeile „Mustertitel“ ist die Seitenüberschrift des Ausdrucks „Mustertext“.</translation>
    </message>
    <message>
        <source>The text in the &apos;Paragraph Text&apos; box is used on the Text Paragraphs printout.</source>
        <translation>Der Text im Feld „Absatztext“ steht auf dem Ausdruck „Textabsätze“.</translation>
    </message>
    <message>
        <source>Changes will take effect when the Save button is clicked.</source>
        <translation>Änderungen bleiben erhalten, wenn Sie auf „Speichern“ klicken.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Text Paragraphs</source>
        <translation>Te&amp;xtabsätze</translation>
    </message>
    <message>
        <source>You have not selected any print options.</source>
        <translation>Sie haben keine Druckoption gewählt.</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftname</translation>
    </message>
    <message>
        <source>Font Map</source>
        <translation>Zeichentabelle</translation>
    </message>
    <message>
        <source>The characters 32 to 255 of the current font</source>
        <translation>Die Zeichen 32 bis 255 der aktuellen Schrift</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Zeichen %1</translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation>Zeichen %1: %2</translation>
    </message>
    <message>
        <source>Current Character</source>
        <translation>Aktuelles Zeichen</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>I&amp;talic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>Current Character:  </source>
        <translation>Aktuelles Zeichen:  </translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>Schriftgrad</translation>
    </message>
    <message>
        <source>Large Sample</source>
        <translation>Großes Muster</translation>
    </message>
    <message>
        <source>The current font large; you may type in it</source>
        <translation>Die aktuelle Schrift groß; Sie können darin schreiben</translation>
    </message>
    <message>
        <source>Every selected font&apos;s name and sample, one under another</source>
        <translation>Name und Muster jeder gewählten Schrift, untereinander</translation>
    </message>
    <message>
        <source>The currently selected font does not have an equivalent screen font,<byte value="xd"/>
so the large sample and font map are not available.</source>
        <translation>Zur gewählten Schrift gibt es keine Bildschirmschrift,<byte value="xd"/>
daher sind das große Muster und die Zeichentabelle nicht verfügbar.</translation>
    </message>
    <message>
        <source>&amp;Select Fonts…</source>
        <translation>Schriften &amp;suchen…</translation>
    </message>
    <message>
        <source>Font &amp;Information…</source>
        <translation>Schrift&amp;informationen…</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Achsen</translation>
    </message>
    <message>
        <source>%1 (%2): %3 to %4, default %5</source>
        <translation>%1 (%2): %3 bis %4, Vorgabe %5</translation>
    </message>
    <message>
        <source>%1 axis</source>
        <translation>Achse %1</translation>
    </message>
    <message>
        <source>%1 axis value</source>
        <translation>Wert der Achse %1</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Merkmale</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>Zu&amp;rücksetzen</translation>
    </message>
    <message>
        <source>Reset the axes and features</source>
        <translation>Achsen und Merkmale zurücksetzen</translation>
    </message>
    <message>
        <source>Features of this face</source>
        <translation>Merkmale dieses Schnitts</translation>
    </message>
    <message>
        <source>Instance: %1</source>
        <translation>Instanz: %1</translation>
    </message>
    <message>
        <source>Instance: %1 (no named instance)</source>
        <translation>Instanz: %1 (keine benannte Instanz)</translation>
    </message>
    <message>
        <source>The other fonts are printed.</source>
        <translation>Die übrigen Schriften werden gedruckt.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Font Information sheet</source>
        <translation>Blatt Schriftinformation</translation>
    </message>
    <message>
        <source>Font Information: what each font says of itself, after the Unicode Chart</source>
        <translation>Schriftinformation: was jede Schrift über sich sagt, nach der Unicode-Tabelle</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>Variable Font sheet</source>
        <translation>Blatt Variable Schrift</translation>
    </message>
    <message>
        <source>Variable Font: each variable font&apos;s named instances and axes, last</source>
        <translation>Variable Schrift: die benannten Instanzen und Achsen jeder variablen Schrift, zuletzt</translation>
    </message>
    <message>
        <source> (instance %1)</source>
        <translation> (Instanz %1)</translation>
    </message>
</context>
<context>
    <name>TfrmPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>&amp;Seite</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
</context>
<context>
    <name>TfrmPrinting</name>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation>Gewählte Schriften:</translation>
    </message>
    <message>
        <source>Printed:</source>
        <translation>Gedruckt:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmSelectFonts</name>
    <message>
        <source>%1 script (%2)</source>
        <translation>Schrift %1 (%2)</translation>
    </message>
    <message>
        <source>Select Fonts</source>
        <translation>Schriften suchen</translation>
    </message>
    <message>
        <source>Name contains</source>
        <translation>Name enthält</translation>
    </message>
    <message>
        <source>&amp;Name contains:</source>
        <translation>&amp;Name enthält:</translation>
    </message>
    <message>
        <source>Supports the language or script</source>
        <translation>Unterstützt die Sprache oder Schrift</translation>
    </message>
    <message>
        <source>any; type a name or a tag such as vi</source>
        <translation>beliebig; einen Namen oder ein Kürzel wie vi eingeben</translation>
    </message>
    <message>
        <source>&amp;Language or script:</source>
        <translation>&amp;Sprache oder Schrift:</translation>
    </message>
    <message>
        <source>Holds every character of</source>
        <translation>Enthält jedes Zeichen von</translation>
    </message>
    <message>
        <source>&amp;Holds every character of:</source>
        <translation>&amp;Enthält jedes Zeichen von:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Any kind</source>
        <translation>Jede Art</translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation>TrueType</translation>
    </message>
    <message>
        <source>OpenType (CFF outlines)</source>
        <translation>OpenType (CFF-Umrisse)</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation>Type 1</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>In a &amp;collection</source>
        <translation>In einer Samm&amp;lung</translation>
    </message>
    <message>
        <source>&amp;Variable</source>
        <translation>&amp;Variabel</translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation>In einer Sammlung</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Any width</source>
        <translation>Jede Breite</translation>
    </message>
    <message>
        <source>Monospaced</source>
        <translation>Dicktengleich</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Proportional</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>Any weight</source>
        <translation>Jede Stärke</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Wei&amp;ght:</source>
        <translation>S&amp;tärke:</translation>
    </message>
    <message>
        <source>Slant</source>
        <translation>Neigung</translation>
    </message>
    <message>
        <source>Any slant</source>
        <translation>Jede Neigung</translation>
    </message>
    <message>
        <source>Upright</source>
        <translation>Aufrecht</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Oblique</source>
        <translation>Schräg</translation>
    </message>
    <message>
        <source>&amp;Slant:</source>
        <translation>Nei&amp;gung:</translation>
    </message>
    <message>
        <source>Embedding</source>
        <translation>Einbettung</translation>
    </message>
    <message>
        <source>Any licence</source>
        <translation>Jede Lizenz</translation>
    </message>
    <message>
        <source>Allows embedding</source>
        <translation>Erlaubt Einbettung</translation>
    </message>
    <message>
        <source>Forbids embedding</source>
        <translation>Verbietet Einbettung</translation>
    </message>
    <message>
        <source>&amp;Embedding:</source>
        <translation>E&amp;inbettung:</translation>
    </message>
    <message>
        <source>Matching fonts</source>
        <translation>Passende Schriften</translation>
    </message>
    <message>
        <source>Se&amp;lect</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>&amp;Add to Selection</source>
        <translation>Zur Auswahl &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Reading the font list…</source>
        <translation>Die Schriftliste wird gelesen…</translation>
    </message>
    <message>
        <source>Matching fonts: %1</source>
        <translation>Passende Schriften: %1</translation>
    </message>
</context>
<context>
    <name>cmdline</name>
    <message>
        <source>Full documentation: man typarium, or Help &gt; Using Typarium in the window.</source>
        <translation>Vollständige Anleitung: man typarium, oder im Fenster Hilfe &gt; Typarium verwenden.</translation>
    </message>
    <message>
        <source>Usage: typarium [FONTFILE]
  or:  typarium --print [OPTION]... FACE|FILE...
  or:  typarium --info FACE|FILE...
  or:  typarium --install FILE...
  or:  typarium --installed
  or:  typarium --uninstall NAME...
Look at fonts, print sample sheets of them and install new ones.

Without arguments, open the main window. With FONTFILE, a font file
(TrueType or OpenType .ttf/.otf, or a collection .ttc/.otc), also show its
folder on the Preview/Install tab, ready to preview and install it; a folder
given in its place is shown itself.

Printing without a window: --print prints sample sheets of the fonts named
by FACE (face names of the printer&apos;s font list, in any case; printed in list
order) and of every face of each font FILE, installed or not (after the
named faces, in argument order, each file&apos;s faces in their order), with the
texts and heading font of the settings file. An argument with a &apos;/&apos; in it,
or one that names an existing file, is a FILE; any other is a FACE (to name
a face that is also a file&apos;s name here, run from another folder); a FILE
that is missing or no readable font is a usage error. A file&apos;s face prints
its full name and its own glyphs; its bold and italic styles are the faces
of the same family among the files, or the face itself, labelled.
      --output FILE        write the sheets into the PDF file FILE (the
                             built-in PDF printer; default: the file chosen
                             in its setup); - is standard output, for a pipe
      --printer QUEUE      print on the CUPS queue QUEUE instead
      --images DIR         write every page as a PNG image instead, into DIR
                             (created when missing) as page-0001.png, ...,
                             on the PDF printer&apos;s paper, white; the pages of
                             an earlier run there are replaced only when
                             this one succeeds
      --resolution R       the PDF printer&apos;s pixels per inch: R, or XxY such
                             as 300x600 (across x down); default 600, and
                             150 for --images
      --sheets LIST        the sheets, comma-separated, of sample, chart,
                             full, paragraphs, unicode, info (Font
                             Information) and variable (Variable Font,
                             last); default sample
      --size N             the point size of the Sample Text sheet, a whole
                             number from 4 to 60; default 10
      --bold               print the bold style of each font
      --italic             print the italic style (with --bold: bold italic)
      --title TEXT         the title of the Sample Text sheet; default none
      --para-sizes LIST    the point sizes of the Text Paragraphs sheet, such
                             as 7.5,9,14; default 9,10,11,12,13,14
      --axes LIST          print every variable face at these axis values,
                             such as wght=650,wdth=80 (a face&apos;s other axes
                             where it has them; a face without axes as it is)
      --features LIST      print every face with these OpenType features
                             switched on, or off with a -, such as
                             smcp,onum,-liga
      --trace FILE         also write every drawing call of the printouts to
                             FILE, one line each; - is standard output
      --list               print the printer&apos;s font list instead, one font a
                             line: face name, type and styles, tab-separated;
                             with FACE or FILE arguments, those alone, a
                             file&apos;s faces by their full names
      --select CRITERIA    also print the fonts of the font list that meet
                             CRITERIA (with --list: list them), terms
                             separated by commas that one face of a font
                             meets together: name=TEXT (in any case, without
                             regard to accents), lang=TAG (vi, sr, zh-tw),
                             script=CODE (Cyrl, Arab), chars=TEXT, truetype,
                             cff, type1, bitmap, collection, variable, mono,
                             proportional, weight=CLASS|N|N-M (thin ... bold
                             ... black), upright, italic, oblique, embed,
                             noembed; a backslash keeps a comma; for example
                             --select &apos;lang=vi,mono&apos;

What a font says of itself, as JSON:
      --info FACE|FILE...  every face of the named fonts (FACE a family of the
                             system, in any case; FILE a font file, each of
                             its faces): name records in every language,
                             file, format, OS/2 classes, embedding, metrics,
                             characters, Unicode blocks, languages, OpenType
                             features, variable axes, tables; a face that
                             cannot be read gets its &quot;error&quot; alone

Installing without a window:
      --install FILE...    install the font files FILE (every face of a
                             collection) into your font folder, as the
                             Install button does
      --installed          list the fonts that Typarium installed: full
                             name and file, separated by a tab; a backslash,
                             tab, newline or other control character in them
                             is written as in C (\\, \t, \n, \ooo); a
                             file gone from the font folder is told on
                             standard error
      --uninstall NAME...  remove fonts that Typarium installed, named by
                             their full names (in any case); the other faces
                             of a collection&apos;s file go with it

      --help               display this help and exit
      --version            output version information and exit

Progress and results go to standard output, messages and warnings to
standard error.

Exit status:
 0  if OK,
 1  if a print job or an installation failed, or the output could not be
    written (a message says why),
 2  for a usage error (then nothing is printed, installed or removed).

Files of this copy:
</source>
        <translation>Aufruf: typarium [SCHRIFTDATEI]
  oder: typarium --print [OPTION]... SCHNITT|DATEI...
  oder: typarium --info SCHNITT|DATEI...
  oder: typarium --install DATEI...
  oder: typarium --installed
  oder: typarium --uninstall NAME...
Schriften ansehen, Musterblätter von ihnen drucken und neue installieren.

Ohne Argumente das Hauptfenster öffnen. Mit SCHRIFTDATEI, einer Schriftdatei
(TrueType oder OpenType .ttf/.otf, oder einer Sammlung .ttc/.otc), zusätzlich
ihren Ordner auf der Registerkarte Installieren zeigen, bereit zur Vorschau und
Installation; ein Ordner an ihrer Stelle wird selbst gezeigt.

Drucken ohne Fenster: --print druckt Musterblätter der mit SCHNITT benannten
Schriften (Schnittnamen der Schriftliste des Druckers, in beliebiger Schreibung;
in der Reihenfolge der Liste gedruckt) und jedes Schnitts jeder Schriftdatei
DATEI, installiert oder nicht (nach den benannten Schnitten, in der Reihenfolge
der Argumente, die Schnitte jeder Datei in ihrer Reihenfolge), mit den Texten
und der Titelschrift der Einstellungsdatei. Ein Argument mit einem &apos;/&apos; darin
oder eines, das eine vorhandene Datei nennt, ist eine DATEI; jedes andere ist ein
SCHNITT (um einen Schnitt zu nennen, der hier auch ein Dateiname ist, aus einem
anderen Ordner starten); eine fehlende DATEI oder eine ohne lesbare Schrift ist
ein Aufruffehler. Der Schnitt einer Datei druckt seinen vollen Namen und seine
eigenen Glyphen; seine fetten und kursiven Stile sind die Schnitte derselben
Familie unter den Dateien, oder der Schnitt selbst, mit einem Hinweis.
      --output DATEI       die Blätter in die PDF-Datei DATEI schreiben (der
                             eingebaute PDF-Drucker; Vorgabe: die in seiner
                             Einrichtung gewählte Datei); - ist die
                             Standardausgabe, für eine Pipe
      --printer WARTESCHLANGE  stattdessen auf der CUPS-Warteschlange drucken
      --images ORDNER      stattdessen jede Seite als PNG-Bild in ORDNER
                             schreiben (fehlt er, wird er angelegt), als
                             page-0001.png, ..., auf dem Papier des PDF-Druckers,
                             weiß; die Seiten eines früheren Laufs dort werden
                             nur ersetzt, wenn dieser gelingt
      --resolution R       Pixel pro Zoll des PDF-Druckers: R, oder XxY wie
                             300x600 (waagrecht x senkrecht); Vorgabe 600, und
                             150 für --images
      --sheets LISTE       die Blätter, durch Kommas getrennt, aus sample, chart,
                             full, paragraphs, unicode, info
                             (Schriftinformation) und variable (Variable
                             Schrift, zuletzt); Vorgabe sample
      --size N             der Schriftgrad des Blatts Mustertext, eine ganze
                             Zahl von 4 bis 60; Vorgabe 10
      --bold               den fetten Stil jeder Schrift drucken
      --italic             den kursiven Stil drucken (mit --bold: fett kursiv)
      --title TEXT         der Titel des Blatts Mustertext; Vorgabe keiner
      --para-sizes LISTE   die Schriftgrade des Blatts Textabsätze, etwa
                             7.5,9,14; Vorgabe 9,10,11,12,13,14
      --axes LISTE         jeden variablen Schnitt bei diesen Achsenwerten
                             drucken, etwa wght=650,wdth=80 (seine anderen
                             Achsen, wo er sie hat; ein Schnitt ohne Achsen so,
                             wie er ist)
      --features LISTE     jeden Schnitt mit diesen OpenType-Merkmalen drucken,
                             eingeschaltet, oder mit einem - ausgeschaltet, etwa
                             smcp,onum,-liga
      --trace DATEI        zusätzlich jeden Zeichenaufruf der Ausdrucke in
                             DATEI schreiben, je eine Zeile; - ist die
                             Standardausgabe
      --list               stattdessen die Schriftliste des Druckers ausgeben,
                             eine Schrift je Zeile: Schnittname, Art und Stile,
                             durch Tabulatoren getrennt; mit SCHNITT- oder
                             DATEI-Argumenten nur diese, die Schnitte einer
                             Datei mit ihren vollen Namen
      --select KRITERIEN   auch die Schriften der Schriftliste drucken, die
                             KRITERIEN erfüllen (mit --list: sie auflisten),
                             durch Kommas getrennte Bedingungen, die ein
                             Schnitt einer Schrift zusammen erfüllt: name=TEXT
                             (im Namen, ohne Rücksicht auf Groß- und
                             Kleinschreibung und Akzente), lang=KÜRZEL (vi, sr,
                             zh-tw), script=CODE (Cyrl, Arab), chars=TEXT,
                             truetype, cff, type1, bitmap, collection,
                             variable, mono, proportional, weight=KLASSE|N|N-M
                             (thin ... bold ... black), upright, italic,
                             oblique, embed, noembed; ein Backslash bewahrt ein
                             Komma; zum Beispiel --select &apos;lang=vi,mono&apos;

Was eine Schrift über sich sagt, als JSON:
      --info SCHNITT|DATEI...  jeder Schnitt der genannten Schriften (SCHNITT
                             eine Familie des Systems, in beliebiger Schreibung;
                             DATEI eine Schriftdatei, jeder ihrer Schnitte):
                             Namenseinträge in jeder Sprache, Datei, Format,
                             OS/2-Klassen, Einbettung, Metriken, Zeichen,
                             Unicode-Blöcke, Sprachen, OpenType-Merkmale,
                             variable Achsen, Tabellen; ein unlesbarer Schnitt
                             erhält nur sein &quot;error&quot;

Installieren ohne Fenster:
      --install DATEI...   die Schriftdateien DATEI (jeden Schnitt einer
                             Sammlung) in Ihren Schriftordner installieren,
                             wie es die Schaltfläche Installieren tut
      --installed          die von Typarium installierten Schriften auflisten:
                             voller Name und Datei, durch einen Tabulator
                             getrennt; ein Backslash, Tabulator, Zeilenumbruch
                             oder anderes Steuerzeichen darin wird wie in C
                             geschrieben (\\, \t, \n, \ooo); eine aus dem
                             Schriftordner verschwundene Datei wird auf der
                             Standardfehlerausgabe gemeldet
      --uninstall NAME...  von Typarium installierte Schriften entfernen,
                             genannt mit ihren vollen Namen (in beliebiger
                             Schreibung); die übrigen Schnitte der Datei einer
                             Sammlung gehen mit

      --help               diese Hilfe anzeigen und beenden
      --version            Versionsinformation ausgeben und beenden

Fortschritt und Ergebnisse gehen auf die Standardausgabe, Meldungen und Warnungen
auf die Standardfehlerausgabe.

Rückgabewert:
 0  wenn alles in Ordnung ist,
 1  wenn ein Druckauftrag oder eine Installation fehlschlug oder die Ausgabe
    nicht geschrieben werden konnte (eine Meldung sagt, warum),
 2  bei einem Aufruffehler (dann wird nichts gedruckt, installiert oder
    entfernt).

Dateien dieser Kopie:
</translation>
    </message>
</context>
<context>
    <name>tp</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>tp::Help</name>
    <message>
        <source>Typarium Help</source>
        <translation>Typarium-Hilfe</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open the help file %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfedatei %1 kann nicht geöffnet werden.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>tp::Installer</name>
    <message>
        <source>the system&apos;s font library cannot read this font</source>
        <translation>die Schriftbibliothek des Systems kann diese Schrift nicht lesen</translation>
    </message>
    <message>
        <source>cannot lock the list of installed fonts: </source>
        <translation>die Liste der installierten Schriften kann nicht gesperrt werden: </translation>
    </message>
    <message>
        <source>%1 is not a folder of yours (a link, or another user&apos;s): Typarium leaves it alone; remove it and install again</source>
        <translation>%1 ist kein Ordner von Ihnen (ein Link oder der Ordner eines anderen Benutzers): Typarium lässt ihn unberührt; entfernen Sie ihn und installieren Sie erneut</translation>
    </message>
    <message>
        <source>no free file name for %1 in %2</source>
        <translation>kein freier Dateiname für %1 in %2</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2: %3</source>
        <translation>%1 kann nicht nach %2 kopiert werden: %3</translation>
    </message>
    <message>
        <source>cannot read the copy of %1 back</source>
        <translation>die Kopie von %1 kann nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot update %1: %2</source>
        <translation>%1 kann nicht aktualisiert werden: %2</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>%1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>The list of installed fonts %1 cannot be read: %2. Repair or remove that file.</source>
        <translation>Die Liste der installierten Schriften %1 kann nicht gelesen werden: %2. Reparieren oder entfernen Sie diese Datei.</translation>
    </message>
    <message>
        <source>The font &quot;%1&quot; is already installed</source>
        <translation>Die Schrift „%1“ ist bereits installiert</translation>
    </message>
    <message>
        <source>Unable to install font %1</source>
        <translation>Die Schrift %1 kann nicht installiert werden</translation>
    </message>
    <message>
        <source>There is no font folder to install fonts into.<byte value="xd"/>
Set HOME (or XDG_DATA_HOME) to a folder you can write, then try again.</source>
        <translation>Es gibt keinen Schriftordner, in den Schriften installiert werden können.<byte value="xd"/>
Setzen Sie HOME (oder XDG_DATA_HOME) auf einen Ordner, in den Sie schreiben können, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Installed 1 font</source>
        <translation>1 Schrift installiert</translation>
    </message>
    <message>
        <source>Installed %1 fonts</source>
        <translation>%1 Schriften installiert</translation>
    </message>
    <message>
        <source> from 1 file</source>
        <translation> aus 1 Datei</translation>
    </message>
    <message>
        <source> from %1 files</source>
        <translation> aus %1 Dateien</translation>
    </message>
</context>
<context>
    <name>tp::Places</name>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Fonts (~/.fonts)</source>
        <translation>Schriften (~/.fonts)</translation>
    </message>
</context>
<context>
    <name>tp::PrintQueues</name>
    <message>
        <source>The printer %1 is paused: the jobs wait in its queue until it is resumed.</source>
        <translation>Der Drucker %1 ist angehalten: Die Aufträge warten in seiner Warteschlange, bis er fortgesetzt wird.</translation>
    </message>
    <message>
        <source>The printer %1 holds new jobs: they wait in its queue until they are released.</source>
        <translation>Der Drucker %1 hält neue Aufträge zurück: Sie warten in seiner Warteschlange, bis sie freigegeben werden.</translation>
    </message>
</context>
<context>
    <name>tp::PrintSetup</name>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Drucker:</translation>
    </message>
    <message>
        <source> PDF printer </source>
        <translation> PDF-Drucker </translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> dpi</translation>
    </message>
    <message>
        <source>across, </source>
        <translation>waagrecht, </translation>
    </message>
    <message>
        <source>down</source>
        <translation>senkrecht</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>P&amp;apier:</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tp::SheetChoice</name>
    <message>
        <source>Print Options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <source>No sheet is checked in the print options.
Print these sheets:</source>
        <translation>In den Druckoptionen ist kein Blatt angekreuzt.
Diese Blätter drucken:</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
</context>
<context>
    <name>tp::TSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
</context>
</TS>
