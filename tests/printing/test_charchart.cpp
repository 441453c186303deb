// The Character Chart sheet: its rows, columns and labels at several resolutions, the
// style options, a symbol font's chart, and one document per chart.
#include <QFontDatabase>

#include "platform/cp1252.h"
#include "sheets_fixture.h"
#include "symbolfont.h"

namespace {

// The chart as its layout rule places it, computed here step by step: label rows in the
// heading font at 7 points, character rows in the font at 16 points.
std::vector<TextOp> expectedChart(int ppiX, int ppiY, const QString& face, const QString& heading,
                                  const QString& style) {
  std::vector<TextOp> out;
  const int labelPx = int(std::nearbyint(7 * ppiY / 72.0));
  const int charPx = int(std::nearbyint(16 * ppiY / 72.0));
  int Y = inch(0.6, ppiY);
  for (int r = 33; r <= 243; r += 14) {
    int X = inch(0.25, ppiX);
    Y += inch(0.4, ppiY);
    for (int c = r; c <= r + 13; ++c) {
      X += inch(0.5, ppiX);
      if (c > 255) continue;
      QString label = QString::number(c);
      if (c <= 126) label += QLatin1Char(' ') + QChar(char16_t(c));
      out.push_back(TextOp{X, Y, 0, heading, labelPx, "regular", label});
    }
    X = inch(0.28, ppiX);
    Y += inch(0.15, ppiY);
    for (int c = r; c <= r + 13; ++c) {
      X += inch(0.5, ppiX);
      if (c < 256)
        out.push_back(TextOp{X, Y, 0, face, charPx, style, QString(QChar(tp::cp1252ToUnicode(uint8_t(c))))});
    }
  }
  return out;
}

class ChartTest : public SheetTest {};

TEST_F(ChartTest, WorkedExampleAt300) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  select({"Alpha Sans"});
  printOnly(f.chkCharChart);
  ASSERT_EQ(documents(), "begin end");
  const auto page = pages()[0];
  const std::vector<TextOp> t = body(page);
  ASSERT_EQ(t.size(), 2u * 223);

  // The heading's rule at 180; labels at 225, 375, ... 2175 on rows 300, 465, ... 2775;
  // characters at 234, 384, ... 2184 on rows 345, 510, ... 2820.
  EXPECT_EQ(page[1].f.join(' '), "line 180 180 2250 180 3");
  for (int k = 1; k <= 16; ++k) {
    const TextOp& label = t[size_t(28 * (k - 1))];
    const TextOp& ch = t[size_t(28 * (k - 1) + (k < 16 ? 14 : 13))];  // the last row has 13 cells
    EXPECT_EQ(label.x, 225);
    EXPECT_EQ(label.y, 135 + 165 * k);
    EXPECT_EQ(ch.x, 234);
    EXPECT_EQ(ch.y, 180 + 165 * k);
  }
  EXPECT_EQ(t[13].x, 2175);  // the fourteenth label of the first row
  EXPECT_EQ(t[27].x, 2184);
  EXPECT_EQ(t.back().y, 2820);
  EXPECT_EQ(t.back().x, 234 + 150 * 12);  // code 255, the thirteenth cell: 256 stays empty

  // Labels: "33 !" .. "126 ~", then the code alone; code 32 never appears.
  EXPECT_EQ(t[0].text, "33 !");
  EXPECT_EQ(t[0].face, "Arial");
  EXPECT_EQ(t[0].px, 29);
  EXPECT_EQ(t[14].text, "!");
  EXPECT_EQ(t[14].face, "Alpha Sans");
  EXPECT_EQ(t[14].px, 67);
  auto labelOf = [&](int code) {
    for (const TextOp& op : t)
      if (op.px == 29 &&
          (op.text == QString::number(code) || op.text.startsWith(QString::number(code) + ' ')))
        return op.text;
    return QString();
  };
  EXPECT_EQ(labelOf(65), "65 A");
  EXPECT_EQ(labelOf(126), "126 ~");
  EXPECT_EQ(labelOf(127), "127");
  EXPECT_EQ(labelOf(255), "255");
  EXPECT_EQ(labelOf(32), "");
}

TEST_F(ChartTest, EveryCellByTheRuleAtSeveralResolutions) {
  // 250 puts halves on the steps (62.5 across, 37.5 down), 72 rounds every step.
  const std::pair<int, int> resolutions[] = {{300, 300}, {600, 600}, {300, 600},
                                             {600, 300}, {250, 250}, {72, 72}};
  for (auto [x, y] : resolutions) {
    SCOPED_TRACE(testing::Message() << x << " x " << y);
    TfrmMain& f = startPrinting(standardFonts(), x, y);
    select({"Alpha Sans"});
    printOnly(f.chkCharChart);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_TRUE(sameTexts(body(pages()[0]), expectedChart(x, y, "Alpha Sans", "Arial", "regular")));
  }
}

TEST_F(ChartTest, StyleOptionsReachTheCharactersAlone) {
  const struct {
    bool bold, italic;
    const char* style;
    const char* heading;
  } cases[] = {{true, true, "bold italic", "Alpha Sans - Bold Italic"},
               {true, false, "bold", "Alpha Sans - Bold"},
               {false, true, "italic", "Alpha Sans - Italic"},
               {false, false, "regular", "Alpha Sans"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    TfrmMain& f = startPrinting(standardFonts(), 300, 300);
    f.chkBold->setChecked(c.bold);
    f.chkItalic->setChecked(c.italic);
    select({"Alpha Sans"});
    printOnly(f.chkCharChart);
    const auto t = texts(pages()[0]);
    EXPECT_EQ(t[0].text, c.heading);
    EXPECT_EQ(t[0].style, "regular");
    EXPECT_TRUE(sameTexts(body(pages()[0]), expectedChart(300, 300, "Alpha Sans", "Arial", c.style)));
  }
}

TEST_F(ChartTest, OneDocumentPerChart) {
  TfrmMain& f = startPrinting(numberedFonts(6), 300, 300);
  select({"Font 01", "Font 02", "Font 04", "Font 05", "Font 06"});
  printOnly(f.chkCharChart);
  EXPECT_EQ(documents(), "begin end begin end begin end begin end begin end");
  EXPECT_EQ(progress, (QStringList{"Character Charts Printed: 0", "Character Charts Printed: 1",
                                   "Character Charts Printed: 2", "Character Charts Printed: 3",
                                   "Character Charts Printed: 4", "Character Charts Printed: 5"}));
  const QStringList expected = {"Font 01", "Font 02", "Font 04", "Font 05", "Font 06"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(texts(pages()[i])[0].text, expected[int(i)]);
    EXPECT_EQ(texts(pages()[i]).size(), 1u + 2 * 223);
  }
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 5);
}

TEST_F(ChartTest, NoFontSelectedPrintsNoChart) {
  TfrmMain& f = startPrinting(numberedFonts(3), 300, 300);
  select({});
  printOnly(f.chkCharChart);
  EXPECT_EQ(progress, QStringList{"Character Charts Printed: 0"});
  EXPECT_TRUE(texts(lines()).empty());
}

// A symbol font built byte by byte: every byte draws its own box, of its own width.
TEST_F(ChartTest, SymbolFontShowsItsSymbols) {
  const QString path = tpt::freshFolder("symbol") + "symbol.ttf";
  {
    const auto bytes = fixture::symbolfont::build(u"Typarium Symbol Test");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
  ASSERT_TRUE(tp::isSymbolFont(path));
  const int id = QFontDatabase::addApplicationFont(path);
  ASSERT_GE(id, 0);
  auto fonts = standardFonts();
  fonts->add("Typarium Symbol Test", {trueType("Regular", tp::SYMBOL_CHARSET)});
  fonts->screen.sort(Qt::CaseInsensitive);
  TfrmMain& f = startPrinting(std::move(fonts), 300, 300);
  select({"Typarium Symbol Test"});
  printOnly(f.chkCharChart);
  const std::vector<TextOp> t = body(pages()[0]);
  ASSERT_EQ(t.size(), 2u * 223);
  EXPECT_TRUE(sameTexts(t, expectedChart(300, 300, "Typarium Symbol Test", "Arial", "regular")));

  // The width of each character drawn is that of the symbol its byte names (67 pixels to
  // the em at 16 points and 300 pixels per inch), never the missing glyph's: bytes 128
  // to 159 too, which a text font would take for other characters.
  int checked = 0;
  for (const TextOp& op : t) {
    if (op.face != "Typarium Symbol Test") continue;
    const int row = (op.y - 180) / 165, column = (op.x - 84) / 150;  // from 1
    const int code = 33 + 14 * (row - 1) + column - 1;
    const double expected = fixture::symbolfont::advanceOf(code) * 67 / 1000.0;
    EXPECT_NEAR(op.w, expected, 1.0) << "code " << code;
    ++checked;
  }
  EXPECT_EQ(checked, 223);
  QFontDatabase::removeApplicationFont(id);
}

}  // namespace
