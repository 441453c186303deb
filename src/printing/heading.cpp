// The page heading of the chart, full page, paragraphs and Unicode sheets: the text centred
// on the line 4 in from the left edge, 0.3 in down, in the heading font at 12 points, and
// a rule 0.6 in down from 0.6 in to 7.5 in; and the loop of those sheets, a document per
// font under its heading.
#include "printing/sheets.h"
#include "platform/round.h"

void PrintPageHeading(TPrintRun& run, tp::TCanvas& Canvas, const QString& text, const QString& headingFont) {
  Canvas.Font().SetStyle(0);
  Canvas.Font().SetName(headingFont);
  Canvas.Font().SetSize(run.PointSize(Canvas, 12));
  const int w = Canvas.TextWidth(text);
  // 4 x PrinterPpiX is whole; the half width joins it before the one rounding.
  const int x = tp::Round(4 * run.PrinterPpiX - w * 0.5);
  const int y = run.YInch(0.3);
  Canvas.TextOut(x, y, text);
  Canvas.SetPenWidth(run.PrinterPpiY / 100);
  Canvas.MoveTo(run.XInch(0.6), run.YInch(0.6));
  Canvas.LineTo(run.XInch(7.5), run.YInch(0.6));
}

void PrintPagePerFont(TPrintRun& run, tp::TCanvas& Canvas, TSheet sheet,
                      const std::function<void(const TJobFace& face)>& drawPage) {
  const char* progressFormat = SheetInfo(sheet).Progress;
  run.ShowProgress(TPrintRun::ProgressText(progressFormat, 0));
  run.Faces([&](const TJobFace& face, int count) {
    if (!run.Printer.Printing()) run.Printer.BeginDoc();
    run.Printer.Title = TPrintRun::DocumentTitle(sheet, face.Name + run.Job.StyleSuffix);
    run.ShowProgress(TPrintRun::ProgressText(progressFormat, count));
    PrintPageHeading(run, Canvas, face.Name + run.Job.StyleSuffix + StyledFace(face, run.Job.Style).Note,
                     run.Job.HeadingFont);
    drawPage(face);
    run.Printer.EndDoc();
  });
}
