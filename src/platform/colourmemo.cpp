#include "platform/colourmemo.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/colourglyphs.h"

namespace tp {

ColourMemo::ColourMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] { refreshInk(); });
}

void ColourMemo::changeEvent(QEvent* e) {
  QPlainTextEdit::changeEvent(e);
  if (e->type() == QEvent::FontChange) refreshInk();
}

// A colour face's text is inked clear by a selection over the whole text (a colour of
// the characters only: the layout stays as it is); its glyphs are drawn by paintEvent.
void ColourMemo::refreshInk() {
  const bool colour = hasColourLayers(font());
  if (!colour && !colour_) return;
  colour_ = colour;
  QList<QTextEdit::ExtraSelection> clear;
  if (colour) {
    QTextEdit::ExtraSelection all;
    all.cursor = QTextCursor(document());
    all.cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    all.format.setForeground(QColor(0, 0, 0, 0));
    clear.append(all);
  }
  setExtraSelections(clear);
  viewport()->update();
}

void ColourMemo::paintEvent(QPaintEvent* e) {
  QPlainTextEdit::paintEvent(e);
  if (!colour_) return;
  QPainter painter(viewport());
  painter.setClipRect(e->rect());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::Text));  // for layers in the text's colour
  const QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF box = blockBoundingGeometry(block).translated(offset);
    if (box.top() > e->rect().bottom()) break;
    if (block.isVisible() && block.layout()) drawColourLayout(painter, font(), *block.layout(), box.topLeft());
  }
}

}  // namespace tp
