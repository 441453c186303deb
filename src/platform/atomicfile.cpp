#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/regularfile.h"

namespace tp {

namespace {

// The file that a write to path really changes: the end of a link, so the link stays.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
  return path;
}

// The temporary file's name for target at place (with `random` in it).
QByteArray tempName(const QString& target, const TempPlace& place, const QByteArray& random) {
  const QFileInfo info(target);
  const QByteArray name = QFile::encodeName(info.fileName()) + '.' + random + ".tmp";
  switch (place.kind) {
    case TempPlace::Beside:
      return QFile::encodeName(target) + '.' + random + ".tmp";
    case TempPlace::HiddenBeside:
      return QFile::encodeName(info.absolutePath()) + "/." + name;
    case TempPlace::Folder:
      return QFile::encodeName(place.folder) + '/' + name;
  }
  return QByteArray();
}

// A new, empty file for target at place (opened for writing), or -1 with errno set.
int createTemp(const QString& target, const TempPlace& place, QByteArray& temp) {
  if (place.kind == TempPlace::Folder) {
    // 0700: a half-copied file is nobody else's business.
    if (::mkdir(QFile::encodeName(place.folder).constData(), 0700) != 0 && errno != EEXIST) {
      temp.clear();
      return -1;
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = tempName(target, place, QByteArray::number(QRandomGenerator::global()->generate(), 36));
    // 0666 lets the umask decide for a new file, as for any file the user creates.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int saved = errno;
  temp.clear();
  errno = saved;
  return -1;
}

bool writeAll(int fd, const char* data, qsizetype size) {
  for (qsizetype done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size_t(size - done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return false;
  }
  return true;
}

// Gives the temporary file the permissions of the file it replaces, syncs and closes it,
// and renames it over target; removes it when any step fails, keeping that step's errno.
bool finish(int fd, const QByteArray& temp, const QString& target, bool ok) {
  int error = ok ? 0 : errno;
  auto check = [&](bool step) {
    if (!step && ok) {
      ok = false;
      error = errno;
    }
  };
  const QByteArray final = QFile::encodeName(target);
  struct stat old {};
  if (ok && ::stat(final.constData(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) {
      ok = false;
      error = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    }
    if (ok) check(::fchmod(fd, old.st_mode & 07777) == 0);
  }
  if (ok) check(::fsync(fd) == 0);
  check(::close(fd) == 0);
  if (ok) check(::rename(temp.constData(), final.constData()) == 0);
  if (!ok) {
    ::unlink(temp.constData());
    errno = error;
    return false;
  }
  // Make the rename itself last; a folder that cannot be synced does not undo the write.
  const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
  if (int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// A target that is there but no regular file is never replaced (errno says what it is).
bool isNonRegular(const QString& target) {
  struct stat st {};
  if (::stat(QFile::encodeName(target).constData(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return true;
}

// "name.<base 36>.tmp" for the target's file name `name`.
bool isTempNameOf(const QString& candidate, const QString& name) {
  if (!candidate.startsWith(name + '.') || !candidate.endsWith(QLatin1String(".tmp"))) return false;
  const QStringView random = QStringView(candidate).mid(name.size() + 1, candidate.size() - name.size() - 5);
  if (random.isEmpty() || random.size() > 7) return false;
  for (QChar c : random)
    if (!(c.isDigit() || (c >= u'a' && c <= u'z'))) return false;
  return true;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, const TempPlace& place) {
  const QString target = resolvedTarget(path);
  if (isNonRegular(target)) return false;
  QByteArray temp;
  const int fd = createTemp(target, place, temp);
  if (fd < 0) return false;
  return finish(fd, temp, target, writeAll(fd, bytes.constData(), bytes.size()));
}

namespace {

// Copies the bytes of source into the open file fd; false with errno set.
bool copyInto(const QString& source, int fd) {
  const OpenedFile opened = openRegularFile(QFile::encodeName(source).constData());
  if (!opened.ok()) {
    errno = opened.type == S_IFDIR ? EISDIR : opened.type != 0 ? EINVAL : opened.error;
    return false;
  }
  bool ok = true;
  int error = 0;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(opened.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      error = errno;
      break;
    }
    if (!writeAll(fd, buffer, n)) {
      ok = false;
      error = errno;
      break;
    }
  }
  ::close(opened.fd);
  errno = error;
  return ok;
}

}  // namespace

bool copyFileAtomically(const QString& source, const QString& dest, const TempPlace& place) {
  const QString target = resolvedTarget(dest);
  if (isNonRegular(target)) return false;
  {
    // The source is checked before any temporary file is made.
    const OpenedFile opened = openRegularFile(QFile::encodeName(source).constData());
    if (!opened.ok()) {
      errno = opened.type == S_IFDIR ? EISDIR : opened.type != 0 ? EINVAL : opened.error;
      return false;
    }
    ::close(opened.fd);
  }
  QByteArray temp;
  const int fd = createTemp(target, place, temp);
  if (fd < 0) return false;
  const bool ok = copyInto(source, fd);
  return finish(fd, temp, target, ok);
}

void removeLeftovers(const QString& target, const TempPlace& place) {
  if (place.kind == TempPlace::Folder) {
    QDir folder(place.folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
      folder.remove(name);
    QDir().rmdir(place.folder);  // only when empty
    return;
  }
  const QFileInfo info(resolvedTarget(target));
  const QString name = info.fileName();
  QDir folder(info.absolutePath());
  for (const QString& entry : folder.entryList({name + ".*.tmp", '.' + name + ".*.tmp"},
                                               QDir::Files | QDir::Hidden | QDir::System)) {
    const QString bare = entry.startsWith('.') && !name.startsWith('.') ? entry.mid(1) : entry;
    if (isTempNameOf(bare, name) || isTempNameOf(entry, name)) folder.remove(entry);
  }
}

PendingFile::PendingFile(QString target, const TempPlace& place) : target_(resolvedTarget(target)) {
  if (isNonRegular(target_)) return;
  QByteArray temp;
  const int fd = createTemp(target_, place, temp);
  if (fd < 0) return;
  ::close(fd);
  temp_ = QFile::decodeName(temp);
}

PendingFile::~PendingFile() {
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
}

bool PendingFile::copyFrom(const QString& source) {
  if (temp_.isEmpty()) {
    errno = ENOENT;
    return false;
  }
  const int fd = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = copyInto(source, fd);
  const int error = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = error;
  return ok;
}

bool PendingFile::commit() {
  if (temp_.isEmpty()) return false;
  const QByteArray temp = QFile::encodeName(temp_);
  const int fd = ::open(temp.constData(), O_WRONLY | O_CLOEXEC);
  temp_.clear();  // finish() renames or removes it
  if (fd < 0) {
    ::unlink(temp.constData());
    return false;
  }
  return finish(fd, temp, target_, true);
}

}  // namespace tp
