// Tab switching and the Large Sample tab.
#include <QKeyEvent>
#include <QTextBlock>

#include "platform/faces.h"
#include "platform/scrollbox.h"
#include "views_fixture.h"

namespace {

// Compared as a whole with the message shown, so the line break must stay a carriage return and
// line feed.
const QString kRefusal = QStringLiteral(
    "The currently selected font does not have an equivalent screen font,\r\nso the large sample and font "
    "map are not available.");

TEST_F(ViewsTest, EachTabWithAScreenFontAndWithAPrinterOnlyFont) {
  TfrmMain& f = start();
  QApplication::setActiveWindow(&f);
  struct Case {
    const char* font;
    QWidget* TfrmMain::*page;
    QWidget* TfrmMain::*inFront;
    bool refused;
  };
  // The printer-only font is refused by the two tabs that need a screen font for their display,
  // and the front tab is then Main. The other three open with either font.
  const Case cases[] = {
      {"Alpha Sans", &TfrmMain::tabLargeSample, &TfrmMain::tabLargeSample, false},
      {"Alpha Sans", &TfrmMain::tabFontMap, &TfrmMain::tabFontMap, false},
      {"Alpha Sans", &TfrmMain::tabShowAll, &TfrmMain::tabShowAll, false},
      {"Alpha Sans", &TfrmMain::tabEdit, &TfrmMain::tabEdit, false},
      {"Alpha Sans", &TfrmMain::tabInstall, &TfrmMain::tabInstall, false},
      {"Helvetica", &TfrmMain::tabLargeSample, &TfrmMain::tabMain, true},
      {"Helvetica", &TfrmMain::tabFontMap, &TfrmMain::tabMain, true},
      {"Helvetica", &TfrmMain::tabShowAll, &TfrmMain::tabShowAll, false},
      {"Helvetica", &TfrmMain::tabEdit, &TfrmMain::tabEdit, false},
      {"Helvetica", &TfrmMain::tabInstall, &TfrmMain::tabInstall, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " to tab " +
                 f.PageControl1->tabText(f.PageControl1->indexOf(f.*c.page)).toStdString());
    // Going back to Main gives the later enter() a real change of tab: setting the index that is
    // already current emits no signal, so no tab handler would run.
    enter(f.tabMain);
    clickFont(c.font);
    // Cleared after the font is clicked, so what is counted below comes from the tab switch alone.
    tpt::messages().clear();
    QWidget* frontWhileShown = nullptr;
    // The answerer runs at the moment the box would be open, which is the one time the tab behind
    // it can be read. It takes the place of the previous answerer, so it has to record the message
    // itself for the checks below.
    tp::setMessageAnswerer([&](const tp::MessageRecord& r) {
      tpt::messages().shown.push_back(r);
      frontWhileShown = f.PageControl1->ActivePage();
      return int(tp::mrOk);
    });
    enter(f.*c.page);
    // Removed before the loop body ends, because the lambda holds a reference to frontWhileShown,
    // a local of this pass.
    tp::setMessageAnswerer(nullptr);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.*c.inFront);
    if (c.refused) {
      ASSERT_EQ(tpt::messages().shown.size(), 1u);
      const tp::MessageRecord& m = tpt::messages().shown[0];
      EXPECT_EQ(m.text, kRefusal);
      EXPECT_EQ(m.type, tp::TMsgDlgType::mtInformation);
      EXPECT_EQ(m.buttons, tp::TMsgDlgButtons(tp::mbOK));
      EXPECT_EQ(frontWhileShown, f.tabMain);  // the Main tab is back before the box
      // A refused switch must leave the headings of both pages alone, not fill them in and then go
      // back.
      EXPECT_NE(f.lblLargeSample->text(), "Helvetica");
      EXPECT_NE(f.lblGridHeading->text(), "Helvetica");
    } else {
      EXPECT_TRUE(tpt::messages().shown.empty());
    }
  }
}

TEST_F(ViewsTest, EnteringTheMainTabFocusesTheFontList) {
  TfrmMain& f = start();
  QApplication::setActiveWindow(&f);
  enter(f.tabEdit);
  f.txtSample->setFocus();
  // Makes sure the focus really left the list; otherwise the last check would pass without the tab
  // switch doing anything.
  ASSERT_FALSE(f.lstFonts->hasFocus());
  enter(f.tabMain);
  EXPECT_TRUE(f.lstFonts->hasFocus());
}

TEST_F(ViewsTest, EnteringShowAllSelectedStartsAtTheTop) {
  TfrmMain& f = start();
  enter(f.tabShowAll);
  // The range is set by hand to make room for position 900, whatever height the few fonts of the
  // fixture give.
  f.ScrollBox1->setVertRange(5000);
  f.ScrollBox1->setVertPosition(900);
  ASSERT_EQ(f.ScrollBox1->VertPosition(), 900);
  // Leaving and coming back is needed, since entering the tab already in front would change
  // nothing.
  enter(f.tabEdit);
  enter(f.tabShowAll);
  EXPECT_EQ(f.ScrollBox1->VertPosition(), 0);
}

// Reads the memo block by block, so a line is a paragraph of the document and wrapping on the
// screen doesn't add to the count.
QStringList memoLines(const TfrmMain& f) {
  QStringList lines;
  for (QTextBlock b = f.memLargeSample->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  return lines;
}

TEST_F(ViewsTest, LargeSampleMemoIsBuiltOnceWithTheSampleTextAsItsFourthLine) {
  // The settings must be written before start(), as the memo takes its sample line from the text
  // loaded then.
  writeIni("[Typarium]\r\nDefSample=Sphinx of black quartz\r\n");
  TfrmMain& f = start();
  const QStringList first = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                             "1234567890!@#$%^&*()-=+{}[];:'\",.?", "Sphinx of black quartz"};
  EXPECT_EQ(memoLines(f), first);
  // Guards the literal itself: 10 digits and 24 signs, with the escaped quote counting as one.
  EXPECT_EQ(first[2].size(), 34);

  // A new sample text, saved, reaches the Main tab but not this memo.
  enter(f.tabEdit);
  f.txtSample->setText("Pack my box");
  f.cmdSaveText->click();
  enter(f.tabMain);
  enter(f.tabLargeSample);
  EXPECT_EQ(memoLines(f), first);
}

TEST_F(ViewsTest, LargeSampleShowsTheCurrentFontAtTheSpinValueUnaltered) {
  TfrmMain& f = start();
  clickFont("Beta Serif");
  struct Case {
    const char* text;
    int points;
  };
  // On entry the value is used as it is, in range or not; a text that is no number reads
  // as the minimum.
  const Case cases[] = {{"24", 24}, {"99", 99}, {"2", 2}, {"abc", 4}, {"36", 36}};
  // Typing happens while Main is in front, so the size checked is the one taken on entry. 99 and 2
  // would be ignored if typed with the page open, yet here they reach the memo.
  for (const Case& c : cases) {
    enter(f.tabMain);
    typeInto(f.spnLargeSample, c.text);
    enter(f.tabLargeSample);
    EXPECT_EQ(f.lblLargeSample->text(), "Beta Serif") << c.text;
    // The expected family comes from matchFace(), because the face found on the machine may have
    // another name than the one asked for.
    EXPECT_EQ(f.memLargeSample->font().families().value(0), tp::matchFace("Beta Serif").family) << c.text;
    EXPECT_EQ(f.memLargeSample->font().pointSize(), c.points) << c.text;
    // The strategy is a set of flags, so the one bit is masked out and other bits may be set.
    // Without merging, Qt doesn't fill in missing glyphs from other fonts.
    EXPECT_EQ(f.memLargeSample->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
  }

  // Another font chosen on the Main tab shows on the next visit.
  enter(f.tabMain);
  clickFont("Gamma Mono");
  enter(f.tabLargeSample);
  EXPECT_EQ(f.lblLargeSample->text(), "Gamma Mono");
  EXPECT_EQ(f.memLargeSample->font().families().value(0), tp::matchFace("Gamma Mono").family);
}

TEST_F(ViewsTest, LargeSampleSizeChangesOnlyWithinFourToSixty) {
  TfrmMain& f = start();
  enter(f.tabLargeSample);
  ASSERT_EQ(f.memLargeSample->font().pointSize(), 24);
  struct Case {
    const char* text;
    int points;
  };
  // The cases build on one another: a rejected value leaves the size before it, so 2 and 99 keep
  // 36, and 61 keeps 60. Text that is no number reads as 4, which is within the limits and is
  // applied.
  const Case cases[] = {{"36", 36}, {"2", 36}, {"99", 36}, {"4", 4}, {"60", 60}, {"61", 60}, {"x", 4}};
  for (const Case& c : cases) {
    typeInto(f.spnLargeSample, c.text);
    EXPECT_EQ(f.memLargeSample->font().pointSize(), c.points) << c.text;
  }
}

TEST_F(ViewsTest, LargeSampleBoldAndItalicLastFromVisitToVisit) {
  TfrmMain& f = start();
  enter(f.tabLargeSample);
  QTest::mouseClick(f.chkLargeBold, Qt::LeftButton);
  EXPECT_TRUE(f.memLargeSample->font().bold());
  EXPECT_FALSE(f.memLargeSample->font().italic());
  // Set through the property where Bold was clicked with the mouse, so both ways of changing a box
  // must update the memo.
  f.chkLargeItalic->setChecked(true);
  EXPECT_TRUE(f.memLargeSample->font().italic());
  EXPECT_TRUE(f.memLargeSample->font().bold());
  enter(f.tabMain);
  // A different font makes the memo take a new face on the next visit, which must not drop the two
  // styles.
  clickFont("Beta Serif");
  enter(f.tabLargeSample);
  EXPECT_TRUE(f.chkLargeBold->isChecked());
  EXPECT_TRUE(f.memLargeSample->font().bold());
  EXPECT_TRUE(f.memLargeSample->font().italic());
  f.chkLargeBold->setChecked(false);
  EXPECT_FALSE(f.memLargeSample->font().bold());
  EXPECT_TRUE(f.memLargeSample->font().italic());
}

// The memo takes its own font on the first visit (not at the start): a style chosen
// before that visit holds in it, in the interface's face until then.
TEST_F(ViewsTest, LargeSampleStyleChosenBeforeTheFirstVisitHolds) {
  TfrmMain& f = start();
  f.chkLargeItalic->setChecked(true);
  clickFont("Beta Serif");
  enter(f.tabLargeSample);
  EXPECT_EQ(f.memLargeSample->font().families().value(0), tp::matchFace("Beta Serif").family);
  // The size is the spin edit's starting value, as nothing was typed before the visit.
  EXPECT_EQ(f.memLargeSample->font().pointSize(), 24);
  EXPECT_TRUE(f.memLargeSample->font().italic());
  EXPECT_FALSE(f.memLargeSample->font().bold());
  EXPECT_TRUE(f.memLargeSample->font().styleStrategy() & QFont::NoFontMerging);
  // Its first lines, built at the start, and the sample line appended at the first show.
  EXPECT_TRUE(f.memLargeSample->toPlainText().startsWith("ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"));
}

TEST_F(ViewsTest, AmpersandsInAFontNameShowAsTheyAre) {
  auto fonts = standardFonts();
  fonts->add("Smith & Sons", {trueType("Regular")});
  // The tag would turn the rest into italics if the label guessed its format, and a doubled
  // ampersand could shrink to one. Hence the checks on both the text and the plain format.
  fonts->add("A&&B <i>", {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  for (const char* name : {"Smith & Sons", "A&&B <i>"}) {
    enter(f.tabMain);
    clickFont(name);
    enter(f.tabLargeSample);
    EXPECT_EQ(f.lblLargeSample->text(), name);
    EXPECT_EQ(f.lblLargeSample->textFormat(), Qt::PlainText);
    enter(f.tabFontMap);
    EXPECT_EQ(f.lblGridHeading->text(), name);
    EXPECT_EQ(f.lblGridHeading->textFormat(), Qt::PlainText);
  }
}

}  // namespace

namespace {

TEST_F(ViewsTest, TypingInTheFontListShowsTheFontFound) {
  TfrmMain& f = start();
  // Sends key presses straight to the list, so no focus is needed. Every letter of one call
  // carries the same time, and the time is set by hand so that the pause between searches costs no
  // waiting.
  auto type = [&](const char* text, ulong time) {
    for (const char* c = text; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*c)));
      press.setTimestamp(time);
      QApplication::sendEvent(f.lstFonts, &press);
    }
  };
  type("gam", 10000);
  EXPECT_EQ(f.CurrentFontName, "Gamma Mono");
  EXPECT_EQ(f.lblSample->text(), "Sample: Gamma Mono");
  EXPECT_EQ(f.lblSelected->text(), "Selected: 1");
  // Two seconds after the first word. Had the search gone on, the list would be looking for
  // "gamhe".
  type("he", 12000);  // a new search after the pause
  EXPECT_EQ(f.CurrentFontName, "Helvetica");
  EXPECT_TRUE(f.NoScreenFont);
}

}  // namespace
