// The fonts the program builds: families the system has, merging off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "fontset.h"
#include "platform/faces.h"
#include "platform/scale.h"
#include "testenv.h"

namespace {

TEST(Faces, RealFamilyOfAFaceName) {
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"DejaVu Sans", "DejaVu Sans"},
      {"dejavu SANS", "DejaVu Sans"},  // without regard to case, spelt as the font does
      {"Arial", "Liberation Sans"},    // the system's stand-in for a face it lacks
      {"Times New Roman", "Liberation Serif"},
      {"Nimbus Sans", "Nimbus Sans"},
  };
  for (const Case& c : cases) EXPECT_EQ(tp::realFamily(c.asked), c.found) << c.asked;
  // A face nothing stands in for gets the system's default face, which it has.
  const QString other = tp::realFamily("No Such Face 12345");
  EXPECT_FALSE(other.isEmpty());
  EXPECT_EQ(tp::realFamily(other), other);
}

TEST(Faces, EveryFontNamesItsFamilyWithMergingOff) {
  const QFont sample = tp::sampleFont("DejaVu Serif", 14);
  EXPECT_EQ(sample.families(), QStringList{"DejaVu Serif"});
  EXPECT_TRUE(sample.styleStrategy() & QFont::NoFontMerging);
  EXPECT_EQ(sample.pointSizeF(), 14.0);
  EXPECT_FALSE(sample.bold());
  EXPECT_FALSE(sample.italic());

  const QFont printerOnly = tp::sampleFont("Helvetica");  // a name fontconfig only aliases
  EXPECT_EQ(printerOnly.families().value(0), tp::realFamily("Helvetica"));
  EXPECT_EQ(QFontInfo(printerOnly).family().startsWith(printerOnly.families().value(0)), true);

  QFont asked(QStringLiteral("Arial"));
  asked.setBold(true);
  const QFont real = tp::realFont(asked);
  EXPECT_EQ(real.families(), QStringList{"Liberation Sans"});
  EXPECT_TRUE(real.bold());
  EXPECT_TRUE(real.styleStrategy() & QFont::NoFontMerging);

  for (int height : {13, 17, 20, 50}) {
    const QFont ui = tp::uiFont(height, height == 20);
    EXPECT_EQ(ui.families(), QStringList{tp::interfaceFamily()});
    EXPECT_TRUE(ui.styleStrategy() & QFont::NoFontMerging);
    EXPECT_EQ(ui.bold(), height == 20);
    EXPECT_EQ(ui.pixelSize(), tp::S(height)) << height;  // Liberation Sans: the design's size
  }
  // The application's own font, set before any widget.
  EXPECT_EQ(QApplication::font().families(), QStringList{"Liberation Sans"});
  EXPECT_TRUE(QApplication::font().styleStrategy() & QFont::NoFontMerging);
}

TEST(Faces, InterfaceFaceOfOtherFontSets) {
  {
    tpt::ScopedFontSet dejaVu({"/usr/share/fonts/truetype/dejavu"});
    EXPECT_EQ(tp::interfaceFamily(), "DejaVu Sans");
    // Wider than the layouts' face: never larger than the design's size (with check boxes
    // of the design's square its captions fit at this scale).
    EXPECT_LE(tp::interfacePixelSize(13), tp::S(13));
    EXPECT_GE(tp::interfacePixelSize(13), tp::S(13) * 0.8);
    EXPECT_EQ(tp::realFamily("Arial"), "DejaVu Sans");
  }
  {
    tpt::ScopedFontSet none({});
    EXPECT_EQ(tp::interfaceFamily(), "");
    EXPECT_EQ(tp::realFamily("DejaVu Sans"), "");
    EXPECT_GE(tp::uiFont(13).pixelSize(), 1);
    EXPECT_GT(tp::sampleFont("DejaVu Sans").pointSizeF(), 0);
  }
  EXPECT_EQ(tp::interfaceFamily(), "Liberation Sans");
}

}  // namespace
