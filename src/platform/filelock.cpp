#include "platform/filelock.h"
#include "platform/pathbytes.h"

#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tp {

FileLock::FileLock(const QString& lockPath, std::chrono::milliseconds wait) {
  const QByteArray path = tp::pathBytes(lockPath);
  // Non-blocking, so that a FIFO put in its place cannot hold the open.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    error_ = lockPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error_ = lockPath + QStringLiteral(": not a regular file");
    return;
  }
  // Polled rather than waited for in the kernel, so that a holder that hangs ends the
  // wait with a message instead of hanging this run too.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::microseconds pause(200);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error_ = lockPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      error_ = QStringLiteral("another Typarium still holds the lock %1").arg(lockPath);
      break;
    }
    QThread::usleep(static_cast<unsigned long>(pause.count()));
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  ::close(fd);
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace tp
