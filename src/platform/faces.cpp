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

// How the system spells a family name it has (any of a font's names, without regard to
// case), or empty. A walk over the fonts fontconfig holds, without copying them: a
// fraction of a match's cost, which weighs every property of every font.
QString listedFamily(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  const auto* wanted = reinterpret_cast<const FcChar8*>(utf8.constData());
  FcConfig* config = FcConfigGetCurrent();
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    FcFontSet* set = FcConfigGetFonts(config, which);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
        if (family && FcStrCmpIgnoreCase(family, wanted) == 0)
          return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
  }
  return {};
}

// The family of the font fontconfig chooses for these names, taken in order, with the
// configuration's substitutions (Arial's stand-ins, the sans-serif face).
QString matchedFamily(const QStringList& names) {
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
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) family = fcFamily(match, 0);
  FcPatternDestroy(match);
  return family;
}

QString findFamily(const QStringList& names) {
  const QString listed = listedFamily(names.first());
  return listed.isEmpty() ? matchedFamily(names) : listed;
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
  if (it == f.byName.constEnd()) it = f.byName.insert(key, findFamily({faceName}));
  return *it;
}

QString interfaceFamily() {
  Found& f = found();
  if (!f.interfaceKnown) {
    // Liberation Sans has the widths the layouts were drawn for.
    f.interface = findFamily(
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
  // Every property stated, so that nothing is taken over from the widget's parent.
  f.setWeight(QFont::Normal);
  f.setStyle(QFont::StyleNormal);
  return f;
}

void forgetRealFamilies() {
  found() = Found{};
}

}  // namespace tp
