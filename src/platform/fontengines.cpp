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
#include <atomic>
#include <bitset>
#include <deque>
#include <cmath>
#include <mutex>
#include <typeinfo>

#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

#include <QFile>
#include <QtGui/private/qfontconfigdatabase_p.h>
#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qfreetypefontdatabase_p.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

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

// What the fontconfig database does to a new FreeType engine before it opens the face:
// its face, and the rendering settings of the system's configuration.
struct FaceIdOf {
  using type = QFontEngine::FaceId QFontEngineFT::*;
  friend type member(FaceIdOf);
};
struct DefaultFormatOf {
  using type = QFontEngine::GlyphFormat QFontEngineFT::*;
  friend type member(DefaultFormatOf);
};
struct SetupOf {
  using type = void (QFontconfigDatabase::*)(QFontEngineFT*, const QFontDef&) const;
  friend type member(SetupOf);
};
template struct Reach<FaceIdOf, &QFontEngineFT::face_id>;
template struct Reach<DefaultFormatOf, &QFontEngineFT::defaultFormat>;
template struct Reach<SetupOf, &QFontconfigDatabase::setupFontEngine>;

struct SetupKey {
  QString family;
  QByteArray file;
  int index;
  qreal pixelSize;
  uint hinting, strategy;
  FcConfig* config;
  bool operator==(const SetupKey& o) const {
    return index == o.index && pixelSize == o.pixelSize && hinting == o.hinting && strategy == o.strategy &&
           config == o.config && file == o.file && family == o.family;
  }
};

// Qt's FreeType engine, with one difference in what it answers: a code point the face
// maps in none of its character maps is answered at once. The PDF writer asks an embedded font's engine for
// every code point of the Basic Multilingual Plane to find the characters of its glyphs,
// and Qt's engine asks FreeType again for each one the face lacks. Which 64-code blocks
// hold a mapped code is read from the face's maps once, at the first question past Latin-1;
// every other question (Latin-1, with its no-break space, tab and symbol-font rules, and
// any code of a block that holds one) is Qt's own.
class TFontEngine final : public QFontEngineFT {
 public:
  explicit TFontEngine(const QFontDef& def) : QFontEngineFT(def) {}

  // The engine of file on the fontconfig database fc, as that database makes it.
  static QFontEngine* create(const QFontconfigDatabase* fc, const QFontDef& def, const FontFile& file);

  // Every setting of a FreeType engine that the database may make before the face is
  // opened (the rest comes from the face).
  struct Settings {
    int loadFlags;
    HintStyle hintStyle;
    bool antialias, transform, embolden, obliquen;
    SubpixelAntialiasingType subpixelType;
    int lcdFilterType;
    bool embeddedBitmap, cacheEnabled, forceAutoHint, stemDarkening;
    GlyphFormat defaultFormat, glyphFormat;
  };
  Settings settings() const {
    return {default_load_flags, default_hint_style, antialias,      transform,
            embolden,           obliquen,           subpixelType,   lcdFilterType,
            embeddedbitmap,     cacheEnabled,       forceAutoHint,  stemDarkeningDriver,
            this->*member(DefaultFormatOf{}),       glyphFormat};
  }
  void takeSettings(const Settings& s) {
    default_load_flags = s.loadFlags;
    default_hint_style = s.hintStyle;
    antialias = s.antialias;
    transform = s.transform;
    embolden = s.embolden;
    obliquen = s.obliquen;
    subpixelType = s.subpixelType;
    lcdFilterType = s.lcdFilterType;
    embeddedbitmap = s.embeddedBitmap;
    cacheEnabled = s.cacheEnabled;
    forceAutoHint = s.forceAutoHint;
    stemDarkeningDriver = s.stemDarkening;
    this->*member(DefaultFormatOf{}) = s.defaultFormat;
    glyphFormat = s.glyphFormat;
  }

  glyph_t glyphIndex(uint ucs4) const override {
    if (ucs4 >= 0x100) {
      if (!read_.load(std::memory_order_acquire)) readMappedBlocks();
      if (ucs4 < 0x10000 ? !blocks_.test(ucs4 >> 6) : !beyondBmp_) return 0;
    }
    return QFontEngineFT::glyphIndex(ucs4);
  }

 private:
  void readMappedBlocks() const {
    const std::lock_guard<std::mutex> once(reading_);
    if (read_.load(std::memory_order_relaxed)) return;
    freetype->lock();
    FT_Face face = freetype->face;
    FT_CharMap selected = face->charmap;
    if (!selected) {
      // No map selected, which a look-up cannot restore afterwards: every question is Qt's.
      blocks_.set();
      beyondBmp_ = true;
    } else {
      for (int i = 0; i < face->num_charmaps; ++i) {
        if (FT_Set_Charmap(face, face->charmaps[i]) != 0) continue;
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
             code = FT_Get_Next_Char(face, code | 63, &glyph)) {  // on from the end of its block
          if (code >= 0x10000) {
            beyondBmp_ = true;
            break;
          }
          blocks_.set(code >> 6);
        }
      }
      FT_Set_Charmap(face, selected);
    }
    freetype->unlock();
    read_.store(true, std::memory_order_release);
  }

  mutable std::mutex reading_;
  mutable std::atomic<bool> read_{false};
  mutable std::bitset<0x10000 / 64> blocks_;  // the BMP's 64-code blocks with a mapped code
  mutable bool beyondBmp_ = false;            // a mapped code past the BMP
};

// The settings of the last engines set up, for the other styles of the same face and size
// that follow them (a sheet shows a face's styles one after another).
struct RecentSetups {
  std::deque<std::pair<SetupKey, TFontEngine::Settings>> kept;
  bool watching = false;
};

RecentSetups& recentSetups() {
  static RecentSetups r;
  if (!r.watching) {
    // The system's fonts read again, or its configuration: set up afresh.
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { recentSetups().kept.clear(); });
    r.watching = true;
  }
  return r;
}

const TFontEngine::Settings* findSetup(const SetupKey& key) {
  for (const auto& [k, settings] : recentSetups().kept)
    if (k == key) return &settings;
  return nullptr;
}

void keepSetup(const SetupKey& key, const TFontEngine::Settings& settings) {
  auto& kept = recentSetups().kept;
  kept.emplace_front(key, settings);
  if (kept.size() > 16) kept.pop_back();
}

QFontEngine* TFontEngine::create(const QFontconfigDatabase* fc, const QFontDef& def, const FontFile& file) {
  QFontEngine::FaceId fid;
  fid.filename = QFile::encodeName(file.fileName);
  fid.index = file.indexValue;
  auto* engine = new TFontEngine(def);
  engine->*member(FaceIdOf{}) = fid;
  // The database's settings depend on the family, the face and the size and on the
  // rendering asked for, never on weight or slant: the engines that make a face bold or
  // slanted take those of its upright engine of the same size.
  const SetupKey key{def.families.value(0), fid.filename, fid.index, def.pixelSize, def.hintingPreference,
                     def.styleStrategy, FcConfigGetCurrent()};
  if (const Settings* settings = findSetup(key)) {
    engine->takeSettings(*settings);
  } else {
    (fc->*member(SetupOf{}))(engine, def);
    keepSetup(key, engine->settings());
  }
  if (!engine->init(fid, engine->antialias, engine->*member(DefaultFormatOf{})) || engine->invalid()) {
    delete engine;
    return nullptr;
  }
  return engine;
}

// Qt's loading of one engine for a family's foundry, style and size, with the engine made
// as above when the system's database is fontconfig's own; any other database makes its
// own engines. For Latin and common text only (the one script asked for here).
QFontEngine* loadEngine(int script, const QFontDef& request, const QtFontDesc& desc) {
  QPlatformFontDatabase* pfdb = QGuiApplicationPrivate::platformIntegration()->fontDatabase();
  if (script != QChar::Script_Common || !desc.size->handle || typeid(*pfdb) != typeid(QFontconfigDatabase))
    return member(LoadEngineOf{})(script, request, desc.family, desc.foundry, desc.style, desc.size);
  int pixelSize = desc.size->pixelSize;
  if (!pixelSize || (desc.style->smoothScalable && pixelSize == 0xffff) || pfdb->fontsAlwaysScalable())
    pixelSize = request.pixelSize;
  QFontDef def = request;
  def.pixelSize = pixelSize;
  QFontCache* cache = QFontCache::instance();
  const QFontCache::Key key(def, script);
  if (QFontEngine* engine = cache->findEngine(key)) return engine;
  // A face whose own stretch is the one asked for is not stretched again.
  if (desc.style->key.stretch != 0 && request.stretch != 0 &&
      (request.styleName.isEmpty() || request.styleName != desc.style->styleName))
    def.stretch = (request.stretch * 100 + desc.style->key.stretch / 2) / desc.style->key.stretch;
  else if (request.stretch == QFont::AnyStretch)
    def.stretch = 100;
  QFontEngine* engine = TFontEngine::create(static_cast<const QFontconfigDatabase*>(pfdb), def,
                                            *static_cast<const FontFile*>(desc.size->handle));
  if (!engine) return nullptr;
  if (!engine->supportsScript(QChar::Script(script))) {
    if (engine->ref.loadRelaxed() == 0) delete engine;
    return nullptr;
  }
  engine->isSmoothlyScalable = desc.style->smoothScalable;
  cache->insertEngine(key, engine);
  return engine;
}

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
  QFontEngine* engine = loadEngine(script, req, desc);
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
