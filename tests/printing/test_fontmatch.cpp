// What the system draws for a face name: one look-up for the canvas, the views and the
// interface, kept until the fonts change.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fontset.h"
#include "platform/faces.h"
#include "platform/fonts.h"
#include "platform/fontschanged.h"
#include "symbolfont.h"
#include "testenv.h"

namespace {

std::unique_ptr<tp::ListFontSource> oneFont(uint8_t charSet) {
  auto f = std::make_unique<tp::ListFontSource>();
  f->add("Dingbatty", {tp::FamilyFont{"Regular", "", tp::TMPF_TRUETYPE, charSet, {}}});
  return f;
}

TEST(MatchFace, FollowsEachNewFontSystem) {
  // Font systems made and dropped one after another (each often at the address of the
  // one before): the symbol flag is asked anew of each.
  for (int i = 0; i < 4; ++i) {
    const bool symbol = i % 2 == 0;
    tp::setFontSource(oneFont(symbol ? tp::SYMBOL_CHARSET : tp::ANSI_CHARSET));
    EXPECT_EQ(tp::matchFace("Dingbatty").symbol, symbol) << i;
    tp::setFontSource(nullptr);  // as every test's tear-down does
  }
}

// Every kind of name, over the system's fonts; then a symbol font installed and removed
// through the fonts-changed step, which the look-up follows.
TEST(MatchFace, EachKindOfName) {
  const QString fallback = tp::matchFace("No Such Face 12345").family;
  ASSERT_FALSE(fallback.isEmpty());
  const QString helvetica = tp::realFamily("Helvetica");
  struct Case {
    const char* asked;
    QString family;
    bool symbol;
  };
  const Case cases[] = {
      {"DejaVu Serif", "DejaVu Serif", false},
      {"dejavu SERIF", "DejaVu Serif", false},  // spelt as the font spells it
      {"LIBERATION sans", "Liberation Sans", false},
      {"Arial", "Liberation Sans", false},  // the system's stand-in
      {"Helvetica", helvetica, false},      // printer-resident: the system's substitute
      {"No Such Face 12345", fallback, false},
      {"", tp::interfaceFamily(), false},  // the interface's face
  };
  for (const Case& c : cases) {
    const tp::MatchedFace& m = tp::matchFace(c.asked);
    EXPECT_EQ(m.family, c.family) << c.asked;
    EXPECT_EQ(m.symbol, c.symbol) << c.asked;
    EXPECT_EQ(tp::realFamily(c.asked), c.family) << c.asked;
  }
  EXPECT_FALSE(helvetica.isEmpty());
  EXPECT_NE(helvetica, "Helvetica");
  EXPECT_EQ(tp::realFamily(helvetica), helvetica);  // a family the system lists

  // Many names (the look-up indexes the listed names after a few): the same answers.
  for (int round = 0; round < 2; ++round)
    for (const QString& name : tp::fontSource().screenFaceNames())
      ASSERT_EQ(tp::realFamily(name.toUpper()), name) << round;

  const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + "/fonts/";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString face = "Typarium Dingbat Face";
  EXPECT_EQ(tp::matchFace(face).family, fallback);
  EXPECT_FALSE(tp::matchFace(face).symbol);
  {
    const auto bytes = fixture::symbolfont::build(face.toStdU16String());
    QFile file(folder + "dingbat.ttf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
  EXPECT_EQ(tp::matchFace(face).family, fallback);  // kept until the fonts change
  tp::fontsChanged(folder);
  EXPECT_EQ(tp::matchFace(face.toLower()).family, face);
  EXPECT_TRUE(tp::matchFace(face).symbol);
  QFile::remove(folder + "dingbat.ttf");
  tp::fontsChanged(folder);
  EXPECT_EQ(tp::matchFace(face).family, fallback);
  EXPECT_FALSE(tp::matchFace(face).symbol);
}

}  // namespace
