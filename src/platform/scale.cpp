#include "platform/scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tp {

namespace {
double g_scale = 0;
}

double designScale() {
  if (g_scale <= 0) {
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
  // Liberation Sans has the widths the layouts were drawn for; a wider sans would cut
  // captions short.
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, S(designHeight)));
  f.setBold(bold);
  return f;
}

}  // namespace tp
