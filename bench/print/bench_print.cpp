// Prints Sample Text sheets (or the sheets SHEETS names: sample,chart,full,paragraphs,
// unicode,info)
// through the Print button's job on the PDF printer and tells pages per second, the time
// per font, PDF bytes per page, peak memory, and the resident memory at a quarter, half
// and all of the pages.
//
//   [SHEETS=...] [PART_FONTS=N] bench_print [FONTS] [OUTPUT.pdf]
// FONTS: 0 (the default) prints every font of the font list once; N up to the list's size
// prints N distinct entries spread evenly over the list; more repeats the list's faces.
// For "many fonts", run it on a generated set of distinct families (FONTCONFIG_FILE of
// bench/startup/fontsets.sh's sets), e.g. 1,000 fonts of set1000 against set10000.
// PART_FONTS: the distinct fonts after which the PDF printer starts another part of the
// file (the program's bound when unset; 0: the whole job in one part, as before parts).
#include <sys/resource.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <limits>

#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/fontmatch.h"
#include "platform/printer.h"
#include "printwindows/printmsg.h"

namespace {

long residentKiB() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tp::TApplication app(argc, argv);
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 0;
  const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp/bench_print.pdf");

  tp::TPrinter& printer = tp::Printer();
  for (size_t i = 0; i < printer.Printers().size(); ++i)
    if (printer.Printers()[i].isPdf) printer.SetPrinterIndex(int(i));
  printer.Pdf().file = output;
  printer.Pdf().ppiX = printer.Pdf().ppiY = 600;
  if (qEnvironmentVariableIsSet("PART_FONTS")) {
    const int bound = qEnvironmentVariableIntValue("PART_FONTS");
    tp::TPrinter::PdfPartFonts = bound > 0 ? bound : std::numeric_limits<int>::max();
  }
  {
    TfrmPrinting dialog;
    dialog.StayHidden = true;
    TfrmMain form;
    form.FormShow();

    QStringList faces;
    for (int i = 0; i < form.lstFonts->Count(); ++i) faces << form.lstFonts->Item(i);
    const int machineFonts = int(faces.size());
    if (wanted > 0) {
      QStringList repeated;
      if (wanted <= machineFonts)
        for (int i = 0; i < wanted; ++i) repeated << faces[int(qint64(i) * machineFonts / wanted)];
      else
        for (int i = 0; i < wanted; ++i) repeated << faces[i % faces.size()];
      form.lstFonts->setSorted(false);
      form.lstFonts->SetItems(repeated);
      form.FontCount = form.lstFonts->Count();
    }
    form.cmdSelectAllClick();
    const QString sheets = qEnvironmentVariableIsSet("SHEETS") ? qEnvironmentVariable("SHEETS") : "sample";
    form.chkSample->setChecked(sheets.contains(QLatin1String("sample")));
    form.chkCharChart->setChecked(sheets.contains(QLatin1String("chart")));
    form.chkFullPage->setChecked(sheets.contains(QLatin1String("full")));
    form.chkPara->setChecked(sheets.contains(QLatin1String("paragraphs")));
    form.chkUnicode->setChecked(sheets.contains(QLatin1String("unicode")));
    form.chkFontInfo->setChecked(sheets.contains(QLatin1String("info")));

    // Resident memory as the printout goes: after the first font, at a quarter, half, all.
    const int n = form.SelectedCount;
    long rssFirst = 0, rssQuarter = 0, rssHalf = 0;
    QObject::connect(&dialog, &TfrmPrinting::Progress, [&](const QString& t) {
      const int k = t.section(u' ', 2).toInt();
      if (k == 1) rssFirst = residentKiB();
      if (k == n / 4) rssQuarter = residentKiB();
      if (k == n / 2) rssHalf = residentKiB();
    });

    const long enginesBefore = tp::fileMatches();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double cpuBefore = double(before.ru_utime.tv_sec + before.ru_stime.tv_sec) +
                             double(before.ru_utime.tv_usec + before.ru_stime.tv_usec) / 1e6;
    QElapsedTimer timer;
    timer.start();
    form.cmdPrintClick();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long rssEnd = residentKiB();
    if (!form.PrintJobError.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(form.PrintJobError));
      return 1;
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const int pages = printer.DocumentsPrinted();
    const qint64 bytes = QFileInfo(output).size();
    const double cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                       double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6 - cpuBefore;
    std::printf("%d fonts (%d in the font list), %d pages at 600 dpi in %.2f s: %.1f pages/s, %.2f ms per font "
                "(%.2f ms processor time)\n",
                n, machineFonts, pages, seconds, pages / seconds, seconds * 1000 / std::max(1, n),
                cpu * 1000 / std::max(1, n));
    std::printf("font engines set up from their files: %ld\n", tp::fileMatches() - enginesBefore);
    std::printf("PDF: %lld bytes, %.0f bytes per page\n", (long long)bytes, double(bytes) / std::max(1, pages));
    std::printf("memory: peak %ld KiB; resident after font 1 %ld, at 1/4 %ld, at 1/2 %ld, at the end %ld KiB\n",
                ru.ru_maxrss, rssFirst, rssQuarter, rssHalf, rssEnd);
  }
  tp::destroyPrinter();
  return 0;
}
