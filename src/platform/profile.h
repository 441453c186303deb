#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <cstddef>

#include <sys/types.h>

namespace tp {

// A profile (INI) file with the rules the settings file has always had, so that files
// written by the Windows program read as they did there.
//
// Layout: "[Section]" lines, each followed by "key=value" lines, one value per line. Section
// and key names are compared without regard to case, with the blanks around them ignored.
// Lines that are neither (comments starting with ';', blank lines, anything else) mean
// nothing and are kept as they are. Only the first section of a name is looked at, and in
// it the first line with the key.
//
// Reading: blanks (spaces, tabs) around the value are removed, then one pair of enclosing
// quotes is dropped when the value begins with " or ' and ends with the same quote. At most
// MaxValueLength characters arrive (never half a surrogate pair). A missing file, section
// or key gives the default. The file is read again on every call; settings files are small.
//
// Encoding: a file that is valid UTF-8 (a UTF-8 byte order mark is allowed and skipped) is
// read as UTF-8, anything else as Windows-1252, the Windows program's character set. What
// is written is UTF-8: rewriting a Windows-1252 file converts it whole, every byte to the
// same character (the five unassigned bytes to U+0081 and its kin), so no other value
// changes. A byte order mark stays.
//
// Files that are not regular files (a folder, a FIFO, a device) are never opened for
// reading: they read as a missing file, and writing them fails.
//
// Writing: the first line of the key in its section gets the new value in place, keeping
// everything before the value (the key's spelling, blanks around '='); otherwise
// "key=value" is added after the last non-blank line of the section; otherwise the section
// is added at the end of the file, after a blank line unless the file is empty or already
// ends in one. File and section are created as needed, but not the folder. Every other line
// keeps its text and its line end; new lines get the line end of the file's first line
// (CRLF files stay CRLF), LF in a new file. The file is replaced atomically (a temporary file
// beside it with the old file's permissions, flushed to disk, renamed over it; a symbolic
// link stays one and its target is replaced), so a failure at any point leaves the old file
// whole. Each write is made under a lock (a hidden lock file ".NAME.lock" beside the file),
// so that writers in several copies of the program never lose each other's keys, and its
// temporary file is hidden beside the file (".NAME.XXXX.tmp"); taking the lock removes
// those that killed writers left. A failure throws tp::Exception("Unable to write to <full path>"); so does a key
// or section name that cannot be one line's name (a line break, '=' or a leading '[' or
// ';' in a key, a ']' or line break in a section name), and an existing file that cannot
// be read whole: a read that fails or brings fewer bytes than the file's size (rewriting
// it would lose its other lines). Reading such a file gives the defaults.
//
// Line breaks in values: a value that contains CR or LF, or begins with the marker U+2424
// (which no Windows-1252 file can hold) once its blanks and enclosing quotes are left
// out, is written as the marker followed by the text with
// '\' as "\\", CR as "\r", LF as "\n", and a final space or tab as "\s" or "\t" (so the
// blank trimming cannot take it). Reading decodes a value that begins with the marker
// (after the blank and quote step); a backslash before any other character stays as it is.
// Such a value reads back exactly. Every other value is written verbatim, as the Windows
// program did, so "C:\fonts\new" stays that and old files read exactly as before.
class TIniFile {
public:
  explicit TIniFile(QString path);
  const QString& FileName() const { return path_; }

  static constexpr int MaxValueLength = 1023;
  static constexpr char16_t EscapeMarker = 0x2424;

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Throws tp::Exception("Unable to write to <path>") when the file cannot be written;
  // the file is then as it was.
  void WriteString(const QString& section, const QString& key, const QString& value);
  // Several keys, in their order, with one replace of the file: it is then either wholly
  // the old file or wholly the new one.
  void WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values);
  // The same into a new file, only when there is no file yet; false (nothing written)
  // when there is one.
  bool CreateWithStrings(const QString& section, const QList<QPair<QString, QString>>& values);

private:
  bool write(const QString& section, const QList<QPair<QString, QString>>& values, bool onlyWhenMissing);
  QString path_;
};

namespace detail {
// The read call behind every profile read (::read); tests put a failing one in its place.
extern ssize_t (*profileRead)(int fd, void* buffer, size_t count);
}  // namespace detail

}  // namespace tp
