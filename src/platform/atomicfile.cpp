#include "platform/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tp {

namespace {

// The file that a write to path really changes: the end of a link, so the link stays.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
  return path;
}

// A new, empty file beside target (opened for writing), or -1.
int createTempBeside(const QString& target, QByteArray& temp) {
  const QByteArray final = QFile::encodeName(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = final + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    // 0666 lets the umask decide for a new file, as for any file the user creates.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temp.clear();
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
// and renames it over target; removes it when any step fails.
bool finish(int fd, const QByteArray& temp, const QString& target, bool ok) {
  const QByteArray final = QFile::encodeName(target);
  struct stat old {};
  if (::stat(final.constData(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) ok = false;
    if (ok) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.constData(), final.constData()) == 0;
  if (!ok) {
    ::unlink(temp.constData());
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

bool isNonRegular(const QString& target) {
  struct stat st {};
  return ::stat(QFile::encodeName(target).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes) {
  const QString target = resolvedTarget(path);
  if (isNonRegular(target)) return false;
  QByteArray temp;
  const int fd = createTempBeside(target, temp);
  if (fd < 0) return false;
  return finish(fd, temp, target, writeAll(fd, bytes.constData(), bytes.size()));
}

bool copyFileAtomically(const QString& source, const QString& dest) {
  const QString target = resolvedTarget(dest);
  if (isNonRegular(target)) return false;
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  QByteArray temp;
  const int fd = createTempBeside(target, temp);
  if (fd < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (!writeAll(fd, buffer, n)) {
      ok = false;
      break;
    }
  }
  ::close(in);
  return finish(fd, temp, target, ok);
}

PendingFile::PendingFile(QString target) : target_(resolvedTarget(target)) {
  if (isNonRegular(target_)) return;
  QByteArray temp;
  const int fd = createTempBeside(target_, temp);
  if (fd < 0) return;
  ::close(fd);
  temp_ = QFile::decodeName(temp);
}

PendingFile::~PendingFile() {
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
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
