#include "platform/printer.h"

#include <algorithm>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>
#include <QFile>
#include <QPrinterInfo>
#include <QSet>

#include "platform/fonts.h"

namespace tp {

namespace {

const char* const kPdfFonts[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

// The queue's PPD as CUPS hands it out (a copy in a temporary file), read and removed.
// Empty when the queue has none (driverless queues) or the server does not answer.
QByteArray fetchPpd(const QString& queue) {
  char path[1024] = "";
  time_t modtime = 0;
  const QByteArray name = queue.toUtf8();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, name.constData(), &modtime, path, sizeof path);
#pragma GCC diagnostic pop
  QByteArray text;
  if (status == HTTP_STATUS_OK && path[0]) {
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::ReadOnly)) text = f.readAll();
  }
  if (path[0]) unlink(path);
  return text;
}

}  // namespace

TPrinter::TPrinter() {
  loadPrinters();
}

QString TPrinter::pdfPrinterName() {
  // CUPS queue names hold no blanks, so this name never meets a queue's.
  return QStringLiteral("Print to PDF file");
}

void TPrinter::loadPrinters() {
  printers_.clear();
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  int current = -1;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    if (info.printerName() == defaultName) current = int(printers_.size());
    printers_.push_back(PrinterInfo{info.printerName(), false, QString()});
  }
  printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  // Without a default queue the PDF printer is the one sure to work.
  index_ = current >= 0 ? current : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::setPrintersForTesting(std::vector<PrinterInfo> printers, int index) {
  printers_ = std::move(printers);
  bool hasPdf = false;
  for (const PrinterInfo& p : printers_) hasPdf = hasPdf || p.isPdf;
  if (!hasPdf) printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  index_ = index >= 0 && index < int(printers_.size()) ? index : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::SetPrinterIndex(int index) {
  if (index < 0 || index >= int(printers_.size()) || index == index_) return;
  index_ = index;
  fontsValid_ = false;
}

const PrinterInfo& TPrinter::Current() const {
  return printers_.at(size_t(index_));
}

const QStringList& TPrinter::Fonts() {
  if (fontsValid_) return fonts_;
  // The system's families come one entry per name, alphabetical without regard to case;
  // a printer's own names join them unless the system has them already (found by
  // halving: with thousands of families a set of them all costs more than the rest).
  fonts_ = fontSource().scalableFaceNames();
  fonts_.removeAll(QString());
  const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  const bool sorted = std::is_sorted(fonts_.cbegin(), fonts_.cend(), less);
  const qsizetype systemCount = fonts_.size();
  for (const QString& n : residentFonts(Current())) {
    if (n.isEmpty()) continue;
    const auto systemEnd = fonts_.cbegin() + systemCount;
    const bool inSystem = sorted ? std::binary_search(fonts_.cbegin(), systemEnd, n, less)
                                 : std::any_of(fonts_.cbegin(), systemEnd,
                                               [&](const QString& f) { return !less(f, n) && !less(n, f); });
    const bool added =
        std::any_of(systemEnd, fonts_.cend(), [&](const QString& f) { return !less(f, n) && !less(n, f); });
    if (!inSystem && !added) fonts_.append(n);
  }
  fontsValid_ = true;
  return fonts_;
}

QStringList TPrinter::residentFonts(const PrinterInfo& p) {
  if (p.isPdf) {
    QStringList names;
    for (const char* n : kPdfFonts) names.append(QString::fromLatin1(n));
    return names;
  }
  if (!p.ppdFile.isEmpty()) {
    QFile f(p.ppdFile);
    return f.open(QIODevice::ReadOnly) ? ppdFonts(f.readAll()) : QStringList();
  }
  return ppdFonts(fetchPpd(p.name));
}

QStringList TPrinter::ppdFonts(const QByteArray& ppdText) {
  // *Font AvantGarde-Book: Standard "(001.006S)" Standard ROM
  QStringList names;
  QByteArray text = ppdText;
  text.replace('\r', '\n');
  for (const QByteArray& line : text.split('\n')) {
    if (!line.startsWith("*Font") || line.size() < 6 || (line[5] != ' ' && line[5] != '\t')) continue;
    QByteArray name = line.mid(6);
    const int colon = name.indexOf(':');
    if (colon < 0) continue;
    name.truncate(colon);
    const int slash = name.indexOf('/');  // an option keyword may carry a translation
    if (slash >= 0) name.truncate(slash);
    name = name.trimmed();
    if (!name.isEmpty()) names.append(QString::fromLatin1(name));
  }
  return names;
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace tp
