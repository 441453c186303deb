// The Text Paragraphs printout: one page per selected font, the paragraph text at each
// checked size, each under a label naming its size.
#include "printing/paragraphs.h"

#include <QLocale>
#include <cmath>

#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"

QString ParagraphLabel(float points, const QLocale& numbers) {
  // The digits as "%.1f" writes them; only the separator is the user's.
  QString label = QString::asprintf("%.1f", double(points));
  label.replace(QLatin1Char('.'), numbers.decimalPoint());
  return label + QStringLiteral(" point");
}

int ParagraphCharHeight(float points, int ppiY) {
  return int(std::floor(double(points) * ppiY / 72.0 + 0.5));
}

void TfrmMain::PrintParagraphs(tp::TCanvas& Canvas) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QStringLiteral("Text Paragraphs Printed: 0"));
  int count = 0;
  const int L = PointSize(Canvas, 11);
  for (int i = 0; i < FontCount; ++i) {
    tp::TApplication::ProcessMessages();
    if (lstFonts->Selected(i)) {
      if (!printer.Printing()) printer.BeginDoc();
      ++count;
      ShowPrintProgress(QString::asprintf("Text Paragraphs Printed: %d", count));
      const QString face = lstFonts->Item(i);
      PrintPageHeading(Canvas, face + StyleSuffix);
      // The rectangle's top moves down as the page fills; the text below its bottom is
      // cut off, and nothing goes on to another page.
      const int left = XInch(0.6), right = XInch(7.5), bottom = YInch(10.5);
      int top = YInch(0.8);
      for (const TParagraphSize& size : ParagraphSizes) {
        if (!size.Checked) continue;
        Canvas.Font().SetName(HeadingFontName);
        Canvas.Font().SetSize(L);
        top +=
            Canvas.DrawText(ParagraphLabel(size.Size), tp::rectLTRB(left, top, right, bottom), tp::DT_LEFT);
        Canvas.Font().SetName(face);
        Canvas.Font().SetHeight(ParagraphCharHeight(size.Size, PrinterPpiY));
        top +=
            Canvas.DrawText(txtPara->toPlainText(), tp::rectLTRB(left, top, right, bottom), tp::DT_WORDBREAK);
        top += PrinterPpiY / 6;
      }
      // Each font is a print document of its own, so a cancel never cuts a page short.
      printer.EndDoc();
    }
    if (count == SelectedCount) return;
    if (PrintCancelled) {
      if (printer.Printing()) printer.Abort();
      return;
    }
  }
}
