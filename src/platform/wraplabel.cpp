/*
 * Breaks and draws the label's text without QLabel's painting: each paint calls shownLines afresh,
 * so a changed text, font or size needs no cached lines renewed.
 */
#include "platform/wraplabel.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tp {

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList TWrapLabel::shownLines() const {
  const QString t = text();
  const QRect room = contentsRect();
  const QFontMetrics fm(font());
  // Only whole lines count, but at least one: a height of 50 with a spacing of 16 gives 3.
  const int fit = std::max(1, room.height() / std::max(1, fm.lineSpacing()));
  QStringList lines;
  QTextLayout layout(t, font());
  QTextOption option;
  // A word wider than the label is split rather than running past its edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(room.width());
    if (lines.size() == fit - 1) {
      // The last line that has room: the rest of the text, cut with "…" when it is longer.
      const QString rest = t.mid(line.textStart());
      // The trimmed text is measured, so trailing blanks alone do not bring an ellipsis.
      const QString whole = rest.trimmed();
      const QString cut = fm.elidedText(rest, Qt::ElideRight, room.width());
      lines.append(fm.horizontalAdvance(whole) <= room.width() ? whole : cut);
      break;
    }
    lines.append(t.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

void TWrapLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  const QRect room = contentsRect();
  const int step = fontMetrics().lineSpacing();
  int y = room.top();
  for (const QString& line : shownLines()) {
    // Each string is already one line, so it is drawn without further wrapping.
    p.drawText(QRect(room.left(), y, room.width(), step), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               line);
    y += step;
  }
}

}  // namespace tp
