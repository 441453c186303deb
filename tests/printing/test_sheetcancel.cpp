// Cancelling the chart, full page and paragraphs sheets: a sheet is never cut short, the
// printout stops after the font at which the click was handled, and no later sheet runs.
#include "sheets_fixture.h"

namespace {

class SheetCancelTest : public SheetTest {};

TEST_F(SheetCancelTest, BetweenFonts) {
  const struct {
    const char* sheet;
    const char* progressText;
    int textsPerPage;  // a whole page, heading included
  } cases[] = {{"chart", "Character Charts Printed: 2", 1 + 2 * 223},
               {"full", "Full Pages Printed: 2", 1 + 12 + 16 + 5},
               {"paragraphs", "Text Paragraphs Printed: 2", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    TfrmMain& f = startPrinting(numberedFonts(4), 300, 300);
    selectNumbered(4);
    QCheckBox* box = c.sheet == QLatin1String("chart")  ? f.chkCharChart
                     : c.sheet == QLatin1String("full") ? f.chkFullPage
                                                        : f.chkPara;
    // The click is handled while the second font is under way: it is printed whole,
    // then the sheet stops; the paragraphs, last in the job, would follow the others.
    const QMetaObject::Connection click =
        QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
          if (t == c.progressText) dialog->cmdCancel->click();
        });
    for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) b->setChecked(b == box);
    if (box != f.chkPara) f.chkPara->setChecked(true);
    trace.clear();
    progress.clear();
    f.cmdPrintClick();
    QObject::disconnect(click);

    EXPECT_EQ(documents(), "begin end begin end");
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), c.progressText);
    const auto p = pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(texts(p[1])[0].text, "Font 02");
    if (c.textsPerPage) {
      EXPECT_EQ(texts(p[0]).size(), size_t(c.textsPerPage));
      EXPECT_EQ(texts(p[1]).size(), size_t(c.textsPerPage));
    } else {
      EXPECT_EQ(boxes(p[1]).size(), 12u);  // all six paragraphs
    }
    EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 2);
    EXPECT_FALSE(tp::Printer().Printing());
  }
}

TEST_F(SheetCancelTest, BeforeTheFirstSelectedFontAbortsTheOpenDocument) {
  for (QCheckBox* TfrmMain::*sheet :
       {&TfrmMain::chkCharChart, &TfrmMain::chkFullPage, &TfrmMain::chkPara, &TfrmMain::chkUnicode}) {
    TfrmMain& f = startPrinting(numberedFonts(3), 300, 300);
    select({"Font 02", "Font 03"});
    // Handled at the top of the first entry, which is not selected.
    QMetaObject::invokeMethod(dialog->cmdCancel, &QPushButton::click, Qt::QueuedConnection);
    printOnly(f.*sheet);
    EXPECT_EQ(documents(), "begin abort");
    EXPECT_TRUE(texts(lines()).empty());
    EXPECT_FALSE(tp::Printer().Printing());
  }
}

}  // namespace
