#include "platform/fontengines.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QSet>
#include <QThread>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontdatabase_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformintegration.h>
#include <cmath>

#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

// What Qt's database hands its matching functions: the family, foundry, style and size
// chosen (declared by Qt's headers, laid out in its own source as here).
struct QtFontDesc {
  QtFontFamily* family = nullptr;
  QtFontFoundry* foundry = nullptr;
  QtFontStyle* style = nullptr;
  QtFontSize* size = nullptr;
};

namespace tp {
namespace {

// Qt's own choice of foundry, style and size within a family, and its setting up of the
// engine, are members its database keeps to itself; an explicit instantiation may name
// them all the same.
using BestFoundry = unsigned (*)(int, unsigned, int, const QtFontFamily*, const QString&, QtFontStyle::Key, int,
                                 char, QtFontDesc*, const QString&);
using LoadEngine = QFontEngine* (*)(int, const QFontDef&, QtFontFamily*, QtFontFoundry*, QtFontStyle*,
                                    QtFontSize*);
struct BestFoundryOf {
  using type = BestFoundry;
  friend type member(BestFoundryOf);
};
struct LoadEngineOf {
  using type = LoadEngine;
  friend type member(LoadEngineOf);
};
template <typename Of, typename Of::type Member>
struct Reach {
  friend typename Of::type member(Of) { return Member; }
};
template struct Reach<BestFoundryOf, &QFontDatabasePrivate::bestFoundry>;
template struct Reach<LoadEngineOf, &QFontDatabasePrivate::loadEngine>;

// The names that families answer to besides their own (the same family in other
// languages). A request for one of them is left to Qt: more than one family may match it.
struct Aliases {
  QFontDatabasePrivate* db = nullptr;
  int families = -1;
  QSet<QString> folded;
  bool watching = false;
};

Aliases& aliases() {
  static Aliases a;
  return a;
}

const QSet<QString>& aliasNames(QFontDatabasePrivate* db) {
  Aliases& a = aliases();
  if (!a.watching) {
    // An application font added or removed, or the system's fonts read again.
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { aliases().families = -1; });
    a.watching = true;
  }
  if (a.db != db || a.families != db->count) {
    a.folded.clear();
    for (int i = 0; i < db->count; ++i) {
      const QStringList& names = db->families[i]->aliases;  // read only: Qt's own list
      for (const QString& alias : names) a.folded.insert(alias.toCaseFolded());
    }
    a.db = db;
    a.families = db->count;
  }
  return a.folded;
}

// The engine's description of itself, as Qt's database gives it to an engine it found.
void describeEngine(const QtFontDesc& desc, const QFontDef& request, QFontDef* fontDef) {
  QString family = desc.family->name;
  if (!desc.foundry->name.isEmpty() && desc.family->count > 1)
    family += QLatin1String(" [") + desc.foundry->name + u']';
  fontDef->families = QStringList(family);
  if (desc.style->smoothScalable ||
      QGuiApplicationPrivate::platformIntegration()->fontDatabase()->fontsAlwaysScalable() ||
      (desc.style->bitmapScalable && (request.styleStrategy & QFont::PreferMatch)))
    fontDef->pixelSize = request.pixelSize;
  else
    fontDef->pixelSize = desc.size->pixelSize;
  fontDef->pointSize = request.pointSize;
  fontDef->styleHint = request.styleHint;
  fontDef->styleStrategy = request.styleStrategy;
  fontDef->weight = desc.style->key.weight;
  fontDef->style = desc.style->key.style;
  fontDef->fixedPitch = desc.family->fixedPitch;
  fontDef->ignorePitch = false;
}

}  // namespace

bool prepareFontEngine(const QFont& font, int dpi) {
  if (!qGuiApp || QThread::currentThread() != qGuiApp->thread() || dpi <= 0) return false;
  QFontDef req = QFontPrivate::get(font)->request;
  if (!(req.styleStrategy & QFont::NoFontMerging) || req.families.size() != 1 || !req.fallBackFamilies.isEmpty())
    return false;
  // The request as the font's loading works it out.
  if (req.pixelSize == -1) {
    req.pixelSize = std::floor(((req.pointSize * dpi) / 72) * 100 + 0.5) / 100;
    req.pixelSize = qRound(req.pixelSize);
  }
  if (req.pointSize < 0) req.pointSize = req.pixelSize * 72.0 / dpi;
  if (req.pixelSize <= 0 || req.pixelSize > 0xffff) return false;

  // Latin and common text; merging off, so the engine serves every script of the font.
  const int script = QChar::Script_Common;
  QFontCache* cache = QFontCache::instance();
  if (cache->findEngineData(req)) return false;
  const QFontCache::Key key(req, script, false);
  if (cache->findEngine(key)) return false;
  // A family with substitutes: the engine data goes by the whole list.
  if (!QFont::substitutes(req.families.first()).isEmpty()) return false;

  QString familyName, foundryName;
  QFontDatabasePrivate::parseFontName(req.families.first(), foundryName, familyName);
  if (familyName.isEmpty() || !foundryName.isEmpty()) return false;
  QFontDatabasePrivate* db = QFontDatabasePrivate::ensureFontDatabase();
  if (aliasNames(db).contains(familyName.toCaseFolded())) return false;
  // The only family that the walk through every family could end at.
  QtFontFamily* family = db->family(familyName, QFontDatabasePrivate::EnsurePopulated);
  if (!family) return false;

  QtFontStyle::Key styleKey;
  styleKey.style = req.style;
  styleKey.weight = req.weight;
  styleKey.stretch = req.stretch ? req.stretch : 100;
  const char pitch = req.ignorePitch ? '*' : req.fixedPitch ? 'm' : 'p';
  QtFontDesc desc;
  desc.family = family;
  const unsigned score = member(BestFoundryOf{})(script, ~0u, req.styleStrategy, family, QString(), styleKey,
                                                 int(req.pixelSize), pitch, &desc, req.styleName);
  if (!desc.foundry || !desc.style || !desc.size) return false;
  // A platform that finds other names of a family after a poor match: its own way then.
  if (score > 0 && QGuiApplicationPrivate::platformIntegration()->fontDatabase()->populateFamilyAliases(familyName))
    return false;
  QFontEngine* engine = member(LoadEngineOf{})(script, req, desc.family, desc.foundry, desc.style, desc.size);
  if (!engine) return false;
  describeEngine(desc, req, &engine->fontDef);
  return true;
}

bool prepareFontEngine(const QFont& font, const QPaintDevice* device) {
  return prepareFontEngine(font, device ? device->logicalDpiY() : QFontPrivate::get(font)->dpi);
}

}  // namespace tp

#else

// Another Qt's database is laid out otherwise: its own search answers every font.
namespace tp {
bool prepareFontEngine(const QFont&, int) {
  return false;
}
bool prepareFontEngine(const QFont&, const QPaintDevice*) {
  return false;
}
}  // namespace tp

#endif
