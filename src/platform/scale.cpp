/*
 * Turns design lengths into screen pixels through one cached factor: the first call of designScale
 * measures it, and S, designRect and place all use that same value.
 */
#include "platform/scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/faces.h"

namespace tp {

namespace {
double g_scale = 0;
}

double designScale() {
  if (g_scale <= 0) {
    // Without a primary screen 96 is used: 96 / 120 = 0.8, so 13 design pixels become 10.
    double dpi = 96;
    if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInch();
    g_scale = dpi / 120.0;
  }
  return g_scale;
}

void setDesignScaleForTesting(double scale) {
  g_scale = scale;
}

int S(int designPixels) {
  return int(std::lround(designPixels * designScale()));
}

QRect designRect(int left, int top, int width, int height) {
  return QRect(S(left), S(top), S(width), S(height));
}

void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(designRect(left, top, width, height));
}

QFont uiFont(int designHeight, bool bold) {
  return interfaceFont(designHeight, bold);
}

}  // namespace tp
