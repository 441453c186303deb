#include "platform/faces.h"

#include <fontconfig/fontconfig.h>
#include <QHash>

namespace tp {

namespace {

QString fcFamily(FcPattern* p, int n) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, FC_FAMILY, n, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// The family of the font fontconfig chooses for these names, taken in order, with the
// configuration's substitutions (Arial's stand-ins, the sans-serif face). A name the
// chosen font carries itself is kept as the font spells it.
QString matchFamily(const QStringList& names) {
  FcPattern* pattern = FcPatternCreate();
  for (const QString& n : names) {
    const QByteArray utf8 = n.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  QString family;
  // A match without a file is fontconfig's answer when it has no font at all.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    family = fcFamily(match, 0);
    for (int i = 0; !names.isEmpty(); ++i) {
      const QString f = fcFamily(match, i);
      if (f.isEmpty()) break;
      if (QString::compare(f, names.first(), Qt::CaseInsensitive) == 0) {
        family = f;
        break;
      }
    }
  }
  FcPatternDestroy(match);
  return family;
}

struct Found {
  QHash<QString, QString> byName;  // by case-folded face name
  bool interfaceKnown = false;
  QString interface;
};

Found& found() {
  static Found f;
  return f;
}

}  // namespace

QString realFamily(const QString& faceName) {
  if (faceName.isEmpty()) return interfaceFamily();
  Found& f = found();
  const QString key = faceName.toCaseFolded();
  auto it = f.byName.constFind(key);
  if (it == f.byName.constEnd()) it = f.byName.insert(key, matchFamily({faceName}));
  return *it;
}

QString interfaceFamily() {
  Found& f = found();
  if (!f.interfaceKnown) {
    // Liberation Sans has the widths the layouts were drawn for.
    f.interface = matchFamily(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("sans-serif")});
    f.interfaceKnown = true;
  }
  return f.interface;
}

QFont realFont(QFont f) {
  const QStringList families = f.families();
  f.setFamilies({realFamily(families.isEmpty() ? f.family() : families.first())});
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoFontMerging));
  return f;
}

QFont sampleFont(const QString& faceName, qreal pointSize) {
  QFont f;
  f.setFamilies({realFamily(faceName)});
  f.setStyleStrategy(QFont::NoFontMerging);
  if (pointSize > 0) f.setPointSizeF(pointSize);
  return f;
}

void forgetRealFamilies() {
  found() = Found{};
}

}  // namespace tp
