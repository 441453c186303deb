#pragma once
// The fonts the views make for a face name: a family the system has (the face itself,
// or what the system draws for it), and that font's own glyphs and nothing else, so a
// character the font lacks shows as the font shows it, not in some other font.
#include <QFont>
#include <QString>

#include "platform/fontmatch.h"

namespace views {

inline QFont withFace(QFont f, const QString& faceName) {
  f.setFamilies({tp::matchFace(faceName).family});
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

inline QFont ownGlyphs(QFont f) {
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

}  // namespace views
