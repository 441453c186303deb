/*
 * Keeps the scroll bar and the content's offset in step with a range set by the caller. Range
 * changes and resizes go through updateBar, bar movements through scrollContentsBy, and both end
 * in placeContent, which moves the content.
 */
#include "platform/scrollbox.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace tp {

TScrollBox::TScrollBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  updateBar();
}

void TScrollBox::setContent(QWidget* content) {
  content_ = content;
  if (!content) return;
  content->setParent(viewport());
  content->show();
  placeContent();
}

int TScrollBox::ClientHeight() const {
  return viewport()->height();
}

void TScrollBox::setVertRange(int range) {
  range_ = std::max(0, range);
  updateBar();
}

int TScrollBox::VertPosition() const {
  return verticalScrollBar()->value();
}

void TScrollBox::setVertPosition(int position) {
  verticalScrollBar()->setValue(std::clamp(position, 0, verticalScrollBar()->maximum()));
}

void TScrollBox::updateBar() {
  QScrollBar* bar = verticalScrollBar();
  const int visible = std::max(1, ClientHeight());
  // With a range of 500 and 200 visible, the bar runs from 0 to 300; a range below the visible
  // height leaves only position 0.
  bar->setRange(0, std::max(0, range_ - visible));
  bar->setPageStep(visible);
  bar->setSingleStep(std::max(1, visible / 20));
  placeContent();
}

void TScrollBox::placeContent() {
  // The QPointer turns null when the content widget is deleted, so a late scroll does nothing.
  if (content_) content_->move(0, -verticalScrollBar()->value());
}

void TScrollBox::scrollContentsBy(int, int) {
  placeContent();
}

void TScrollBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateBar();
}

}  // namespace tp
