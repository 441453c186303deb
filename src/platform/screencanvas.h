#pragma once
// Canvases of the screen: one that paints on a widget during its paint event, at the
// screen's resolution, with the screen's hinting; and one that only measures, for a
// height worked out outside a paint event. Both are canvases like the printer's, so the
// code that lays out a list draws on either.
#include "platform/canvas.h"

class QWidget;

namespace tp {

class TScreenCanvas : public TPainterCanvas {
public:
  // painter paints on widget; the resolution is the widget's logical one.
  TScreenCanvas(QPainter& painter, const QWidget* widget);
  // For painting an image at a chosen resolution (tests compare what is drawn).
  TScreenCanvas(QPainter& painter, int ppi);
};

class TMeasuringCanvas : public TCanvas {
public:
  explicit TMeasuringCanvas(const QWidget* widget);  // the widget's logical resolution
  explicit TMeasuringCanvas(int ppi);

protected:
  void drawText(const CanvasOp&) override {}
  void drawLine(QPoint, QPoint, int) override {}
  void drawBox(const QRect&, unsigned, int) override {}
};

}  // namespace tp
