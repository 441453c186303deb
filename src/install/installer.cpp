#include "install/installer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "install/namereader.h"
#include "mainform/iif.h"
#include "platform/atomicfile.h"
#include "platform/fonts.h"
#include "platform/pathbytes.h"
#include "platform/registry.h"
#include "platform/regularfile.h"

namespace tp {

QString fontValueName(const QString& fullName) {
  return fullName + QStringLiteral(" (True Type)");
}

QString installFontsFolder() {
  const QString folder = userFontsFolder();
  return folder.isEmpty() ? QString() : folder + '/';
}

bool sameFileContents(const QString& a, const QString& b) {
  const OpenedFile fa = openRegularFile(pathBytes(a).constData());
  const OpenedFile fb = openRegularFile(pathBytes(b).constData());
  bool same = fa.ok() && fb.ok() && fa.st.st_size == fb.st.st_size;
  QFile x, y;
  if (same) same = x.open(fa.fd, QIODevice::ReadOnly) && y.open(fb.fd, QIODevice::ReadOnly);
  while (same && !x.atEnd()) {
    const QByteArray bx = x.read(1 << 16), by = y.read(1 << 16);
    same = !bx.isEmpty() && bx == by;
  }
  same = same && y.atEnd();
  if (fa.ok()) ::close(fa.fd);
  if (fb.ok()) ::close(fb.fd);
  return same;
}

namespace {

// "name.ttf" -> "name-2.ttf"; a name without an extension gets the number at its end.
QString numberedName(const QString& name, int n) {
  const int dot = name.lastIndexOf('.');
  if (dot <= 0) return name + '-' + QString::number(n);
  return name.left(dot) + '-' + QString::number(n) + name.mid(dot);
}

// Half-made copies go into a hidden folder of the font folder: fontconfig passes over
// names that begin with '.', and the rename into place stays on one file system.
TempPlace copyPlace(const QString& fontsFolder) {
  return TempPlace::in(fontsFolder + QStringLiteral(".typarium-partial"));
}

// Only a plain name inside the font folder is ever looked at or removed.
bool plainName(const QString& file) {
  return !file.isEmpty() && !file.contains('/') && file != QLatin1String(".") && file != QLatin1String("..");
}

QString systemText(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

bool isFontInstalled(const QString& fullName) {
  const QString folder = installFontsFolder();
  if (const auto v = FontStore::read().value(fontValueName(fullName));
      v && !folder.isEmpty() && storedFileState(folder, fullName, *v) == StoredFile::Same)
    return true;
  // A font fontconfig lists by this full name is installed, whoever installed it.
  return fontSource().hasFullName(fullName);
}

bool storedFileMissing(const QString& fontsFolder, const StoreValue& value) {
  if (!plainName(value.data) || fontsFolder.isEmpty()) return false;
  struct stat st {};
  return ::lstat(pathBytes(fontsFolder + value.data).constData(), &st) != 0 && errno == ENOENT;
}

StoredFile storedFileState(const QString& fontsFolder, const QString& fullName, const StoreValue& value) {
  if (!plainName(value.data) || fontsFolder.isEmpty()) return StoredFile::Changed;
  if (storedFileMissing(fontsFolder, value)) return StoredFile::Missing;
  const QString path = fontsFolder + value.data;
  if (value.identity) {
    struct stat st {};
    if (::stat(pathBytes(path).constData(), &st) != 0 || st.st_size != value.identity->size)
      return StoredFile::Changed;
    const auto id = fileIdentity(path);
    return id && *id == *value.identity ? StoredFile::Same : StoredFile::Changed;
  }
  // A store from before identities were kept: the file is the font when it has its name.
  return fontFileFaceNames(path).contains(fullName) ? StoredFile::Same : StoredFile::Changed;
}

QStringList fontFileFaceNames(const QString& path) {
  QStringList names;
  for (const FontNames& face : readFontEntries(pathBytes(path).toStdString()))
    names.append(QString::fromStdString(face.fullName).trimmed());
  return names;
}

namespace {

// What a run that was killed between recording a copy and putting it in place left in the
// store: a pending value whose file is in place, as it was recorded, becomes a value; any
// other is dropped (its copy never came, and the folder of copies is cleared next).
void settlePending(FontStore& store, const QString& fontsFolder) {
  const auto pending = store.pendingValues();
  if (pending.isEmpty()) return;
  for (const auto& [name, value] : pending) {
    store.removePending(name);
    if (!plainName(value.data) || !value.identity) continue;
    const auto id = fileIdentity(fontsFolder + value.data);
    if (id && *id == *value.identity) store.set(name, value);
  }
  store.write(nullptr);  // when this fails, the next run settles them again
}

// The full names of a font file's faces that the system's font library (fontconfig, with
// FreeType) reads: a face it cannot read would never be listed, whatever names it has.
// Each face is asked by its own index (a collection may have faces without names between).
QStringList readableFaces(const QString& path) {
  QStringList out;
  for (const FontNames& face : readFontFaces(pathBytes(path).toStdString()))
    if (fontFileFaceStyle(path, face.faceIndex)) out.append(QString::fromStdString(face.fullName).trimmed());
  return out;
}

}  // namespace

std::function<void()>& installStepHook() {
  static std::function<void()> hook;
  return hook;
}

QString unreadableFaceReason() {
  return QCoreApplication::translate("tp::Installer", "the system's font library cannot read this font");
}

InstallResult installFontFile(const QString& sourcePath, const QString& fontsFolder, const QString& fullName,
                              const QStringList& otherFaces) {
  InstallResult r;
  const StoreLock lock;
  if (!lock.locked()) {
    r.outcome = InstallOutcome::RegisterFailed;
    r.reason = QCoreApplication::translate("tp::Installer", "cannot lock the list of installed fonts: ") + lock.error();
    return r;
  }
  const TempPlace place = copyPlace(fontsFolder);
  // The folder of half-made copies is emptied by every run: a link or another user's
  // folder in its place is left alone, and nothing is installed through it.
  if (!removeLeftovers(QString(), place)) {
    r.reason = QCoreApplication::translate("tp::Installer",
                                           "%1 is not a folder of yours (a link, or another user's): Typarium "
                                           "leaves it alone; remove it and install again")
                   .arg(place.folder);
    return r;
  }
  FontStore store = FontStore::read();
  if (!store.readable()) {
    r.outcome = InstallOutcome::StoreUnreadable;
    r.reason = unreadableStoreMessage(store.error());
    return r;
  }
  settlePending(store, fontsFolder);
  const QString value = fontValueName(fullName);
  // Looked at again under the lock: another copy of the program may just have done it.
  if (const auto v = store.value(value); v && storedFileState(fontsFolder, fullName, *v) == StoredFile::Same) {
    r.outcome = InstallOutcome::AlreadyInstalled;
    r.fileName = v->data;
    return r;
  }
  if (fontSource().hasFullName(fullName)) {
    r.outcome = InstallOutcome::AlreadyInstalled;
    return r;
  }

  // The copy's name is text, as the store keeps it: a byte of the file's name that is not
  // UTF-8 becomes U+FFFD there (and a second such name gets a number, as any other).
  const QString name = displayPath(sourcePath.mid(sourcePath.lastIndexOf('/') + 1));
  QString target = name;
  bool copy = true;
  for (int n = 2;; ++n) {
    const QString dest = fontsFolder + target;
    struct stat st {};
    if (::lstat(pathBytes(dest).constData(), &st) != 0) break;
    if (S_ISREG(st.st_mode) && sameFileContents(sourcePath, dest)) {
      copy = false;  // this very font is there already
      break;
    }
    if (n > 9999) {
      r.reason = QCoreApplication::translate("tp::Installer", "no free file name for %1 in %2").arg(name, fontsFolder);
      return r;
    }
    target = numberedName(name, n);
  }
  const QString dest = fontsFolder + target;
  r.fileName = target;
  std::optional<PendingFile> pending;
  std::optional<FileIdentity> identity;
  auto dropCopy = [&] {
    pending.reset();
    removeLeftovers(QString(), place);
  };
  if (copy) {
    pending.emplace(dest, place);
    if (!pending->isOpen() || !pending->copyFrom(sourcePath)) {
      r.reason = QCoreApplication::translate("tp::Installer", "cannot copy %1 to %2: %3").arg(sourcePath, dest, systemText(errno));
      dropCopy();
      return r;
    }
    identity = fileIdentity(pending->tempPath());
  } else {
    identity = fileIdentity(dest);
  }
  if (!identity) {
    r.reason = QCoreApplication::translate("tp::Installer", "cannot read the copy of %1 back").arg(sourcePath);
    dropCopy();
    return r;
  }
  // Only faces that the system's font library reads from the very bytes that go into the
  // folder are recorded: a face it cannot read would be installed and yet never listed.
  const QStringList faces = otherFaces.isEmpty() ? QStringList{fullName} : otherFaces;
  const QStringList readable = readableFaces(copy ? pending->tempPath() : dest);
  if (!readable.contains(fullName)) {
    r.reason = unreadableFaceReason();
    dropCopy();
    return r;
  }
  const FontStore before = store;
  QList<QPair<QString, StoreValue>> values{{value, {target, identity}}};
  // The other faces of a collection come with the same copy, each one not installed yet.
  for (qsizetype i = 0; i < faces.size(); ++i) {
    const QString& other = faces[i];
    if (other == fullName || r.withIt.contains(other) || !readable.contains(other)) continue;
    const QString otherValue = fontValueName(other);
    const auto v = store.value(otherValue);
    if ((v && storedFileState(fontsFolder, other, *v) == StoredFile::Same) || fontSource().hasFullName(other))
      continue;
    values.append({otherValue, {target, identity}});
    r.withIt.append(other);
  }
  auto failRegister = [&](const QString& why) {
    r.outcome = InstallOutcome::RegisterFailed;
    r.reason = QCoreApplication::translate("tp::Installer", "cannot write %1: %2").arg(TFontRegistry::storePath(), why);
    r.withIt.clear();
    dropCopy();  // a font the store does not know of could never be removed
    return r;
  };
  if (copy) {
    // The store learns of the copy before it is in place, as pending: a run killed before
    // the rename leaves a pending value that the next run drops, one killed after it a
    // pending value whose file is there, which the next run makes a value. No value ever
    // names a file that never came, and no font file comes that the store does not know.
    for (const auto& [n, v] : values) store.setPending(n, v);
    if (QString why; !store.write(&why)) return failRegister(why);
    if (const auto& hook = installStepHook()) hook();
    if (!pending->commit()) {
      const int error = errno;
      FontStore(before).write(nullptr);
      r.withIt.clear();
      r.reason = QCoreApplication::translate("tp::Installer", "cannot copy %1 to %2: %3").arg(sourcePath, dest, systemText(error));
      removeLeftovers(QString(), place);
      return r;
    }
    for (const auto& [n, v] : values) store.removePending(n);
  }
  for (const auto& [n, v] : values) store.set(n, v);
  if (QString why; !store.write(&why)) {
    // The copy is in place: it goes again, with its pending values where they were written.
    if (copy) ::unlink(pathBytes(dest).constData());
    FontStore(before).write(nullptr);
    return failRegister(why);
  }
  removeLeftovers(QString(), place);
  r.outcome = InstallOutcome::Installed;
  return r;
}

UninstallResult uninstallFont(const QString& fullName, const QString& fontsFolder) {
  UninstallResult r;
  const StoreLock lock;
  if (!lock.locked()) {
    r.outcome = UninstallOutcome::StoreNotWritten;
    r.reason = QCoreApplication::translate("tp::Installer", "cannot lock the list of installed fonts: ") + lock.error();
    return r;
  }
  FontStore store = FontStore::read();
  if (!store.readable()) {
    r.outcome = UninstallOutcome::StoreUnreadable;
    r.reason = unreadableStoreMessage(store.error());
    return r;
  }
  settlePending(store, fontsFolder);
  const QString value = fontValueName(fullName);
  const std::optional<StoreValue> v = store.value(value);
  if (!v) return r;  // NotInstalled
  r.path = fontsFolder + v->data;
  const StoredFile state = storedFileState(fontsFolder, fullName, *v);
  // The value goes first, with those of the other faces recorded under the same file (a
  // collection's): when the store cannot be written, nothing is deleted.
  const FontStore before = store;
  const QString suffix = fontValueName(QString());
  for (const auto& [other, otherValue] : store.values())
    if (other != value && otherValue.data == v->data && other.endsWith(suffix))
      r.withIt.append(other.chopped(suffix.size()));
  store.remove(value);
  for (const QString& other : r.withIt) store.remove(fontValueName(other));
  if (QString why; !store.write(&why)) {
    r.outcome = UninstallOutcome::StoreNotWritten;
    r.reason = QCoreApplication::translate("tp::Installer", "cannot update %1: %2").arg(TFontRegistry::storePath(), why);
    r.withIt.clear();
    return r;
  }
  if (state == StoredFile::Missing) {
    r.outcome = UninstallOutcome::FileWasGone;
    return r;
  }
  if (state == StoredFile::Changed) {
    r.outcome = UninstallOutcome::FileKept;
    return r;
  }
  if (::unlink(pathBytes(r.path).constData()) != 0 && errno != ENOENT) {
    const int error = errno;
    // The file stays, so its values come back: the font can be removed again later.
    FontStore(before).write(nullptr);
    r.withIt.clear();
    r.outcome = UninstallOutcome::RemoveFailed;
    r.reason = QCoreApplication::translate("tp::Installer", "cannot remove %1: %2").arg(r.path, systemText(error));
    return r;
  }
  r.outcome = UninstallOutcome::Removed;
  return r;
}

QString unreadableStoreMessage(const QString& reason) {
  return QCoreApplication::translate("tp::Installer", "The list of installed fonts %1 cannot be read: %2. Repair or remove that file.")
      .arg(TFontRegistry::storePath(), reason);
}

QString alreadyInstalledMessage(const QString& fullName) {
  return QCoreApplication::translate("tp::Installer", "The font \"%1\" is already installed").arg(fullName);
}

QString unableToInstallMessage(const QString& fullName) {
  return QCoreApplication::translate("tp::Installer", "Unable to install font %1").arg(fullName);
}

QString unableToInstallMessage(const QString& fullName, const QString& reason) {
  if (reason.isEmpty()) return unableToInstallMessage(fullName);
  QString line = reason;
  line[0] = line[0].toUpper();
  if (!line.endsWith('.')) line += '.';
  return unableToInstallMessage(fullName) + QStringLiteral("\r\n") + line;
}

QString noFontsFolderMessage() {
  return QCoreApplication::translate("tp::Installer", 
      "There is no font folder to install fonts into.\r\nSet HOME (or XDG_DATA_HOME) to a folder you can "
      "write, then try again.");
}

QString installSummary(int installed) {
  return installed == 1 ? QCoreApplication::translate("tp::Installer", "Installed 1 font") : QCoreApplication::translate("tp::Installer", "Installed %1 fonts").arg(installed);
}

QString installSummary(const std::vector<InstalledFile>& files) {
  qsizetype faces = 0;
  for (const InstalledFile& f : files) faces += f.faces.size();
  QString text = installSummary(int(faces));
  if (qsizetype(files.size()) != faces)
    text += files.size() == 1 ? QCoreApplication::translate("tp::Installer", " from 1 file") : QCoreApplication::translate("tp::Installer", " from %1 files").arg(files.size());
  return text;
}

QStringList installedCollections(const std::vector<InstalledFile>& files) {
  QStringList lines;
  for (const InstalledFile& f : files)
    if (f.faces.size() > 1) lines << f.fileName + QStringLiteral(": ") + f.faces.join(QStringLiteral(", "));
  return lines;
}

}  // namespace tp
