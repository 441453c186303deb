#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tp {

// Windows-1252, the single-byte character set of the program's files and character maps:
// the character that byte b stands for (U+0081, U+008D, U+008F, U+0090 and U+009D for the
// five unassigned bytes, as Windows has them), and the byte for a character ('?' when it
// has none). Every byte maps to a character and back to itself.
char16_t cp1252ToUnicode(uint8_t b);
uint8_t unicodeToCp1252(char16_t c);
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

}  // namespace tp
