// The Full Page Sample sheet: every position against the worked example and the layout
// rule, the four style blocks whatever the options, the extended characters, documents.
#include "platform/cp1252.h"
#include "sheets_fixture.h"

namespace {

// The expected page is worked out a second time here, apart from the printing code, and sameTexts
// compares it with what a job drew. The list runs in drawing order: 12 point-size lines, four
// blocks of a label and three samples, the extended heading and four character rows. That makes 33
// texts, which the tests reach by index.
class FullPageTest : public SheetTest {
protected:
  // The page by its layout rule, computed here step by step from the window's texts.
  std::vector<TextOp> expectedPage(int ppiX, int ppiY, const QString& face) const {
    // A half goes to the even neighbour in the default rounding mode: 18 points at 250 ppi is 62.5
    // and gives 62. Heights follow the vertical resolution even where the two differ.
    auto px = [&](double p) { return int(std::nearbyint(p * ppiY / 72.0)); };
    // The one value here that takes the horizontal resolution: 180 pixels at 300 ppi.
    const int x0 = inch(0.6, ppiX);
    std::vector<TextOp> out;
    const struct {
      QLineEdit* edit;
      int size;
      double top;
    } sizes[] = {{form->txt8Pt, 8, 0.70},   {form->txt9Pt, 9, 0.87},   {form->txt10Pt, 10, 1.05},
                 {form->txt11Pt, 11, 1.25}, {form->txt12Pt, 12, 1.47}, {form->txt14Pt, 14, 1.70},
                 {form->txt16Pt, 16, 1.95}, {form->txt18pt, 18, 2.25}, {form->txt24Pt, 24, 2.57},
                 {form->txt36pt, 36, 3.00}, {form->txt48Pt, 48, 3.60}, {form->txt60pt, 60, 4.40}};
    for (const auto& s : sizes)
      out.push_back({x0, inch(s.top, ppiY), 0, face, px(s.size), "regular", s.edit->text()});
    const QString samples[3] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                "abcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*()-+=[]{}/:;\",.?",
                                form->txtSample->text()};
    // Y holds whole pixels and moves on step by step, so the sequence of additions is part of the
    // rule; one product for a block's place could round differently.
    int Y = inch(5.5, ppiY);
    const std::pair<const char*, const char*> blocks[] = {
        {"Normal", "regular"}, {"Bold", "bold"}, {"Italic", "italic"}, {"Bold Italic", "bold italic"}};
    for (auto [label, style] : blocks) {
      out.push_back({x0, Y, 0, "Arial", px(11), "regular", label});
      Y += inch(0.17, ppiY);
      for (const QString& s : samples) {
        out.push_back({x0, Y, 0, face, px(12), style, s});
        Y += inch(0.2, ppiY);
      }
      // A block is 0.17 + 3 x 0.2 + 0.1 = 0.87 inch high, 261 pixels at 300 ppi, which puts the
      // labels at 1650, 1911, 2172 and 2433.
      Y += inch(0.1, ppiY);
    }
    out.push_back({x0, Y, 0, "Arial", px(11), "regular", "Extended Characters"});
    const struct {
      int first, last;
      double advance;
    } rows[] = {{127, 158, 0.2}, {159, 190, 0.23}, {191, 222, 0.23}, {223, 255, 0.23}};
    for (const auto& r : rows) {
      // Here the advance comes before the text, since Y still stands at the heading: at 300 ppi
      // 2694 + 60 = 2754, then 69 more for each later row.
      Y += inch(r.advance, ppiY);
      QString text;
      // The counter is an int because a uint8_t can never exceed 255, and the last row's loop
      // would not end.
      for (int c = r.first; c <= r.last; ++c) text += QString(QChar(tp::cp1252ToUnicode(uint8_t(c)))) + ' ';
      out.push_back({x0, Y, 0, face, px(12), "regular", text});
    }
    return out;
  }
};

TEST_F(FullPageTest, WorkedExampleAt300And600) {
  const struct {
    int ppi, x0;
    std::vector<int> lineTops, labels;
    int extended;
    std::vector<int> rows;
  } cases[] = {
      {300,
       180,
       {210, 261, 315, 375, 441, 510, 585, 675, 771, 900, 1080, 1320},
       {1650, 1911, 2172, 2433},
       2694,
       {2754, 2823, 2892, 2961}},
      {600,
       360,
       {420, 522, 630, 750, 882, 1020, 1170, 1350, 1542, 1800, 2160, 2640},
       {3300, 3822, 4344, 4866},
       5388,
       {5508, 5646, 5784, 5922}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppi);
    TfrmMain& f = startPrinting(standardFonts(), c.ppi, c.ppi);
    select({"Alpha Sans"});
    printOnly(f.chkFullPage);
    ASSERT_EQ(documents(), "begin end");
    const std::vector<TextOp> t = body(pages()[0]);
    // Positions used below: 0 to 11 are the size lines, 12 + 4b is the label of block b, 28 the
    // extended heading and 29 to 32 the rows.
    ASSERT_EQ(t.size(), 12u + 4 * 4 + 1 + 4);
    for (const TextOp& op : t) EXPECT_EQ(op.x, c.x0);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(t[i].y, c.lineTops[i]);
    for (size_t b = 0; b < 4; ++b) EXPECT_EQ(t[12 + 4 * b].y, c.labels[b]);
    if (c.ppi == 300) {  // the first block's sample lines; each later block 261 lower
      EXPECT_EQ(t[13].y, 1701);
      EXPECT_EQ(t[14].y, 1761);
      EXPECT_EQ(t[15].y, 1821);
      EXPECT_EQ(t[13 + 4].y, 1701 + 261);
    }
    EXPECT_EQ(t[28].text, "Extended Characters");
    EXPECT_EQ(t[28].y, c.extended);
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(t[29 + r].y, c.rows[r]);
    // The literal numbers above also hold expectedPage to account, which the other tests use as
    // their only measure of positions.
    EXPECT_TRUE(sameTexts(t, expectedPage(c.ppi, c.ppi, "Alpha Sans")));
  }
}

TEST_F(FullPageTest, EveryTextByTheRuleAcrossAndDown) {
  // The unequal pairs show up a mix-up of the two axes; 250 and 72 give fractions that have to be
  // rounded.
  const std::pair<int, int> resolutions[] = {{300, 600}, {600, 300}, {250, 250}, {72, 72}, {1200, 1200}};
  for (auto [x, y] : resolutions) {
    SCOPED_TRACE(testing::Message() << x << " x " << y);
    TfrmMain& f = startPrinting(standardFonts(), x, y);
    select({"Alpha Sans"});
    printOnly(f.chkFullPage);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_TRUE(sameTexts(body(pages()[0]), expectedPage(x, y, "Alpha Sans")));
  }
}

TEST_F(FullPageTest, StyleBlocksKeepTheirStylesWhateverTheOptions) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  f.chkBold->setChecked(true);
  select({"Alpha Sans"});
  printOnly(f.chkFullPage);
  const auto t = texts(pages()[0]);
  // texts includes the page heading, which body leaves out, so the chosen style is looked for
  // there.
  EXPECT_EQ(t[0].text, "Alpha Sans - Bold");
  // Point-size lines and character rows stay regular; the blocks show all four styles.
  EXPECT_TRUE(sameTexts(body(pages()[0]), expectedPage(300, 300, "Alpha Sans")));
}

TEST_F(FullPageTest, TextsAreReadAsTheyStandAndTheRowsHoldTheirCodes) {
  TfrmMain& f = startPrinting(standardFonts(), 300, 300);
  f.txt8Pt->setText("Edited, not saved");
  f.txt24Pt->clear();  // an empty line leaves its place blank; the others keep theirs
  f.txtSample->setText("Sample text here");
  select({"Alpha Sans"});
  printOnly(f.chkFullPage);
  const std::vector<TextOp> t = body(pages()[0]);
  EXPECT_EQ(t[0].text, "Edited, not saved");
  EXPECT_EQ(t[8].text, "");
  // The 36-point line follows the empty one and still stands at 3.00 x 300.
  EXPECT_EQ(t[9].y, 900);
  EXPECT_EQ(t[15].text, "Sample text here");  // the third line of every block
  EXPECT_EQ(t[27].text, "Sample text here");
  // Each character followed by a blank: 32, 32, 32 and 33 characters, from code 127.
  const int counts[] = {32, 32, 32, 33};
  for (int r = 0; r < 4; ++r) {
    const QString row = t[size_t(29 + r)].text;
    EXPECT_EQ(row.size(), 2 * counts[r]);
    for (int i = 1; i < row.size(); i += 2) EXPECT_EQ(row[i], u' ');
  }
  EXPECT_EQ(t[29].text[0], QChar(tp::cp1252ToUnicode(127)));
  // Code 255 closes the last row, and it too has its blank after it.
  EXPECT_EQ(t[32].text.right(2), QString::fromUtf8("\u00ff "));
  EXPECT_TRUE(sameTexts(t, expectedPage(300, 300, "Alpha Sans")));
}

TEST_F(FullPageTest, OneDocumentPerFont) {
  TfrmMain& f = startPrinting(numberedFonts(3), 300, 300);
  select({"Font 01", "Font 03"});
  printOnly(f.chkFullPage);
  EXPECT_EQ(documents(), "begin end begin end");
  EXPECT_EQ(progress,
            (QStringList{"Full Pages Printed: 0", "Full Pages Printed: 1", "Full Pages Printed: 2"}));
  // The second page belongs to the second selected font, with Font 02 passed over.
  EXPECT_EQ(texts(pages()[1])[0].text, "Font 03");
  EXPECT_TRUE(sameTexts(body(pages()[1]), expectedPage(300, 300, "Font 03")));
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 2);
}

}  // namespace
