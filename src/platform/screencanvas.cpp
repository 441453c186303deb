/*
 * Passes a resolution to the two canvas classes: each widget constructor delegates to the one
 * taking ppi, which hands that single value to its base for both axes.
 */
#include "platform/screencanvas.h"

#include <QWidget>

namespace tp {

namespace {
int screenPpi(const QWidget* widget) {
  // No widget: 96 is assumed.
  return widget ? widget->logicalDpiY() : 96;
}
}  // namespace

TScreenCanvas::TScreenCanvas(QPainter& painter, const QWidget* widget)
    : TScreenCanvas(painter, screenPpi(widget)) {}

TScreenCanvas::TScreenCanvas(QPainter& painter, int ppi) : TPainterCanvas(painter, ppi, ppi) {
  setHinting(QFont::PreferDefaultHinting);  // crisp on the screen, as every other text there
}

TMeasuringCanvas::TMeasuringCanvas(const QWidget* widget) : TMeasuringCanvas(screenPpi(widget)) {}

TMeasuringCanvas::TMeasuringCanvas(int ppi) : TCanvas(ppi, ppi) {}

}  // namespace tp
