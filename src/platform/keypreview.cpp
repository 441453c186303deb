#include "platform/keypreview.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/dialogs.h"

namespace tp {

TKeyPreview::TKeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() {
  qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType() || !window_) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (w->window() != window_) return false;
  // A key goes first to the focused control (or to the window when none has the focus),
  // then up through its parents; only that first delivery is the press itself.
  QWidget* first = QApplication::focusWidget();
  if (!first || first->window() != window_) first = window_;
  if (w != first) return false;
  guarded([&] { handler_(static_cast<QKeyEvent*>(e)); });
  return false;
}

}  // namespace tp
