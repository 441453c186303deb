/*
 * Checks that a text is one visible character with no glyph in the font's own face, then paints
 * that face's glyph 0 directly, bypassing text shaping.
 */
#include "platform/missingglyph.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>

namespace tp {

bool drawMissingCharacter(QPainter& painter, const QFont& font, const QPointF& origin, const QString& text) {
  // Two UTF-16 units are let through because a character above U+FFFF is a surrogate pair.
  if (text.isEmpty() || text.size() > 2) return false;
  const QList<uint> chars = text.toUcs4();
  if (chars.size() != 1) return false;
  const uint c = chars[0];
  switch (QChar::category(char32_t(c))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      break;
  }
  QFontEngine* e = QFontPrivate::get(font)->engineForScript(QChar::Script_Common);
  // A multi engine also covers fallback fonts; its engine 0 is the face itself, so a fallback's
  // glyph does not count.
  if (e && e->type() == QFontEngine::Multi) e = static_cast<QFontEngineMulti*>(e)->engine(0);
  if (!e || e->glyphIndex(c) != 0) return false;
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return false;
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes({0});
  run.setPositions({QPointF(0, 0)});
  painter.drawGlyphRun(origin, run);
  return true;
}

}  // namespace tp
