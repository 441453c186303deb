// The Unicode Chart printout: for each selected font, every Unicode block in which the
// font maps a character, in code order, as rows of sixteen cells under the block's name,
// range and coverage. Blocks follow one another down the pages; one that does not fit
// goes on under its name and "(continued)" on the next page. A font's chart is one
// document, and the PDF's outline gets the font and each of its blocks.
#include "printing/sheets.h"
#include "platform/faces.h"
#include "platform/fonts.h"
#include "platform/ownfaces.h"
#include "platform/printer.h"
#include "printing/unicodeblocks.h"

namespace {

// The layout. Down the page in hundredths of an inch, so that the sums are exact.
constexpr int kTop = 80;           // the first block heading, under the page heading's rule
constexpr int kBottom = 1040;      // no row reaches below this (Letter and A4 alike)
constexpr int kCellHeight = 45;
constexpr int kHeadingHeight = 30;  // a block heading and the room under it
constexpr int kBlockGap = 20;       // between a block's last row and the next heading
constexpr int kCharTop = 6;         // the character, from the cell's top
constexpr int kCategoryTop = 11;    // the category of a character not drawn
constexpr int kLabelTop = 33;       // the code label
constexpr int kRowLabelTop = 17;    // the row's first code point
// Across, in inches.
constexpr double kRowLabelLeft = 0.6;
constexpr double kGridLeft = 1.2;
constexpr double kCellWidth = 0.39;
// Greys of the cells the font does not draw.
constexpr int kUnmappedGrey = 222;
constexpr int kUnassignedGrey = 150;

}  // namespace

void PrintUnicodeChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  tp::TPrinter& printer = run.Printer;
  PrintPagePerFont(run, Canvas, TSheet::UnicodeChart, [&](const TJobFace& font) {
    // A font file's face draws from its own copy (the face of its family that has the
    // style, or itself); an installed one is the system's.
    const TStyledFace styled = StyledFace(font, job.Style & (tp::fsBold | tp::fsItalic));
    const QString& face = styled.Font;
    const tp::TFontStyles style = styled.Style & (tp::fsBold | tp::fsItalic);
    const QString heading = font.Name + job.StyleSuffix + styled.Note;
    const tp::OwnFace* own = tp::ownFaceByFamily(face);
    const tp::FaceFile file =
        own ? tp::FaceFile{own->file, 0} : tp::faceFile(face, style & tp::fsBold, style & tp::fsItalic);
    const std::vector<char32_t> mapped =
        file.path.isEmpty() ? std::vector<char32_t>() : tp::mappedCharacters(file.path, file.index);
    const std::vector<tp::ChartBlock> blocks = tp::chartBlocks(mapped);
    auto isMapped = [&](char32_t c) { return std::binary_search(mapped.begin(), mapped.end(), c); };

    printer.Bookmark(0, heading, 0);
    const int labelSize = run.PointSize(Canvas, 6);
    const int charSize = run.PointSize(Canvas, 16);
    const int blockSize = run.PointSize(Canvas, 10);
    auto labelFont = [&] {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(0);
      Canvas.Font().SetSize(labelSize);
    };
    auto blockFont = [&] {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(tp::fsBold);
      Canvas.Font().SetSize(blockSize);
    };
    auto cellLeft = [&](int col) { return run.XInch(kGridLeft + col * kCellWidth); };
    auto down = [&](int hundredths) { return run.YInch(hundredths / 100.0); };
    const int pen = std::max(1, run.PrinterPpiY / 300);

    if (blocks.empty()) {
      blockFont();
      Canvas.TextOut(run.XInch(kRowLabelLeft), down(kTop),
                     QStringLiteral("This font maps no character of a Unicode block."));
      return;
    }

    int top = kTop;  // where the next heading or row goes
    for (const tp::ChartBlock& block : blocks) {
      // A heading goes where at least its first row fits under it.
      if (top > kTop && top + kHeadingHeight + kCellHeight > kBottom) {
        printer.NewPage();
        PrintPageHeading(run, Canvas, heading, job.HeadingFont);
        top = kTop;
      }
      printer.Bookmark(1, block.name, down(top));
      blockFont();
      Canvas.TextOut(run.XInch(kRowLabelLeft), down(top), tp::blockHeading(block));
      top += kHeadingHeight;

      size_t row = 0;
      while (row < block.rows.size()) {
        // The rows of this page: as many as fit, at least one.
        const int segmentTop = top;
        size_t end = row;
        while (end < block.rows.size() && (end == row || top + kCellHeight <= kBottom)) {
          const char32_t first = block.rows[end];
          const int rowTop = down(top);
          const int rowBottom = down(top + kCellHeight);
          for (int col = 0; col < 16; ++col) {
            const tp::ChartCell cell = tp::chartCell(first + char32_t(col), isMapped(first + char32_t(col)));
            int grey = -1;
            if (cell == tp::ChartCell::Unassigned)
              grey = kUnassignedGrey;
            else if (cell == tp::ChartCell::Unmapped ||
                     (cell == tp::ChartCell::NotDrawn && !isMapped(first + char32_t(col))))
              grey = kUnmappedGrey;
            if (grey >= 0)
              Canvas.FillRect(tp::rectLTRB(cellLeft(col), rowTop, cellLeft(col + 1), rowBottom), grey);
          }
          // The labels in one font, then the characters in the face: one change of font
          // each per row.
          labelFont();
          Canvas.TextOut(run.XInch(kRowLabelLeft), down(top + kRowLabelTop), tp::codeHex(first));
          for (int col = 0; col < 16; ++col) {
            const char32_t c = first + char32_t(col);
            const int left = cellLeft(col);
            const int width = cellLeft(col + 1) - left;
            const QString label = tp::codeHex(c);
            Canvas.TextOut(left + (width - Canvas.TextWidth(label)) / 2, down(top + kLabelTop), label);
            if (tp::chartCell(c, true) == tp::ChartCell::NotDrawn) {
              const QString category = tp::categoryName(c);
              Canvas.TextOut(left + (width - Canvas.TextWidth(category)) / 2, down(top + kCategoryTop),
                             category);
            }
          }
          Canvas.Font().SetName(face);
          Canvas.Font().SetStyle(style);
          Canvas.Font().SetSize(charSize);
          for (int col = 0; col < 16; ++col) {
            const char32_t c = first + char32_t(col);
            if (tp::chartCell(c, isMapped(c)) != tp::ChartCell::Drawn) continue;
            const QString text = QString::fromUcs4(&c, 1);
            const int left = cellLeft(col);
            const int width = cellLeft(col + 1) - left;
            Canvas.TextOut(left + (width - Canvas.TextWidth(text)) / 2, down(top + kCharTop), text);
          }
          top += kCellHeight;
          ++end;
        }
        // The grid of the rows drawn on this page.
        Canvas.SetPenWidth(pen);
        for (int y = segmentTop; y <= top; y += kCellHeight) {
          Canvas.MoveTo(cellLeft(0), down(y));
          Canvas.LineTo(cellLeft(16), down(y));
        }
        for (int col = 0; col <= 16; ++col) {
          Canvas.MoveTo(cellLeft(col), down(segmentTop));
          Canvas.LineTo(cellLeft(col), down(top));
        }
        row = end;
        if (row < block.rows.size()) {
          printer.NewPage();
          PrintPageHeading(run, Canvas, heading, job.HeadingFont);
          top = kTop;
          blockFont();
          Canvas.TextOut(run.XInch(kRowLabelLeft), down(top), block.name + QStringLiteral(" (continued)"));
          top += kHeadingHeight;
        }
      }
      top += kBlockGap;
    }
  });
}
