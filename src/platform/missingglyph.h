#pragma once
// A character the face lacks, drawn as the face's own missing-glyph box. Qt's shaper draws a
// precomposed character that a face lacks from the pieces the face has (Noto Sans CJK shows
// "Š" as "S" and a loose caron): a chart's cell would then show a character the font does not
// map. A text of one such character is drawn as glyph 0 instead, at the place of its first
// glyph; spaces, controls and format characters stay as Qt draws them.
#include <QPointF>

class QFont;
class QPainter;
class QString;

namespace tp {

// True when text is one character font's face does not map, drawn so at origin (the left end
// of the baseline); false (nothing drawn) otherwise.
bool drawMissingCharacter(QPainter& painter, const QFont& font, const QPointF& origin, const QString& text);

}  // namespace tp
