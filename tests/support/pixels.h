#pragma once
// What a test reads of a picture: how much of it is near a colour.
#include <QColor>
#include <QImage>
#include <cstdlib>

namespace tpt {

// The share of the image's pixels near the colour (the three channels off by less than 60 together).
inline double shareOf(const QImage& picture, QColor want) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  long n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60;
    }
  return double(n) / (double(image.width()) * image.height());
}

}  // namespace tpt
