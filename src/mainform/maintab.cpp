// The Main tab's font side: the details and sample of the current font.
#include "mainform/catalogue.h"
#include "mainform/mainform.h"
#include "platform/faces.h"
#include "platform/fontengines.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kNoScreenFont =
    QStringLiteral("This font does not have an equivalent screen font\r\nand cannot be displayed.");

// How much smaller the font would have to be for every line of text to lie on one line
// of the box, and (when wholeHeight) for all of them to lie within its height, laid out as
// the box lays out its text: 1 when they do already.
qreal shrinkToBox(const QFont& font, const QStringList& lines, const QSizeF& room, bool wholeHeight) {
  tp::prepareFontEngine(font, nullptr);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal shrink = 1, height = 0;
  for (const QString& text : lines) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(room.width());
      height += line.height();
      if (line.textLength() < text.size()) {
        // Wider than the box: how much, from the line's width unbroken.
        line.setLineWidth(1e6);
        shrink = std::min(shrink, room.width() / std::max(line.naturalTextWidth(), qreal(1)));
        shrink = std::min(shrink, qreal(0.999));
      }
    }
    layout.endLayout();
  }
  // The box counts whole pixels and keeps one spare below the last line.
  if (wholeHeight && height > room.height() - 1)
    shrink = std::min(shrink, std::max(room.height() - 1, qreal(1)) / height);
  return shrink;
}

// font itself when its lines fit the box; else the same font made smaller, in whole
// pixels down to minimumPixels, until they fit. A font whose lines fit at no size in that
// range keeps its size: a long text wraps as the user typed it. Each size tried loads the
// font anew, so the first guess comes from the measured overflow.
QFont fittedToBox(const QFont& font, int pixels, int minimumPixels, const QStringList& lines,
                  const QSizeF& room, bool wholeHeight) {
  const double pointsPerPixel = font.pointSizeF() > 0 ? font.pointSizeF() / pixels : 0;
  auto at = [&](int px) {
    QFont f = font;
    if (pointsPerPixel > 0)
      f.setPointSizeF(px * pointsPerPixel);
    else
      f.setPixelSize(px);
    return f;
  };
  qreal shrink = shrinkToBox(font, lines, room, wholeHeight);
  int px = pixels;
  while (shrink < 1) {
    px = std::min(px - 1, int(std::floor(px * shrink)));
    if (px < std::max(1, minimumPixels)) return font;
    shrink = shrinkToBox(at(px), lines, room, wholeHeight);
  }
  return px == pixels ? font : at(px);
}

}  // namespace

void TfrmMain::ShowSampleFont() {
  const QFont current = memDispFont->font();
  const qreal margin = memDispFont->document()->documentMargin();
  // The room inside the box's margins, without scroll bars: a fitted sample needs none.
  const QSizeF room = QSizeF(memDispFont->contentsRect().size()) - QSizeF(2 * margin, 2 * margin);
  QFont f;
  if (!NoScreenFont) {
    f = tp::sampleFont(CurrentFontName, SampleSize);
    f.setBold(current.bold());
    f.setItalic(current.italic());
    tp::prepareFontEngine(f, nullptr);
    // At the chosen size and below, the three lines show whole: a font wider or taller
    // than the box was drawn for is drawn a little smaller (down to three quarters).
    const int px = QFontInfo(f).pixelSize();
    if (SampleSize <= 12 && px > 0)
      f = fittedToBox(f, px, px * 3 / 4, memDispFont->toPlainText().split(QLatin1Char('\n')), room, true);
  } else {
    // The design's "System" font: the interface's face, at the sample's default size or
    // as much smaller as the message needs to take its two lines, whatever the size
    // chosen for the samples (the screen font it stands for has one size).
    f = tp::sampleFont(tp::interfaceFamily(), 12);
    f.setBold(current.bold());
    f.setItalic(current.italic());
    const int px = QFontInfo(f).pixelSize();
    if (px > 0) f = fittedToBox(f, px, 1, memDispFont->toPlainText().split(QLatin1Char('\n')), room, false);
  }
  memDispFont->setFont(f);
}

void TfrmMain::lstFontsClick() {
  const int index = lstFonts->ItemIndex();
  CurrentFontName = index >= 0 ? lstFonts->Item(index) : QString();
  if (PrintOnly()) {
    // The job reads the count of the selection alone.
    SelectedCount = lstFonts->SelCount();
    return;
  }

  NoScreenFont = !(index >= 0 && IsScreenFont(CurrentFontName));
  if (!NoScreenFont)
    memDispFont->setPlainText(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz1234567890\r\n") +
        txtSample->text());
  else
    // An empty list has no font to speak of.
    memDispFont->setPlainText(index >= 0 ? kNoScreenFont : QString());
  ShowSampleFont();

  lblSample->setText(QStringLiteral("Sample: ") + CurrentFontName);

  SelectedCount = lstFonts->SelCount();
  lblSelected->setText(QStringLiteral("Selected: %1").arg(SelectedCount));

  lblStyles->setText(QStringLiteral("Styles: "));
  if (index >= 0)
    tp::EnumFontFamilies(
        CurrentFontName,
        [this](const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int type, intptr_t data) {
          return StyleEnumProc(elf, ntm, type, data);
        },
        0);

  const QString styles = catalogue::StylesLine(lblStyles->text());
  lblStyles->setText(styles);
  lblStyles->setToolTip(styles);  // the whole list, when the two lines cannot hold it

  if (NoScreenFont) FontTypeText = QStringLiteral("Printer Resident");
  lblFontType->setText(QStringLiteral("Font Type: ") + FontTypeText);
}

void TfrmMain::chkSampleBoldClick() {
  QFont f = memDispFont->font();
  f.setBold(chkSampleBold->isChecked());
  memDispFont->setFont(f);
  ShowSampleFont();
}

void TfrmMain::chkSampleItalicClick() {
  QFont f = memDispFont->font();
  f.setItalic(chkSampleItalic->isChecked());
  memDispFont->setFont(f);
  ShowSampleFont();
}

void TfrmMain::spnPointSizeChange() {
  if (!spnPointSize->ValueInRange()) return;
  SampleSize = spnPointSize->Value();
  ShowSampleFont();
}

void TfrmMain::cmdSelectAllClick() {
  // Hidden while selecting, so the list is drawn once, not once per entry.
  lstFonts->hide();
  lstFonts->SelectAll();
  lstFonts->show();
  SelectedCount = FontCount;
  lblSelected->setText(QStringLiteral("Selected: %1").arg(SelectedCount));
}
