// The floor of the start-up benchmark: a window with one label whose application font
// names a family the system has, with font merging off, timed as bench_startup times the
// program (process start to the window shown and painted). Usage: bench_floor [FAMILY]
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <cstdio>

#include "timing.h"

int main(int argc, char** argv) {
  const double started = bench::processStartSeconds();
  QApplication app(argc, argv);
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QFont font(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("DejaVu Sans"));
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setPixelSize(13);
  QApplication::setFont(font);
  QLabel label(QStringLiteral("Typarium"));
  bench::PaintCounter painted(&label);
  label.show();
  while (!label.isVisible() || painted.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double shown = bench::nowSinceBoot();
  std::printf("%.1f ms to the window with one label (%.1f ms processor time)\n", (shown - started) * 1000.0,
              bench::processCpuSeconds() * 1000.0);
  return 0;
}
