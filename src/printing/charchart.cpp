// The Character Chart printout: one page per selected font, the characters 33 to 255 in
// sixteen rows of fourteen cells, each under a label with its code.
#include "printing/sheets.h"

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

void PrintCharacterChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  PrintPagePerFont(run, Canvas, TSheet::CharacterChart, [&](const TJobFace& font) {
    const TStyledFace styled = StyledFace(font, job.Style);
    int Y = run.YInch(0.6);
    for (int r = 33; r <= 243; r += 14) {
      int X = run.XInch(0.25);
      Y += run.YInch(0.4);
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(0);
      Canvas.Font().SetSize(run.PointSize(Canvas, 7));
      for (int c = r; c <= r + 13; ++c) {
        X += run.XInch(0.5);
        if (c >= 33 && c <= 255) Canvas.TextOutBytes(X, Y, chartLabel(c));
      }

      Canvas.Font().SetName(styled.Font);
      Canvas.Font().SetSize(run.PointSize(Canvas, 16));
      Canvas.Font().SetStyle(styled.Style);
      X = run.XInch(0.28);
      Y += run.YInch(0.15);
      for (int c = r; c <= r + 13; ++c) {
        X += run.XInch(0.5);
        if (c < 256) Canvas.TextOutBytes(X, Y, QByteArray(1, char(c)));
      }
    }
  });
}
