/*
 * Converts file names between bytes and QString so that each byte survives the round trip.
 * pathFromBytes steps through the input with utf8Length and stores either a whole character or one
 * stray byte as a lone low surrogate; pathBytes undoes this. hasRawBytes picks out paths without
 * such units, which take Qt's plain conversion. Both ways back rest on one rule: a unit in the raw
 * range stands for a byte unless a high surrogate comes right before it.
 */
#include "platform/pathbytes.h"

namespace tp {

namespace {

constexpr char16_t kRawBase = 0xDC00;

// The range starts at U+DC80 because a byte below 0x80 is valid UTF-8 by itself and is not stored
// this way.
bool isRaw(QChar c) {
  return c.unicode() >= kRawBase + 0x80 && c.unicode() <= kRawBase + 0xFF;
}

// The length of the UTF-8 character at data[i] (a shortest form, no surrogate, at most
// U+10FFFF), or 0 when the bytes there are not one.
int utf8Length(const unsigned char* s, qsizetype i, qsizetype n, char32_t& code) {
  const unsigned char b = s[i];
  int len;
  char32_t min;
  if (b < 0x80) {
    code = b;
    return 1;
  }
  // 0xC0 and 0xC1 are left out: they could start nothing but overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, min = 0x80, code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, min = 0x800, code = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, min = 0x10000, code = b & 0x07;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  for (int k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[i + k] & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below the minimum 0x800,
  // and ED A0 80 to the surrogate U+D800.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

QString pathFromBytes(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    char32_t code = 0;
    const int len = utf8Length(s, i, n, code);
    if (len == 0) {
      // One byte is used up, not the whole failed sequence, so a valid character right after it is
      // still found.
      out += QChar(char16_t(kRawBase + s[i]));
      ++i;
      continue;
    }
    if (code < 0x10000) {
      out += QChar(char16_t(code));
    } else {
      out += QChar(QChar::highSurrogate(code));
      out += QChar(QChar::lowSurrogate(code));
    }
    i += len;
  }
  return out;
}

QByteArray pathBytes(const QString& path) {
  if (!hasRawBytes(path)) return path.toUtf8();
  QByteArray out;
  out.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    const QChar c = path.at(i);
    // The low half of a real pair can lie in the raw range too: U+10080 is D800 DC80, and its DC80
    // must not become byte 0x80.
    const bool pairedLow = i > 0 && path.at(i - 1).isHighSurrogate();
    if (isRaw(c) && !pairedLow) {
      out += char(c.unicode() - kRawBase);
    } else if (c.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
      // Both halves are converted together, since neither has a UTF-8 form alone.
      out += QString(path.constData() + i, 2).toUtf8();
      ++i;
    } else {
      out += QString(c).toUtf8();
    }
  }
  return out;
}

bool hasRawBytes(const QString& path) {
  for (qsizetype i = 0; i < path.size(); ++i)
    if (isRaw(path.at(i)) && !(i > 0 && path.at(i - 1).isHighSurrogate())) return true;
  return false;
}

QString displayPath(const QString& path) {
  if (!hasRawBytes(path)) return path;
  return QString::fromUtf8(pathBytes(path));  // Qt's decoding gives U+FFFD for each such byte
}

}  // namespace tp
