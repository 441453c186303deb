// The Sample Text printout: for every selected font its name and three sample lines, in
// one column; every page a document of its own under a header of its own.
#include "printing/sheets.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/round.h"

void PrintSampleHeader(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job, double v, int& X, int& Y) {
  X = run.XInch(0.6);
  Y = run.YInch(0.45);
  Canvas.Font().SetName(job.HeadingFont);
  Canvas.Font().SetSize(run.PointSize(Canvas, 10));
  Canvas.Font().SetStyle(0);
  Canvas.TextOut(X, Y, job.Title);
  // "Bold Italic", "Bold", "Italic" or nothing, then the size.
  const QString right = job.StyleSuffix.mid(3) + QString::asprintf("   Size: %.0f points", v);
  const int w = Canvas.TextWidth(right);
  Canvas.TextOut(run.XInch(7.5) - w, Y, right);
  Canvas.SetPenWidth(run.PrinterPpiY / 100);
  Canvas.MoveTo(run.XInch(0.6), run.YInch(0.7));
  Canvas.LineTo(run.XInch(7.5), run.YInch(0.7));
  X = run.XInch(0.6);
  Y = run.YInch(0.8);
}

void PrintSampleText(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  tp::TPrinter& printer = run.Printer;
  const char* progress = SheetInfo(TSheet::SampleText).Progress;
  run.ShowProgress(TPrintRun::ProgressText(progress, 0));

  const int v = job.SampleSize;
  const double f = Canvas.Font().PixelsPerInch();
  const int sampleSize = tp::Round(v * (run.PrinterPpiY / f));
  const int nameSize = tp::Round(run.PrinterPpiY / f * 10);
  const int bottomLimit =
      tp::Round(10.5 * run.PrinterPpiY - (v + 3.5) * 3 * (1.0 / 72) * run.PrinterPpiY - 0.17 * run.PrinterPpiY);
  const int pitch = tp::Round((v + 3.5) * (1.0 / 72) * run.PrinterPpiY);

  int X = 0;
  int Y = 0;
  PrintSampleHeader(run, Canvas, job, v, X, Y);
  int onPage = 0;  // the fonts of the page under way, for its job's name
  printer.Title = TPrintRun::DocumentTitle(TSheet::SampleText, TPrintRun::FontsTitle(onPage));

  run.Faces([&](const TJobFace& face, int count) {
    run.ShowProgress(TPrintRun::ProgressText(progress, count));
    Canvas.Font().SetName(job.HeadingFont);
    Canvas.Font().SetSize(nameSize);
    Canvas.Font().SetStyle(0);
    const TStyledFace styled = StyledFace(face, job.Style);
    Canvas.TextOut(X, Y, face.Name + styled.Note);
    Y += run.YInch(0.17);

    Canvas.Font().SetName(styled.Font);
    Canvas.Font().SetSize(sampleSize);
    Canvas.Font().SetStyle(styled.Style);
    for (const QString& line : job.SampleLines) {
      Canvas.TextOut(X, Y, line);
      Y += pitch;
    }
    Y += run.YInch(0.1);
    printer.Title = TPrintRun::DocumentTitle(TSheet::SampleText, TPrintRun::FontsTitle(++onPage));

    if (Y > bottomLimit) {
      printer.EndDoc();
      onPage = 0;
      printer.Title = TPrintRun::DocumentTitle(TSheet::SampleText, TPrintRun::FontsTitle(onPage));
      // After the last font no page is begun that would hold the header alone.
      if (count != job.SelectedCount) {
        printer.BeginDoc();
        PrintSampleHeader(run, Canvas, job, v, X, Y);
      }
    }
  });
  if (printer.Printing()) printer.EndDoc();
}
