// The Text Paragraphs sheet: the labels, the rectangle that moves down, the gap, the half
// sizes, clipping at the bottom, the text as it stands, and one document per font.
#include "printing/paragraphs.h"
#include "sheets_fixture.h"

namespace {

class ParagraphsTest : public SheetTest {
protected:
  // Prints the sheet with only these sizes checked.
  void printSizes(const std::vector<QCheckBox*>& sizes) {
    for (QCheckBox* b : form->ParaBoxes())
      b->setChecked(std::find(sizes.begin(), sizes.end(), b) != sizes.end());
    printOnly(form->chkPara);
  }
  // The texts of a page that a box drew, box by box.
  static std::vector<std::vector<TextOp>> textsByBox(const std::vector<TraceLine>& page) {
    std::vector<std::vector<TextOp>> out;
    for (const TraceLine& l : page) {
      if (l.kind() == "box") out.emplace_back();
      if (l.kind() == "text" && !out.empty()) out.back().push_back(texts({l})[0]);
    }
    return out;
  }
};

TEST(ParagraphRules, LabelsAndHeights) {
  EXPECT_EQ(ParagraphLabel(7.0f, QLocale::c()), "7.0 point");
  EXPECT_EQ(ParagraphLabel(7.5f, QLocale::c()), "7.5 point");
  EXPECT_EQ(ParagraphLabel(10.0f, QLocale::c()), "10.0 point");
  EXPECT_EQ(ParagraphLabel(14.0f, QLocale::c()), "14.0 point");
  // The user's decimal separator, and nothing else of the locale's number format.
  EXPECT_EQ(ParagraphLabel(10.5f, QLocale(QLocale::German)), "10,5 point");
  EXPECT_EQ(ParagraphLabel(11.5f, QLocale(QLocale::French)), "11,5 point");
  EXPECT_EQ(ParagraphLabel(9.5f, QLocale(QLocale::English)), "9.5 point");

  // p x ppi / 72, halves up: 7.5 points is 31 pixels at 300 (31.25) and 63 at 600 (62.5,
  // where halves to even would give 62).
  const struct {
    float points;
    int ppi, pixels;
  } heights[] = {{7.5f, 300, 31}, {7.5f, 600, 63}, {9, 300, 38},     {10.5f, 600, 88}, {14, 300, 58},
                 {7, 72, 7},      {8.5f, 72, 9},   {11.5f, 144, 23}, {12, 1200, 200}};
  for (const auto& h : heights)
    EXPECT_EQ(ParagraphCharHeight(h.points, h.ppi), h.pixels) << h.points << " at " << h.ppi;
}

TEST_F(ParagraphsTest, RectangleLabelAndHalfSizeAt300) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  select({"Alpha Sans"});
  printSizes({f.chkPara75});
  ASSERT_EQ(documents(), "begin end");
  const auto page = pages()[0];
  const std::vector<BoxOp> b = boxes(page);
  ASSERT_EQ(b.size(), 2u);
  // The label: format 0 in the rectangle 180, 240, 2250, 3150, in the heading font at 11.
  EXPECT_EQ(b[0].left, 180);
  EXPECT_EQ(b[0].top, 240);
  EXPECT_EQ(b[0].right, 2250);
  EXPECT_EQ(b[0].bottom, 3150);
  EXPECT_EQ(b[0].format, 0);
  EXPECT_GT(b[0].height, 46);
  const auto drawn = textsByBox(page);
  ASSERT_EQ(drawn[0].size(), 1u);
  const QString label = "7" + QLocale::system().decimalPoint() + "5 point";
  EXPECT_EQ(drawn[0][0], (TextOp{180, 240, 0, "Arial", 46, "regular", label}));
  // The paragraph right under it, word-wrapped, at a character height of 31 pixels.
  EXPECT_EQ(b[1].top, 240 + b[0].height);
  EXPECT_EQ(b[1].left, 180);
  EXPECT_EQ(b[1].right, 2250);
  EXPECT_EQ(b[1].bottom, 3150);
  EXPECT_EQ(b[1].format, 16);
  const std::vector<TextOp>& lines = drawn[1];
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(b[1].height % int(lines.size()), 0);
  const int lineHeight = b[1].height / int(lines.size());
  QStringList words;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].x, 180);
    EXPECT_EQ(lines[i].y, b[1].top + int(i) * lineHeight);
    EXPECT_EQ(lines[i].face, "Alpha Sans");
    EXPECT_EQ(lines[i].px, 31);
    EXPECT_EQ(lines[i].style, "regular");
    EXPECT_LE(lines[i].w, 2070);  // inside the margins
    words += lines[i].text.split(' ');
  }
  // Nothing lost: the lines hold the text's words in order.
  EXPECT_EQ(words, f.txtPara->toPlainText().simplified().split(' '));
}

TEST_F(ParagraphsTest, DefaultSizesOneUnderAnotherWithTheSixthOfAnInchGap) {
  const std::pair<int, int> resolutions[] = {{300, 300}, {600, 600}, {300, 600}, {600, 300}};
  for (auto [x, y] : resolutions) {
    SCOPED_TRACE(testing::Message() << x << " x " << y);
    TfrmMain& f = startPrinting(standardFonts(), x, y);
    select({"Alpha Sans"});
    printOnly(f.chkPara);  // the six boxes checked at start: 9 to 14
    const auto page = pages()[0];
    const std::vector<BoxOp> b = boxes(page);
    const auto drawn = textsByBox(page);
    ASSERT_EQ(b.size(), 12u);
    // The user's decimal separator (LC_NUMERIC of the test's environment).
    const QString dot = QLocale::system().decimalPoint();
    const QString labels[] = {"9" + dot + "0 point",  "10" + dot + "0 point", "11" + dot + "0 point",
                              "12" + dot + "0 point", "13" + dot + "0 point", "14" + dot + "0 point"};
    const float sizes[] = {9, 10, 11, 12, 13, 14};
    int top = inch(0.8, y);
    for (size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(b[i].top, top) << i;
      EXPECT_EQ(b[i].left, inch(0.6, x));
      EXPECT_EQ(b[i].right, inch(7.5, x));
      EXPECT_EQ(b[i].bottom, inch(10.5, y));
      top += b[i].height + (i % 2 ? y / 6 : 0);
    }
    for (size_t k = 0; k < 6; ++k) {
      ASSERT_EQ(drawn[2 * k].size(), 1u);
      EXPECT_EQ(drawn[2 * k][0].text, labels[k]);
      EXPECT_EQ(drawn[2 * k][0].px, int(std::nearbyint(11 * y / 72.0)));
      for (const TextOp& line : drawn[2 * k + 1]) {
        EXPECT_EQ(line.px, int(std::floor(sizes[k] * y / 72.0 + 0.5)));
        EXPECT_LE(line.w, inch(6.9, x));
      }
    }
  }
}

TEST_F(ParagraphsTest, EmptyTextLeavesOnlyTheGap) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  f.txtPara->clear();
  select({"Alpha Sans"});
  printSizes({f.chkPara7, f.chkPara8, f.chkPara14});
  const std::vector<BoxOp> b = boxes(pages()[0]);
  ASSERT_EQ(b.size(), 6u);
  for (size_t i = 1; i < 6; i += 2) EXPECT_EQ(b[i].height, 0);
  EXPECT_EQ(b[2].top, b[1].top + 50);
  EXPECT_EQ(b[4].top, b[3].top + 50);
  const auto t = body(pages()[0]);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].text, "14" + QLocale::system().decimalPoint() + "0 point");
}

TEST_F(ParagraphsTest, AllThirteenSizesAreCutOffAtTheBottom) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  QString text;
  while (text.size() < 600) text += "Typefaces are organized by a classification system. ";
  f.txtPara->setPlainText(text);
  ASSERT_EQ(f.txtPara->toPlainText().size(), 600);  // the box's limit
  select({"Alpha Sans"});
  const auto all = f.ParaBoxes();
  printSizes(std::vector<QCheckBox*>(all.begin(), all.end()));
  ASSERT_EQ(documents(), "begin end");  // one page; nothing goes on to another
  const auto page = pages()[0];
  const std::vector<BoxOp> b = boxes(page);
  ASSERT_EQ(b.size(), 26u);
  // The rectangle's top goes on moving down past the bottom; below it nothing is drawn.
  EXPECT_GT(b.back().top, 3150);
  int lastDrawn = 0;
  for (const TextOp& t : body(page)) {
    EXPECT_LT(t.y, 3150);
    lastDrawn = std::max(lastDrawn, t.y);
  }
  const auto drawn = textsByBox(page);
  size_t empty = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i].top >= 3150) {
      EXPECT_TRUE(drawn[i].empty()) << i;
      ++empty;
    }
  }
  EXPECT_GT(empty, 0u);
  EXPECT_GT(lastDrawn, 3000);
}

TEST_F(ParagraphsTest, TheTextAsItStands) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  const QString longWord(60, QChar('W'));
  f.txtPara->setPlainText("First line\nSecond\tline \u4e00\n" + longWord + " tail");
  select({"Alpha Sans"});
  printSizes({f.chkPara12});
  const auto drawn = textsByBox(pages()[0]);
  ASSERT_EQ(drawn.size(), 2u);
  const std::vector<TextOp>& lines = drawn[1];
  ASSERT_EQ(lines.size(), 4u);
  // Line breaks kept; a tab and a character the font may lack drawn as they are.
  EXPECT_EQ(lines[0].text, "First line");
  EXPECT_EQ(lines[1].text, QString::fromUtf8("Second\tline \u4e00"));
  // A word longer than the line stands alone, unsplit, past the right margin (the
  // rectangle clips it there).
  EXPECT_EQ(lines[2].text, longWord);
  EXPECT_GT(lines[2].w, 2070);
  EXPECT_EQ(lines[3].text, "tail");
}

TEST_F(ParagraphsTest, StyleOptionsNameTheStyleInTheHeadingOnly) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  f.chkBold->setChecked(true);
  f.chkItalic->setChecked(true);
  select({"Alpha Sans"});
  printSizes({f.chkPara9, f.chkPara10});
  const auto t = texts(pages()[0]);
  EXPECT_EQ(t[0].text, "Alpha Sans - Bold Italic");
  for (const TextOp& op : t) EXPECT_EQ(op.style, "regular");
}

TEST_F(ParagraphsTest, OneDocumentPerFont) {
  TfrmMain& f = startPrinting(numberedFonts(4), 300, 300);
  select({"Font 01", "Font 02", "Font 04"});
  printSizes({f.chkPara9});
  EXPECT_EQ(documents(), "begin end begin end begin end");
  EXPECT_EQ(progress, (QStringList{"Text Paragraphs Printed: 0", "Text Paragraphs Printed: 1",
                                   "Text Paragraphs Printed: 2", "Text Paragraphs Printed: 3"}));
  EXPECT_EQ(texts(pages()[2])[0].text, "Font 04");
  EXPECT_EQ(texts(pages()[2]).back().face, "Font 04");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 3);
}

}  // namespace
