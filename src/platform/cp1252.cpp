#include "platform/cp1252.h"

#include <array>

namespace tp {

namespace {

// 0x80-0x9F, the only range where Windows-1252 differs from Latin-1. The five bytes the
// code page leaves unassigned stand for the control characters of the same number, as
// Windows maps them, so that every byte survives a round trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t cp1252ToUnicode(uint8_t b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
  return char16_t(b);
}

uint8_t unicodeToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return uint8_t(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return uint8_t(0x80 + i);
  return '?';
}

QString fromCp1252(const QByteArray& bytes) {
  QString out;
  out.resize(bytes.size());
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(cp1252ToUnicode(uint8_t(bytes[i])));
  return out;
}

QByteArray toCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the BMP is one '?', not one per surrogate.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out.append(char(unicodeToCp1252(text[i].unicode())));
  }
  return out;
}

}  // namespace tp
