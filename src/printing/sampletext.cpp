// The Sample Text printout: for every selected font its name and three sample lines, in
// one column; every page a document of its own under a header of its own.
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/round.h"

void TfrmMain::PrintSampleHeader(tp::TCanvas& Canvas, double v, int& X, int& Y) {
  X = XInch(0.6);
  Y = YInch(0.45);
  Canvas.Font().SetName(HeadingFontName);
  Canvas.Font().SetSize(PointSize(Canvas, 10));
  Canvas.Font().SetStyle(0);
  Canvas.TextOut(X, Y, txtTitle->text());
  // "Bold Italic", "Bold", "Italic" or nothing, then the size.
  const QString right = StyleSuffix.mid(3) + QString::asprintf("   Size: %.0f points", v);
  const int w = Canvas.TextWidth(right);
  Canvas.TextOut(XInch(7.5) - w, Y, right);
  Canvas.SetPenWidth(PrinterPpiY / 100);
  Canvas.MoveTo(XInch(0.6), YInch(0.7));
  Canvas.LineTo(XInch(7.5), YInch(0.7));
  X = XInch(0.6);
  Y = YInch(0.8);
}

void TfrmMain::PrintSampleText(tp::TCanvas& Canvas) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QStringLiteral("Samples Printed: 0"));
  int count = 0;

  const int v = spnSampleSize->Value();
  const double f = Canvas.Font().PixelsPerInch();
  const int sampleSize = tp::Round(v * (PrinterPpiY / f));
  const int nameSize = tp::Round(PrinterPpiY / f * 10);
  const int bottomLimit =
      tp::Round(10.5 * PrinterPpiY - (v + 3.5) * 3 * (1.0 / 72) * PrinterPpiY - 0.17 * PrinterPpiY);

  SampleLines[2] = txtSample->text();
  int X = 0;
  int Y = 0;
  PrintSampleHeader(Canvas, v, X, Y);

  for (int i = 0; i < FontCount; ++i) {
    tp::TApplication::ProcessMessages();
    if (lstFonts->Selected(i)) {
      ++count;
      ShowPrintProgress(QString::asprintf("Samples Printed: %d", count));
      const QString face = lstFonts->Item(i);
      Canvas.Font().SetName(HeadingFontName);
      Canvas.Font().SetSize(nameSize);
      Canvas.Font().SetStyle(0);
      Canvas.TextOut(X, Y, face);
      Y += YInch(0.17);

      Canvas.Font().SetName(face);
      Canvas.Font().SetSize(sampleSize);
      tp::TFontStyles style = 0;
      if (chkBold->isChecked()) style |= tp::fsBold;
      if (chkItalic->isChecked()) style |= tp::fsItalic;
      Canvas.Font().SetStyle(style);
      const int pitch = tp::Round((v + 3.5) * (1.0 / 72) * PrinterPpiY);
      for (const QString& line : SampleLines) {
        Canvas.TextOut(X, Y, line);
        Y += pitch;
      }
      Y += YInch(0.1);

      if (Y > bottomLimit) {
        printer.EndDoc();
        // After the last font no page is begun that would hold the header alone.
        if (count != SelectedCount) {
          printer.BeginDoc();
          PrintSampleHeader(Canvas, v, X, Y);
        }
      }
    }
    if (count == SelectedCount) break;
    if (PrintCancelled) {
      if (printer.Printing()) printer.Abort();
      break;
    }
  }
  if (printer.Printing()) printer.EndDoc();
}
