// The print preview: the pages it shows are the pages Print prints; building it with its
// progress and Cancel; the window's pages, page field, zoom, keys and Print.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/filecontrols.h"
#include "platform/recording.h"
#include "print_fixture.h"
#include "printwindows/preview.h"

namespace {

// One document as the printer got it.
struct Printed {
  tp::PageDevice device;
  std::vector<tp::CanvasOp> ops;
};

// Collects what reaches the printer, so that a test can set it beside what the preview recorded
// and can tell that building a preview printed nothing. The usual course is startPrinting,
// checking the sheets, selecting fonts, then cmdPrintClick or openPreview.
class PreviewTest : public PrintTest {
protected:
  // Grows by one entry for each document and is not emptied between jobs, so a test that counts
  // one job's documents clears it first.
  std::vector<Printed> printed;

  void SetUp() override {
    PrintTest::SetUp();
    // The device and the operations are copied, as they are compared after the job has ended.
    tp::Printer().setDocumentObserver([this](const tp::PageDevice& d, const std::vector<tp::CanvasOp>& ops) {
      printed.push_back(Printed{d, ops});
    });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it is taken off the printer before the
    // fixture goes.
    tp::Printer().setDocumentObserver({});
    // A test may end with the preview still open. It is deleted while the form is still there,
    // ahead of the base tear-down.
    if (form && form->Preview()) delete form->Preview();
    PrintTest::TearDown();
  }

  // Sets all four boxes, so a sheet left checked by an earlier step is switched off as well.
  void checkOnly(QCheckBox* sheet) {
    for (QCheckBox* b : {form->chkSample, form->chkCharChart, form->chkFullPage, form->chkPara})
      b->setChecked(b == sheet);
  }
  // Opens the preview as File > Print Preview does; the laid-out preview, or none.
  TfrmPreview* openPreview() {
    // The whole layout runs inside this call, progress texts included. Tests that act during the
    // build therefore connect to Progress beforehand, and a cancelled or refused job has no
    // preview by the time it returns.
    form->PrintPreview1->trigger();
    TfrmPreview* p = form->Preview();
    // Qt delivers shortcuts and keyboard focus in the active window, which the key tests depend
    // on.
    if (p) QApplication::setActiveWindow(p);
    return p;
  }
  // deleteLater takes effect only when its event is handled, and a test body does not return to
  // the event loop by itself. Without this call a closed preview could still be found through
  // form->Preview().
  static void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // A printed document painted as the PDF printer paints it, into an image of the paper at
  // the device's resolution.
  static QImage printedImage(const Printed& p) {
    // A format without alpha on a white ground, so the pixels can be compared directly with the
    // preview's image.
    QImage image(p.device.paperPixels(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The PDF writer's device: the vertical resolution.
    image.setDotsPerMeterX(int(std::lround(p.device.ppiY / 0.0254)));
    // Dots per metre from dots per inch: 300 / 0.0254 rounds to 11811.
    image.setDotsPerMeterY(int(std::lround(p.device.ppiY / 0.0254)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Coordinates count vertical-resolution units both ways, and this scale brings the horizontal
    // ones to the device's pixels: a factor of 0.5 for 300 x 600.
    painter.scale(double(p.device.ppiX) / p.device.ppiY, 1.0);
    const QMarginsF m = p.device.layout.margins(QPageLayout::Point);
    // The left margin is given in ppiY units too because the scale already applies. At 300 x 600 a
    // margin of 18 points is 18 / 72 x 600 = 150 units, drawn as 75 pixels, a quarter inch at 300.
    painter.translate(m.left() / 72 * p.device.ppiY, m.top() / 72 * p.device.ppiY);
    tp::TPainterCanvas canvas(painter, p.device.ppiX, p.device.ppiY);
    canvas.play(p.ops);
    painter.end();
    // Set after the painting has ended, since text drawn on the image depends on the resolution it
    // reports.
    image.setDotsPerMeterX(int(std::lround(p.device.ppiX / 0.0254)));
    return image;
  }
};

// One device for the page comparison; the resolutions across and down may differ.
struct Resolution {
  int ppiX, ppiY;
  tp::TPaper paper;
};
// GoogleTest finds this by argument type and uses it to show the parameter readably instead of as
// raw bytes.
void PrintTo(const Resolution& r, std::ostream* os) {
  *os << r.ppiX << "x" << r.ppiY << (r.paper == tp::TPaper::A4 ? " A4" : " Letter");
}
// PreviewTest is a plain fixture, so the parameter comes in through the separate interface class.
class PreviewPagesTest : public PreviewTest, public testing::WithParamInterface<Resolution> {};

// Each sheet is printed first and then previewed with the same options. The two are compared
// twice: operation by operation, which tells what differs, and as painted images, which also
// covers the scaling and the margins.
TEST_P(PreviewPagesTest, ShowsExactlyThePagesPrintPrintsForEverySheet) {
  {
    const Resolution r = GetParam();
    TfrmMain& f = startPrinting(numberedFonts(2), r.ppiX, r.ppiY);
    // startPrinting is given the resolutions but no paper, so the paper is set after it and before
    // the first job.
    tp::Printer().Pdf().paper = r.paper;
    f.chkBold->setChecked(true);
    select({"Font 02"});
    for (QCheckBox* sheet : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) {
      SCOPED_TRACE(testing::Message() << r.ppiX << " x " << r.ppiY << " " << sheet->text().toStdString());
      checkOnly(sheet);
      // Leaves one document to expect from this sheet, and the same count after the preview shows
      // that nothing more was printed.
      printed.clear();
      f.cmdPrintClick();
      ASSERT_EQ(printed.size(), 1u);
      EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 1);

      TfrmPreview* preview = openPreview();
      ASSERT_TRUE(preview);
      EXPECT_EQ(printed.size(), 1u);  // the preview printed nothing
      ASSERT_EQ(preview->PageCount(), 1);
      const tp::TJobRecording& rec = preview->Recording();
      EXPECT_TRUE(rec.Device() == printed[0].device);
      const std::vector<tp::CanvasOp> ops = rec.Page(0);
      // The sizes must agree before the loop, which indexes both lists with one counter.
      ASSERT_EQ(ops.size(), printed[0].ops.size());
      for (size_t i = 0; i < ops.size(); ++i) {
        const tp::CanvasOp &a = ops[i], &b = printed[0].ops[i];
        EXPECT_TRUE(a.kind == b.kind && a.a == b.a && a.b == b.b && a.width == b.width && a.text == b.text &&
                    a.traceText == b.traceText && a.face == b.face && a.height == b.height && a.style == b.style &&
                    a.rect == b.rect && a.clipped == b.clipped && a.format == b.format)
            << i;
      }
      // Painted once first: a glyph's first drawing can differ from its drawings from
      // Qt's glyph cache by a shade, on either side.
      tp::recordedPageImage(rec.Device(), ops);
      const QImage shown = tp::recordedPageImage(rec.Device(), ops);
      const QImage paper = printedImage(printed[0]);
      // Equal sizes mean that both sides took the paper's pixels the same way; the last check then
      // compares the contents.
      EXPECT_EQ(shown.size(), paper.size());
      EXPECT_FALSE(shown.hasAlphaChannel());
      EXPECT_TRUE(shown == paper);
      // Deleted directly, not by a deferred delete, so the next sheet starts with no preview open.
      delete preview;
    }
  }
}

// The last case has unequal resolutions, the only one here in which the horizontal scale is not 1.
INSTANTIATE_TEST_SUITE_P(Resolutions, PreviewPagesTest,
                         testing::Values(Resolution{300, 300, tp::TPaper::Letter}, Resolution{600, 600, tp::TPaper::A4},
                                         Resolution{300, 600, tp::TPaper::Letter}));

TEST_F(PreviewTest, BuildingShowsTheFirstPageAtOnceWithProgressAndTheWindowLocked) {
  TfrmMain& f = startPrinting(numberedFonts(4));
  checkOnly(f.chkCharChart);
  selectNumbered(4);
  // A value no page count can have: if the progress text never comes, or the ASSERT in the lambda
  // returns early, the check after the build fails.
  int pagesWhenSecondBegan = -1;
  bool locked = false;
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    // The text for the second font comes before its page is recorded, so this is a moment with
    // exactly one finished page to show.
    if (t != "Character Charts Printed: 2") return;
    ASSERT_TRUE(f.Preview());
    pagesWhenSecondBegan = f.Preview()->PageCount();
    EXPECT_TRUE(f.Preview()->isVisible());
    EXPECT_TRUE(f.Preview()->LayingOut());
    EXPECT_FALSE(f.Preview()->cmdPrint->isEnabled());
    EXPECT_EQ(f.Preview()->PageText(), "Page 1 of 1");
    EXPECT_TRUE(dialog->isVisible());
    // Noted during the build and checked afterwards, because the controls are enabled again when
    // the build ends.
    locked = !f.cmdPrint->isEnabled() && !f.cmdPrintPreview->isEnabled() && !f.PrintPreview1->isEnabled();
  });
  TfrmPreview* p = openPreview();
  EXPECT_EQ(pagesWhenSecondBegan, 1);
  EXPECT_TRUE(locked);
  ASSERT_TRUE(p);
  // Five texts for four fonts: the count starts at 0, before the first font.
  EXPECT_EQ(progress, (QStringList{"Character Charts Printed: 0", "Character Charts Printed: 1",
                                   "Character Charts Printed: 2", "Character Charts Printed: 3",
                                   "Character Charts Printed: 4"}));
  EXPECT_EQ(dialog->lblSelected->text(), "Fonts Selected: 4");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(p->LayingOut());
  EXPECT_TRUE(p->cmdPrint->isEnabled());
  EXPECT_EQ(p->PageText(), "Page 1 of 4");
  EXPECT_EQ(p->windowModality(), Qt::WindowModal);  // the options stay as the job took them
  EXPECT_EQ(p->windowTitle(), "Print Preview");
  EXPECT_TRUE(f.cmdPrint->isEnabled());
  EXPECT_TRUE(printed.empty());
  // Nothing may reach the output, not even an empty file.
  EXPECT_FALSE(QFileInfo::exists(pdfPath));
}

// The three ways out are tried at the same point, in the middle of a job of four fonts. Each must
// leave no preview, no running job, no printed document and no message.
TEST_F(PreviewTest, CancelOrEscapeWhileBuildingClosesWithoutAHalfJob) {
  for (const char* how : {"Cancel", "Escape", "Close"}) {
    SCOPED_TRACE(how);
    TfrmMain& f = startPrinting(numberedFonts(4));
    checkOnly(f.chkFullPage);
    selectNumbered(4);
    progress.clear();
    bool shownBefore = false;
    // The connection is kept so that it can be ended with the round.
    const QMetaObject::Connection watch = QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
      if (t != "Full Pages Printed: 2") return;
      shownBefore = f.Preview() && f.Preview()->isVisible();
      if (QLatin1String(how) == "Cancel")
        dialog->cmdCancel->click();
      else if (QLatin1String(how) == "Escape")
        QTest::keyClick(f.Preview(), Qt::Key_Escape);
      else
        f.Preview()->cmdClose->click();
    });
    EXPECT_EQ(openPreview(), nullptr);
    // The lambda refers to this round's variables, so it must not stay connected once they are
    // gone.
    QObject::disconnect(watch);
    // The abandoned window may still be waiting for its deferred delete, so this comes before the
    // check that it has gone.
    settleDeletes();
    EXPECT_TRUE(shownBefore);
    EXPECT_EQ(f.Preview(), nullptr);
    EXPECT_EQ(progress.last(), "Full Pages Printed: 2");  // the job stopped after that font
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(tp::Printer().InJob());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(tpt::messages().shown.empty());
  }
}

TEST_F(PreviewTest, NothingToShowIsTheJobsOwnMessage) {
  TfrmMain& f = startPrinting(numberedFonts(2));
  for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) b->setChecked(false);
  selectNumbered(2);
  EXPECT_EQ(openPreview(), nullptr);
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, "You have not selected any print options.");

  // Paragraphs without a size: the message, and no page to show.
  tpt::messages().clear();
  checkOnly(f.chkPara);
  // The sheet stays chosen while its sizes are all off, so the job gets past the first message and
  // stops at the second.
  for (QCheckBox* b : f.ParaBoxes()) b->setChecked(false);
  EXPECT_EQ(openPreview(), nullptr);
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_TRUE(tpt::messages().shown[0].text.startsWith("You have not selected any point"));
  EXPECT_TRUE(printed.empty());
}

TEST_F(PreviewTest, PagesByKeysButtonsAndThePageField) {
  TfrmMain& f = startPrinting(numberedFonts(5));
  checkOnly(f.chkCharChart);
  selectNumbered(5);
  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  // The steps form a chain: each starts on the page the one before left, from page 1 after
  // opening. The two steps at the ends expect the page to stay where it is instead of wrapping
  // round.
  const struct {
    const char* what;
    std::function<void()> act;
    int page;
  } steps[] = {
      {"Page Down", [&] { QTest::keyClick(p, Qt::Key_PageDown); }, 2},
      {"Page Down", [&] { QTest::keyClick(p, Qt::Key_PageDown); }, 3},
      {"Page Up", [&] { QTest::keyClick(p, Qt::Key_PageUp); }, 2},
      {"End", [&] { QTest::keyClick(p, Qt::Key_End); }, 5},
      {"Page Down at the end", [&] { QTest::keyClick(p, Qt::Key_PageDown); }, 5},
      {"Home", [&] { QTest::keyClick(p, Qt::Key_Home); }, 1},
      {"Page Up at the start", [&] { QTest::keyClick(p, Qt::Key_PageUp); }, 1},
      {"Next", [&] { p->cmdNext->click(); }, 2},
      {"Last", [&] { p->cmdLast->click(); }, 5},
      {"Previous", [&] { p->cmdPrevious->click(); }, 4},
      {"First", [&] { p->cmdFirst->click(); }, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(p->CurrentPage(), s.page);
    EXPECT_EQ(p->PageText(), QStringLiteral("Page %1 of 5").arg(s.page));
    EXPECT_EQ(p->txtPage->text(), QString::number(s.page));
  }
  // The chain ended on page 1, where there is nothing earlier to go to.
  EXPECT_FALSE(p->cmdFirst->isEnabled());
  EXPECT_TRUE(p->cmdLast->isEnabled());

  // The page field: a page number goes there; anything else changes nothing and puts the
  // page's number back.
  p->ShowPage(3);
  // Also a chain. It starts at page 3, goes to 4, stays there through the refused entries, and
  // moves again for " 1 ", whose blanks are ignored. 0 and 6 lie just outside the five pages.
  const struct {
    const char* typed;
    int page;
  } typed[] = {{"4", 4}, {"0", 4}, {"6", 4}, {"-1", 4}, {"abc", 4}, {"", 4}, {"2x", 4}, {" 1 ", 1}, {"5", 5}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.typed);
    p->txtPage->setFocus();
    p->txtPage->setText(t.typed);
    QTest::keyClick(p->txtPage, Qt::Key_Return);
    EXPECT_EQ(p->CurrentPage(), t.page);
    EXPECT_EQ(p->txtPage->text(), QString::number(t.page));
  }
  // Each page shown is that font's chart.
  p->ShowPage(4);
  // Recording counts pages from 0 while ShowPage counts from 1, so index 3 is the page shown as 4.
  const std::vector<tp::CanvasOp> page4 = p->Recording().Page(3);
  ASSERT_FALSE(page4.empty());
  EXPECT_EQ(page4[0].text, "Font 04");
}

TEST_F(PreviewTest, ZoomByFitsStepsKeysWheelAndTyping) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  checkOnly(f.chkSample);
  selectNumbered(1);
  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  p->resize(800, 600);
  // Lets the resize reach the window and its layout before the sizes are read; the second resize
  // below needs the same.
  QCoreApplication::processEvents();
  EXPECT_EQ(p->Fitting(), TfrmPreview::Fit::Page);
  const QWidget* page = p->scrPage->widget();
  // Fit page: the whole page in the view; fit width: the page's width fills it.
  EXPECT_LE(page->height(), p->scrPage->viewport()->height() + 1);
  p->SetFit(TfrmPreview::Fit::Width);
  const int fitWidthZoom = p->Zoom();
  // The width left once a vertical scroll bar is allowed for. maximumViewportSize is the view
  // without scroll bars, so the bar's width is taken off by hand.
  const int room =
      p->scrPage->maximumViewportSize().width() - p->scrPage->verticalScrollBar()->sizeHint().width();
  EXPECT_LE(page->width(), room);
  // With the check before it this allows a page from 97 percent of the room up to all of it, never
  // wider.
  EXPECT_GE(page->width(), room * 0.97);
  p->resize(1000, 600);
  QCoreApplication::processEvents();
  EXPECT_GT(p->Zoom(), fitWidthZoom);  // a fit follows the window

  p->SetZoom(100);
  // Kept as the measure for the 200% check further down.
  const int width100 = page->width();
  // Sends a wheel turn straight to the page's viewport. A delta of 120 is one notch of an ordinary
  // wheel, positive for up.
  auto wheel = [&](int dy, Qt::KeyboardModifiers mods) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(p->scrPage->viewport(), &e);
  };
  // Run in order from 100%: the keys give 125, 150 and 125, the wheel 150 and 125 again. After
  // that come the limits, where a step past 400 or below 25 changes nothing and 1000 is brought
  // down to 400.
  const struct {
    const char* what;
    std::function<void()> act;
    int zoom;
  } steps[] = {
      {"Ctrl+plus", [&] { QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier); }, 125},
      {"Ctrl+equals", [&] { QTest::keyClick(p, Qt::Key_Equal, Qt::ControlModifier); }, 150},
      {"Ctrl+minus", [&] { QTest::keyClick(p, Qt::Key_Minus, Qt::ControlModifier); }, 125},
      {"Ctrl+wheel up", [&] { wheel(120, Qt::ControlModifier); }, 150},
      {"Ctrl+wheel down", [&] { wheel(-120, Qt::ControlModifier); }, 125},
      {"wheel alone scrolls", [&] { wheel(-120, Qt::NoModifier); }, 125},
      {"400%", [&] { p->SetZoom(400); }, 400},
      {"past 400%", [&] { p->ZoomIn(); }, 400},
      {"25%", [&] { p->SetZoom(25); }, 25},
      {"below 25%", [&] { p->ZoomOut(); }, 25},
      {"1000 typed", [&] { p->SetZoom(1000); }, 400},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(p->Zoom(), s.zoom);
    // Setting or stepping the zoom ends a fit, otherwise the next resize would change it again.
    EXPECT_EQ(p->Fitting(), TfrmPreview::Fit::None);
  }
  p->SetZoom(200);
  // 24 pixels of the widget's width do not grow with the zoom, so they come off both sides: 840 at
  // 100% would go with 1656 at 200%, as 1632 is twice 816.
  EXPECT_NEAR(page->width() - 24, 2 * (width100 - 24), 2);
  EXPECT_EQ(p->cboZoom->currentText(), "200%");

  // Typed into the zoom box.
  const struct {
    const char* typed;
    int zoom;
    TfrmPreview::Fit fit;
  } typed[] = {{"75", 75, TfrmPreview::Fit::None},   {"300%", 300, TfrmPreview::Fit::None},
               {"abc", 300, TfrmPreview::Fit::None}, {"5", 25, TfrmPreview::Fit::None},
               {"fit width", -1, TfrmPreview::Fit::Width}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.typed);
    p->cboZoom->lineEdit()->setText(t.typed);
    QTest::keyClick(p->cboZoom->lineEdit(), Qt::Key_Return);
    if (t.zoom > 0) {
      EXPECT_EQ(p->Zoom(), t.zoom);
    }
    EXPECT_EQ(p->Fitting(), t.fit);
  }
}

TEST_F(PreviewTest, PaintedAtTheScreensDevicePixelRatio) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  checkOnly(f.chkSample);
  selectNumbered(1);
  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  p->SetZoom(100);
  // The argument is the device pixel ratio, not a page number.
  const QImage one = p->ShownPageImage(1);
  const QImage two = p->ShownPageImage(2);
  EXPECT_EQ(two.devicePixelRatio(), 2);
  // One pixel of leeway, as the two sizes are rounded separately.
  EXPECT_NEAR(two.width(), 2 * one.width(), 1);
  EXPECT_NEAR(two.height(), 2 * one.height(), 1);
  // Drawn anew at twice the pixels, not the smaller page enlarged.
  EXPECT_NE(one.scaled(two.size()).convertToFormat(QImage::Format_RGB32), two);
}

TEST_F(PreviewTest, PrintFromThePreviewPrintsWhatPrintPrintsWithoutLayingOutAgain) {
  // 13 of the 14 fonts are selected, enough to carry the sample sheet onto a second page.
  TfrmMain& f = startPrinting(numberedFonts(14));
  for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) b->setChecked(true);
  f.chkItalic->setChecked(true);
  selectNumbered(13);
  f.cmdPrintClick();
  // Copies, because the print from the preview fills the same three lists again after they are
  // cleared.
  const QStringList printTrace = trace;
  const QStringList printProgress = progress;
  const std::vector<Printed> byPrint = printed;
  // Two sample pages, then a chart, a full page and a paragraph page for each of the 13 fonts: 2 +
  // 39 = 41 documents.
  ASSERT_EQ(byPrint.size(), 2u + 3 * 13);
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), int(byPrint.size()));

  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->PageCount(), int(byPrint.size()));
  // Laid out once: the options may change now; the preview prints what it shows.
  f.chkItalic->setChecked(false);
  // With the first job's file gone, the page count at the end can only come from the second.
  QFile::remove(pdfPath);
  trace.clear();
  progress.clear();
  printed.clear();
  bool shown = false;
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&] { shown = shown || dialog->isVisible(); });
  p->cmdPrint->click();
  settleDeletes();
  // An equal trace also shows that switching Italic off had no effect on the recorded pages.
  EXPECT_EQ(trace, printTrace);
  EXPECT_TRUE(shown);
  // Unlike the job's own texts there is none for the start at 0, so the count equals the number of
  // pages.
  EXPECT_EQ(progress.size(), int(byPrint.size()));  // one text a page, those the job showed
  for (const QString& t : progress) EXPECT_TRUE(printProgress.contains(t)) << t.toStdString();
  ASSERT_EQ(printed.size(), byPrint.size());
  for (size_t i = 0; i < printed.size(); ++i) EXPECT_TRUE(printed[i].device == byPrint[i].device) << i;
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), int(byPrint.size()));
  EXPECT_EQ(f.Preview(), nullptr);  // printed: the preview has closed
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PreviewTest, CancelWhilePrintingFromThePreviewKeepsItOpen) {
  TfrmMain& f = startPrinting(numberedFonts(4));
  checkOnly(f.chkCharChart);
  selectNumbered(4);
  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  // Connected after the preview is built: laying out emits the same text, and a Cancel there would
  // close the preview before Print could be tried.
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Character Charts Printed: 2") dialog->cmdCancel->click();
  });
  p->cmdPrint->click();
  settleDeletes();
  // The Cancel comes with the second text, and that page is still finished; the third and fourth
  // are not begun.
  EXPECT_EQ(printed.size(), 2u);  // the pages before the Cancel are printed
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 2);
  // Compared with the pointer from before, so a preview closed and built anew would not pass.
  ASSERT_EQ(f.Preview(), p);
  EXPECT_TRUE(p->isVisible());
  EXPECT_TRUE(p->cmdPrint->isEnabled());
  // Escape closes it.
  QTest::keyClick(p, Qt::Key_Escape);
  settleDeletes();
  EXPECT_EQ(f.Preview(), nullptr);
}

TEST_F(PreviewTest, AnErrorWhenPrintingFromThePreviewIsTheJobsMessage) {
  TfrmMain& f = startPrinting(numberedFonts(2));
  checkOnly(f.chkSample);
  selectNumbered(2);
  // The file cannot be written; the preview shows the pages all the same.
  tp::Printer().Pdf().file = tpt::freshFolder("gone") + "no/such/out.pdf";
  TfrmPreview* p = openPreview();
  ASSERT_TRUE(p);
  EXPECT_TRUE(tpt::messages().shown.empty());
  // The output path first matters here, since recording the pages opened no file.
  p->cmdPrint->click();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_TRUE(tpt::messages().shown[0].text.startsWith("The PDF file "));
  EXPECT_EQ(f.Preview(), p);
  EXPECT_TRUE(p->isVisible());
  // The failed job must be over, or the printer could not take a further one from the preview that
  // stays open.
  EXPECT_FALSE(tp::Printer().InJob());
}

TEST_F(PreviewTest, WindowLiesWithinTheScreenWhereverTheMainWindowIs) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  checkOnly(f.chkSample);
  selectNumbered(1);
  const QRect avail = f.screen()->availableGeometry();
  // One corner and the middle of the screen: a window placed by the main window's position alone
  // could run past the right or bottom edge from the second point.
  for (const QPoint at : {avail.topLeft(), avail.topLeft() + QPoint(avail.width() / 2, avail.height() / 2)}) {
    f.move(at);
    TfrmPreview* p = openPreview();
    ASSERT_TRUE(p);
    // frameGeometry counts the title bar and borders as well as the contents.
    EXPECT_TRUE(avail.contains(p->frameGeometry())) << "main window at " << at.x() << "," << at.y();
    p->close();
    // Completes the close, so that the second position gets a preview of its own.
    settleDeletes();
  }
}

TEST_F(PreviewTest, PreviewButtonSitsBesidePrint) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  // Level with Print, just left of it, clear of the print options.
  const QRect print(f.cmdPrint->mapTo(f.tabMain, QPoint(0, 0)), f.cmdPrint->size());
  // Both rectangles are mapped to the tab because geometry() counts from a widget's own parent,
  // which need not be the same for the two.
  const QRect preview(f.cmdPrintPreview->mapTo(f.tabMain, QPoint(0, 0)), f.cmdPrintPreview->size());
  EXPECT_EQ(preview.top(), print.top());
  EXPECT_EQ(preview.height(), print.height());
  EXPECT_LT(preview.right(), print.left());
  EXPECT_GT(preview.left(), f.Panel3->geometry().right());
  EXPECT_FALSE(preview.intersects(f.GroupBox5->geometry()));
  EXPECT_EQ(f.PrintPreview1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  checkOnly(f.chkSample);
  selectNumbered(1);
  // The button has to lead to the same preview as the menu entry used by openPreview.
  f.cmdPrintPreview->click();
  EXPECT_TRUE(f.Preview());
}

// The Preview/Install tab's Preview: the job its Print runs, the selected files' faces with
// the Main tab's options, laid out once for the preview.
TEST_F(PreviewTest, PreviewOfThePreviewTabShowsWhatItsPrintPrints) {
  TfrmMain& f = startPrinting(tp::makeFontconfigSource());
  const QString files = QStringLiteral(TYPARIUM_FONT_FILES);
  const QString dir = tpt::freshFolder("preview-files");
  // The job gets a folder holding just these two files. They yield three faces, as a .ttc
  // collection can hold more than one.
  for (const char* name : {"pair.ttc", "impostor.ttf"}) ASSERT_TRUE(QFile::copy(files + name, dir + name));
  f.PageControl1->setActivePage(f.tabInstall);
  f.Dir1->setDirectory(dir);
  f.cmdPreview->click();
  // Enabled as Print is: only with fonts selected.
  EXPECT_FALSE(f.cmdPrintFiles->isEnabled());
  EXPECT_FALSE(f.cmdPrintPreviewFiles->isEnabled());
  // Adding the listed faces is what enables both buttons; looking at the folder was not enough.
  f.cmdAddAll->click();
  ASSERT_TRUE(f.cmdPrintFiles->isEnabled());
  EXPECT_TRUE(f.cmdPrintPreviewFiles->isEnabled());
  EXPECT_TRUE(f.cmdPrintPreviewFiles->isVisible());
  for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage}) b->setChecked(true);
  f.chkBold->setChecked(true);

  f.cmdPrintFiles->click();
  ASSERT_TRUE(tpt::messages().shown.empty());
  // Copied before the list is cleared, to be compared with the preview and then with the print
  // made from it.
  const std::vector<Printed> byPrint = printed;
  ASSERT_EQ(byPrint.size(), 1u + 3 + 3);  // the sample text's page; a chart and a full page a face
  printed.clear();
  f.cmdPrintPreviewFiles->click();
  TfrmPreview* p = f.Preview();
  ASSERT_TRUE(p);
  EXPECT_TRUE(printed.empty());  // the preview printed nothing
  EXPECT_FALSE(p->LayingOut());
  ASSERT_EQ(p->PageCount(), int(byPrint.size()));
  EXPECT_EQ(p->Job().Faces.size(), 3u);
  for (int i = 0; i < p->PageCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(p->Recording().Device() == byPrint[size_t(i)].device);
    // Kind and text are enough to show that the pages match here; the other fields are compared in
    // PreviewPagesTest.
    const std::vector<tp::CanvasOp> ops = p->Recording().Page(i);
    ASSERT_EQ(ops.size(), byPrint[size_t(i)].ops.size());
    for (size_t k = 0; k < ops.size(); ++k)
      EXPECT_TRUE(ops[k].kind == byPrint[size_t(i)].ops[k].kind && ops[k].text == byPrint[size_t(i)].ops[k].text)
          << k;
  }
  // Print from that preview prints the same pages.
  p->cmdPrint->click();
  settleDeletes();
  ASSERT_EQ(printed.size(), byPrint.size());
  for (size_t i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i].ops.size(), byPrint[i].ops.size()) << i;
  EXPECT_EQ(f.Preview(), nullptr);
  EXPECT_TRUE(tpt::messages().shown.empty());
}

TEST_F(PreviewTest, PreviewOfThePreviewTabSitsBesideItsPrintWithAMnemonicOfItsOwn) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  f.PageControl1->setActivePage(f.tabInstall);
  // Gives the tab just brought forward its layout before positions are read.
  QCoreApplication::processEvents();
  // Level with Print, just left of it, inside the tab and clear of every other control.
  const QRect print(f.cmdPrintFiles->mapTo(f.tabInstall, QPoint(0, 0)), f.cmdPrintFiles->size());
  const QRect preview(f.cmdPrintPreviewFiles->mapTo(f.tabInstall, QPoint(0, 0)), f.cmdPrintPreviewFiles->size());
  EXPECT_EQ(preview.top(), print.top());
  EXPECT_EQ(preview.height(), print.height());
  EXPECT_LT(preview.right(), print.left());
  EXPECT_TRUE(f.tabInstall->rect().contains(preview));
  for (QWidget* w : f.tabInstall->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Leaves out the button itself, hidden controls and anything derived from QFrame, which
    // includes QLabel.
    if (w != f.cmdPrintPreviewFiles && w->isVisible() && !w->inherits("QFrame")) {
      EXPECT_FALSE(preview.intersects(w->geometry())) << w->metaObject()->className();
    }
  }
  // Named one by one so that they are checked even where the loop above passes them over. The
  // casts give the list a single element type.
  for (QWidget* w : {static_cast<QWidget*>(f.Panel8), static_cast<QWidget*>(f.spnPreviewSize),
                     static_cast<QWidget*>(f.Label22)})
    EXPECT_FALSE(preview.intersects(w->geometry()));
  // The caption fits the button.
  EXPECT_LE(f.cmdPrintPreviewFiles->fontMetrics().horizontalAdvance("Preview") + 8, preview.width());

  // Its mnemonic is taken by nothing else on the tab, the tab bar or the menu bar.
  QStringList captions;
  // isVisibleTo asks whether a button would show with its tab. The cancel button is added even
  // while hidden, so its letter counts as taken too.
  for (QAbstractButton* b : f.tabInstall->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(f.tabInstall) || b == f.cmdPreviewCancel) captions << b->text();
  for (QLabel* l : f.tabInstall->findChildren<QLabel*>()) captions << l->text();
  for (int i = 0; i < f.PageControl1->count(); ++i) captions << f.PageControl1->tabText(i);
  for (QAction* a : f.menuBar()->actions()) captions << a->text();
  QString mnemonics;
  for (const QString& c : captions) {
    const qsizetype amp = c.indexOf('&');
    // The letter after the first ampersand, in lower case because mnemonics ignore case. A doubled
    // ampersand stands for the character itself and an ampersand at the end has no letter, so
    // neither counts.
    if (amp >= 0 && amp + 1 < c.size() && c[amp + 1] != '&') mnemonics += c[amp + 1].toLower();
  }
  EXPECT_EQ(f.cmdPrintPreviewFiles->text(), "Pre&view");
  // The button's own caption is in the list, so a count of 1 means that nothing else uses its
  // letter; 2 would be a clash and 0 a lost mnemonic.
  EXPECT_EQ(mnemonics.count('v'), 1) << mnemonics.toStdString();
  EXPECT_EQ(mnemonics.count('t'), 1) << mnemonics.toStdString();
}

}  // namespace
