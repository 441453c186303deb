#pragma once
// Files that are replaced whole or not at all: the settings file, the font store, an
// installed font and a printed PDF. A reader sees either the old file or the whole new
// one; a write that fails halfway (a full disk, a size limit) leaves the old file as it
// was and no temporary file behind. QSaveFile is not used: with Qt 6.4 it reports success
// after a write that failed halfway and puts the truncated file in place.
#include <QByteArray>
#include <QString>

namespace tp {

// Where a replace puts its temporary file until the rename. Beside the target it is
// "name.XXXX.tmp"; hidden beside it ".name.XXXX.tmp", so that a file manager or a folder
// scanner (fontconfig skips names that begin with '.') passes it over (the name is cut
// short where the whole would pass the system's limit on a name's length); in a folder of
// its own (created when missing, which must be on the target's file system) it is
// "XXXX.tmp" there. A run that is killed before the rename leaves the temporary
// file; removeLeftovers() clears what such runs left.
//
// Of a run (ofRun): hidden beside the target and named with the run's process and machine
// (".name.<pid>-<machine>-XXXX.tmp", see runfiles.h), for a file that no lock guards (a
// printed PDF): a later run removes those of runs that are gone (removeRunLeftovers).
struct TempPlace {
  enum Kind { Beside, HiddenBeside, Folder, OfRun } kind = Beside;
  QString folder;  // for Folder
  static TempPlace hidden() { return {HiddenBeside, QString()}; }
  static TempPlace in(const QString& folder) { return {Folder, folder}; }
  static TempPlace ofRun() { return {OfRun, QString()}; }
};

// Removes the temporary files of target's replaces at TempPlace::ofRun() that runs which
// are gone (killed) left beside it.
void removeRunLeftovers(const QString& target);

// Writes bytes to a new file beside path and renames it over path. A link is followed
// (the link stays), an existing file keeps its permissions, a new one gets the umask's.
// False when the file could not be written; path is then unchanged and errno says why.
bool replaceFile(const QString& path, const QByteArray& bytes, const TempPlace& place = {});

// Copies source to dest the same way: dest is replaced only by a whole copy. The source
// is opened without waiting and must be a regular file.
bool copyFileAtomically(const QString& source, const QString& dest, const TempPlace& place = {});

// Removes the temporary files that replaces of target left behind (both the visible and
// the hidden form beside it), or, for a place in a folder, every file in that folder and
// the folder when it is then empty. Only for a caller that holds the lock under which
// every replace of that target is made, so that no replace is under way. Entries are
// removed by their own names (a link goes, never what it points at). A place in a folder
// that is not a real folder of this user (a link to another folder, say) is left alone,
// and is never written into either: false then.
bool removeLeftovers(const QString& target, const TempPlace& place);

// Whether folder is a folder of this user's, itself and not a link to one.
bool isOwnFolder(const QString& folder);

// A file that a writer of its own fills (a PDF writer, say): it writes to tempPath(), and
// commit() puts the result in place of the target. Without a commit the temporary file
// is removed when the object goes (or when SIGTERM, SIGINT or SIGHUP ends the program,
// see runfiles.h), and the target stays as it was.
class PendingFile {
public:
  explicit PendingFile(QString target, const TempPlace& place = {});
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool isOpen() const { return !temp_.isEmpty(); }  // false: no temporary file could be made
  QString tempPath() const { return temp_; }
  QString target() const { return target_; }
  // Fills the temporary file with a copy of source (opened without waiting, a regular
  // file only); false with errno set when that fails.
  bool copyFrom(const QString& source);
  bool commit();  // syncs the temporary file and renames it over the target; errno on failure

private:
  QString target_;
  QString temp_;
  int slot_ = -1;  // the temporary file, for removal on a signal
};

}  // namespace tp
