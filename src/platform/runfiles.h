#pragma once
// The temporary files and folders of a run (a PDF on its way, its parts, the pages of
// --images, the private copies of font files): hidden, named with the run's process and
// machine, removed when the run ends, also when it is ended by SIGTERM, SIGINT or SIGHUP
// (it then dies of that signal), and, when it was killed outright, by a later run, which
// removes only what is provably of a run of this program that is gone: its name says so,
// this user owns it, and no process of that number is alive on this machine.
#include <QByteArray>
#include <QString>

namespace tp {

// "<pid>-<machine>": the part of a temporary name that tells whose it is.
QByteArray runTag();

// Keeps a path for removal on a signal (a folder with the files in it); returns its slot,
// or -1 when every slot is taken. Forget it when the path is gone or has become a file of
// the user's.
int rememberRunPath(const QByteArray& path, bool folder);
void forgetRunPath(int slot);

// Makes SIGTERM, SIGINT and SIGHUP remove the remembered paths and then end the process by
// that signal, as it would have ended without.
void cleanUpOnSignals();

// A new name of this run: `start` + runTag() + "-" + random letters + `end`, with `start`
// cut short where the whole would pass the system's limit on a name's length.
QByteArray runName(const QByteArray& start, const QByteArray& end);

// Removes from `folder` what gone runs left under names that runName(start, end) gives:
// files, and folders with the files in them (never through a link, only this user's).
void removeLeftoversOfGoneRuns(const QString& folder, const QByteArray& start, const QByteArray& end);

// A private folder of the run (0700), `prefix` + tag in `parent`: made at once, removed with
// its files when the object goes. isValid() false when it could not be made (errno says why).
class RunFolder {
public:
  RunFolder(const QString& parent, const QByteArray& prefix);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  bool isValid() const { return !path_.isEmpty(); }
  QString path() const { return path_; }
  QString filePath(const QString& name) const { return path_ + '/' + name; }
  QString errorString() const { return error_; }

private:
  QString path_;
  QString error_;
  int slot_ = -1;
};

}  // namespace tp
