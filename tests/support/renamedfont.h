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

namespace tpt {

// The bytes of a TrueType or OpenType file (not a collection) with its naming table
// replaced by `table`: the new table goes at the end and the directory points at it, so
// the font stays one that the system's font library reads, under the new names.
inline QByteArray withNameTable(QByteArray font, const QByteArray& table) {
  auto get16 = [&](int at) { return (uchar(font[at]) << 8) | uchar(font[at + 1]); };
  auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) font[at + i] = char(v >> (24 - 8 * i));
  };
  while (font.size() % 4) font.append('\0');
  const int tables = get16(4);
  for (int i = 0; i < tables; ++i) {
    const int entry = 12 + 16 * i;
    if (font.mid(entry, 4) != "name") continue;
    put32(entry + 8, quint32(font.size()));
    put32(entry + 12, quint32(table.size()));
    font.append(table);
    break;
  }
  return font;
}

}  // namespace tpt
