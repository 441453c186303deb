// Variable fonts: their axes and named instances, and the static font of an instance,
// whose outlines and advances must be fontTools' own instance's.
#include <gtest/gtest.h>
#include <hb.h>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainterPath>
#include <QProcess>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/freetype.h"
#include FT_FONT_FORMATS_H
#include "platform/instances.h"
#include "platform/ownfaces.h"
#include "testenv.h"

namespace {

const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);
// Debian's Inter, TrueType outlines, axes wght and slnt, 18 named instances.
const QString kInter = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Instances, AxesAndNamedInstancesOfAFace) {
  struct Case {
    QString file;
    QStringList axes;  // tag name min default max
    QStringList instances;
    QStringList postscript;
    bool cff2;
  };
  const QStringList fixture = {"Thin", "Regular", "Bold", "Black", "Condensed Bold"};
  const Case cases[] = {
      {kFiles + "vartt.ttf",
       {"wght Weight 100 400 900", "wdth Width 75 100 100"},
       fixture,
       {"TpvarSans-Thin", "TpvarSans-Regular", "TpvarSans-Bold", "TpvarSans-Black", "TpvarSans-CondensedBold"},
       false},
      {kFiles + "varcff2.otf",
       {"wght Weight 100 400 900", "wdth Width 75 100 100"},
       fixture,
       {"TpvarCff-Thin", "TpvarCff-Regular", "TpvarCff-Bold", "TpvarCff-Black", "TpvarCff-CondensedBold"},
       true},
      {kFiles + "static.ttf", {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    const tp::FaceVariations v = tp::readVariations(bytesOf(c.file), 0);
    QStringList axes, instances, postscript;
    for (const tp::VariationAxis& a : v.axes)
      axes << QStringLiteral("%1 %2 %3 %4 %5").arg(a.tag, a.name).arg(a.minimum).arg(a.defaultValue).arg(a.maximum);
    for (const tp::NamedInstance& n : v.instances) {
      instances << n.subfamily;
      postscript << n.postscriptName;
      EXPECT_EQ(n.coordinates.size(), v.axes.size());
    }
    const std::string file = c.file.toStdString();
    EXPECT_EQ(axes, c.axes) << file;
    EXPECT_EQ(instances, c.instances) << file;
    EXPECT_EQ(postscript, c.postscript) << file;
    EXPECT_EQ(v.cff2, c.cff2) << file;
  }
  // A real one; and bytes that are no font have no axes.
  const tp::FaceVariations inter = tp::readVariations(bytesOf(kInter), 0);
  ASSERT_EQ(inter.axes.size(), 2u);
  EXPECT_EQ(inter.axes[1].tag, "slnt");
  EXPECT_EQ(inter.instances.size(), 18u);
  EXPECT_EQ(inter.instances[17].subfamily, "Black Italic");
  EXPECT_TRUE(tp::readVariations("no font at all", 0).axes.empty());
  EXPECT_TRUE(tp::makeInstance(bytesOf(kFiles + "static.ttf"), 0, {{"wght", 700}}).isEmpty());
  EXPECT_TRUE(tp::makeInstance("no font at all", 0, {{"wght", 700}}).isEmpty());
}

// Every glyph of the instance against fontTools' instance at the same place: the same
// contours and segments, points within half a unit (a unit where the exact value lies
// halfway, and the two round it either way), advances within one (both round).
TEST(Instances, OutlinesAndAdvancesAreFontToolsOwnInstance) {
  struct Case {
    QString file;
    tp::AxisLocation at;
  };
  const Case cases[] = {
      {kFiles + "vartt.ttf", {{"wght", 100}}},
      {kFiles + "vartt.ttf", {{"wght", 900}}},
      {kFiles + "vartt.ttf", {{"wght", 700}, {"wdth", 75}}},
      {kFiles + "vartt.ttf", {{"wght", 650}, {"wdth", 80.5}}},  // between the masters
      {kFiles + "varcff2.otf", {{"wght", 100}}},
      {kFiles + "varcff2.otf", {{"wght", 900}, {"wdth", 75}}},
      {kFiles + "varcff2.otf", {{"wght", 333.3}, {"wdth", 90}}},
      {kInter, {{"wght", 900}, {"slnt", 0}}},
      {kInter, {{"wght", 100}, {"slnt", -10}}},
      {kInter, {{"wght", 650}, {"slnt", -5}}},
  };
  const QString dir = tpt::freshFolder("instances");
  int n = 0;
  for (const Case& c : cases) {
    const QByteArray instance = tp::makeInstance(bytesOf(c.file), 0, c.at);
    ASSERT_FALSE(instance.isEmpty()) << c.file.toStdString();
    const QString path = dir + QString::number(++n) + ".font";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(instance);
    out.close();
    if (qEnvironmentVariableIsSet("TYPARIUM_KEEP_INSTANCES")) QFile::copy(path, qEnvironmentVariable("TYPARIUM_KEEP_INSTANCES") + QString::number(n) + ".font");
    QStringList args{TYPARIUM_COMPARE_INSTANCE, c.file, path};
    for (const tp::AxisValue& v : c.at) args << QStringLiteral("%1=%2").arg(v.tag).arg(v.value);
    QProcess p;
    p.start(TYPARIUM_PYTHON3, args);
    ASSERT_TRUE(p.waitForFinished(120000));
    const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(f.size(), 10) << p.readAllStandardError().toStdString();
    const QString what = c.file + " " + args.mid(3).join(' ');
    EXPECT_GT(f[1].toInt(), 10) << what.toStdString();
    EXPECT_EQ(f[3].toInt(), 0) << what.toStdString() << ": glyphs whose contours differ";
    // Half a unit, but where the exact value lies halfway and the two round either way.
    EXPECT_LE(f[5].toDouble(), 1.0) << what.toStdString() << ": points";
    EXPECT_EQ(f[9].trimmed().toInt(), 0) << what.toStdString() << ": points apart that are no tie";
    EXPECT_LE(f[7].toDouble(), 1.0) << what.toStdString() << ": advances";
  }
}

TEST(Instances, AnInstanceIsAStaticFontOfItsOwnNamesWeightAndStyle) {
  struct Case {
    QString file;
    int instance;
    const char* fullName;
    const char* postscript;
    int weight;
    bool bold, italic;
    const char* format;
  };
  const Case cases[] = {
      {kFiles + "vartt.ttf", 0, "Tpvar Sans Thin", "TpvarSans-Thin", 100, false, false, "TrueType"},
      {kFiles + "vartt.ttf", 2, "Tpvar Sans Bold", "TpvarSans-Bold", 700, true, false, "TrueType"},
      {kFiles + "varcff2.otf", 3, "Tpvar Cff Black", "TpvarCff-Black", 900, true, false, "CFF"},
      {kFiles + "varcff2.otf", 4, "Tpvar Cff Condensed Bold", "TpvarCff-CondensedBold", 700, true, false, "CFF"},
      {kInter, 7, "Inter Italic", "Inter-Italic", 400, false, true, "TrueType"},
  };
  for (const Case& c : cases) {
    const QByteArray font = tp::makeNamedInstance(bytesOf(c.file), 0, c.instance);
    ASSERT_FALSE(font.isEmpty()) << c.fullName;
    const tp::FreeTypeFace ft = tp::openFreeTypeFace(font);
    ASSERT_TRUE(ft) << c.fullName;
    EXPECT_FALSE(FT_HAS_MULTIPLE_MASTERS(ft.get())) << c.fullName << ": no axes left";
    EXPECT_EQ(QString::fromLatin1(FT_Get_Postscript_Name(ft.get())), c.postscript);
    EXPECT_EQ(bool(ft->style_flags & FT_STYLE_FLAG_BOLD), c.bold) << c.fullName;
    EXPECT_EQ(bool(ft->style_flags & FT_STYLE_FLAG_ITALIC), c.italic) << c.fullName;
    EXPECT_EQ(QString::fromLatin1(FT_Get_Font_Format(ft.get())), c.format) << c.fullName;
    // Qt takes it as a font of one face, under its instance's names.
    QRawFont raw(font, 20);
    ASSERT_TRUE(raw.isValid()) << c.fullName;
    const QByteArray os2 = raw.fontTable("OS/2");
    EXPECT_EQ((std::uint8_t(os2[4]) << 8 | std::uint8_t(os2[5])), c.weight) << c.fullName;
  }
}

TEST(Instances, ANamedInstanceOfAFileIsRegisteredAsAFaceOfItsOwn) {
  // The index as FreeType numbers instances: the number plus one in the high half.
  const auto bold = tp::loadOwnFace(kFiles + "vartt.ttf", 3 << 16, "Tpvar Sans Bold");
  const auto thin = tp::loadOwnFace(kFiles + "vartt.ttf", 1 << 16, "Tpvar Sans Thin");
  const auto whole = tp::loadOwnFace(kFiles + "vartt.ttf", 0);
  ASSERT_TRUE(bold && thin && whole);
  EXPECT_NE(bold->family, thin->family);
  EXPECT_EQ(bold->postscriptName, "TpvarSans-Bold");
  EXPECT_TRUE(bold->bold);
  EXPECT_FALSE(thin->bold);
  EXPECT_EQ(tp::shownFaceName(bold->family), "Tpvar Sans Bold");
  EXPECT_EQ(QFontDatabase::styles(bold->family).size(), 1);
  // The Bold instance's stem is the Bold master's, not the default's: the glyph "I" drawn
  // by Qt from each face is as wide as the file's instance says.
  auto stem = [](const QString& family) {
    QFont f(family);
    f.setPixelSize(1000);
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    const QList<quint32> glyphs = raw.glyphIndexesForString("I");
    return raw.pathForGlyph(glyphs.value(0)).boundingRect().width();
  };
  EXPECT_NEAR(stem(thin->family), 20, 1);
  EXPECT_NEAR(stem(bold->family), 80 + (200 - 80) * 300.0 / 500, 1);
  EXPECT_NEAR(stem(whole->family), 80, 1);
  // An instance the file does not have is nothing.
  EXPECT_FALSE(tp::loadOwnFace(kFiles + "vartt.ttf", 9 << 16));
}

TEST(Instances, AxisValuesOfTheCommandLine) {
  struct Case {
    const char* text;
    tp::AxisLocation location;
    bool error;
  };
  const Case cases[] = {
      {"wght=650,wdth=80", {{"wght", 650}, {"wdth", 80}}, false},
      {"slnt=-10.5", {{"slnt", -10.5}}, false},
      {"opsz=12, GRAD=0", {{"opsz", 12}, {"GRAD", 0}}, false},
      {"wght", {}, true},
      {"wght=heavy", {}, true},
      {"toolong=1", {}, true},
      {"", {}, true},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(tp::parseAxisLocation(c.text, &error), c.location) << c.text;
    EXPECT_EQ(!error.isEmpty(), c.error) << c.text;
  }
}

}  // namespace

namespace {

// The glyphs HarfBuzz shapes `text` to with `font`'s bytes, with features asked for, each
// with its advance.
std::vector<unsigned> shaped(const QByteArray& font, const char* text, const char* features = "") {
  hb_blob_t* blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* f = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text, -1, 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  std::vector<hb_feature_t> settings;
  for (const QString& s : QString(features).split(',', Qt::SkipEmptyParts)) {
    hb_feature_t feature;
    if (hb_feature_from_string(s.toLatin1().constData(), -1, &feature)) settings.push_back(feature);
  }
  hb_shape(f, buffer, settings.data(), unsigned(settings.size()));
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<unsigned> glyphs;  // each glyph and its advance
  for (unsigned i = 0; i < n; ++i) {
    glyphs.push_back(info[i].codepoint);
    glyphs.push_back(unsigned(pos[i].x_advance));
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(f);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return glyphs;
}

TEST(Instances, FeaturesSwitchedInTheFontItselfAreWhatAShaperAppliesUnasked) {
  const QByteArray inter = tp::makeNamedInstance(bytesOf(kInter), 0, 6);  // Regular
  ASSERT_FALSE(inter.isEmpty());
  const QByteArray dejaVu = bytesOf("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  struct Case {
    const QByteArray* font;
    const char* text;
    const char* settings;  // as --features has them
    const char* asked;     // the same asked of the shaper
  };
  const Case cases[] = {
      {&inter, "0 1 l r", "zero,cv05,cv06", "zero,cv05,cv06"},
      {&inter, "10/20 H:x", "frac,case", "frac,case"},
      {&dejaVu, "ffi fl", "-liga", "-liga"},
      {&dejaVu, "AVAV To", "-kern", "-kern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    QString error;
    const QByteArray font = tp::withFeatures(*c.font, tp::parseFeatureSettings(c.settings, &error));
    ASSERT_TRUE(error.isEmpty());
    EXPECT_NE(shaped(*c.font, c.text), shaped(*c.font, c.text, c.asked));  // the case shows something
    EXPECT_EQ(shaped(font, c.text), shaped(*c.font, c.text, c.asked));
  }
  // Nothing to switch, or a feature the font lacks: the font as it was.
  EXPECT_EQ(tp::withFeatures(dejaVu, {}), dejaVu);
  EXPECT_EQ(tp::withFeatures(dejaVu, {{"smcp", true}}), dejaVu);
  QString error;
  EXPECT_TRUE(tp::parseFeatureSettings("smcp,toolong", &error).empty());
  EXPECT_FALSE(error.isEmpty());
  const tp::FeatureSettings parsed = tp::parseFeatureSettings("smcp, onum,-liga", &error);
  EXPECT_EQ(parsed, (tp::FeatureSettings{{"smcp", true}, {"onum", true}, {"liga", false}}));
}

}  // namespace

namespace {

TEST(Instances, QtDrawsAFacesFeaturesSwitchedInItsOwnFont) {
  // Qt's own shaping of a face made with the features: "0" slashed, as HarfBuzz asked gives.
  const auto plain = tp::loadOwnFace(kInter, 0);
  const auto zero = tp::loadDerivedFace(kInter, 0, {}, {{"zero", true}});
  ASSERT_TRUE(plain && zero);
  auto glyphOf = [](const QString& family) {
    QFont f(family);
    f.setPixelSize(50);
    f.setStyleStrategy(QFont::NoFontMerging);
    QTextLayout layout(QStringLiteral("0"), f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() || runs[0].glyphIndexes().isEmpty() ? 0u : runs[0].glyphIndexes()[0];
  };
  const std::vector<unsigned> asked = shaped(bytesOf(kInter), "0", "zero");
  EXPECT_NE(glyphOf(plain->family), asked[0]);
  EXPECT_EQ(glyphOf(zero->family), asked[0]);
}

}  // namespace
