#include "platform/fontmatch.h"

#include <fontconfig/fontconfig.h>
#include <QHash>

#include "platform/fonts.h"

namespace tp {

namespace {

QHash<QString, MatchedFace>& cache() {
  static QHash<QString, MatchedFace> faces;
  return faces;
}

MatchedFace lookUp(const QString& faceName) {
  MatchedFace m;
  m.family = faceName;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = faceName.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString file;
  int index = 0;
  if (match) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch && s)
      m.family = QString::fromUtf8(reinterpret_cast<const char*>(s));
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch && s)
      file = QString::fromUtf8(reinterpret_cast<const char*>(s));
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);

  // The catalogue's view of the name decides first; a name it does not know (a
  // printer-resident one) goes by the file the system substitutes.
  const std::vector<FamilyFont> fonts = fontSource().familyFonts(faceName);
  if (!fonts.empty())
    m.symbol = fonts.front().charSet == SYMBOL_CHARSET;
  else if (!file.isEmpty())
    m.symbol = isSymbolFont(file, index & 0xFFFF);
  return m;
}

}  // namespace

const MatchedFace& matchFace(const QString& faceName) {
  // Another font system (tests swap theirs) answers the question anew.
  static const FontSource* source = nullptr;
  if (source != &fontSource()) {
    cache().clear();
    source = &fontSource();
  }
  const QString key = faceName.toCaseFolded();
  auto it = cache().constFind(key);
  if (it == cache().constEnd()) it = cache().insert(key, lookUp(faceName));
  return *it;
}

void forgetMatchedFaces() {
  cache().clear();
}

}  // namespace tp
