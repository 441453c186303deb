#pragma once
// File names are bytes. Qt's own conversion (QFile::encodeName, decodeName) reads them as
// UTF-8 and turns every byte that is not UTF-8 into U+FFFD, so a name such as "\xff\xfe.ttf"
// comes back as another name that does not exist. These two keep every byte: a byte that
// is not part of a UTF-8 character is held as the lone surrogate U+DC00 + byte (which no
// UTF-8 text decodes to), and written back as that byte. A path of the program goes
// through them wherever it meets the system; Qt's file classes are not used with a path
// that may hold such bytes.
#include <QByteArray>
#include <QString>

namespace tp {

QString pathFromBytes(const QByteArray& bytes);
inline QString pathFromBytes(const char* bytes) {
  return pathFromBytes(QByteArray(bytes));
}
QByteArray pathBytes(const QString& path);

// Whether a path holds a byte that is not UTF-8 (one that Qt's file classes cannot open).
bool hasRawBytes(const QString& path);

// The path as text to show in a window: each byte that is not UTF-8 as U+FFFD.
QString displayPath(const QString& path);

}  // namespace tp
