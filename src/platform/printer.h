#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

namespace tp {

// One printer the program can print on.
struct PrinterInfo {
  QString name;
  bool isPdf = false;  // the built-in PDF printer
  QString ppdFile;     // a CUPS queue's PPD, when known; else CUPS is asked for it
};

// The printer object: the list of printers, the current one, and its fonts.
// Printing itself (documents, the canvas) joins it later.
class TPrinter {
public:
  TPrinter();

  // The CUPS queues in the order CUPS reports them (as Qt does), then the PDF printer.
  // What CUPS is asked (the queues, a queue's PPD) waits at most CupsTimeLimit for the
  // answer: without one there are no queues, or no resident fonts.
  const std::vector<PrinterInfo>& Printers() const { return printers_; }
  int PrinterIndex() const { return index_; }
  // Another index forgets the font list; an index out of range is ignored.
  void SetPrinterIndex(int index);
  const PrinterInfo& Current() const;

  // Face names of the fonts the current printer offers: every scalable family of the
  // system plus the printer's resident fonts, one entry per name (without regard to
  // case). Kept until another printer is chosen.
  const QStringList& Fonts();

  // The resident fonts of a printer: the standard PDF fonts for the PDF printer, the
  // fonts a PostScript queue's PPD lists (its *Font lines) otherwise.
  static QStringList residentFonts(const PrinterInfo& p);
  // The font names of a PPD's *Font lines, in file order, PostScript names as they are.
  static QStringList ppdFonts(const QByteArray& ppdText);
  static QString pdfPrinterName();
  static constexpr std::chrono::milliseconds CupsTimeLimit{1500};

  // Tests: replace the printer list (the PDF printer is always added when missing).
  void setPrintersForTesting(std::vector<PrinterInfo> printers, int index);

private:
  void loadPrinters();
  std::vector<PrinterInfo> printers_;
  int index_ = 0;
  QStringList fonts_;
  bool fontsValid_ = false;
};

TPrinter& Printer();

}  // namespace tp
