// The Sample Text printout: for every selected font its name and three sample lines, in
// one column; every page a document of its own under a header of its own.
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/round.h"

void TfrmMain::PrintSampleHeader(tp::TCanvas& Canvas, const TPrintJob& job, double v, int& X, int& Y) {
  X = XInch(0.6);
  Y = YInch(0.45);
  Canvas.Font().SetName(job.HeadingFont);
  Canvas.Font().SetSize(PointSize(Canvas, 10));
  Canvas.Font().SetStyle(0);
  Canvas.TextOut(X, Y, job.Title);
  // "Bold Italic", "Bold", "Italic" or nothing, then the size.
  const QString right = job.StyleSuffix.mid(3) + QString::asprintf("   Size: %.0f points", v);
  const int w = Canvas.TextWidth(right);
  Canvas.TextOut(XInch(7.5) - w, Y, right);
  Canvas.SetPenWidth(PrinterPpiY / 100);
  Canvas.MoveTo(XInch(0.6), YInch(0.7));
  Canvas.LineTo(XInch(7.5), YInch(0.7));
  X = XInch(0.6);
  Y = YInch(0.8);
}

void TfrmMain::PrintSampleText(tp::TCanvas& Canvas, const TPrintJob& job) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QStringLiteral("Samples Printed: 0"));

  const int v = job.SampleSize;
  const double f = Canvas.Font().PixelsPerInch();
  const int sampleSize = tp::Round(v * (PrinterPpiY / f));
  const int nameSize = tp::Round(PrinterPpiY / f * 10);
  const int bottomLimit =
      tp::Round(10.5 * PrinterPpiY - (v + 3.5) * 3 * (1.0 / 72) * PrinterPpiY - 0.17 * PrinterPpiY);
  const int pitch = tp::Round((v + 3.5) * (1.0 / 72) * PrinterPpiY);

  SampleLines[2] = job.SampleLines[2];
  int X = 0;
  int Y = 0;
  PrintSampleHeader(Canvas, job, v, X, Y);
  const QString sheet = QStringLiteral("Samples Printed: %d");
  int onPage = 0;  // the fonts of the page under way, for its job's name
  printer.Title = DocumentTitle(sheet, FontsTitle(onPage));

  PrintJobFaces(job, [&](const TJobFace& face, int count) {
    ShowPrintProgress(QString::asprintf("Samples Printed: %d", count));
    Canvas.Font().SetName(job.HeadingFont);
    Canvas.Font().SetSize(nameSize);
    Canvas.Font().SetStyle(0);
    const TStyledFace styled = StyledFace(face, job.Style);
    Canvas.TextOut(X, Y, face.Name + styled.Note);
    Y += YInch(0.17);

    Canvas.Font().SetName(styled.Font);
    Canvas.Font().SetSize(sampleSize);
    Canvas.Font().SetStyle(styled.Style);
    for (const QString& line : job.SampleLines) {
      Canvas.TextOut(X, Y, line);
      Y += pitch;
    }
    Y += YInch(0.1);
    printer.Title = DocumentTitle(sheet, FontsTitle(++onPage));

    if (Y > bottomLimit) {
      printer.EndDoc();
      onPage = 0;
      printer.Title = DocumentTitle(sheet, FontsTitle(onPage));
      // After the last font no page is begun that would hold the header alone.
      if (count != job.SelectedCount) {
        printer.BeginDoc();
        PrintSampleHeader(Canvas, job, v, X, Y);
      }
    }
  });
  if (printer.Printing()) printer.EndDoc();
}
