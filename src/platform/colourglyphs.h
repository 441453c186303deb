#pragma once
// Colour glyphs drawn in colour. Qt 6.4 draws a layered glyph (COLR with CPAL) as its base
// glyph, in the pen's colour, and its PDF writer drops bitmap glyphs (CBDT, sbix), so that a
// colour font printed black, or not at all. Here the text of a colour face is drawn glyph by
// glyph at the very places Qt's own drawing puts them: each layer of a COLR glyph filled in
// its palette's colour (the text's colour where the layer asks for it), a bitmap glyph as its
// image scaled into the glyph's box, any other glyph as Qt draws it. A COLR glyph of version
// 1 alone (gradients, transforms) is drawn by the layers of version 0 it has, else as its
// base glyph. On screen the same goes for the grid of the Font Map and the panel of its
// current character, and for the sample memos (tp::ColourMemo).
#include <QPointF>
#include <QRectF>

class QFont;
class QPainter;
class QString;
class QTextLayout;

namespace tp {

// Whether the font's face has colour glyphs (COLR layers, CBDT or sbix bitmaps).
bool hasColourGlyphs(const QFont& font);
// Whether it has layered colour glyphs (COLR with CPAL).
bool hasColourLayers(const QFont& font);

// Draws text in font with its baseline's left end at origin, as QPainter::drawText would
// place it, in colour where its glyphs have colour; the painter's pen is the text's colour.
// On a PDF the characters are also written, invisible, over the drawing, so that they are
// found and copied. False (nothing drawn) when the face has no colour glyphs.
bool drawColourText(QPainter& painter, const QFont& font, const QPointF& origin, const QString& text);

// The glyphs of a laid out text (a memo's block) at the places its own drawing at position
// puts them, in colour where they have it. False (nothing drawn) when the face of font, the
// layout's, has no colour glyphs.
bool drawColourLayout(QPainter& painter, const QFont& font, const QTextLayout& layout, const QPointF& position);

// The same, centred in box as a centred line of text (a grid's cell, a panel's caption).
bool drawColourTextCentred(QPainter& painter, const QFont& font, const QRectF& box, const QString& text);

}  // namespace tp
