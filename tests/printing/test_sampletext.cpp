// The page heading and the Sample Text printout, to the pixel, at several resolutions.
#include "platform/canvas.h"
#include "print_fixture.h"
#include "printing/sheets.h"

namespace {

class HeadingTest : public PrintTest {
protected:
  // The heading drawn on a canvas of its own at the resolution.
  std::vector<TraceLine> heading(int ppiX, int ppiY, const QString& text) {
    const TPrintJob job = form->TakePrintJob();
    TPrintRun run(tp::Printer(), job);
    run.PrinterPpiX = ppiX;
    run.PrinterPpiY = ppiY;
    tp::TRecordingCanvas canvas(ppiX, ppiY);
    trace.clear();
    canvas.setTrace(writer.get());
    PrintPageHeading(run, canvas, text, job.HeadingFont);
    EXPECT_EQ(canvas.Font().Name(), form->HeadingFontName);
    EXPECT_EQ(canvas.Font().Style(), 0u);
    EXPECT_EQ(canvas.Font().Size(), 12);
    return lines();
  }
};

struct HeadingCase {
  int ppiX, ppiY;
  int centre, top, ruleLeft, ruleRight, ruleY, pen, px;
};

TEST_F(HeadingTest, CentredOnFourInchesWithTheRuleBelowAtAnyResolution) {
  startPrinting(numberedFonts(1));
  const HeadingCase cases[] = {
      {300, 300, 1200, 90, 180, 2250, 180, 3, 50},
      {600, 600, 2400, 180, 360, 4500, 360, 6, 100},
      {300, 600, 1200, 180, 180, 2250, 360, 6, 100},  // across follows X, down follows Y
      {600, 300, 2400, 90, 360, 4500, 180, 3, 50},
      {72, 72, 288, 22, 43, 540, 43, 0, 12},  // below 100 pixels per inch the pen is 0
  };
  int width600 = 0;
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ppiX << " x " << c.ppiY);
    const auto l = heading(c.ppiX, c.ppiY, "Font 01 - Bold Italic");
    ASSERT_EQ(l.size(), 2u);
    ASSERT_EQ(l[0].kind(), "text");
    const int w = l[0].num(3);
    EXPECT_GT(w, 0);
    EXPECT_EQ(l[0].num(1), tp::Round(c.centre - w * 0.5));
    EXPECT_EQ(l[0].num(2), c.top);
    EXPECT_EQ(l[0].f[4], "Arial");
    EXPECT_EQ(l[0].num(5), c.px);
    EXPECT_EQ(l[0].f[6], "regular");
    EXPECT_EQ(l[0].text(), "Font 01 - Bold Italic");
    EXPECT_EQ(l[1].f,
              (QStringList{"line", QString::number(c.ruleLeft), QString::number(c.ruleY),
                           QString::number(c.ruleRight), QString::number(c.ruleY), QString::number(c.pen)}));
    if (c.ppiX == 600 && c.ppiY == 600) width600 = w;
    // The same 100-pixel font on a printer half as fine across is half as wide.
    if (c.ppiX == 300 && c.ppiY == 600) {
      EXPECT_NEAR(w * 2, width600, 2);
    }
  }
}

TEST_F(HeadingTest, HalfWidthJoinsBeforeTheOneRoundingAndEmptyTextKeepsTheRule) {
  startPrinting(numberedFonts(1));
  // Texts of odd and even widths: x is Round(1200 - w / 2), halves to even.
  for (const char* text : {"i", "ii", "iii", "W", "Wi", "Typarium"}) {
    const auto l = heading(300, 300, text);
    const int w = l[0].num(3);
    const double exact = 1200 - w * 0.5;
    EXPECT_EQ(l[0].num(1), int(std::nearbyint(exact))) << text;
  }
  const auto empty = heading(300, 300, "");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[0].num(3), 0);
  EXPECT_EQ(empty[0].text(), "");
  EXPECT_EQ(empty[1].kind(), "line");
}

class SampleTextTest : public PrintTest {
protected:
  void printSamples(int selected, int v = 10) {
    form->chkSample->setChecked(true);
    form->spnSampleSize->setValue(v);
    selectNumbered(selected);
    form->cmdPrintClick();
  }
  // The blocks of a document: the sample lines "ABC..." it holds.
  static int blocks(const std::vector<TraceLine>& page) {
    int n = 0;
    for (const TraceLine& l : page) n += l.kind() == "text" && l.text() == "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return n;
  }
};

TEST_F(SampleTextTest, WorkedExampleAt300) {
  TfrmMain& f = startPrinting(numberedFonts(12));
  f.txtTitle->setText("Specimens");
  f.txtSample->setText("Sphinx of black quartz");
  f.chkBold->setChecked(true);
  printSamples(12);
  EXPECT_EQ(documents(), "begin end begin end");
  const auto p = pages();
  ASSERT_EQ(p.size(), 2u);
  const auto& page = p[0];
  // Header: the title at the left, the style and size ending at 7.5 in, the rule.
  ASSERT_GE(page.size(), 3u);
  EXPECT_EQ(page[0].f.mid(0, 3), (QStringList{"text", "180", "135"}));
  EXPECT_EQ(page[0].f.mid(4), (QStringList{"Arial", "42", "regular", "Specimens"}));
  EXPECT_EQ(page[1].text(), "Bold   Size: 10 points");
  EXPECT_EQ(page[1].num(1) + page[1].num(3), 2250);
  EXPECT_EQ(page[1].num(2), 135);
  EXPECT_EQ(page[2].f, (QStringList{"line", "180", "210", "2250", "210", "3"}));
  // Eleven blocks of name and three lines, 249 pixels apart, from (180, 240).
  ASSERT_EQ(page.size(), 3u + 11 * 4);
  for (int b = 0; b < 11; ++b) {
    const int top = 240 + 249 * b;
    const TraceLine& name = page[3 + 4 * b];
    EXPECT_EQ(name.f, (QStringList{"text", "180", QString::number(top), name.f[3], "Arial", "42", "regular",
                                   QString::asprintf("Font %02d", b + 1)}));
    const QStringList texts = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                               "abcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*()-+=[]{}/:;\",.?",
                               "Sphinx of black quartz"};
    for (int k = 0; k < 3; ++k) {
      const TraceLine& line = page[4 + 4 * b + k];
      EXPECT_EQ(line.num(1), 180);
      EXPECT_EQ(line.num(2), top + 51 + 56 * k);
      EXPECT_EQ(line.f[4], QString::asprintf("Font %02d", b + 1));
      EXPECT_EQ(line.num(5), 42);
      EXPECT_EQ(line.f[6], "bold");  // only the sample lines carry the style
      EXPECT_EQ(line.text(), texts[k]);
    }
  }
  // The twelfth font opens the second page under a header of its own.
  ASSERT_EQ(p[1].size(), 3u + 4);
  EXPECT_EQ(p[1][0].text(), "Specimens");
  EXPECT_EQ(p[1][3].f.mid(0, 3), (QStringList{"text", "180", "240"}));
  EXPECT_EQ(p[1][3].text(), "Font 12");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 2);
}

TEST_F(SampleTextTest, WorkedExampleAt600) {
  startPrinting(numberedFonts(12), 600, 600);
  printSamples(12);
  const auto p = pages();
  ASSERT_EQ(p.size(), 2u);
  const auto& page = p[0];
  EXPECT_EQ(page[0].f.mid(0, 3), (QStringList{"text", "360", "270"}));
  EXPECT_EQ(page[0].num(5), 83);
  EXPECT_EQ(page[1].num(1) + page[1].num(3), 4500);
  EXPECT_EQ(page[2].f, (QStringList{"line", "360", "420", "4500", "420", "6"}));
  // 102 + 3 x 112 + 60 = 498 a block: (10 + 3.5) x (1/72) x 600 lies just below 112.5.
  ASSERT_EQ(page.size(), 3u + 11 * 4);
  for (int b = 0; b < 11; ++b) {
    EXPECT_EQ(page[3 + 4 * b].num(2), 480 + 498 * b);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(page[4 + 4 * b + k].num(2), 480 + 498 * b + 102 + 112 * k);
  }
  EXPECT_EQ(p[1][3].num(2), 480);
}

TEST_F(SampleTextTest, DifferentResolutionsAcrossAndDown) {
  // Horizontal places follow PrinterPpiX, vertical ones, the sizes and the pen PrinterPpiY.
  struct Case {
    int ppiX, ppiY, left, right, titleY, ruleY, pen, firstBlock, px;
  };
  const Case cases[] = {{300, 600, 180, 2250, 270, 420, 6, 480, 83},
                        {600, 300, 360, 4500, 135, 210, 3, 240, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ppiX << " x " << c.ppiY);
    startPrinting(numberedFonts(2), c.ppiX, c.ppiY);
    trace.clear();
    printSamples(2);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSX), c.ppiX);
    EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSY), c.ppiY);
    const auto& page = p[0];
    EXPECT_EQ(page[0].f.mid(0, 3), (QStringList{"text", QString::number(c.left), QString::number(c.titleY)}));
    EXPECT_EQ(page[0].num(5), c.px);
    EXPECT_EQ(page[1].num(1) + page[1].num(3), c.right);
    EXPECT_EQ(page[2].f,
              (QStringList{"line", QString::number(c.left), QString::number(c.ruleY),
                           QString::number(c.right), QString::number(c.ruleY), QString::number(c.pen)}));
    EXPECT_EQ(page[3].num(1), c.left);
    EXPECT_EQ(page[3].num(2), c.firstBlock);
    EXPECT_EQ(page[4].num(2), c.firstBlock + tp::Round(0.17 * c.ppiY));
  }
}

TEST_F(SampleTextTest, LinePitchMultipliesByTheDoubleNearestOneSeventySecond) {
  startPrinting(numberedFonts(1), 600, 600);
  printSamples(1, 7);
  const auto page = pages().at(0);
  // (7 + 3.5) x (1/72) x 600 lies just below 87.5: 87, not 88.
  EXPECT_EQ(page[5].num(2) - page[4].num(2), 87);
  EXPECT_EQ(page[6].num(2) - page[5].num(2), 87);
  EXPECT_EQ(page[4].num(5), 58);  // 7 points at 600: Round(58.33)
}

TEST_F(SampleTextTest, BlocksOnAPageFollowTheSize) {
  const int sizes[] = {4, 10, 12, 24, 60};
  const int perPage[] = {16, 11, 10, 6, 3};
  for (int ppi : {300, 600}) {
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(testing::Message() << ppi << " pixels per inch, v = " << sizes[i]);
      startPrinting(numberedFonts(40), ppi, ppi);
      trace.clear();
      printSamples(40, sizes[i]);
      const auto p = pages();
      ASSERT_GE(p.size(), 2u);
      EXPECT_EQ(blocks(p[0]), perPage[i]);
      int total = 0;
      for (const auto& page : p) total += blocks(page);
      EXPECT_EQ(total, 40);
      EXPECT_EQ(int(p.size()), (40 + perPage[i] - 1) / perPage[i]);
    }
  }
}

TEST_F(SampleTextTest, SixtyPointsAt300) {
  startPrinting(numberedFonts(3));
  printSamples(3, 60);
  const auto page = pages().at(0);
  EXPECT_EQ(page[5].num(2) - page[4].num(2), 265);  // the line pitch
  EXPECT_EQ(page[4].num(5), 250);
  EXPECT_EQ(page[1].text(), "   Size: 60 points");  // no style: the three blanks lead
  EXPECT_EQ(documents(), "begin end");  // the third block crosses the limit: no page of a header alone
}

TEST_F(SampleTextTest, NoHeaderOnlyPageAfterTheLastFontButOneWithNoFontSelected) {
  startPrinting(numberedFonts(12));
  printSamples(11);  // the eleventh block crosses the limit, and it is the last
  EXPECT_EQ(documents(), "begin end");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 1);

  trace.clear();
  select({});
  form->cmdPrintClick();
  EXPECT_EQ(documents(), "begin end");
  ASSERT_EQ(pages().at(0).size(), 3u);  // the header, and nothing else
  EXPECT_EQ(progress.last(), "Samples Printed: 0");
}

TEST_F(SampleTextTest, SampleSizeThatIsNotAWholeNumberCountsAsFour) {
  startPrinting(numberedFonts(1));
  form->chkSample->setChecked(true);
  form->spnSampleSize->setText("abc");
  select({"Font 01"});
  form->cmdPrintClick();
  const auto page = pages().at(0);
  EXPECT_EQ(page[1].text(), "   Size: 4 points");
  EXPECT_EQ(page[4].num(5), tp::Round(4 * 300 / 72.0));
}

TEST_F(SampleTextTest, EmptyTitleAndSampleKeepTheirPlaces) {
  TfrmMain& f = startPrinting(numberedFonts(2));
  f.txtTitle->setText("");
  f.txtSample->setText("");
  printSamples(2);
  const auto page = pages().at(0);
  EXPECT_EQ(page[0].text(), "");
  EXPECT_EQ(page[0].num(3), 0);
  EXPECT_EQ(page[6].text(), "");         // the third sample line draws nothing
  EXPECT_EQ(page[7].num(2), 240 + 249);  // but its pitch still counts
}

}  // namespace
