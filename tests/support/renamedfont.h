#pragma once
// Fonts whose names no font of the system has, for the tests and the benchmarks: the
// bytes of a DejaVu file with every "DejaVu" of its names (Latin-1 and UTF-16) replaced
// by `name` (six characters), which keeps every offset of the file.
#include <QByteArray>

namespace tpt {

inline QByteArray renamedDejaVu(QByteArray bytes, const QByteArray& name) {
  bytes.replace("DejaVu", name);
  QByteArray from16, to16;
  for (char c : QByteArray("DejaVu")) from16 += QByteArray(1, 0) + c;
  for (char c : name) to16 += QByteArray(1, 0) + c;
  bytes.replace(from16, to16);
  return bytes;
}

}  // namespace tpt
