// Font engines set up for a known family: the very engine Qt's own search would give.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontdatabase_p.h>
#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <typeinfo>
#include <vector>

#include "platform/fontengines.h"
#include "testenv.h"

namespace {

QImage deviceOf(int dpi) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  return image;
}

// What an engine is: its description, its face, what it synthesises, and its metrics
// and advances for a text.
QString engineOf(const QFont& font, const QImage& device) {
  const QFont onDevice(font, &device);
  QFontEngine* e = QFontPrivate::get(onDevice)->engineForScript(QChar::Script_Common);
  if (!e) return QStringLiteral("none");
  const QFontDef& d = e->fontDef;
  QString s = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                  .arg(d.families.join(u','), d.styleName)
                  .arg(d.pixelSize)
                  .arg(d.pointSize)
                  .arg(d.weight)
                  .arg(d.style)
                  .arg(d.stretch)
                  .arg(d.styleHint)
                  .arg(d.styleStrategy);
  s += QStringLiteral("|%1|%2|%3|%4|%5|%6")
           .arg(d.fixedPitch)
           .arg(d.ignorePitch)
           .arg(d.hintingPreference)
           .arg(QString::fromUtf8(e->faceId().filename))
           .arg(e->faceId().index)
           .arg(e->synthesized());
  s += QStringLiteral("|%1|%2|%3|%4|%5")
           .arg(e->ascent().toReal())
           .arg(e->descent().toReal())
           .arg(e->leading().toReal())
           .arg(e->xHeight().toReal())
           .arg(int(e->type()));
  // How it renders: the database's settings, and a glyph drawn.
  if (e->type() == QFontEngine::Freetype)
    s += QStringLiteral("|hint %1").arg(int(static_cast<QFontEngineFT*>(e)->defaultHintStyle()));
  const QImage glyph = e->alphaMapForGlyph(e->glyphIndex('g'));
  size_t pixels = 0;  // the rows' pixels, not the padding at their ends
  for (int y = 0; y < glyph.height(); ++y)
    pixels = qHashBits(glyph.constScanLine(y), size_t(glyph.width()) * glyph.depth() / 8, pixels);
  s += QStringLiteral("|format %1|%2x%3 %4").arg(int(e->glyphFormat)).arg(glyph.width()).arg(glyph.height()).arg(pixels);
  const QFontMetricsF m(onDevice, &device);
  s += QStringLiteral("|%1|%2").arg(m.horizontalAdvance(QStringLiteral("Typarium, WAVE fly"))).arg(m.height());
  return s;
}

struct Request {
  const char* family;
  int pixels;        // or, when 0, points
  double points;
  int weight;
  bool italic;
  int stretch;
  QFont::HintingPreference hinting;
};

TEST(FontEngines, TheEngineIsTheOneQtsSearchGives) {
  if (QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))
    GTEST_SKIP() << "set up through the font database of Qt 6.4 only";
  const Request requests[] = {
      {"DejaVu Sans", 100, 0, QFont::Normal, false, 0, QFont::PreferNoHinting},
      {"DejaVu Sans", 100, 0, QFont::Bold, true, 0, QFont::PreferNoHinting},
      {"DejaVu Serif", 0, 10.5, QFont::Normal, true, 0, QFont::PreferDefaultHinting},  // synthesised slant
      {"DejaVu Sans Mono", 17, 0, QFont::Bold, false, 0, QFont::PreferFullHinting},
      {"dejavu serif", 33, 0, QFont::Normal, false, 0, QFont::PreferNoHinting},  // another spelling
      {"DejaVu Sans", 0, 7.25, QFont::Light, false, QFont::Condensed, QFont::PreferNoHinting},
      {"DejaVu Sans", 25, 0, QFont::ExtraLight, false, 0, QFont::PreferNoHinting},
      {"Liberation Sans", 0, 12, QFont::DemiBold, false, QFont::Expanded, QFont::PreferNoHinting},
      {"Liberation Mono", 2000, 0, QFont::Black, true, 0, QFont::PreferNoHinting},
      {"Nimbus Roman", 64, 0, QFont::Bold, false, 0, QFont::PreferNoHinting},  // several foundries
      {"C059", 0, 60, QFont::Normal, true, 0, QFont::PreferNoHinting},
  };
  for (int dpi : {96, 600}) {
    const QImage device = deviceOf(dpi);
    for (const Request& r : requests) {
      QFont f(QString::fromLatin1(r.family));
      f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
      if (r.pixels)
        f.setPixelSize(r.pixels);
      else
        f.setPointSizeF(r.points);
      f.setWeight(QFont::Weight(r.weight));
      f.setItalic(r.italic);
      if (r.stretch) f.setStretch(r.stretch);
      f.setHintingPreference(r.hinting);
      const QString where = QStringLiteral("%1 at %2 dpi").arg(QString::fromLatin1(r.family)).arg(dpi);

      QFontCache::instance()->clear();
      const QString qts = engineOf(f, device);
      QFontCache::instance()->clear();
      EXPECT_TRUE(tp::prepareFontEngine(f, dpi)) << qPrintable(where);
      EXPECT_FALSE(tp::prepareFontEngine(f, dpi)) << "set up already: " << qPrintable(where);
      EXPECT_EQ(engineOf(f, device), qts) << qPrintable(where);
      // What is drawn: the glyphs of the face.
      EXPECT_EQ(QRawFont::fromFont(QFont(f, &device)).glyphIndexesForString(QStringLiteral("Typarium")).size(), 8);
    }
  }
  QFontCache::instance()->clear();
}

TEST(FontEngines, WhatItCannotAnswerAsQtWouldIsLeftToQt) {
  if (QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))
    GTEST_SKIP() << "set up through the font database of Qt 6.4 only";
  QFontCache::instance()->clear();
  auto font = [](const QString& family, QFont::StyleStrategy merging) {
    QFont f(family);
    f.setStyleStrategy(merging);
    f.setPixelSize(41);
    return f;
  };
  EXPECT_FALSE(tp::prepareFontEngine(font("DejaVu Sans", QFont::PreferDefault), 96));  // merging on
  EXPECT_FALSE(tp::prepareFontEngine(font("No Such Family Here", QFont::NoFontMerging), 96));
  EXPECT_FALSE(tp::prepareFontEngine(font("", QFont::NoFontMerging), 96));
  QFont two = font("DejaVu Sans", QFont::NoFontMerging);
  two.setFamilies({"DejaVu Sans", "DejaVu Serif"});
  EXPECT_FALSE(tp::prepareFontEngine(two, 96));
  // A family that several foundries share, asked for with its foundry named.
  for (const QString& family : QFontDatabase::families())
    if (family.contains(u'[')) {
      EXPECT_FALSE(tp::prepareFontEngine(font(family, QFont::NoFontMerging), 96)) << qPrintable(family);
      break;
    }
  // Every name that a family answers to besides its own.
  QFontDatabasePrivate* db = QFontDatabasePrivate::ensureFontDatabase();
  for (int i = 0; i < db->count; ++i)
    for (const QString& alias : std::as_const(db->families[i]->aliases))
      EXPECT_FALSE(tp::prepareFontEngine(font(alias, QFont::NoFontMerging), 96)) << qPrintable(alias);
  // A font added to the process is found at once.
  const int id = QFontDatabase::addApplicationFont(QStringLiteral(TYPARIUM_FONT_FILES "plain.ttf"));
  ASSERT_GE(id, 0);
  EXPECT_TRUE(tp::prepareFontEngine(font("Tpfile Plain", QFont::NoFontMerging), 96));
  QFontDatabase::removeApplicationFont(id);
  EXPECT_FALSE(tp::prepareFontEngine(font("Tpfile Plain", QFont::NoFontMerging), 96));
  QFontCache::instance()->clear();
}

// The glyph of every code point, from the engine set up here and from Qt's own engine of
// the same font: faces with code points past the BMP, a symbol font, a face with only a
// symbol map, TrueType and CFF outlines. The engine is asked from the start of the code
// points up, and another one from the top of the BMP down (its first question past
// Latin-1).
TEST(FontEngines, EveryCodePointTakesTheGlyphOfQtsOwnEngine) {
  if (QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))
    GTEST_SKIP() << "set up through the font database of Qt 6.4 only";
  std::vector<int> added;
  for (const char* file : {"symbol.ttf", "plain.ttf", "cff.otf"})
    added.push_back(QFontDatabase::addApplicationFont(QStringLiteral(TYPARIUM_FONT_FILES) + QLatin1String(file)));
  for (int id : added) ASSERT_GE(id, 0);
  const QImage device = deviceOf(96);
  const uint codes = 0x110000;
  auto engineOf = [&](const QFont& f) {
    return QFontPrivate::get(QFont(f, &device))->engineForScript(QChar::Script_Common);
  };
  for (const char* family :
       {"DejaVu Serif", "DejaVu Sans", "Standard Symbols PS", "Tpfile Symbol", "Tpfile Plain", "Tpfile Cff"}) {
    QFont f(QString::fromLatin1(family));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    f.setPixelSize(40);

    QFontCache::instance()->clear();
    QFontEngine* qts = engineOf(f);
    ASSERT_TRUE(qts) << family;
    ASSERT_EQ(typeid(*qts), typeid(QFontEngineFT)) << family;
    std::vector<glyph_t> want(codes);
    for (uint c = 0; c < codes; ++c) want[c] = qts->glyphIndex(c);
    if (QByteArray(family) == "DejaVu Sans") {
      ASSERT_NE(want[0x1D300], 0u) << "a face with code points past the BMP";
    }

    for (bool up : {true, false}) {
      QFontCache::instance()->clear();
      ASSERT_TRUE(tp::prepareFontEngine(f, 96)) << family;
      QFontEngine* ours = engineOf(f);
      ASSERT_TRUE(ours) << family;
      ASSERT_NE(typeid(*ours), typeid(QFontEngineFT)) << "Qt's own engine: " << family;
      const uint end = up ? codes : 0x10000;
      for (uint i = 0; i < end; ++i) {
        const uint c = up ? i : end - 1 - i;
        if (ours->glyphIndex(c) != want[c]) {
          ADD_FAILURE() << family << ": U+" << std::hex << c << " takes " << ours->glyphIndex(c) << ", not "
                        << want[c];
          break;
        }
      }
    }
  }
  QFontCache::instance()->clear();
  for (int id : added) QFontDatabase::removeApplicationFont(id);
}

// The other styles of a face set up right after its upright engine of the same size (as a
// sheet shows them) are each the engine Qt's own search gives: a family with its own bold,
// and faces made bold and slanted.
TEST(FontEngines, TheStylesOfAFaceAfterItsUprightEngineAreTheOnesQtsSearchGives) {
  if (QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))
    GTEST_SKIP() << "set up through the font database of Qt 6.4 only";
  const int id = QFontDatabase::addApplicationFont(QStringLiteral(TYPARIUM_FONT_FILES "plain.ttf"));
  ASSERT_GE(id, 0);
  const QImage device = deviceOf(600);
  struct Style {
    int weight;
    bool italic;
  };
  const Style styles[] = {{QFont::Normal, false}, {QFont::Bold, false}, {QFont::Normal, true}, {QFont::Bold, true}};
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Tpfile Plain"})
    for (QFont::HintingPreference hinting : {QFont::PreferNoHinting, QFont::PreferFullHinting}) {
      auto font = [&](const Style& style) {
        QFont f(QString::fromLatin1(family));
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
        f.setPointSize(12);
        f.setWeight(QFont::Weight(style.weight));
        f.setItalic(style.italic);
        f.setHintingPreference(hinting);
        return f;
      };
      QStringList qts;
      for (const Style& style : styles) {
        QFontCache::instance()->clear();
        qts << engineOf(font(style), device);
      }
      QFontCache::instance()->clear();
      for (const Style& style : styles) EXPECT_TRUE(tp::prepareFontEngine(font(style), 600)) << family;
      for (size_t i = 0; i < std::size(styles); ++i)
        EXPECT_EQ(engineOf(font(styles[i]), device), qts[int(i)]) << family << " style " << i;
    }
  QFontCache::instance()->clear();
  QFontDatabase::removeApplicationFont(id);
}

}  // namespace
