#pragma once
// A print run: one job (printjob.h) printed on the printer, or laid out into a recording for
// the preview, sheet by sheet and font by font. The run owns the printer's resolution for the
// job and the arithmetic on it, the loop over the job's fonts, the sheets' progress texts and
// document titles. Whoever shows the run hands it a cancel token and callbacks: the window
// its progress dialog and preview, the command line its output. It knows no window.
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

// What a run tells whoever shows it; each may be left empty.
struct TPrintCallbacks {
  // The progress text of the sheet under way ("Samples Printed: 3").
  std::function<void(const QString& text)> Progress;
  // A message ends a sheet (no paragraph size chosen): whatever shows the progress goes
  // first.
  std::function<void()> BeforeMessage;
  // A recording's pages laid out so far, after each new page.
  std::function<void(int pages)> PagesLaidOut;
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
  TPrintRun(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel = TCancelToken(),
            TPrintCallbacks callbacks = {});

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
  // The loop of every sheet: the job's entries in order, the window's messages run at
  // each; printFace gets each of the job's fonts and the count of fonts begun (from 1).
  // After each entry the sheet ends when the count is the job's SelectedCount, or, when
  // cancelled, with the open document aborted.
  void Faces(const std::function<void(const TJobFace& face, int count)>& printFace);
  // The loop of the chart, full page, paragraphs and Unicode sheets: each font of the job
  // gets its pages, under the page heading, as a print document of its own, so a cancel
  // (seen after each entry) never cuts a document short. The progress shows the count,
  // from 0 before the first font.
  void PagePerFont(tp::TCanvas& Canvas, TSheet sheet, const std::function<void(const TJobFace& face)>& drawPage);

  // The job's steps: its sheets in order, printed; recording: laid out into the printer's
  // recording for the preview, printing nothing. Errors are raised (tp::Exception) and
  // leave the job open for the caller to abort.
  void Run(bool recording = false);

  // The name of a printed document's job in a queue, so that jobs can be told apart:
  // "Typarium: Sample Text, 12 fonts", "Typarium: Character Chart, DejaVu Sans".
  static QString DocumentTitle(TSheet sheet, const QString& what);
  static QString FontsTitle(int fonts);  // "1 font", "12 fonts"

private:
  const TCancelToken& cancel_;
  TPrintCallbacks callbacks_;
};

// Prints the pages of a preview, as they were laid out, on the job's printer: document by
// document (a chart of many pages one document, with its outline), a cancel seen between
// documents (those printed before it stay printed). True when every document was printed.
bool PrintRecording(tp::TPrinter& printer, const TPrintJob& job, const tp::TJobRecording& recording,
                    const TCancelToken& cancel, const TPrintCallbacks& callbacks);

// The sheets, each a function of the run and the job, drawn on the printer's canvas:
void PrintSampleText(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintSampleHeader(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job, double v, int& X, int& Y);
void PrintCharacterChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintFullPage(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintParagraphs(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// After them, the Unicode Chart: every Unicode block a font maps, a document per font.
void PrintUnicodeChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// The page heading of the chart, full page, paragraphs and Unicode sheets, in the heading
// font.
void PrintPageHeading(TPrintRun& run, tp::TCanvas& Canvas, const QString& text, const QString& headingFont);
