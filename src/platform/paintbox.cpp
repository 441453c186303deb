/*
 * Lends Paint's handlers a stack painter through a member pointer, so they must be connected
 * directly; a queued one finds null.
 */
#include "platform/paintbox.h"

#include <QPaintEvent>
#include <QPainter>

namespace tp {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  painter_ = &painter;
  exposed_ = e->rect();
  // Declared after painter, so the pointer is cleared before the painter is destroyed, on every
  // way out.
  struct Reset {
    TPaintBox* box;
    ~Reset() {
      box->painter_ = nullptr;
      box->exposed_ = QRect();
    }
  } reset{this};
  emit Paint();
}

}  // namespace tp
