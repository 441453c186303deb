// The Show All Selected tab: the list's layout, its height and scroll range, the paging
// keys, and painting only what is exposed.
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/screencanvas.h"
#include "views/showall_layout.h"
#include "views_fixture.h"

namespace {

// One recorded text drawing, reduced to what the layout tests compare; x is left out because
// drawn() checks it while copying.
struct Drawn {
  int y;
  QString face;
  int height;
  tp::TFontStyles style;
  QString text;
};

// Copies the canvas's record in painting order, so that entry 2i is the heading of font i and
// entry 2i + 1 its sample line. The checks on kind and x don't stop the loop: a wrong operation is
// reported and still copied, which keeps the later entries in step.
std::vector<Drawn> drawn(const tp::TRecordingCanvas& c) {
  std::vector<Drawn> out;
  for (const tp::CanvasOp& op : c.Ops()) {
    EXPECT_EQ(op.kind, tp::CanvasOp::Text);
    EXPECT_EQ(op.a.x(), 5);
    out.push_back({op.a.y(), op.face, op.height, op.style, op.text});
  }
  return out;
}

class ShowAllTest : public ViewsTest {
protected:
  // Only the named fonts selected.
  void selectOnly(TfrmMain& f, const QStringList& faces) {
    // Runs over the whole list, so a font selected earlier and not named is deselected; a name the
    // list lacks has no effect.
    for (int i = 0; i < f.lstFonts->Count(); ++i)
      f.lstFonts->SetSelected(i, faces.contains(f.lstFonts->Item(i)));
  }
  // The assertion ends this helper, not the calling test. The window must be exposed first, since
  // a widget that isn't visible gets no paint event and the height and range would stay as they
  // were.
  void showTab(TfrmMain& f) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    enter(f.tabShowAll);
    f.pbxSelected->repaint();
    QCoreApplication::processEvents();  // the height and range follow the paint
  }
};

TEST(ShowAllLayout, AdvancesAtNinetySixAndOneHundredTwentyPixelsPerInch) {
  // The expected advances agree with the size in pixels times 1.3, rounded: 12 points at 96 is 16
  // pixels, 20.8, so 21; 10 points at 120 is 16.67 pixels, 21.67, so 22.
  const int sizes[] = {8, 10, 12, 14, 24, 36, 60};
  const int at96[] = {14, 17, 21, 24, 42, 62, 104};
  const int at120[] = {17, 22, 26, 30, 52, 78, 130};
  EXPECT_EQ(views::headingAdvance(96), 14);
  EXPECT_EQ(views::headingAdvance(120), 18);  // 17.5, the half going to the even 18
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(views::sampleAdvance(96, sizes[i]), at96[i]) << sizes[i];
    EXPECT_EQ(views::sampleAdvance(120, sizes[i]), at120[i]) << sizes[i];
  }
  // The height is 5 above the list, a heading and a sample advance per font, then one more heading
  // advance below: 5 + 3 * (14 + 21) + 14 = 124, or 19 with no fonts.
  EXPECT_EQ(views::listHeight(0, 14, 21), 19);
  EXPECT_EQ(views::listHeight(3, 14, 21), 124);
  // The limit is one under the 32-bit maximum, so a scroll range of the height plus one, as the
  // paint sets it, still fits.
  EXPECT_EQ(views::listHeight(int64_t(1) << 40, 14, 21), INT32_MAX - 1);  // never past a 32-bit height
}

TEST(ShowAllLayout, RowsMeetingABandAreFoundFromItsEdges) {
  struct Case {
    int64_t top, bottom, reach, first, last;
  };
  // a = 14, b = 21: rows start at 5, 40, 75, ... (35 apart); 10 fonts.
  const Case cases[] = {{0, 4, 0, 0, -1},     {5, 39, 0, 0, 0},     {39, 40, 0, 0, 1},
                        {100, 100, 0, 2, 2},  {0, 10000, 0, 0, 9},  {349, 400, 0, 9, 9},
                        {400, 500, 0, 10, 9}, {100, 100, 35, 1, 3}, {-50, -10, 0, 0, -1},
                        {-50, -10, 100, 0, 2}};
  for (const Case& c : cases) {
    const views::RowSpan s = views::rowsMeeting(c.top, c.bottom, 14, 21, 10, c.reach);
    // An empty span is known by last lying before first. Its exact values are left open, so code
    // using a span has to compare the two.
    if (c.last < c.first) {
      EXPECT_LT(s.last, s.first) << c.top << ".." << c.bottom;
    } else {
      EXPECT_EQ(s.first, c.first) << c.top << ".." << c.bottom;
      EXPECT_EQ(s.last, c.last) << c.top << ".." << c.bottom;
    }
  }
  EXPECT_LT(views::rowsMeeting(0, 100, 14, 21, 0, 0).last, 0);  // no fonts, no rows
}

TEST_F(ShowAllTest, ThreeFontsAtTwelvePointsAndTheirPlaces) {
  TfrmMain& f = start();
  // Helvetica, selected between them, is only the printer's: it takes no room.
  selectOnly(f, {"Alpha Sans", "Beta Serif", "Helvetica", "Gamma Mono"});
  f.txtSample->setText("The sample");
  struct Case {
    int ppi;
    std::vector<int> tops;
    int height;
  };
  // At 120 the advances are 18 and 26, which puts the last sample at 111 and the height at 111 +
  // 26 + 18 = 155.
  const Case cases[] = {{96, {5, 19, 40, 54, 75, 89}, 124}, {120, {5, 23, 49, 67, 93, 111}, 155}};
  for (const Case& c : cases) {
    tp::TRecordingCanvas canvas(c.ppi, c.ppi);
    int32_t h = 0;
    f.PaintSelectedFonts(canvas, 12, h);
    EXPECT_EQ(h, c.height) << c.ppi;
    const std::vector<Drawn> d = drawn(canvas);
    // Fatal, because the loop below indexes six entries without a further check.
    ASSERT_EQ(d.size(), 6u) << c.ppi;
    const char* faces[] = {"Alpha Sans", "Beta Serif", "Gamma Mono"};
    for (int i = 0; i < 3; ++i) {
      const Drawn& heading = d[2 * i];
      const Drawn& sample = d[2 * i + 1];
      EXPECT_EQ(heading.y, c.tops[2 * i]);
      EXPECT_EQ(heading.text, faces[i]);
      EXPECT_EQ(heading.face, "Arial");  // the heading font
      // The font height is the point size in pixels, not the advance: 9 points give 12 at 96 and
      // 15 at 120.
      EXPECT_EQ(heading.height, std::lround(9.0 * c.ppi / 72));
      EXPECT_EQ(heading.style, tp::fsBold);
      EXPECT_EQ(sample.y, c.tops[2 * i + 1]);
      EXPECT_EQ(sample.text, "The sample");
      EXPECT_EQ(sample.face, faces[i]);
      EXPECT_EQ(sample.height, std::lround(12.0 * c.ppi / 72));
      EXPECT_EQ(sample.style, 0u);
    }
  }

  // The Main tab's Bold and Italic reach the sample lines, never the headings.
  f.chkSampleBold->click();
  f.chkSampleItalic->click();
  f.HeadingFontName = "Beta Serif";
  tp::TRecordingCanvas canvas(96, 96);
  int32_t h = 0;
  f.PaintSelectedFonts(canvas, 12, h);
  const std::vector<Drawn> d = drawn(canvas);
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[0].style, tp::fsBold);
  EXPECT_EQ(d[0].face, "Beta Serif");
  EXPECT_EQ(d[1].style, tp::fsBold | tp::fsItalic);
}

TEST_F(ShowAllTest, NothingSelectedOrSizesOutOfReachPaintNothing) {
  TfrmMain& f = start();
  struct Case {
    QStringList selected;
    int size;
    int height;
    size_t ops;
  };
  // 19 is the height of an empty list, 5 + 14. Since h starts at 0, the call must write it even
  // when it draws nothing. A size of 2147483647 would overflow if it were multiplied in 32 bits.
  const Case cases[] = {
      {{}, 12, 19, 0},
      {{"Helvetica", "Times"}, 12, 19, 0},            // printer fonts only
      {{"Alpha Sans"}, 1000, 5 + 14 + 1733 + 14, 2},  // the largest size still drawn
      {{"Alpha Sans"}, 1001, 19, 0},
      {{"Alpha Sans"}, 2147483647, 19, 0},
      {{"Alpha Sans"}, 0, 19, 0},
      {{"Alpha Sans"}, -40, 19, 0},
  };
  for (const Case& c : cases) {
    selectOnly(f, c.selected);
    tp::TRecordingCanvas canvas(96, 96);
    int32_t h = 0;
    f.PaintSelectedFonts(canvas, c.size, h);
    EXPECT_EQ(h, c.height) << c.size;
    EXPECT_EQ(canvas.Ops().size(), c.ops) << c.size;
  }
}

TEST_F(ShowAllTest, HeightAndScrollRangeFollowThePaintAndTheSizeBox) {
  TfrmMain& f = start();
  selectOnly(f, {"Alpha Sans", "Beta Serif", "Gamma Mono"});
  showTab(f);
  const int ppi = f.pbxSelected->logicalDpiY();
  const int a = views::headingAdvance(ppi);
  // Rebuilt from the layout functions because the screen's resolution isn't fixed here; the 3 is
  // the number of fonts selected above. At 96 and 12 points it gives 124.
  auto heightAt = [&](int size) { return 5 + 3 * (a + views::sampleAdvance(ppi, size)) + a; };
  EXPECT_EQ(f.pbxSelected->height(), heightAt(12));
  EXPECT_EQ(f.ScrollBox1->VertRange(), heightAt(12) + 1);

  // A new size repaints at once; the handler's own range holds until the next paint.
  typeInto(f.spnSelected, "24");
  EXPECT_EQ(f.pbxSelected->height(), heightAt(24));
  // Checked before events are processed, as the next paint replaces this range with its own.
  EXPECT_EQ(f.ScrollBox1->VertRange(), int(heightAt(24) * 1.01));
  QCoreApplication::processEvents();
  f.pbxSelected->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.pbxSelected->height(), heightAt(24));
  EXPECT_EQ(f.ScrollBox1->VertRange(), heightAt(24) + 1);

  // Outside 4..60 the handler still measures, the paint draws nothing and sets nothing.
  typeInto(f.spnSelected, "99");
  QCoreApplication::processEvents();
  f.pbxSelected->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.pbxSelected->height(), heightAt(99));
  // At 96, 99 points measure 5 + 3 * (14 + 172) + 14 = 577, so the handler's range is 582.77 cut
  // to 582. A paint that had set its own range would have left 578.
  EXPECT_EQ(f.ScrollBox1->VertRange(), int(heightAt(99) * 1.01));

  // A change of the selection is seen at the next paint.
  typeInto(f.spnSelected, "12");
  selectOnly(f, {"Alpha Sans"});
  f.pbxSelected->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.pbxSelected->height(), 5 + (a + views::sampleAdvance(ppi, 12)) + a);
}

TEST_F(ShowAllTest, PagingKeysMoveTheListOnlyWhileTheTabIsInFront) {
  auto fonts = std::make_unique<FakeFonts>();
  // The leading zero keeps the names in numeric order when sorted, and sixty fonts make the list
  // long enough to page through.
  for (int i = 0; i < 60; ++i)
    fonts->add(QString("Face %1").arg(i, 2, 10, QChar('0')), {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  QApplication::setActiveWindow(&f);
  f.cmdSelectAll->click();
  showTab(f);
  // The focus sits in the size box, so the list has to move although the keys are sent to another
  // control.
  f.spnSelected->setFocus();
  const int step = f.PageScrollStep;
  EXPECT_EQ(step, 95 * f.ScrollBox1->height() / 100);
  const int range = f.ScrollBox1->VertRange();
  const int bottom = range - f.ScrollBox1->ClientHeight();
  // Three steps of room keep the single and double steps below clear of the end, where they would
  // be cut short.
  ASSERT_GT(bottom, 3 * step);

  int editorKeys = 0;
  struct Counter : QObject {
    int* n;
    explicit Counter(int* count) : n(count) {}
    // Counts a key press before the editor handles it; returning false lets the event through.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++*n;
      return false;
    }
  } counter(&editorKeys);
  f.spnSelected->editor()->installEventFilter(&counter);

  struct Step {
    Qt::Key key;
    int position;
  };
  // Each position follows from the one before, so the order matters. PageUp from the end lands at
  // bottom - step, which need not be a multiple of the step.
  const Step steps[] = {
      {Qt::Key_PageUp, 0},  // at the top it stays there
      {Qt::Key_PageDown, step},
      {Qt::Key_PageDown, 2 * step},
      {Qt::Key_PageUp, step},
      {Qt::Key_End, bottom},
      {Qt::Key_PageDown, bottom},  // past the end: the bottom
      {Qt::Key_PageUp, bottom - step},
      {Qt::Key_Home, 0},
      {Qt::Key_Down, 0},
  };
  int sent = 0;
  for (const Step& s : steps) {
    QTest::keyClick(QApplication::focusWidget(), s.key);
    ++sent;
    EXPECT_EQ(f.ScrollBox1->VertPosition(), s.position) << QKeySequence(s.key).toString().toStdString();
  }
  EXPECT_EQ(editorKeys, sent);  // every key still reached the focused control

  // On another tab the keys do nothing here.
  f.ScrollBox1->setVertPosition(step);
  enter(f.tabEdit);
  f.txtSample->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  EXPECT_EQ(f.ScrollBox1->VertPosition(), step);
}

QImage blank(int height) {
  QImage image(741, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 pixels per inch
  image.setDotsPerMeterY(3780);
  // A new QImage holds uninitialised pixels; without the fill the comparisons would depend on
  // chance.
  image.fill(Qt::white);
  return image;
}

TEST_F(ShowAllTest, PaintingTheExposedRowsGivesThePixelsOfPaintingEverything) {
  // Real faces, so there are glyphs to compare.
  auto fonts = std::make_unique<FakeFonts>();
  for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Serif",
                           "Liberation Sans", "Nimbus Roman", "URW Bookman", "Z003"})
    fonts->add(face, {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  f.cmdSelectAll->click();
  f.HeadingFontName = "DejaVu Sans";
  f.txtSample->setText(QString::fromUtf8("Quick fjord ÅÉÎ gypsy {[|]}"));
  for (int size : {12, 60}) {
    int32_t height = 0;
    QImage whole;
    {
      // A first pass measures, because the image must have its full height before a painter can
      // open on it.
      tp::TMeasuringCanvas m(96);
      f.PaintSelectedFonts(m, size, height);
      whole = blank(height);
      QPainter p(&whole);
      tp::TScreenCanvas canvas(p, 96);
      int32_t h = 0;
      f.PaintSelectedFonts(canvas, size, h);
      EXPECT_EQ(h, height);
    }
    // At 12 points rows are 35 high, so the one-pixel strip at 57 cuts through the second font's
    // sample, which starts at 54. The last strip takes in the margin under the list.
    const QRect rects[] = {QRect(0, 0, 741, 30), QRect(0, 57, 741, 1), QRect(100, 150, 300, 90),
                           QRect(0, height / 2, 741, 7), QRect(0, height - 40, 741, 40)};
    for (const QRect& r : rects) {
      QImage part = blank(height);
      {
        // The painter's scope ends before the image is compared, so drawing is finished by then.
        QPainter p(&part);
        p.setClipRect(r);  // as the paint event clips
        tp::TScreenCanvas canvas(p, 96);
        int32_t h = 0;
        // The rectangle limits what is drawn, not what is measured: h must still be the height of
        // the whole list.
        f.PaintSelectedFonts(canvas, size, h, r);
        EXPECT_EQ(h, height);
      }
      // Compared inside r alone, as the rest of part stays white. Glyphs hanging in from a
      // neighbouring row must be there too, or the pixels differ.
      EXPECT_EQ(part.copy(r), whole.copy(r)) << "size " << size << " rect " << r.y() << "+" << r.height();
    }
  }
}

}  // namespace
