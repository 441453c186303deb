// The program's FcFontMatch: a pattern that names a file is answered from that file's
// fonts, with exactly the answer of fontconfig's match over every font.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <memory>

#include "fontset.h"
#include "platform/fontmatch.h"
#include "testenv.h"

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const {
    if (p) FcPatternDestroy(p);
  }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The pattern Qt sets a new font engine up with: family, file, face index, pixel size,
// then the configuration's substitutions and the defaults.
Pattern enginePattern(FcConfig* config, const char* family, const char* file, int index, double pixels) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (file) FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(file));
  if (file) FcPatternAddInteger(p, FC_INDEX, index);
  if (pixels > 0) FcPatternAddDouble(p, FC_PIXEL_SIZE, pixels);
  FcConfigSubstitute(config, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  return Pattern(p);
}

// Both answers for the pattern; whether the program's came from the file's fonts.
struct Answers {
  Pattern ours, fontconfigs;
  bool fromFile = false;
};
Answers bothMatches(FcConfig* config, FcPattern* p) {
  Answers a;
  const long before = tp::fileMatches();
  FcResult r1 = FcResultNoMatch, r2 = FcResultNoMatch;
  a.ours.reset(FcFontMatch(config, p, &r1));
  a.fromFile = tp::fileMatches() > before;
  a.fontconfigs.reset(tp::fontconfigFontMatch(config, p, &r2));
  EXPECT_EQ(r1, r2);
  return a;
}

QString fileOf(FcPattern* p) {
  FcChar8* f = nullptr;
  return p && FcPatternGetString(p, FC_FILE, 0, &f) == FcResultMatch ? QString::fromUtf8(reinterpret_cast<char*>(f))
                                                                       : QString();
}

// A configuration of the pinned fonts under the system's rules and one of its own that
// gives a single family other rendering settings, as a user's configuration may.
FcConfig* configWithRules() {
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
  for (const QString& dir : tpt::pinnedFontFolders()) xml += "<dir>" + dir + "</dir>\n";
  xml += "<cachedir>" + tpt::tempRoot() + "/filematch-cache</cachedir>\n";
  xml += QStringLiteral(
      "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
      "<match target=\"font\"><test name=\"family\"><string>DejaVu Serif</string></test>\n"
      "  <edit name=\"hintstyle\" mode=\"assign\"><const>hintnone</const></edit>\n"
      "  <edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
      "  <edit name=\"rgba\" mode=\"assign\"><const>bgr</const></edit></match>\n"
      "</fontconfig>\n");
  FcConfig* config = FcConfigCreate();
  const QByteArray utf8 = xml.toUtf8();
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(utf8.constData()), FcTrue);
  FcConfigBuildFonts(config);
  return config;
}

TEST(FileMatch, EveryFontOfTheConfigurationAsFontconfigAnswers) {
  FcConfig* config = configWithRules();
  FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  ASSERT_TRUE(set);
  ASSERT_GT(set->nfont, 20);
  int checked = 0;
  bool ruleSeen = false;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family);
    FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    ASSERT_TRUE(family && file);
    for (double pixels : {0.0, 13.0, 83.0}) {
      const Pattern p = enginePattern(config, reinterpret_cast<char*>(family), reinterpret_cast<char*>(file),
                                      index, pixels);
      const Answers a = bothMatches(config, p.get());
      ASSERT_TRUE(a.ours && a.fontconfigs);
      EXPECT_TRUE(a.fromFile) << file;
      EXPECT_TRUE(FcPatternEqual(a.ours.get(), a.fontconfigs.get())) << file << " at " << pixels;
      EXPECT_EQ(fileOf(a.ours.get()), QString::fromUtf8(reinterpret_cast<char*>(file)));
      int hintStyle = -1;
      if (FcPatternGetInteger(a.ours.get(), FC_HINT_STYLE, 0, &hintStyle) == FcResultMatch &&
          hintStyle == FC_HINT_NONE && QByteArray(reinterpret_cast<char*>(family)) == "DejaVu Serif")
        ruleSeen = true;
      ++checked;
    }
  }
  EXPECT_TRUE(ruleSeen);  // the configuration's own rule came through
  EXPECT_GE(checked, 3 * 20);
  FcConfigDestroy(config);
}

TEST(FileMatch, WhatNamesNoFileOfTheConfigurationGoesToFontconfig) {
  FcConfig* config = configWithRules();
  struct Case {
    const char* family;
    const char* file;
  };
  const Case cases[] = {
      {"DejaVu Sans", nullptr},                     // no file: a match over every font
      {"DejaVu Sans", "/no/such/DejaVuSans.ttf"},   // a file the configuration lacks
      {"No Such Family", "/no/such/font.ttf"},
  };
  for (const Case& c : cases) {
    const Pattern p = enginePattern(config, c.family, c.file, 0, 20);
    const Answers a = bothMatches(config, p.get());
    EXPECT_FALSE(a.fromFile) << c.family;
    ASSERT_TRUE(a.ours && a.fontconfigs);
    EXPECT_TRUE(FcPatternEqual(a.ours.get(), a.fontconfigs.get())) << c.family;
  }
  // Two files named at once: fontconfig's match weighs both.
  Pattern two = enginePattern(config, "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 20);
  FcPatternAddString(two.get(), FC_FILE,
                     reinterpret_cast<const FcChar8*>("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
  EXPECT_FALSE(bothMatches(config, two.get()).fromFile);
  FcConfigDestroy(config);
}

TEST(FileMatch, ApplicationFontsOfTheProcess) {
  // A font added for the process alone (a preview), twice under one file name, and a
  // configuration that changes while it is in use: each match sees its fonts as they are.
  FcConfig* config = configWithRules();
  const QString file = tpt::freshFolder("filematch") + "Preview.ttf";
  ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", file));
  const QByteArray path = QFile::encodeName(file);
  const auto* fc = reinterpret_cast<const FcChar8*>(path.constData());
  const Pattern p = enginePattern(config, "DejaVu Sans Mono", path.constData(), 0, 16);
  EXPECT_FALSE(bothMatches(config, p.get()).fromFile);  // not added yet
  for (int added = 1; added <= 2; ++added) {
    ASSERT_TRUE(FcConfigAppFontAddFile(config, fc));
    const Answers a = bothMatches(config, p.get());
    EXPECT_TRUE(a.fromFile) << added;
    ASSERT_TRUE(a.ours && a.fontconfigs);
    EXPECT_TRUE(FcPatternEqual(a.ours.get(), a.fontconfigs.get())) << added;
    EXPECT_EQ(fileOf(a.ours.get()), file);
  }
  FcConfigAppFontClear(config);
  EXPECT_FALSE(bothMatches(config, p.get()).fromFile);
  FcConfigDestroy(config);
}

TEST(FileMatch, QtsFontEnginesAreSetUpFromTheirFiles) {
  // Each new engine of a face takes the shortcut; the widths are those of the face.
  const long before = tp::fileMatches();
  QImage device(1, 1, QImage::Format_RGB32);
  for (int px : {11, 29, 47}) {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setPixelSize(px);
    EXPECT_GT(QFontMetricsF(f, &device).horizontalAdvance(QStringLiteral("Typarium")), px);
  }
  EXPECT_GE(tp::fileMatches() - before, 3);
}

// A pattern that names a family is answered from the fonts of its strong families, with
// exactly fontconfig's answer: for every family of the configuration in every weight and
// slant (the pattern the chart finds a face's file with), for names that differ in case
// and blanks, for aliases the rules expand and names of no family; a pattern that names
// what a match weighs before the family goes to fontconfig's match over every font.
TEST(FamilyMatch, EveryFamilyAndStyleAsFontconfigAnswers) {
  FcConfig* config = configWithRules();
  FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  ASSERT_TRUE(set);
  QStringList families;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      if (!families.contains(QString::fromUtf8(reinterpret_cast<char*>(family))))
        families << QString::fromUtf8(reinterpret_cast<char*>(family));
  }
  ASSERT_GT(families.size(), 20);
  const QStringList others = {"dejavu sans", "DEJAVUSANS", "Deja Vu  Sans", "Arial", "Helvetica",
                              "Times New Roman", "sans-serif", "monospace", "No Such Family", ""};
  const long before = tp::familyMatches();
  int fromFamilies = 0;
  for (const QString& family : families + others) {
    const QByteArray utf8 = family.toUtf8();
    for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD, FC_WEIGHT_LIGHT})
      for (int slant : {FC_SLANT_ROMAN, FC_SLANT_ITALIC}) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
        FcPatternAddInteger(p, FC_WEIGHT, weight);
        FcPatternAddInteger(p, FC_SLANT, slant);
        FcConfigSubstitute(config, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        const long was = tp::familyMatches();
        const Answers a = bothMatches(config, p);
        fromFamilies += tp::familyMatches() > was;
        ASSERT_TRUE(a.ours && a.fontconfigs) << utf8.constData();
        EXPECT_TRUE(FcPatternEqual(a.ours.get(), a.fontconfigs.get())) << utf8.constData() << " " << weight << " " << slant;
        FcPatternDestroy(p);
      }
  }
  EXPECT_GE(fromFamilies, int(families.size()) * 6);  // every family of the configuration
  EXPECT_GE(tp::familyMatches() - before, fromFamilies);

  // Elements weighed before the family: fontconfig's match over every font.
  for (const char* object : {FC_FOUNDRY, FC_FONTFORMAT}) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(p, object, reinterpret_cast<const FcChar8*>("urw"));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    const long was = tp::familyMatches();
    const Answers a = bothMatches(config, p);
    EXPECT_EQ(tp::familyMatches(), was) << object;
    ASSERT_TRUE(a.ours && a.fontconfigs);
    EXPECT_TRUE(FcPatternEqual(a.ours.get(), a.fontconfigs.get())) << object;
    FcPatternDestroy(p);
  }
  FcConfigDestroy(config);
}

}  // namespace
