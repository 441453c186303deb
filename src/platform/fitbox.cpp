#include "platform/fitbox.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/fontengines.h"

namespace tp {

namespace {

// How much smaller the font would have to be for every line of text to lie on one line
// of the box, and (when wholeHeight) for all of them to lie within its height, laid out as
// the box lays out its text: 1 when they do already.
qreal shrinkToBox(const QFont& font, const QStringList& lines, const QSizeF& room, bool wholeHeight) {
  prepareFontEngine(font, nullptr);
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

}  // namespace

QFont fittedToBox(const QFont& font, int pixels, int minimumPixels, const QStringList& lines,
                  const QSizeF& room, bool wholeHeight) {
  // Each size tried loads the font anew, so the first guess comes from the measured overflow.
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

QSizeF memoRoom(const QPlainTextEdit* memo) {
  const qreal margin = memo->document()->documentMargin();
  return QSizeF(memo->contentsRect().size()) - QSizeF(2 * margin, 2 * margin);
}

QFont fittedSampleFont(const QFont& font, int points, const QPlainTextEdit* memo) {
  QFont f = font;
  f.setPointSize(points);
  prepareFontEngine(f, nullptr);
  const int px = QFontInfo(f).pixelSize();
  if (points > 12 || px <= 0) return f;
  return fittedToBox(f, px, px * 3 / 4, memo->toPlainText().split(QLatin1Char('\n')), memoRoom(memo), true);
}

}  // namespace tp
