// The cost of the on-screen views, offscreen, over an injected font list: one repaint of
// the Show All Selected box (the whole visible area, and the strip a one-row scroll step
// brings in) with 10, 1,000 and 10,000 fonts selected, beside painting every row as a
// reference; entering the Font Map and Large Sample tabs; and one change of the Large
// Sample's axes or features drawn at 100 points.
//
//   QT_QPA_PLATFORM=offscreen build/test/bench/views/bench_views
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "mainform/mainform.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/pagecontrol.h"
#include "platform/printer.h"
#include "platform/screencanvas.h"
#include "views/showall_layout.h"

namespace {

// n fonts that the screen has; the names are the system's own families over and over,
// numbered, so each row draws real glyphs through the font matching.
std::unique_ptr<tp::ListFontSource> fontsOf(int n) {
  const char* faces[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"};
  auto fonts = std::make_unique<tp::ListFontSource>();
  tp::FamilyFont regular;
  regular.style = QStringLiteral("Regular");
  regular.pitchAndFamily = tp::TMPF_TRUETYPE;
  for (int i = 0; i < n; ++i)
    fonts->add(QStringLiteral("%1 %2").arg(QString::fromLatin1(faces[i % 4])).arg(i, 5, 10, QChar(u'0')),
               {regular});
  fonts->screen.sort(Qt::CaseInsensitive);
  fonts->scalable = fonts->screen;
  return fonts;
}

// A main window shown offscreen with n fonts, all selected, on the given tab.
class Window {
public:
  explicit Window(int n, std::unique_ptr<tp::ListFontSource> fonts = nullptr) {
    tp::setProgramFolderForTesting(dir_.path() + QLatin1Char('/'));
    tp::setFontSource(fonts ? std::move(fonts) : fontsOf(n));
    tp::PrinterInfo pdf;
    pdf.name = tp::TPrinter::pdfPrinterName();
    pdf.isPdf = true;
    tp::Printer().setPrintersForTesting({pdf}, 0);
    form_ = std::make_unique<TfrmMain>();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) std::abort();
    form_->cmdSelectAll->click();
  }
  ~Window() {
    form_.reset();
    tp::setFontSource(nullptr);
  }
  TfrmMain& form() { return *form_; }
  void enter(QWidget* page) { form_->PageControl1->setCurrentIndex(form_->PageControl1->indexOf(page)); }
  // The Show All Selected tab in front, scrolled to the middle of the list, laid out.
  void showAllInTheMiddle() {
    enter(form_->tabShowAll);
    form_->pbxSelected->repaint();
    QCoreApplication::processEvents();
    form_->ScrollBox1->setVertPosition(form_->ScrollBox1->VertRange() / 2);
    QCoreApplication::processEvents();
  }
  // The part of the paint box that the scroll box shows.
  QRect visible() const {
    return QRect(0, form_->ScrollBox1->VertPosition(), form_->pbxSelected->width(),
                 form_->ScrollBox1->ClientHeight());
  }

private:
  QTemporaryDir dir_;
  std::unique_ptr<TfrmMain> form_;
};

const int kCounts[] = {10, 1000, 10000};

void BM_RepaintShowAllVisibleArea(benchmark::State& state) {
  Window w(int(state.range(0)));
  w.showAllInTheMiddle();
  const QRect area = w.visible();
  for (auto _ : state) w.form().pbxSelected->repaint(area);
  state.counters["selected"] = double(w.form().SelectedCount);
}

void BM_RepaintShowAllScrollStep(benchmark::State& state) {
  Window w(int(state.range(0)));
  w.showAllInTheMiddle();
  const int ppi = w.form().pbxSelected->logicalDpiY();
  const int row = views::headingAdvance(ppi) + views::sampleAdvance(ppi, 12);
  int step = row;
  for (auto _ : state) {
    // One row down (or back up), and the strip that comes into view drawn.
    TfrmMain& f = w.form();
    f.ScrollBox1->setVertPosition(f.ScrollBox1->VertPosition() + step);
    const QRect area = w.visible();
    const QRect strip = step > 0 ? QRect(0, area.bottom() + 1 - row, area.width(), row)
                                 : QRect(0, area.top(), area.width(), row);
    f.pbxSelected->repaint(strip);
    step = -step;
  }
}

// For comparison: the same visible area with every row of the list drawn (and clipped),
// as painting the whole list on every paint event would cost.
void BM_PaintEveryRowReference(benchmark::State& state) {
  Window w(int(state.range(0)));
  w.showAllInTheMiddle();
  const QRect area = w.visible();
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    p.translate(0, -area.top());
    p.setClipRect(area);
    tp::TScreenCanvas canvas(p, w.form().pbxSelected);
    int32_t h = 0;
    w.form().PaintSelectedFonts(canvas, 12, h);
    benchmark::DoNotOptimize(h);
  }
}

void BM_EnterFontMap(benchmark::State& state) {
  Window w(100);
  TfrmMain& f = w.form();
  for (auto _ : state) {
    w.enter(f.tabMain);
    w.enter(f.tabFontMap);
    f.tabFontMap->repaint();
  }
}

void BM_EnterLargeSample(benchmark::State& state) {
  Window w(100);
  TfrmMain& f = w.form();
  for (auto _ : state) {
    w.enter(f.tabMain);
    w.enter(f.tabLargeSample);
    f.tabLargeSample->repaint();
  }
}

// One change of an axis of the Large Sample (or one feature switched) and the sample drawn
// anew at 100 points, in Debian's Inter (fonts-inter-variable): the weight moves up and
// down its range by a tenth at each step.
void largeSampleChange(benchmark::State& state, bool feature) {
  auto fonts = std::make_unique<tp::ListFontSource>();
  tp::FamilyFont regular;
  regular.style = QStringLiteral("Regular");
  regular.pitchAndFamily = tp::TMPF_TRUETYPE;
  fonts->add(QStringLiteral("Inter"), {regular});
  fonts->scalable = fonts->screen;
  Window w(1, std::move(fonts));
  TfrmMain& f = w.form();
  for (int i = 0; i < f.lstFonts->Count(); ++i)
    if (f.lstFonts->Item(i) == QLatin1String("Inter")) {
      f.lstFonts->clearSelection();
      f.lstFonts->SetItemIndex(i);
      f.lstFonts->SetSelected(i, true);
    }
  f.lstFontsClick();
  f.spnLargeSample->setText(QStringLiteral("100"));
  w.enter(f.tabLargeSample);
  if (!f.pnlLargeShaping || f.CurrentFontName != QLatin1String("Inter")) {
    state.SkipWithError("Inter (fonts-inter-variable) is not installed");
    return;
  }
  QCheckBox* box = f.findChild<QCheckBox*>(QStringLiteral("chkFeature_ss01"));
  double weight = 400, step = 80;
  for (auto _ : state) {
    if (feature && box) {
      box->setChecked(!box->isChecked());
    } else {
      if (weight + step > 900 || weight + step < 100) step = -step;
      weight += step;
      f.SetLargeAxis(QStringLiteral("wght"), weight);
    }
    f.pbxLargeShaped->repaint();
  }
}

void BM_LargeSampleAxisChange100pt(benchmark::State& state) {
  largeSampleChange(state, false);
}

void BM_LargeSampleFeatureChange100pt(benchmark::State& state) {
  largeSampleChange(state, true);
}

void counts(benchmark::internal::Benchmark* b) {
  for (int n : kCounts) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RepaintShowAllVisibleArea)->Apply(counts);
BENCHMARK(BM_RepaintShowAllScrollStep)->Apply(counts);
BENCHMARK(BM_PaintEveryRowReference)->Apply(counts);
BENCHMARK(BM_EnterFontMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterLargeSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeSampleAxisChange100pt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSampleFeatureChange100pt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  tp::TApplication app(argc, argv);
  // A box the window might show (a printer font first in the list) must not wait here.
  tp::setMessageAnswerer([](const tp::MessageRecord&) { return int(tp::mrOk); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
