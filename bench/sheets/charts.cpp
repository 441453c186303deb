// Character charts of many fonts: ours (one print job, and one process per font as the
// command line runs it) against fntsample run once per font over the same codes.
//
//   bench_charts [--fonts N] [--resolution R] [--typarium PATH] [--out DIR]
//
// The list repeats the machine's scalable faces (those fontconfig has a file for) until it
// holds N entries. Prints seconds and PDF bytes per font for each side.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "app/program.h"
#include "fntsample_side.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "printwindows/printmsg.h"

namespace {

void row(const char* what, int fonts, const bench::SideResult& r) {
  std::printf("%-34s %8.1f ms/font %10.0f bytes/font %8.2f s total%s\n", what, 1000.0 * r.seconds / fonts,
              double(r.bytes) / fonts, r.seconds,
              r.failures ? qPrintable(QStringLiteral("  (%1 failed)").arg(r.failures)) : "");
}

// One print job of the Character Chart over a list of these entries, all selected.
bench::SideResult runJob(const std::vector<bench::FontFile>& fonts, const QString& file, int ppi) {
  bench::SideResult r;
  QStringList names;
  for (const auto& f : fonts) names << f.face;
  frmMain->lstFonts->setSorted(false);
  frmMain->lstFonts->SetItems(names);
  frmMain->FontCount = frmMain->lstFonts->Count();
  for (int i = 0; i < frmMain->FontCount; ++i) frmMain->lstFonts->SetSelected(i, true);
  frmMain->SelectedCount = frmMain->FontCount;
  frmMain->chkSample->setChecked(false);
  frmMain->chkCharChart->setChecked(true);
  frmMain->chkFullPage->setChecked(false);
  frmMain->chkPara->setChecked(false);
  tp::TPrinter& printer = tp::Printer();
  for (size_t i = 0; i < printer.Printers().size(); ++i)
    if (printer.Printers()[i].isPdf) printer.SetPrinterIndex(int(i));
  printer.Pdf().file = file;
  printer.Pdf().ppiX = printer.Pdf().ppiY = ppi;
  QElapsedTimer t;
  t.start();
  frmMain->cmdPrintClick();
  r.seconds = t.elapsed() / 1000.0;
  r.bytes = QFileInfo(file).size();
  if (!frmMain->PrintJobError.isEmpty()) ++r.failures;
  return r;
}

void quietHints(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  // The offscreen platform's note on every window shown.
  if (msg.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(msg));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(quietHints);
  tp::TApplication app(argc, argv);
  QCommandLineParser cl;
  cl.addOptions({{"fonts", "number of fonts", "N", "100"},
                 {"resolution", "PDF printer resolution", "R", "600"},
                 {"typarium", "the program, for the one-process-per-font run", "PATH", ""},
                 {"out", "folder for the PDF files", "DIR", QDir::tempPath() + "/typarium-bench-charts"}});
  cl.process(app);
  const int n = cl.value("fonts").toInt();
  const int ppi = cl.value("resolution").toInt();
  const QString outDir = cl.value("out");
  QDir(outDir).removeRecursively();
  QDir().mkpath(outDir);

  // The machine's faces that have a file of their own, repeated to n entries.
  std::vector<bench::FontFile> distinct;
  for (const QString& face : tp::fontSource().scalableFaceNames()) {
    bench::FontFile f = bench::fileOf(face);
    if (!f.path.isEmpty()) distinct.push_back(f);
  }
  if (distinct.empty()) {
    std::fprintf(stderr, "no fonts\n");
    return 1;
  }
  std::vector<bench::FontFile> fonts;
  for (int i = 0; i < n; ++i) fonts.push_back(distinct[size_t(i) % distinct.size()]);
  std::printf("%d fonts (%zu distinct faces, repeated), codes 32 to 255, our PDF printer at %d\n\n", n,
              distinct.size(), ppi);

  // Ours: one job over a list, all entries selected, Character Chart alone.
  createWindows();
  frmMain->hide();
  frmPrinting->StayHidden = true;
  const bench::SideResult ours = runJob(fonts, outDir + "/typarium-all.pdf", ppi);
  std::vector<bench::FontFile> once(distinct.begin(),
                                    distinct.begin() + std::min(distinct.size(), fonts.size()));
  const bench::SideResult oursOnce = runJob(once, outDir + "/typarium-distinct.pdf", ppi);
  destroyWindows();

  // Ours as a user would script it font by font: one process per font.
  bench::SideResult oursCli;
  QString typarium = cl.value("typarium");
  if (typarium.isEmpty())
    typarium = QFileInfo(QCoreApplication::applicationDirPath() + "/../../typarium").absoluteFilePath();
  if (QFileInfo(typarium).isExecutable()) {
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < fonts.size(); ++i) {
      QProcess p;
      const QString out = outDir + QStringLiteral("/typarium-%1.pdf").arg(i);
      p.start(typarium, {"--print", "--sheets", "chart", "--resolution", QString::number(ppi), "--output",
                         out, fonts[i].face});
      if (!p.waitForFinished(60000) || p.exitCode() != 0) ++oursCli.failures;
    }
    oursCli.seconds = t.elapsed() / 1000.0;
    for (size_t i = 0; i < fonts.size(); ++i)
      oursCli.bytes += QFileInfo(outDir + QStringLiteral("/typarium-%1.pdf").arg(i)).size();
  }

  const bench::SideResult theirs = bench::runFntsample(fonts, outDir);

  row("typarium, one job of all fonts", n, ours);
  row("typarium, one job, each face once", int(once.size()), oursOnce);
  if (oursCli.seconds > 0) row("typarium --print, a process a font", n, oursCli);
  row("fntsample, a process a font", n, theirs);
  return 0;
}
