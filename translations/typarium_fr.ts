<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>TPrintRun</name>
    <message>
        <source>You have not selected any point<byte value="xd"/>sizes for the text paragraphs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples Printed: %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character Charts Printed: %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Pages Printed: %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Paragraphs Printed: %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode Charts Printed: %d</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Typarium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 3.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmFontInfo</name>
    <message>
        <source>Font Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the font says of itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Face:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Information: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system has no font file for %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmInstalling</name>
    <message>
        <source>Installing Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Fonts Selected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonts: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path to the folder shown and its subfolders; Return opens one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font files of the folder shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fonts of the folder&apos;s files; Return or Insert adds the current one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fonts to print or install; Delete removes the current one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen font&apos;s sample; you may type in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview and Install Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory/Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Files: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Fonts: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Fonts: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prin&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading drive </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font in this file cannot be shown:<byte value="xd"/>
the font system does not accept the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading %1 fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Fonts: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Fonts: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A font file of the selected fonts cannot be loaded for printing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Large Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ont Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;All Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Sample Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview/&amp;Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Using Typarium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fonts the printer offers; the current one is shown in the sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current font&apos;s sample; you may type in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hea&amp;ding Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selec&amp;t All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sample Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Character Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ull Page Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Para&amp;graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U&amp;nicode Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Paragraph Point Sizes </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This font does not have an equivalent screen font<byte value="xd"/>
and cannot be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adobe Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Resident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Styles: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current heading font is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change it to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>36 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paragraph Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Maximum of 600 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At most 600 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the texts are for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lines specified for the different point sizes are used on the Full Page Sample printout.  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Text&apos; is used in the screen display and on the Sample Text printout.  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Title&apos; is used as the page heading on the Sample Text printout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text in the &apos;Paragraph Text&apos; box is used on the Text Paragraphs printout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes will take effect when the Save button is clicked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text Paragraphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not selected any print options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The characters 32 to 255 of the current font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;talic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Character:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current font large; you may type in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every selected font&apos;s name and sample, one under another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected font does not have an equivalent screen font,<byte value="xd"/>
so the large sample and font map are not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select Fonts…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font &amp;Information…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmPreview</name>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmPrinting</name>
    <message>
        <source>Printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmSelectFonts</name>
    <message>
        <source>%1 script (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name contains:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports the language or script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any; type a name or a tag such as vi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language or script:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holds every character of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Holds every character of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenType (CFF outlines)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In a &amp;collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monospaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wei&amp;ght:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any slant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oblique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Slant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any licence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows embedding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbids embedding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Embedding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matching fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;lect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the font list…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matching fonts: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cmdline</name>
    <message>
        <source>Full documentation: man typarium, or Help &gt; Using Typarium in the window.</source>
        <translation type="unfinished"></translation>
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
                             in its setup)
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
                             full, paragraphs and unicode; default sample
      --size N             the point size of the Sample Text sheet, a whole
                             number from 4 to 60; default 10
      --bold               print the bold style of each font
      --italic             print the italic style (with --bold: bold italic)
      --title TEXT         the title of the Sample Text sheet; default none
      --para-sizes LIST    the point sizes of the Text Paragraphs sheet, such
                             as 7.5,9,14; default 9,10,11,12,13,14
      --trace FILE         also write every drawing call of the printouts to
                             FILE, one line each
      --list               print the printer&apos;s font list instead, one font a
                             line: face name, type and styles, tab-separated;
                             with FACE or FILE arguments, those alone, a
                             file&apos;s faces by their full names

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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tp</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tp::Help</name>
    <message>
        <source>Typarium Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open the help file %1.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tp::PrintSetup</name>
    <message>
        <source>Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> PDF printer </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> dpi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>across, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tp::SheetChoice</name>
    <message>
        <source>Print Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sheet is checked in the print options.
Print these sheets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tp::TSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
