// The catalogue's cost over injected font lists: filling the list and the first click.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <cstdlib>

#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/printer.h"

namespace {

std::unique_ptr<tp::ListFontSource> randomFonts(int n) {
  auto fonts = std::make_unique<tp::ListFontSource>();
  // The fixed seed gives the same names for the same n on every run, so timings can be compared.
  QRandomGenerator rng(42);
  std::vector<tp::FamilyFont> styles;
  for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"}) {
    tp::FamilyFont f;
    f.style = QString::fromLatin1(style);
    f.pitchAndFamily = tp::TMPF_TRUETYPE;
    styles.push_back(f);
  }
  for (int i = 0; i < n; ++i) {
    QString name;
    // Letters 0, 3, 6 and 9 are capitals and the rest small, giving names shaped like "QbfRtaMzoK
    // 7".
    for (int k = 0; k < 10; ++k) name += QChar(char16_t((k % 3 ? 'a' : 'A') + rng.bounded(26)));
    // The index at the end keeps the names distinct even if the random letters repeat.
    fonts->add(name + QStringLiteral(" %1").arg(i), styles);
  }
  fonts->screen.sort(Qt::CaseInsensitive);
  return fonts;
}

void BM_FillFontListAndFirstClick(benchmark::State& state) {
  const int n = int(state.range(0));
  tp::setFontSource(randomFonts(n));
  tp::PrinterInfo pdf;
  pdf.name = tp::TPrinter::pdfPrinterName();
  pdf.isPdf = true;
  TfrmMain form;
  for (auto _ : state) {
    // A fresh printer cache each time, so the printer's list is built anew as after a
    // change of printer.
    tp::Printer().setPrintersForTesting({pdf}, 0);
    form.FillFontList();
    // The handler is called directly, with no mouse event sent, and needs the list just filled.
    form.lstFontsClick();
    benchmark::DoNotOptimize(form.SelectedCount);
  }
  // Ties the times to the list's length, so the three sizes can be fitted to n log n.
  state.SetComplexityN(n);
  tp::setFontSource(nullptr);
}
BENCHMARK(BM_FillFontListAndFirstClick)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform already set in the environment; Qt reads the variable when the
  // application object is built.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  tp::TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
