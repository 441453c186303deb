#pragma once
#include <QString>

namespace tp {

// A profile (INI) file with the rules the settings file has always had: section and key
// names without regard to case; blanks around a value removed and one pair of enclosing
// quotes dropped when read; at most 1023 characters read; a write replaces the value in
// place or adds it to its section (creating section and file as needed), leaves every other
// line as it was, and replaces the file atomically. Files in Windows-1252 are read as
// such; what is written is UTF-8.
//
// Values hold no line breaks in the file: a value that has them is written in an escaped
// form that begins with a marker no single-byte file can hold, and reads back exactly.
class TIniFile {
public:
  explicit TIniFile(QString path);
  const QString& FileName() const { return path_; }

  static constexpr int MaxValueLength = 1023;

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Throws tp::Exception("Unable to write to <path>") when the file cannot be written;
  // the file is then as it was.
  void WriteString(const QString& section, const QString& key, const QString& value);

private:
  QString path_;
};

}  // namespace tp
