#pragma once
// A print run: one job (printjob.h) printed on the printer, or laid out into a recording for
// the preview, sheet by sheet and font by font. The run owns the printer's resolution for the
// job and the arithmetic on it, the loop over the job's fonts, the sheets' progress texts and
// document titles. Whoever shows the run hands it a cancel token and a progress callback:
// the window its progress dialog, the command line its output. It knows no window.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/recording.h"
#include "printing/printjob.h"

namespace tp {
class TPrinter;
}

// A job's Cancel: set by whoever shows the job (a button, a closed preview), read by the
// run between fonts and while a document is handed to a print server. The run never sets
// it; its owner clears it before the next job.
class TCancelToken {
public:
  void Cancel() { cancelled_ = true; }
  void Reset() { cancelled_ = false; }
  bool Cancelled() const { return cancelled_; }
  explicit operator bool() const { return cancelled_; }

private:
  bool cancelled_ = false;
};

// Each sheet's name (in its documents' titles) and its progress text, in the job's order.
struct TSheetInfo {
  TSheet Sheet;
  const char* Name;      // "Sample Text"
  const char* Progress;  // "Samples Printed: %d"
};
const TSheetInfo& SheetInfo(TSheet sheet);

class TPrintRun {
public:
  // progress: told each progress text of the sheet under way ("Samples Printed: 3").
  TPrintRun(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel = TCancelToken(),
            std::function<void(const QString& text)> progress = {});

  tp::TPrinter& Printer;
  const TPrintJob& Job;
  // The printer's resolution for the job (LOGPIXELSX, LOGPIXELSY at its first document).
  int32_t PrinterPpiX = 0;
  int32_t PrinterPpiY = 0;
  // The Text Paragraphs sheet's sizes, checked as the job asks.
  std::array<TParagraphSize, 13> ParagraphSizes;

  // Inches to printer pixels: Round(a x PrinterPpiX) across, Round(b x PrinterPpiY) down.
  int XInch(double a) const;
  int YInch(double b) const;
  // A point size p for the canvas font: Round(PrinterPpiY / f x p), f the font's
  // PixelsPerInch (while a document is open, p itself).
  int PointSize(const tp::TCanvas& Canvas, double p) const;

  bool Cancelled() const { return cancel_.Cancelled(); }
  // The running sheet's progress text, told to the callback; a preview's pages keep it, for
  // the progress when they are printed.
  void ShowProgress(const QString& text);
  // A progress format ("Samples Printed: %d") in the user's language, with the count.
  static QString ProgressText(const char* format, int count);
  // The loop of every sheet: the job's entries in order, the window's messages run at
  // each; printFace gets each of the job's fonts and the count of fonts begun (from 1).
  // After each entry the sheet ends when the count is the job's SelectedCount, or, when
  // cancelled, with the open document aborted.
  void Faces(const std::function<void(const TJobFace& face, int count)>& printFace);
  // The name of a printed document's job in a queue, so that jobs can be told apart:
  // "Typarium: Sample Text, 12 fonts", "Typarium: Character Chart, DejaVu Sans".
  static QString DocumentTitle(TSheet sheet, const QString& what);
  static QString FontsTitle(int fonts);  // "1 font", "12 fonts"

private:
  const TCancelToken& cancel_;
  std::function<void(const QString& text)> progress_;
};
