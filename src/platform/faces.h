#pragma once
// The fonts the program draws with. Every one names a family the system really has and
// has font merging off: a sample shows a font's own glyphs (and the box of a missing
// one), never glyphs borrowed from another font, and Qt's search for fallback families,
// which a merged font or a family the system lacks sets off, grows with the square of the
// number of families. Build every QFont through these (or tp::uiFont in scale.h).
#include <QFont>
#include <QString>

namespace tp {

// What the system draws for a face name: the family (the name itself, spelt as the
// system spells it, when fontconfig lists it without regard to case; else the family its
// matching puts in place, so that a printer-resident name such as "Helvetica" gets the
// system's substitute and an unknown name the default face; empty when the system has no
// font at all), and whether that font is a symbol font (its bytes are its symbols, not
// Windows-1252). Found once per name and kept until forgetFaces().
struct MatchedFace {
  QString family;
  bool symbol = false;
};
MatchedFace matchFace(const QString& faceName);
// matchFace(faceName).family, without looking into the font for its symbols; an empty
// name is the interface's face.
QString realFamily(const QString& faceName);

// The font file (and face index in it) that the system draws for a face name in a style:
// fontconfig's choice for the family matchFace gives, bold and italic as asked. Empty path
// when the system has no font at all. Found once per name and style.
struct FaceFile {
  QString path;
  int index = 0;
};
FaceFile faceFile(const QString& faceName, bool bold = false, bool italic = false);

// The sans-serif face that stands in for the design's "MS Sans Serif" (Liberation Sans,
// else what the system has for Arial, else its sans-serif face), and for the design's
// "System" font. Found once, through fontconfig.
QString interfaceFamily();

// The interface font's pixel size for a design character height (13 for the design's
// -13): the design's size on this screen, made smaller where the face found is wider than
// the one the layouts were drawn for, so that no caption of the design is cut. Measured
// once with the application's style. It may have a fraction (in quarters of a pixel).
qreal interfacePixelSize(int designHeight);
// For a run that shows no window (a print job of the command line): the interface keeps
// the design's size, with no caption measured, since nobody sees the controls. Before the
// first interface font.
void keepDesignInterfaceSize();
// The interface font itself (what tp::uiFont in scale.h returns).
QFont interfaceFont(int designHeight, bool bold);

// A font of faceName's own family (see realFamily) at pointSize points, regular and
// upright, merging off: the samples, the character map, the names drawn in their own
// fonts. Every property is set, so a widget given it takes nothing from its parent.
QFont sampleFont(const QString& faceName, qreal pointSize = 12);

// f with merging off and its family replaced by one the system has.
QFont realFont(QFont f);
// f with merging off, in the family the system draws for faceName.
QFont withFace(QFont f, const QString& faceName);

// Makes ready the look-up of many face names (an index of the names fontconfig lists),
// which a view or a printout of many fonts needs.
void prepareFaceLookups();

// Forget the faces found: after fonts were installed or removed, the configuration
// changed or another font system took over (see fontschanged.h).
void forgetFaces();

}  // namespace tp
