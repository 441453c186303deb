// The Text Paragraphs printout: one page per selected font, the paragraph text at each
// checked size, each under a label naming its size.
#include "printing/paragraphs.h"

#include <QLocale>
#include <cmath>

#include "printing/sheets.h"
#include "platform/canvas.h"

QString ParagraphLabel(float points, const QLocale& numbers) {
  // The digits as "%.1f" writes them; only the separator is the user's.
  QString label = QString::asprintf("%.1f", double(points));
  label.replace(QLatin1Char('.'), numbers.decimalPoint());
  return label + QStringLiteral(" point");
}

int ParagraphCharHeight(float points, int ppiY) {
  return int(std::floor(double(points) * ppiY / 72.0 + 0.5));
}

void PrintParagraphs(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  const int L = run.PointSize(Canvas, 11);
  PrintPagePerFont(run, Canvas, TSheet::Paragraphs, [&](const TJobFace& font) {
    const QString face = StyledFace(font, 0).Font;  // the heading left the style regular
    // The rectangle's top moves down as the page fills; the text below its bottom is
    // cut off, and nothing goes on to another page.
    const int left = run.XInch(0.6), right = run.XInch(7.5), bottom = run.YInch(10.5);
    int top = run.YInch(0.8);
    for (size_t i = 0; i < kParagraphPointSizes.size(); ++i) {
      if (!job.ParaSizes[i]) continue;
      const float points = kParagraphPointSizes[i];
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetSize(L);
      top += Canvas.DrawText(ParagraphLabel(points), tp::rectLTRB(left, top, right, bottom), tp::DT_LEFT);
      Canvas.Font().SetName(face);
      Canvas.Font().SetHeight(ParagraphCharHeight(points, run.PrinterPpiY));
      top +=
          Canvas.DrawText(job.ParaText, tp::rectLTRB(left, top, right, bottom), tp::DT_WORDBREAK);
      top += run.PrinterPpiY / 6;
    }
  });
}
