#pragma once
// The fonts the views make for a face name: that face's own glyphs and nothing else, so
// a character the font lacks shows as the font shows it, not in some other font.
#include <QFont>
#include <QString>

namespace views {

inline QFont withFace(QFont f, const QString& faceName) {
  f.setFamilies({faceName});
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

inline QFont ownGlyphs(QFont f) {
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

}  // namespace views
