#pragma once
// A real small file system for tests of a full disk: a tmpfs of a given size mounted on a
// fresh folder (root only; where mounting is refused, why() says so and the test skips),
// unmounted again when the object goes. fill() takes up its free space.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpt {

class Tmpfs {
public:
  Tmpfs(const QString& folder, const QString& size) : folder_(folder) {
    QDir().mkpath(folder);
    QProcess p;
    p.start("mount", {"-t", "tmpfs", "-o", "size=" + size + ",mode=0755", "tmpfs", folder});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      why_ = "cannot mount a tmpfs (needs root): " + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
      return;
    }
    mounted_ = true;
  }
  ~Tmpfs() {
    if (!mounted_) return;
    QProcess p;
    p.start("umount", {"-l", folder_});
    p.waitForFinished(10000);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool mounted() const { return mounted_; }
  QString why() const { return why_; }

  // Writes a filler file until the file system is full.
  void fill() const {
    const int fd = ::open(QFile::encodeName(folder_ + "/.filler").constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    char block[4096] = {};
    for (size_t n = sizeof block; n > 0; n /= 2)
      while (::write(fd, block, n) == ssize_t(n)) {
      }
    ::close(fd);
  }
  // Fills it, then frees `bytes` again (whole pages), so that only that much is left.
  void leave(off_t bytes) const {
    fill();
    const QByteArray path = QFile::encodeName(folder_ + "/.filler");
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) ::truncate(path.constData(), st.st_size > bytes ? st.st_size - bytes : 0);
  }
  void unfill() const { QFile::remove(folder_ + "/.filler"); }

private:
  QString folder_;
  bool mounted_ = false;
  QString why_;
};

}  // namespace tpt
