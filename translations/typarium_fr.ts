<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>TPrintRun</name>
    <message>
        <source>You have not selected any point<byte value="xd"/>sizes for the text paragraphs.</source>
        <translation>Vous n’avez choisi aucune taille<byte value="xd"/>pour les paragraphes.</translation>
    </message>
    <message>
        <source>Samples Printed: %d</source>
        <translation>Échantillons imprimés : %d</translation>
    </message>
    <message>
        <source>Character Charts Printed: %d</source>
        <translation>Jeux de caractères imprimés : %d</translation>
    </message>
    <message>
        <source>Full Pages Printed: %d</source>
        <translation>Spécimens complets imprimés : %d</translation>
    </message>
    <message>
        <source>Text Paragraphs Printed: %d</source>
        <translation>Paragraphes imprimés : %d</translation>
    </message>
    <message>
        <source>Unicode Charts Printed: %d</source>
        <translation>Tables Unicode imprimées : %d</translation>
    </message>
    <message>
        <source>Font Information Sheets Printed: %d</source>
        <translation>Fiches d’information imprimées : %d</translation>
    </message>
    <message>
        <source>Variable Font Sheets Printed: %d</source>
        <translation>Feuilles Police variable imprimées : %d</translation>
    </message>
    <message>
        <source>%1 has no axes: no Variable Font sheet for it</source>
        <translation>%1 n&apos;a pas d&apos;axes : pas de feuille Police variable pour elle</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Typarium</source>
        <translation>À propos de Typarium</translation>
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
        <translation>Informations sur la police</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>What the font says of itself</source>
        <translation>Ce que la police dit d’elle-même</translation>
    </message>
    <message>
        <source>&amp;Copy All</source>
        <translation>Tout &amp;copier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&amp;Face:</source>
        <translation>&amp;Style :</translation>
    </message>
    <message>
        <source>Font Information: %1</source>
        <translation>Informations sur la police : %1</translation>
    </message>
    <message>
        <source>The system has no font file for %1.</source>
        <translation>Le système n’a aucun fichier de police pour %1.</translation>
    </message>
</context>
<context>
    <name>TfrmInstalling</name>
    <message>
        <source>Installing Fonts</source>
        <translation>Installation des polices</translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation>Polices choisies :</translation>
    </message>
    <message>
        <source>Installed:</source>
        <translation>Installées :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Fonts Selected: %1</source>
        <translation>Polices choisies : %1</translation>
    </message>
    <message>
        <source>Installed: 0</source>
        <translation>Installées : 0</translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation>Installées : %1</translation>
    </message>
    <message>
        <source>Fonts: %1</source>
        <translation>Polices : %1</translation>
    </message>
    <message>
        <source>Selected: %1</source>
        <translation>Choisies : %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Tout ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>The path to the folder shown and its subfolders; Return opens one</source>
        <translation>Le chemin du dossier affiché et ses sous-dossiers ; Entrée en ouvre un</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Font Files</source>
        <translation>Fichiers de polices</translation>
    </message>
    <message>
        <source>The font files of the folder shown</source>
        <translation>Les fichiers de polices du dossier affiché</translation>
    </message>
    <message>
        <source>Available Fonts</source>
        <translation>Polices disponibles</translation>
    </message>
    <message>
        <source>The fonts of the folder&apos;s files; Return or Insert adds the current one</source>
        <translation>Les polices des fichiers du dossier ; Entrée ou Inser ajoute la police courante</translation>
    </message>
    <message>
        <source>Selected Fonts</source>
        <translation>Polices choisies</translation>
    </message>
    <message>
        <source>The fonts to print or install; Delete removes the current one</source>
        <translation>Les polices à imprimer ou à installer ; Suppr retire la police courante</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Échantillon</translation>
    </message>
    <message>
        <source>The chosen font&apos;s sample; you may type in it</source>
        <translation>L’échantillon de la police choisie ; vous pouvez y écrire</translation>
    </message>
    <message>
        <source>Loading fonts</source>
        <translation>Chargement des polices</translation>
    </message>
    <message>
        <source>Preview and Install Fonts</source>
        <translation>Voir et installer des polices</translation>
    </message>
    <message>
        <source>Directory/Drive</source>
        <translation>Dossier/Volume</translation>
    </message>
    <message>
        <source>Font Files: 0</source>
        <translation>Fichiers de polices : 0</translation>
    </message>
    <message>
        <source>&amp;Preview Fonts</source>
        <translation>C&amp;harger</translation>
    </message>
    <message>
        <source>Available Fonts: 0</source>
        <translation>Polices disponibles : 0</translation>
    </message>
    <message>
        <source>Selected Fonts: 0</source>
        <translation>Polices choisies : 0</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>I&amp;nstall</source>
        <translation>I&amp;nstaller</translation>
    </message>
    <message>
        <source>Prin&amp;t</source>
        <translation>Imp&amp;rimer</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>Aperç&amp;u</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Annu&amp;ler</translation>
    </message>
    <message>
        <source>Error reading drive </source>
        <translation>Erreur de lecture du volume </translation>
    </message>
    <message>
        <source>Font Files: %1</source>
        <translation>Fichiers de polices : %1</translation>
    </message>
    <message>
        <source>The font in this file cannot be shown:<byte value="xd"/>
the font system does not accept the file.</source>
        <translation>La police de ce fichier ne peut pas être affichée :<byte value="xd"/>
le système de polices refuse le fichier.</translation>
    </message>
    <message>
        <source>Loading %1 fonts</source>
        <translation>Chargement de %1 polices</translation>
    </message>
    <message>
        <source>Available Fonts: %1</source>
        <translation>Polices disponibles : %1</translation>
    </message>
    <message>
        <source>Selected Fonts: %1</source>
        <translation>Polices choisies : %1</translation>
    </message>
    <message>
        <source>Sample: </source>
        <translation>Échantillon : </translation>
    </message>
    <message>
        <source>&amp;Main</source>
        <translation>&amp;Principal</translation>
    </message>
    <message>
        <source>&amp;Large Sample</source>
        <translation>&amp;Grand aperçu</translation>
    </message>
    <message>
        <source>F&amp;ont Map</source>
        <translation>&amp;Caractères</translation>
    </message>
    <message>
        <source>Show &amp;All Selected</source>
        <translation>&amp;Sélection</translation>
    </message>
    <message>
        <source>&amp;Edit Sample Text</source>
        <translation>Textes d’&amp;exemple</translation>
    </message>
    <message>
        <source>Preview/&amp;Install</source>
        <translation>Aperçu/&amp;Installer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Aperçu a&amp;vant impression…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Using Typarium</source>
        <translation>&amp;Utiliser Typarium</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Choisies</translation>
    </message>
    <message>
        <source>The fonts the printer offers; the current one is shown in the sample</source>
        <translation>Les polices que l’imprimante propose ; l’échantillon montre la police courante</translation>
    </message>
    <message>
        <source>The current font&apos;s sample; you may type in it</source>
        <translation>L’échantillon de la police courante ; vous pouvez y écrire</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Ital.</translation>
    </message>
    <message>
        <source>Hea&amp;ding Font</source>
        <translation>Police &amp;de titre</translation>
    </message>
    <message>
        <source>Selec&amp;t All</source>
        <translation>Tout &amp;marquer</translation>
    </message>
    <message>
        <source>P&amp;rint Setup</source>
        <translation>Imprima&amp;nte</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Imp&amp;rimer</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Options d’impression</translation>
    </message>
    <message>
        <source>&amp;Sample Text</source>
        <translation>Te&amp;xte type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>&amp;Character Chart</source>
        <translation>&amp;Jeu de caractères</translation>
    </message>
    <message>
        <source>F&amp;ull Page Sample</source>
        <translation>Spécimen comp&amp;let</translation>
    </message>
    <message>
        <source>Text Para&amp;graphs</source>
        <translation>Paragrap&amp;hes</translation>
    </message>
    <message>
        <source>U&amp;nicode Chart</source>
        <translation>Table Unic&amp;ode</translation>
    </message>
    <message>
        <source> Paragraph Point Sizes </source>
        <translation> Tailles des paragraphes </translation>
    </message>
    <message>
        <source>This font does not have an equivalent screen font<byte value="xd"/>
and cannot be displayed.</source>
        <translation>Cette police n’a pas d’équivalent à l’écran<byte value="xd"/>
et ne peut pas être affichée.</translation>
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
        <translation>Matricielle</translation>
    </message>
    <message>
        <source>Printer Resident</source>
        <translation>Résidente de l’imprimante</translation>
    </message>
    <message>
        <source>Styles: </source>
        <translation>Styles : </translation>
    </message>
    <message>
        <source>Font Type: </source>
        <translation>Type de police : </translation>
    </message>
    <message>
        <source>The current heading font is %1.</source>
        <translation>La police de titre actuelle est %1.</translation>
    </message>
    <message>
        <source>Change it to %1?</source>
        <translation>La remplacer par %1 ?</translation>
    </message>
    <message>
        <source>8 point</source>
        <translation>8 points</translation>
    </message>
    <message>
        <source>9 point</source>
        <translation>9 points</translation>
    </message>
    <message>
        <source>10 point</source>
        <translation>10 points</translation>
    </message>
    <message>
        <source>11 point</source>
        <translation>11 points</translation>
    </message>
    <message>
        <source>12 point</source>
        <translation>12 points</translation>
    </message>
    <message>
        <source>14 point</source>
        <translation>14 points</translation>
    </message>
    <message>
        <source>16 point</source>
        <translation>16 points</translation>
    </message>
    <message>
        <source>18 point</source>
        <translation>18 points</translation>
    </message>
    <message>
        <source>24 point</source>
        <translation>24 points</translation>
    </message>
    <message>
        <source>36 point</source>
        <translation>36 points</translation>
    </message>
    <message>
        <source>48 point</source>
        <translation>48 points</translation>
    </message>
    <message>
        <source>60 point</source>
        <translation>60 points</translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation>Texte type</translation>
    </message>
    <message>
        <source>Sample Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Paragraph Text</source>
        <translation>Texte des paragraphes</translation>
    </message>
    <message>
        <source>(Maximum of 600 characters)</source>
        <translation>(600 caractères au plus)</translation>
    </message>
    <message>
        <source>At most 600 characters</source>
        <translation>600 caractères au plus</translation>
    </message>
    <message>
        <source>What the texts are for</source>
        <translation>À quoi servent les textes</translation>
    </message>
    <message>
        <source>The lines specified for the different point sizes are used on the Full Page Sample printout.  </source>
        <translation>Les lignes des différentes tailles servent au spécimen complet.  </translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Text&apos; is used in the screen display and on the Sample Text printout.  </source>
        <translation>La ligne « Texte type » sert à l’écran et à l’impression « Texte type ».  </translation>
    </message>
    <message>
        <source>The line labeled &apos;Sample Title&apos; is used as the page heading on the Sample Text printout.</source>
        <translation>La ligne « Titre » est l’en-tête des pages de l’impression « Texte type ».</translation>
    </message>
    <message>
        <source>The text in the &apos;Paragraph Text&apos; box is used on the Text Paragraphs printout.</source>
        <translation>Le texte du champ « Texte des paragraphes » sert à l’impression « Paragraphes ».</translation>
    </message>
    <message>
        <source>Changes will take effect when the Save button is clicked.</source>
        <translation>Les modifications sont conservées quand vous cliquez sur « Enregistrer ».</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>En&amp;registrer</translation>
    </message>
    <message>
        <source>&amp;Text Paragraphs</source>
        <translation>Paragrap&amp;hes</translation>
    </message>
    <message>
        <source>You have not selected any print options.</source>
        <translation>Vous n’avez choisi aucune option d’impression.</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nom de la police</translation>
    </message>
    <message>
        <source>Font Map</source>
        <translation>Caractères</translation>
    </message>
    <message>
        <source>The characters 32 to 255 of the current font</source>
        <translation>Les caractères 32 à 255 de la police courante</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Caractère %1</translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation>Caractère %1 : %2</translation>
    </message>
    <message>
        <source>Current Character</source>
        <translation>Caractère courant</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>G&amp;ras</translation>
    </message>
    <message>
        <source>I&amp;talic</source>
        <translation>Ita&amp;l.</translation>
    </message>
    <message>
        <source>Current Character:  </source>
        <translation>Caractère courant :  </translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>Taille en points</translation>
    </message>
    <message>
        <source>Large Sample</source>
        <translation>Grand aperçu</translation>
    </message>
    <message>
        <source>The current font large; you may type in it</source>
        <translation>La police courante en grand ; vous pouvez y écrire</translation>
    </message>
    <message>
        <source>Every selected font&apos;s name and sample, one under another</source>
        <translation>Le nom et l’aperçu de chaque police choisie, l’un sous l’autre</translation>
    </message>
    <message>
        <source>The currently selected font does not have an equivalent screen font,<byte value="xd"/>
so the large sample and font map are not available.</source>
        <translation>La police choisie n’a pas d’équivalent à l’écran,<byte value="xd"/>
le grand aperçu et la table des caractères ne sont donc pas disponibles.</translation>
    </message>
    <message>
        <source>&amp;Select Fonts…</source>
        <translation>&amp;Sélectionner des polices…</translation>
    </message>
    <message>
        <source>Font &amp;Information…</source>
        <translation>&amp;Informations sur la police…</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>%1 (%2): %3 to %4, default %5</source>
        <translation>%1 (%2) : %3 à %4, par défaut %5</translation>
    </message>
    <message>
        <source>%1 axis</source>
        <translation>Axe %1</translation>
    </message>
    <message>
        <source>%1 axis value</source>
        <translation>Valeur de l’axe %1</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Fonctionnalités</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>Ré&amp;tablir</translation>
    </message>
    <message>
        <source>Reset the axes and features</source>
        <translation>Rétablir les axes et les fonctionnalités</translation>
    </message>
    <message>
        <source>Features of this face</source>
        <translation>Fonctionnalités de ce style</translation>
    </message>
    <message>
        <source>Instance: %1</source>
        <translation>Instance : %1</translation>
    </message>
    <message>
        <source>Instance: %1 (no named instance)</source>
        <translation>Instance : %1 (aucune instance nommée)</translation>
    </message>
    <message>
        <source>The other fonts are printed.</source>
        <translation>Les autres polices sont imprimées.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Font Information sheet</source>
        <translation>Feuille Informations sur la police</translation>
    </message>
    <message>
        <source>Font Information: what each font says of itself, after the Unicode Chart</source>
        <translation>Informations sur la police : ce que chaque police dit d’elle-même, après la table Unicode</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Variable Font sheet</source>
        <translation>Feuille Police variable</translation>
    </message>
    <message>
        <source>Variable Font: each variable font&apos;s named instances and axes, last</source>
        <translation>Police variable : les instances nommées et les axes de chaque police variable, en dernier</translation>
    </message>
    <message>
        <source> (instance %1)</source>
        <translation> (instance %1)</translation>
    </message>
</context>
<context>
    <name>TfrmPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Imp&amp;rimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Première</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>&amp;Page</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Pleine largeur</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>sur %1</translation>
    </message>
</context>
<context>
    <name>TfrmPrinting</name>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Fonts Selected:</source>
        <translation>Polices choisies :</translation>
    </message>
    <message>
        <source>Printed:</source>
        <translation>Imprimés :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmSelectFonts</name>
    <message>
        <source>%1 script (%2)</source>
        <translation>Écriture %1 (%2)</translation>
    </message>
    <message>
        <source>Select Fonts</source>
        <translation>Sélectionner des polices</translation>
    </message>
    <message>
        <source>Name contains</source>
        <translation>Le nom contient</translation>
    </message>
    <message>
        <source>&amp;Name contains:</source>
        <translation>Le &amp;nom contient :</translation>
    </message>
    <message>
        <source>Supports the language or script</source>
        <translation>Prend en charge la langue ou l’écriture</translation>
    </message>
    <message>
        <source>any; type a name or a tag such as vi</source>
        <translation>toutes ; tapez un nom ou un code comme vi</translation>
    </message>
    <message>
        <source>&amp;Language or script:</source>
        <translation>&amp;Langue ou écriture :</translation>
    </message>
    <message>
        <source>Holds every character of</source>
        <translation>Contient chaque caractère de</translation>
    </message>
    <message>
        <source>&amp;Holds every character of:</source>
        <translation>&amp;Contient chaque caractère de :</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Any kind</source>
        <translation>Tous types</translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation>TrueType</translation>
    </message>
    <message>
        <source>OpenType (CFF outlines)</source>
        <translation>OpenType (contours CFF)</translation>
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
        <translation>Dans une c&amp;ollection</translation>
    </message>
    <message>
        <source>&amp;Variable</source>
        <translation>&amp;Variable</translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation>Dans une collection</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Chasse</translation>
    </message>
    <message>
        <source>Any width</source>
        <translation>Toute chasse</translation>
    </message>
    <message>
        <source>Monospaced</source>
        <translation>Chasse fixe</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Proportionnelle</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>C&amp;hasse :</translation>
    </message>
    <message>
        <source>Any weight</source>
        <translation>Toute graisse</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Graisse</translation>
    </message>
    <message>
        <source>Wei&amp;ght:</source>
        <translation>&amp;Graisse :</translation>
    </message>
    <message>
        <source>Slant</source>
        <translation>Inclinaison</translation>
    </message>
    <message>
        <source>Any slant</source>
        <translation>Toute inclinaison</translation>
    </message>
    <message>
        <source>Upright</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Oblique</source>
        <translation>Oblique</translation>
    </message>
    <message>
        <source>&amp;Slant:</source>
        <translation>&amp;Inclinaison :</translation>
    </message>
    <message>
        <source>Embedding</source>
        <translation>Incorporation</translation>
    </message>
    <message>
        <source>Any licence</source>
        <translation>Toute licence</translation>
    </message>
    <message>
        <source>Allows embedding</source>
        <translation>Permet l’incorporation</translation>
    </message>
    <message>
        <source>Forbids embedding</source>
        <translation>Interdit l’incorporation</translation>
    </message>
    <message>
        <source>&amp;Embedding:</source>
        <translation>Inco&amp;rporation :</translation>
    </message>
    <message>
        <source>Matching fonts</source>
        <translation>Polices correspondantes</translation>
    </message>
    <message>
        <source>Se&amp;lect</source>
        <translation>&amp;Sélectionner</translation>
    </message>
    <message>
        <source>&amp;Add to Selection</source>
        <translation>&amp;Ajouter à la sélection</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Reading the font list…</source>
        <translation>Lecture de la liste des polices…</translation>
    </message>
    <message>
        <source>Matching fonts: %1</source>
        <translation>Polices correspondantes : %1</translation>
    </message>
</context>
<context>
    <name>cmdline</name>
    <message>
        <source>Full documentation: man typarium, or Help &gt; Using Typarium in the window.</source>
        <translation>Documentation complète : man typarium, ou Aide &gt; Utiliser Typarium dans la fenêtre.</translation>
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
        <translation>Usage : typarium [FICHIER_DE_POLICE]
   ou : typarium --print [OPTION]... STYLE|FICHIER...
   ou : typarium --info STYLE|FICHIER...
   ou : typarium --install FICHIER...
   ou : typarium --installed
   ou : typarium --uninstall NOM...
Voir des polices, imprimer leurs feuilles d’exemples et en installer de nouvelles.

Sans argument, ouvre la fenêtre principale. Avec FICHIER_DE_POLICE, un fichier
de police (TrueType ou OpenType .ttf/.otf, ou une collection .ttc/.otc), montre
aussi son dossier dans l’onglet Aperçu/Installer, prêt pour l’aperçu et
l’installation ; un dossier donné à sa place est montré lui-même.

Imprimer sans fenêtre : --print imprime les feuilles d’exemples des polices
nommées par STYLE (noms de styles de la liste des polices de l’imprimante, sans
distinction de casse ; imprimées dans l’ordre de la liste) et de chaque style de
chaque FICHIER de police, installé ou non (après les styles nommés, dans l’ordre
des arguments, les styles de chaque fichier dans leur ordre), avec les textes et
la police de titre du fichier de réglages. Un argument contenant un « / », ou
qui nomme un fichier existant, est un FICHIER ; tout autre est un STYLE (pour
nommer un style qui est aussi un nom de fichier ici, lancer depuis un autre
dossier) ; un FICHIER absent ou sans police lisible est une erreur d’usage. Le
style d’un fichier imprime son nom complet et ses propres glyphes ; ses styles
gras et italique sont les styles de la même famille parmi les fichiers, ou le
style lui-même, avec une mention.
      --output FICHIER     écrire les feuilles dans le fichier PDF FICHIER
                             (l’imprimante PDF intégrée ; par défaut : le
                             fichier choisi dans sa configuration) ; - est la
                             sortie standard, pour un tube
      --printer FILE       imprimer plutôt sur la file CUPS FILE
      --images DOSSIER     écrire plutôt chaque page en image PNG dans DOSSIER
                             (créé s’il manque) sous les noms page-0001.png,
                             ..., sur le papier de l’imprimante PDF, en blanc ;
                             les pages d’un essai précédent n’y sont remplacées
                             que si celui-ci réussit
      --resolution R       pixels par pouce de l’imprimante PDF : R, ou XxY
                             comme 300x600 (largeur x hauteur) ; par défaut
                             600, et 150 pour --images
      --sheets LISTE       les feuilles, séparées par des virgules, parmi sample,
                             chart, full, paragraphs, unicode, info
                             (informations sur la police) et variable (police
                             variable, en dernier) ; par défaut sample
      --size N             la taille en points de la feuille Texte type, un
                             nombre entier de 4 à 60 ; par défaut 10
      --bold               imprimer le style gras de chaque police
      --italic             imprimer le style italique (avec --bold : gras italique)
      --title TEXTE        le titre de la feuille Texte type ; par défaut aucun
      --para-sizes LISTE   les tailles en points de la feuille Paragraphes,
                             comme 7.5,9,14 ; par défaut 9,10,11,12,13,14
      --axes LISTE         imprimer chaque police variable à ces valeurs
                             d&apos;axe, par exemple wght=650,wdth=80 (ses autres
                             axes là où elle les a ; une police sans axes telle
                             quelle)
      --features LISTE     imprimer chaque police avec ces fonctionnalités
                             OpenType activées, ou désactivées avec un -, par
                             exemple smcp,onum,-liga
      --trace FICHIER      écrire aussi chaque appel de dessin des impressions
                             dans FICHIER, un par ligne ; - est la sortie
                             standard
      --list               afficher plutôt la liste des polices de l’imprimante,
                             une police par ligne : nom du style, type et styles,
                             séparés par des tabulations ; avec des arguments
                             STYLE ou FICHIER, ceux-là seuls, les styles d’un
                             fichier par leurs noms complets
      --select CRITÈRES    imprimer aussi les polices de la liste qui
                             remplissent CRITÈRES (avec --list : les lister),
                             conditions séparées par des virgules qu’un style
                             d’une police remplit ensemble : name=TEXTE (dans
                             le nom, sans égard à la casse ni aux accents),
                             lang=CODE (vi, sr, zh-tw), script=CODE (Cyrl,
                             Arab), chars=TEXTE, truetype, cff, type1, bitmap,
                             collection, variable, mono, proportional,
                             weight=CLASSE|N|N-M (thin ... bold ... black),
                             upright, italic, oblique, embed, noembed ; une
                             barre oblique inverse garde une virgule ; par
                             exemple --select &apos;lang=vi,mono&apos;

Ce qu’une police dit d’elle-même, en JSON :
      --info STYLE|FICHIER...  chaque style des polices nommées (STYLE une
                             famille du système, sans distinction de casse ;
                             FICHIER un fichier de police, chacun de ses
                             styles) : noms dans toutes les langues, fichier,
                             format, classes OS/2, incorporation, métriques,
                             caractères, blocs Unicode, langues, fonctionnalités
                             OpenType, axes variables, tables ; un style
                             illisible reçoit seulement son &quot;error&quot;

Installer sans fenêtre :
      --install FICHIER... installer les fichiers de polices FICHIER (chaque
                             style d’une collection) dans votre dossier de
                             polices, comme le fait le bouton Installer
      --installed          lister les polices installées par Typarium : nom
                             complet et fichier, séparés par une tabulation ;
                             une barre oblique inverse, une tabulation, un saut
                             de ligne ou un autre caractère de contrôle y est
                             écrit comme en C (\\, \t, \n, \ooo) ; un fichier
                             disparu du dossier de polices est signalé sur la
                             sortie d’erreur
      --uninstall NOM...   retirer des polices installées par Typarium,
                             nommées par leurs noms complets (sans distinction
                             de casse) ; les autres styles du fichier d’une
                             collection partent avec lui

      --help               afficher cette aide et quitter
      --version            afficher la version et quitter

La progression et les résultats vont sur la sortie standard, les messages et
les avertissements sur la sortie d’erreur.

Code de retour :
 0  si tout va bien,
 1  si une impression ou une installation a échoué, ou si la sortie n’a pas pu
    être écrite (un message dit pourquoi),
 2  pour une erreur d’usage (rien n’est alors imprimé, installé ou retiré).

Fichiers de cet exemplaire :
</translation>
    </message>
</context>
<context>
    <name>tp</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
</context>
<context>
    <name>tp::Help</name>
    <message>
        <source>Typarium Help</source>
        <translation>Aide de Typarium</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open the help file %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Impossible d’ouvrir le fichier d’aide %1.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>tp::Installer</name>
    <message>
        <source>the system&apos;s font library cannot read this font</source>
        <translation>la bibliothèque de polices du système ne peut pas lire cette police</translation>
    </message>
    <message>
        <source>cannot lock the list of installed fonts: </source>
        <translation>impossible de verrouiller la liste des polices installées : </translation>
    </message>
    <message>
        <source>%1 is not a folder of yours (a link, or another user&apos;s): Typarium leaves it alone; remove it and install again</source>
        <translation>%1 n’est pas un dossier à vous (un lien, ou celui d’un autre utilisateur) : Typarium n’y touche pas ; supprimez-le et installez de nouveau</translation>
    </message>
    <message>
        <source>no free file name for %1 in %2</source>
        <translation>aucun nom de fichier libre pour %1 dans %2</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2: %3</source>
        <translation>impossible de copier %1 vers %2 : %3</translation>
    </message>
    <message>
        <source>cannot read the copy of %1 back</source>
        <translation>impossible de relire la copie de %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>cannot update %1: %2</source>
        <translation>impossible de mettre à jour %1 : %2</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <source>The list of installed fonts %1 cannot be read: %2. Repair or remove that file.</source>
        <translation>La liste des polices installées %1 ne peut pas être lue : %2. Réparez ou supprimez ce fichier.</translation>
    </message>
    <message>
        <source>The font &quot;%1&quot; is already installed</source>
        <translation>La police « %1 » est déjà installée</translation>
    </message>
    <message>
        <source>Unable to install font %1</source>
        <translation>Impossible d’installer la police %1</translation>
    </message>
    <message>
        <source>There is no font folder to install fonts into.<byte value="xd"/>
Set HOME (or XDG_DATA_HOME) to a folder you can write, then try again.</source>
        <translation>Il n’y a aucun dossier de polices où installer des polices.<byte value="xd"/>
Donnez à HOME (ou XDG_DATA_HOME) un dossier où vous pouvez écrire, puis réessayez.</translation>
    </message>
    <message>
        <source>Installed 1 font</source>
        <translation>1 police installée</translation>
    </message>
    <message>
        <source>Installed %1 fonts</source>
        <translation>%1 polices installées</translation>
    </message>
    <message>
        <source> from 1 file</source>
        <translation> depuis 1 fichier</translation>
    </message>
    <message>
        <source> from %1 files</source>
        <translation> depuis %1 fichiers</translation>
    </message>
</context>
<context>
    <name>tp::Places</name>
    <message>
        <source>Home</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Fonts (~/.fonts)</source>
        <translation>Polices (~/.fonts)</translation>
    </message>
</context>
<context>
    <name>tp::PrintQueues</name>
    <message>
        <source>The printer %1 is paused: the jobs wait in its queue until it is resumed.</source>
        <translation>L’imprimante %1 est en pause : les travaux attendent dans sa file jusqu’à sa reprise.</translation>
    </message>
    <message>
        <source>The printer %1 holds new jobs: they wait in its queue until they are released.</source>
        <translation>L’imprimante %1 retient les nouveaux travaux : ils attendent dans sa file jusqu’à leur libération.</translation>
    </message>
</context>
<context>
    <name>tp::PrintSetup</name>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l’impression</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Imprimante :</translation>
    </message>
    <message>
        <source> PDF printer </source>
        <translation> Imprimante PDF </translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> ppp</translation>
    </message>
    <message>
        <source>across, </source>
        <translation>en largeur, </translation>
    </message>
    <message>
        <source>down</source>
        <translation>en hauteur</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>P&amp;apier :</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>Fichier PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tp::SheetChoice</name>
    <message>
        <source>Print Options</source>
        <translation>Options d’impression</translation>
    </message>
    <message>
        <source>No sheet is checked in the print options.
Print these sheets:</source>
        <translation>Aucune feuille n’est cochée dans les options d’impression.
Imprimer ces feuilles :</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Imp&amp;rimer</translation>
    </message>
</context>
<context>
    <name>tp::TSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Diminuer</translation>
    </message>
</context>
</TS>
