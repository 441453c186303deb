#pragma once
// Names without regard to case, as Qt folds and compares them, with a short way for the
// plain ASCII names that make up nearly every font list: with thousands of families the
// start folds and compares every name several times.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tp {

// The same as name.toCaseFolded().
inline QString foldedName(const QString& name) {
  const auto* p = reinterpret_cast<const char16_t*>(name.utf16());
  const qsizetype n = name.size();
  bool upper = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] >= 0x80) return name.toCaseFolded();
    upper = upper || char16_t(p[i] - u'A') < 26;
  }
  if (!upper) return name;
  QString folded(n, Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(folded.data());
  for (qsizetype i = 0; i < n; ++i) out[i] = char16_t(p[i] - u'A') < 26 ? char16_t(p[i] + 32) : p[i];
  return folded;
}

// The same as QString::compare(a, b, Qt::CaseInsensitive), value and all.
inline int compareFolded(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    char16_t ca = pa[i], cb = pb[i];
    // Beyond ASCII a character may fold onto an ASCII one (the Kelvin sign): Qt compares
    // the rest. What lies before is ASCII, so no surrogate pair is cut.
    if (ca >= 0x80 || cb >= 0x80) return QtPrivate::compareStrings(a.mid(i), b.mid(i), Qt::CaseInsensitive);
    if (char16_t(ca - u'A') < 26) ca += 32;
    if (char16_t(cb - u'A') < 26) cb += 32;
    if (ca != cb) return int(ca) - int(cb);
  }
  return a.size() == b.size() ? 0 : (a.size() > b.size() ? 1 : -1);
}

// The order of QString's operator<, code unit by code unit (negative, 0, positive), without
// a call into Qt per pair: names of a long list share long beginnings, passed four units at
// a time.
inline int compareUnits(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, pa + i, sizeof x);
    std::memcpy(&y, pb + i, sizeof y);
    if (x != y) break;
  }
  for (; i < n; ++i)
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() > b.size() ? 1 : -1);
}

}  // namespace tp
