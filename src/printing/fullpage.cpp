// The Full Page Sample printout: one page per selected font with the twelve point-size
// lines, the sample lines in the four styles and the extended characters.
#include <QLineEdit>

#include "mainform/mainform.h"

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

void TfrmMain::PrintFullPage(tp::TCanvas& Canvas) {
  SampleLines[2] = txtSample->text();
  const int x0 = XInch(0.6);
  const int L = PointSize(Canvas, 11);
  const int S = PointSize(Canvas, 12);

  struct SizeLine {
    QLineEdit* edit;
    int points;
    double top;
  };
  const SizeLine sizeLines[12] = {
      {txt8Pt, 8, 0.70},   {txt9Pt, 9, 0.87},   {txt10Pt, 10, 1.05}, {txt11Pt, 11, 1.25},
      {txt12Pt, 12, 1.47}, {txt14Pt, 14, 1.70}, {txt16Pt, 16, 1.95}, {txt18pt, 18, 2.25},
      {txt24Pt, 24, 2.57}, {txt36pt, 36, 3.00}, {txt48Pt, 48, 3.60}, {txt60pt, 60, 4.40},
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

  PrintPagePerFont(Canvas, "Full Pages Printed: %d", [&](const QString& face) {
    Canvas.Font().SetName(face);
    for (const SizeLine& line : sizeLines) {
      Canvas.Font().SetSize(PointSize(Canvas, line.points));
      Canvas.TextOut(x0, YInch(line.top), line.edit->text());
    }

    int Y = YInch(5.5);
    for (const StyleBlock& block : blocks) {
      Canvas.Font().SetName(HeadingFontName);
      Canvas.Font().SetSize(L);
      Canvas.Font().SetStyle(0);
      Canvas.TextOut(x0, Y, QString::fromLatin1(block.label));
      Y += YInch(0.17);
      Canvas.Font().SetStyle(block.style);
      Canvas.Font().SetName(face);
      Canvas.Font().SetSize(S);
      for (const QString& sample : SampleLines) {
        Canvas.TextOut(x0, Y, sample);
        Y += YInch(0.2);
      }
      Y += YInch(0.1);
    }

    Canvas.Font().SetName(HeadingFontName);
    Canvas.Font().SetSize(L);
    Canvas.Font().SetStyle(0);
    Canvas.TextOut(x0, Y, QStringLiteral("Extended Characters"));
    Canvas.Font().SetName(face);
    Canvas.Font().SetSize(S);
    for (const CharRow& row : rows) {
      Y += YInch(row.advance);
      Canvas.TextOutBytes(x0, Y, extendedRow(row.first, row.last));
    }
  });
}
