// The Full Page Sample printout: one page per selected font with the twelve point-size
// lines, the sample lines in the four styles and the extended characters.
#include <iterator>

#include "printing/sheets.h"

namespace {

// A row of extended characters: each byte followed by a blank.
QByteArray extendedRow(int first, int last) {
  QByteArray row;
  for (int c = first; c <= last; ++c) {
    row += char(c);
    row += ' ';
  }
  return row;
}

}  // namespace

void PrintFullPage(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  const int x0 = run.XInch(0.6);
  const int L = run.PointSize(Canvas, 11);
  const int S = run.PointSize(Canvas, 12);

  // The job's twelve lines, in this order.
  struct SizeLine {
    int points;
    double top;
  };
  const SizeLine sizeLines[12] = {
      {8, 0.70},  {9, 0.87},  {10, 1.05}, {11, 1.25}, {12, 1.47}, {14, 1.70},
      {16, 1.95}, {18, 2.25}, {24, 2.57}, {36, 3.00}, {48, 3.60}, {60, 4.40},
  };
  struct StyleBlock {
    const char* label;
    tp::TFontStyles style;
  };
  const StyleBlock blocks[4] = {{"Normal", 0},
                                {"Bold", tp::fsBold},
                                {"Italic", tp::fsItalic},
                                {"Bold Italic", tp::fsBold | tp::fsItalic}};
  struct CharRow {
    int first, last;
    double advance;
  };
  const CharRow rows[4] = {{127, 158, 0.2}, {159, 190, 0.23}, {191, 222, 0.23}, {223, 255, 0.23}};

  PrintPagePerFont(run, Canvas, TSheet::FullPage, [&](const TJobFace& font) {
    // The heading left the style regular.
    const QString face = StyledFace(font, 0).Font;
    Canvas.Font().SetName(face);
    for (size_t i = 0; i < std::size(sizeLines); ++i) {
      Canvas.Font().SetSize(run.PointSize(Canvas, sizeLines[i].points));
      Canvas.TextOut(x0, run.YInch(sizeLines[i].top), job.SizeLines[i]);
    }

    int Y = run.YInch(5.5);
    for (const StyleBlock& block : blocks) {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetSize(L);
      Canvas.Font().SetStyle(0);
      const TStyledFace styled = StyledFace(font, block.style);
      Canvas.TextOut(x0, Y, QString::fromLatin1(block.label) + styled.Note);
      Y += run.YInch(0.17);
      Canvas.Font().SetStyle(styled.Style);
      Canvas.Font().SetName(styled.Font);
      Canvas.Font().SetSize(S);
      for (const QString& sample : job.SampleLines) {
        Canvas.TextOut(x0, Y, sample);
        Y += run.YInch(0.2);
      }
      Y += run.YInch(0.1);
    }

    Canvas.Font().SetName(job.HeadingFont);
    Canvas.Font().SetSize(L);
    Canvas.Font().SetStyle(0);
    Canvas.TextOut(x0, Y, QStringLiteral("Extended Characters"));
    Canvas.Font().SetName(face);
    Canvas.Font().SetSize(S);
    for (const CharRow& row : rows) {
      Y += run.YInch(row.advance);
      Canvas.TextOutBytes(x0, Y, extendedRow(row.first, row.last));
    }
  });
}
