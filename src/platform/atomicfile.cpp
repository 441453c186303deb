#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include "platform/pathbytes.h"
#include "platform/regularfile.h"
#include "platform/runfiles.h"

namespace tp {

namespace {

// The file that a write to path really changes: the end of a link, so the link stays.
QString resolvedTarget(const QString& path) {
  const QByteArray bytes = pathBytes(path);
  struct stat st {};
  if (::lstat(bytes.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(bytes.constData(), nullptr);
  if (!real) return path;  // a dangling link: written as it stands
  const QString resolved = pathFromBytes(real);
  ::free(real);
  return resolved;
}

int openOwnFolder(const QByteArray& folder) {
  // O_NOFOLLOW: a link in the folder's place is not the folder, wherever it points.
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}

// The folder part and the name part of a path, as bytes ("" and the path when it has no '/').
QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}
QByteArray nameOf(const QByteArray& path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

// The longest start of a target's name that leaves room for `extra` bytes in a name of
// the system's greatest length, so that a target of up to that length has a temporary
// file too.
QByteArray namePrefix(const QByteArray& name, qsizetype extra) {
  return name.left(std::max<qsizetype>(1, NAME_MAX - extra));
}

// The temporary file's name for target at place (with `random` in it). In a folder of its
// own the name needs nothing of the target's.
QByteArray tempName(const QString& target, const TempPlace& place, const QByteArray& random) {
  const QByteArray path = pathBytes(target);
  const QByteArray folder = folderOf(path), name = nameOf(path);
  const QByteArray end = '.' + random + ".tmp";
  switch (place.kind) {
    case TempPlace::Beside:
      return folder + '/' + namePrefix(name, end.size()) + end;
    case TempPlace::HiddenBeside:
      return folder + "/." + namePrefix(name, end.size() + 1) + end;
    case TempPlace::Folder:
      return pathBytes(place.folder) + '/' + random + ".tmp";
    case TempPlace::OfRun:
      return folder + '/' + runName('.' + name + '.', ".tmp");
  }
  return QByteArray();
}

// A new, empty file for target at place (opened for writing), or -1 with errno set.
int createTemp(const QString& target, const TempPlace& place, QByteArray& temp) {
  if (place.kind == TempPlace::Folder) {
    // 0700: a half-copied file is nobody else's business. A link or another user's folder
    // in its place is never written into.
    if (::mkdir(pathBytes(place.folder).constData(), 0700) != 0 && errno != EEXIST) {
      temp.clear();
      return -1;
    }
    if (!isOwnFolder(place.folder)) {
      temp.clear();
      errno = ELOOP;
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
  const QByteArray final = pathBytes(target);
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
  const QByteArray folder = folderOf(final);
  if (int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// A target that is there but no regular file is never replaced (errno says what it is).
bool isNonRegular(const QString& target) {
  struct stat st {};
  if (::stat(pathBytes(target).constData(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return true;
}

// "name.<base 36>.tmp" for the target's file name `name` (cut short as tempName cuts it
// for a long name; `hidden` adds the leading '.').
bool isTempNameOf(const QByteArray& candidate, const QByteArray& name, bool hidden) {
  if (!candidate.endsWith(".tmp")) return false;
  const qsizetype dot = candidate.lastIndexOf('.', candidate.size() - 5);
  if (dot < 0) return false;
  const QByteArray random = candidate.mid(dot + 1, candidate.size() - dot - 5);
  if (random.isEmpty() || random.size() > 7) return false;
  for (char c : random)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  const QByteArray start = candidate.left(dot);
  const QByteArray expected = hidden ? '.' + namePrefix(name, random.size() + 6) : namePrefix(name, random.size() + 5);
  return start == expected;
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
  const OpenedFile opened = openRegularFile(pathBytes(source).constData());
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
    const OpenedFile opened = openRegularFile(pathBytes(source).constData());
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

bool isOwnFolder(const QString& folder) {
  const int fd = openOwnFolder(pathBytes(folder));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

void removeEntriesAt(int folderFd, const std::function<bool(const QByteArray&)>& wanted) {
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return;
  }
  std::vector<QByteArray> names;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Files and links only, by their own entry: a link goes, never what it points at.
    if (::fstatat(folderFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && wanted(name)) names.push_back(name);
  }
  ::closedir(dir);
  for (const QByteArray& name : names) ::unlinkat(folderFd, name.constData(), 0);
}

}  // namespace

bool removeLeftovers(const QString& target, const TempPlace& place) {
  if (place.kind == TempPlace::Folder) {
    const QByteArray folder = pathBytes(place.folder);
    const int fd = openOwnFolder(folder);
    if (fd < 0) {
      // Nothing there is fine (a copy then says why it cannot be made); anything else in
      // its place is left alone.
      struct stat st {};
      return ::lstat(folder.constData(), &st) != 0;
    }
    removeEntriesAt(fd, [](const QByteArray&) { return true; });
    ::close(fd);
    ::rmdir(folder.constData());  // only when empty
    return true;
  }
  const QByteArray path = pathBytes(resolvedTarget(target));
  const QByteArray name = nameOf(path);
  const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  removeEntriesAt(fd, [&](const QByteArray& entry) {
    return isTempNameOf(entry, name, false) || isTempNameOf(entry, name, true);
  });
  ::close(fd);
  return true;
}

PendingFile::PendingFile(QString target, const TempPlace& place) : target_(resolvedTarget(target)) {
  if (isNonRegular(target_)) return;
  QByteArray temp;
  const int fd = createTemp(target_, place, temp);
  if (fd < 0) return;
  ::close(fd);
  temp_ = pathFromBytes(temp);
  slot_ = rememberRunPath(temp, false);
}

PendingFile::~PendingFile() {
  forgetRunPath(slot_);
  if (!temp_.isEmpty()) ::unlink(pathBytes(temp_).constData());
}

void removeRunLeftovers(const QString& target) {
  const QByteArray path = pathBytes(resolvedTarget(target));
  removeLeftoversOfGoneRuns(pathFromBytes(folderOf(path)), '.' + nameOf(path) + '.', ".tmp");
}

bool PendingFile::copyFrom(const QString& source) {
  if (temp_.isEmpty()) {
    errno = ENOENT;
    return false;
  }
  const int fd = ::open(pathBytes(temp_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = copyInto(source, fd);
  const int error = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = error;
  return ok;
}

bool PendingFile::commit() {
  if (temp_.isEmpty()) return false;
  const QByteArray temp = pathBytes(temp_);
  const int fd = ::open(temp.constData(), O_WRONLY | O_CLOEXEC);
  temp_.clear();  // finish() renames or removes it
  const int slot = std::exchange(slot_, -1);
  if (fd < 0) {
    ::unlink(temp.constData());
    forgetRunPath(slot);
    return false;
  }
  const bool ok = finish(fd, temp, target_, true);
  forgetRunPath(slot);  // a signal until here removes the name, which is the target's no more
  return ok;
}

}  // namespace tp
