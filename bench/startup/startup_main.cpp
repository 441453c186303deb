// Starts the program as its entry does and prints, in milliseconds, the time from the
// process's start to the moment the main window is shown and painted, with the splash
// gone and the first font's details filled in. Run it several times
// (bench/startup/run.sh does).
//
// With --clicks it then clicks fonts spread over the whole list, and the printer's own
// fonts that the screen lacks, and prints the time from each click to the details drawn.
// With --pages N it selects every font, brings Show All Selected to the front and presses
// Page Down N times (default 40), each onto fonts never drawn before, and prints the time
// from each key to the last paint it caused (the box and the range it sets afterwards).
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/program.h"
#include "app/splash.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "timing.h"

namespace {

// Clicks the entry (a press and a release, as the mouse sends them; no test library, whose
// loading the start-up would pay for) and waits until the sample box has been drawn anew; milliseconds.
double g_clickCpuMs = 0;  // the processor time of the last click
double clickAndDraw(int index, bench::PaintCounter& samplePaints) {
  QListWidgetItem* item = frmMain->lstFonts->item(index);
  frmMain->lstFonts->scrollToItem(item);
  QCoreApplication::processEvents();
  const QPoint where = frmMain->lstFonts->visualItemRect(item).center();
  const int before = samplePaints.paints;
  const double start = bench::nowSinceBoot();
  const double cpuStart = bench::processCpuSeconds();
  QWidget* viewport = frmMain->lstFonts->viewport();
  const QPointF global = viewport->mapToGlobal(QPointF(where));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(where), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(where), global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &press);
  QCoreApplication::sendEvent(viewport, &release);
  while (samplePaints.paints == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  g_clickCpuMs = (bench::processCpuSeconds() - cpuStart) * 1000.0;
  return (bench::nowSinceBoot() - start) * 1000.0;
}

void clickFonts() {
  bench::PaintCounter samplePaints(frmMain->memDispFont->viewport());
  const int count = frmMain->lstFonts->Count();
  std::vector<int> targets;
  for (int k = 1; k <= 20; ++k) targets.push_back(std::min(count - 1, k * count / 21));
  for (const char* face : {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"})
    for (int i = 0; i < count; ++i)
      if (frmMain->lstFonts->Item(i) == QLatin1String(face)) targets.push_back(i);
  double worst = 0, worstPrinterOnly = 0;
  for (int index : targets) {
    const double ms = clickAndDraw(index, samplePaints);
    std::printf("  %7.1f ms  (%.1f ms processor time)  %s%s\n", ms, g_clickCpuMs, qPrintable(frmMain->CurrentFontName),
                frmMain->NoScreenFont ? "  (printer only)" : "");
    (frmMain->NoScreenFont ? worstPrinterOnly : worst) =
        std::max(frmMain->NoScreenFont ? worstPrinterOnly : worst, ms);
  }
  std::printf("slowest click: %.1f ms (screen font), %.1f ms (printer only)\n", worst, worstPrinterOnly);
}

// Runs the events until a pass brings no new paint of the watched widget.
void runUntilPainted(bench::PaintCounter& paints, int before) {
  while (paints.paints == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  for (int seen = -1; seen != paints.paints;) {
    seen = paints.paints;
    QCoreApplication::processEvents();
  }
}

void pageDown(int pages) {
  frmMain->cmdSelectAllClick();
  bench::PaintCounter boxPaints(frmMain->pbxSelected);
  frmMain->PageControl1->setCurrentIndex(frmMain->PageControl1->indexOf(frmMain->tabShowAll));
  runUntilPainted(boxPaints, 0);
  std::vector<double> times, cpuTimes;
  for (int k = 0; k < pages; ++k) {
    const int before = boxPaints.paints;
    const double start = bench::nowSinceBoot();
    const double cpuStart = bench::processCpuSeconds();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frmMain;
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
    runUntilPainted(boxPaints, before);
    times.push_back((bench::nowSinceBoot() - start) * 1000.0);
    cpuTimes.push_back((bench::processCpuSeconds() - cpuStart) * 1000.0);
    std::printf("  %7.1f ms  (%.1f ms processor time)  page %d\n", times.back(), cpuTimes.back(), k + 1);
  }
  std::sort(times.begin(), times.end());
  std::sort(cpuTimes.begin(), cpuTimes.end());
  if (!times.empty())
    std::printf("Page Down: median %.1f ms, slowest %.1f ms; processor time median %.1f ms, most %.1f ms (%d fonts selected)\n",
                times[times.size() / 2], times.back(), cpuTimes[cpuTimes.size() / 2], cpuTimes.back(),
                frmMain->SelectedCount);
}

}  // namespace

int main(int argc, char** argv) {
  const double started = bench::processStartSeconds();
  const bool clicks = argc > 1 && std::strcmp(argv[1], "--clicks") == 0;
  const bool pages = argc > 1 && std::strcmp(argv[1], "--pages") == 0;
  const int pageCount = pages && argc > 2 ? std::atoi(argv[2]) : 40;
  tp::TApplication app(argc, argv);
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  createWindows();
  bench::PaintCounter listPaints(frmMain->lstFonts->viewport());
  while (frmSplash || !frmMain->isVisible() || frmMain->lblFontType->text().isEmpty() ||
         listPaints.paints == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double shown = bench::nowSinceBoot();
  std::printf("%.1f ms to the main window (%.1f ms processor time; %d fonts)\n", (shown - started) * 1000.0,
              bench::processCpuSeconds() * 1000.0, frmMain->FontCount);
  if (clicks) clickFonts();
  if (pages) pageDown(pageCount);
  destroyWindows();
  return 0;
}
