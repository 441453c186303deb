#pragma once
// Font engines of one known family, set up without Qt's search through every family.
//
// Qt's database finds the family of a new font request by comparing the requested name
// with each family of the system in turn (a perfect match stops the walk, a font that
// must be made bold or slanted walks them all), so every new size or style of a face
// costs time in proportion to the number of families. For a font whose family the
// database has under exactly that name, and under no other family's alias, that walk can
// only end at that family: prepareFontEngine finds it at once and sets up the engine
// with Qt's own choice of foundry, style and size (bestFoundry, loadEngine), into Qt's
// font cache, where the font's first use then finds it. The engine is the one Qt would
// have made: same file, face, size, synthesised bold or slant, rendering settings. On
// fontconfig's database it is Qt's FreeType engine that answers the code points its face
// lacks without asking FreeType each time (the PDF writer asks every code point of the
// BMP of each embedded font); every glyph it gives is the one Qt's engine gives. Built
// for Qt 6.4's database (with another Qt, every font goes Qt's own way).
#include <QFont>

class QPaintDevice;

namespace tp {

// Sets up the font engine of font (merging off, one family) as used on a device of dpi
// (vertical, logical) for Latin and common text, unless it is set up already. Requests it
// cannot answer as Qt would (merging on, several families, substitutes, a foundry name,
// a family unknown by that name or answering to another's alias) are left to Qt. Returns
// whether it set up an engine. The window's thread only.
bool prepareFontEngine(const QFont& font, int dpi);
// The same for use on device; without one, at the font's own resolution (as QFontInfo,
// QFontMetrics and QTextLayout without a device use it).
bool prepareFontEngine(const QFont& font, const QPaintDevice* device);

}  // namespace tp
