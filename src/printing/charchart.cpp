// The Character Chart printout: one page per selected font, the characters 33 to 255 in
// sixteen rows of fourteen cells, each under a label with its code.
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"

namespace {

// A cell's label: the code, and for the printable ASCII codes a blank and the character.
QByteArray chartLabel(int c) {
  QByteArray label = QByteArray::number(c);
  if (c <= 126) {
    label += ' ';
    label += char(c);
  }
  return label;
}

}  // namespace

void TfrmMain::PrintCharacterChart(tp::TCanvas& Canvas) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QStringLiteral("Character Charts Printed: 0"));
  int count = 0;
  for (int i = 0; i < FontCount; ++i) {
    tp::TApplication::ProcessMessages();
    if (lstFonts->Selected(i)) {
      if (!printer.Printing()) printer.BeginDoc();
      ++count;
      ShowPrintProgress(QString::asprintf("Character Charts Printed: %d", count));
      const QString face = lstFonts->Item(i);
      int Y = YInch(0.6);
      PrintPageHeading(Canvas, face + StyleSuffix);
      for (int r = 33; r <= 243; r += 14) {
        int X = XInch(0.25);
        Y += YInch(0.4);
        Canvas.Font().SetName(HeadingFontName);
        Canvas.Font().SetStyle(0);
        Canvas.Font().SetSize(PointSize(Canvas, 7));
        for (int c = r; c <= r + 13; ++c) {
          X += XInch(0.5);
          if (c >= 33 && c <= 255) Canvas.TextOutBytes(X, Y, chartLabel(c));
        }

        Canvas.Font().SetName(face);
        Canvas.Font().SetSize(PointSize(Canvas, 16));
        tp::TFontStyles style = 0;
        if (chkBold->isChecked()) style |= tp::fsBold;
        if (chkItalic->isChecked()) style |= tp::fsItalic;
        Canvas.Font().SetStyle(style);
        X = XInch(0.28);
        Y += YInch(0.15);
        for (int c = r; c <= r + 13; ++c) {
          X += XInch(0.5);
          if (c < 256) Canvas.TextOutBytes(X, Y, QByteArray(1, char(c)));
        }
      }
      // Each chart is a print document of its own, so a cancel never cuts one short.
      printer.EndDoc();
    }
    if (count == SelectedCount) return;
    if (PrintCancelled) {
      if (printer.Printing()) printer.Abort();
      return;
    }
  }
}
