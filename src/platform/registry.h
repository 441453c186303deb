#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/filelock.h"

namespace tp {

// The user's font folder ($XDG_DATA_HOME/fonts, by default ~/.local/share/fonts), created
// when missing, without a trailing '/'. Empty when no such folder can be named. A folder
// that cannot be created is still returned: copying a font into it then fails and says
// where.
QString userFontsFolder();

// What identifies a file that was installed: its size and the SHA-256 of its bytes.
struct FileIdentity {
  qint64 size = -1;
  QByteArray sha256;  // hex
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at path (opened without waiting; a regular file only), or
// nothing when it cannot be read.
std::optional<FileIdentity> fileIdentity(const QString& path);

// One value of the store: the file name, and what identified the file when it was
// installed (missing in stores written before identities were kept).
struct StoreValue {
  QString data;
  std::optional<FileIdentity> identity;
};

// The installed-fonts store: string values (a font's full name + " (True Type)" -> its
// file name in the font folder), kept in a small file of the user's data folder
// ($XDG_DATA_HOME/typarium/installed-fonts.json) and replaced atomically at each write:
//   {"values": {NAME: FILE, ...}, "identities": {NAME: {"size": N, "sha256": HEX}, ...}}
// "values" is the layout older stores have (they are read as they are); "identities" is
// beside it, so that those older programs still read the values.
//
// A store is read once, changed in memory and written back whole. Every change is made
// under the store's lock (StoreLock), so that copies of the program that install or
// remove fonts at the same time never lose each other's values. A missing store holds no
// value; a file that is there but cannot be read as a store (bad JSON, a folder, a FIFO,
// no permission) is reported with the reason and never written over.
class FontStore {
public:
  static FontStore read();

  bool readable() const { return error_.isEmpty(); }
  // Why the store cannot be read: "not valid JSON (...)", "it is a folder, not a file", ...
  QString error() const { return error_; }

  std::optional<StoreValue> value(const QString& name) const;
  // Every value, sorted by name without regard to case.
  QList<QPair<QString, StoreValue>> values() const;
  void set(const QString& name, const StoreValue& value);
  void remove(const QString& name);

  // Values of a copy that is on its way into the font folder: written before the copy is
  // renamed into place and made values once it is there, so that the store knows every
  // font file the folder gets and yet holds no value whose file never came. They sit
  // beside "values" (as "pending"), so that no reader of the values takes them for
  // installed fonts.
  QList<QPair<QString, StoreValue>> pendingValues() const;
  void setPending(const QString& name, const StoreValue& value);
  void removePending(const QString& name);
  // Replaces the file with the values; false with the system's reason ("No space left on
  // device") when it could not be written, the file then being as it was.
  bool write(QString* reason);

private:
  QJsonObject values_, identities_, pending_;
  QString error_;
};

// The store's lock (a lock file beside the store), held for each whole read-modify-write.
// Taking it also clears the temporary files of store writes that a killed run left.
class StoreLock {
public:
  StoreLock();
  bool locked() const { return lock_ && lock_->locked(); }
  QString error() const;

private:
  std::optional<FileLock> lock_;
  QString error_;
};

// The store's values through the interface the installation expects.
//
// ValueExists also says yes for every font that fontconfig already knows by its full
// name (read-only values: a font the system has is installed).
class TFontRegistry {
public:
  static QString storePath();  // empty when no data folder can be named
  static QString lockPath();   // the store's lock file, beside it

  static bool ValueExists(const QString& name);
  // False when the store could not be read (a damaged file) or written. Each takes the
  // store's lock for its change.
  static bool WriteString(const QString& name, const QString& data);
  static bool DeleteValue(const QString& name);
  // The store's own values, sorted by name without regard to case.
  static QList<QPair<QString, QString>> Values();
  // The data of a value of the store itself (not fontconfig's); empty when there is none.
  static QString ReadString(const QString& name);
};

}  // namespace tp
