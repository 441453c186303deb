#pragma once
// Files that are replaced whole or not at all: the settings file, the font store, an
// installed font and a printed PDF. A reader sees either the old file or the whole new
// one; a write that fails halfway (a full disk, a size limit) leaves the old file as it
// was and no temporary file behind. QSaveFile is not used: with Qt 6.4 it reports success
// after a write that failed halfway and puts the truncated file in place.
#include <QByteArray>
#include <QString>

namespace tp {

// Writes bytes to a new file beside path and renames it over path. A link is followed
// (the link stays), an existing file keeps its permissions, a new one gets the umask's.
// False when the file could not be written; path is then unchanged.
bool replaceFile(const QString& path, const QByteArray& bytes);

// Copies source to dest the same way: dest is replaced only by a whole copy.
bool copyFileAtomically(const QString& source, const QString& dest);

// A file that a writer of its own fills (a PDF writer, say): it writes to tempPath(), and
// commit() puts the result in place of the target. Without a commit the temporary file
// is removed when the object goes, and the target stays as it was.
class PendingFile {
public:
  explicit PendingFile(QString target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool isOpen() const { return !temp_.isEmpty(); }  // false: no temporary file could be made
  QString tempPath() const { return temp_; }
  QString target() const { return target_; }
  bool commit();  // syncs the temporary file and renames it over the target

private:
  QString target_;
  QString temp_;
};

}  // namespace tp
