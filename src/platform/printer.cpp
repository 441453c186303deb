#include "platform/printer.h"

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
  fonts_.clear();
  QSet<QString> seen;
  auto addAll = [&](const QStringList& names) {
    for (const QString& n : names) {
      const QString key = n.toCaseFolded();
      if (n.isEmpty() || seen.contains(key)) continue;
      seen.insert(key);
      fonts_.append(n);
    }
  };
  addAll(fontSource().scalableFaceNames());
  addAll(residentFonts(Current()));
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
