#include "platform/runfiles.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/pathbytes.h"

namespace tp {

namespace {

// The machine's name, shortened to eight hex digits (FNV-1a): a folder shared by two
// machines holds runs of both, and a process number means nothing on the other one.
QByteArray machineTag() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  quint32 h = 2166136261u;
  for (const char* p = host; *p; ++p) h = (h ^ quint8(*p)) * 16777619u;
  return QByteArray::number(h, 16).rightJustified(8, '0');
}

// Slots for the signal handler: each path a fixed buffer, published by `used` last.
constexpr int kSlots = 64;
struct Slot {
  std::atomic<int> used{0};  // 0 free, 1 a file, 2 a folder
  char path[4096];
};
Slot g_slots[kSlots];

// Removes the entries of a folder and the folder, with system calls alone (a signal
// handler may call nothing else).
void removeFolderNow(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        struct Entry {
          quint64 ino;
          qint64 off;
          unsigned short reclen;
          unsigned char type;
          char name[1];
        };
        const auto* e = reinterpret_cast<const Entry*>(buffer + at);
        if (e->type != DT_DIR) ::unlinkat(fd, e->name, 0);
        at += e->reclen;
      }
    }
    ::close(fd);
  }
  ::rmdir(path);
}

void onSignal(int sig) {
  for (Slot& s : g_slots) {
    const int kind = s.used.load();
    if (kind == 1)
      ::unlink(s.path);
    else if (kind == 2)
      removeFolderNow(s.path);
  }
  std::signal(sig, SIG_DFL);
  ::raise(sig);
}

bool alive(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

// The process number in a name of runName(start, end) made on this machine, or 0 when the
// name is none.
pid_t nameProcess(const QByteArray& name, const QByteArray& start, const QByteArray& end) {
  if (!name.endsWith(end)) return 0;
  const QByteArray body = name.chopped(end.size());
  // From the end: letters, "-", the machine, "-", the process number.
  const qsizetype dash2 = body.lastIndexOf('-');
  if (dash2 < 0) return 0;
  const QByteArray random = body.mid(dash2 + 1);
  if (random.isEmpty() || random.size() > 7) return 0;
  for (char c : random)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return 0;
  const qsizetype dash1 = body.lastIndexOf('-', dash2 - 1);
  if (dash1 < 0 || body.mid(dash1 + 1, dash2 - dash1 - 1) != machineTag()) return 0;
  qsizetype digits = dash1;
  while (digits > 0 && body[digits - 1] >= '0' && body[digits - 1] <= '9') --digits;
  if (digits == dash1 || dash1 - digits > 9) return 0;
  const QByteArray head = body.left(digits);
  // The start as it was written, or cut short to fit (then the name is as long as can be).
  if (head != start && !(start.startsWith(head) && !head.isEmpty() && name.size() == NAME_MAX)) return 0;
  return pid_t(body.mid(digits, dash1 - digits).toLongLong());
}

}  // namespace

QByteArray runTag() {
  return QByteArray::number(qint64(::getpid())) + '-' + machineTag();
}

int rememberRunPath(const QByteArray& path, bool folder) {
  if (path.size() >= int(sizeof g_slots[0].path)) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& s = g_slots[i];
    int expected = 0;
    // Taken as a file first so that no other caller takes it; the path is written while
    // the handler would still unlink a path it does not yet see as whole: so -1 first.
    if (!s.used.compare_exchange_strong(expected, -1)) continue;
    std::memcpy(s.path, path.constData(), size_t(path.size()));
    s.path[path.size()] = '\0';
    s.used.store(folder ? 2 : 1);
    return i;
  }
  return -1;
}

void forgetRunPath(int slot) {
  if (slot >= 0 && slot < kSlots) g_slots[slot].used.store(0);
}

void cleanUpOnSignals() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored when the program started (nohup) stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

QByteArray runName(const QByteArray& start, const QByteArray& end) {
  const QByteArray tag =
      runTag() + '-' + QByteArray::number(QRandomGenerator::global()->generate() % 78364164096u, 36);
  const qsizetype room = NAME_MAX - tag.size() - end.size();
  return start.left(std::max<qsizetype>(1, room)) + tag + end;
}

void removeLeftoversOfGoneRuns(const QString& folder, const QByteArray& start, const QByteArray& end) {
  const QByteArray dirPath = pathBytes(folder);
  const int dirFd = ::open(dirPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  const int listFd = ::dup(dirFd);
  DIR* d = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!d) {
    if (listFd >= 0) ::close(listFd);
    ::close(dirFd);
    return;
  }
  std::vector<QByteArray> gone;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    const pid_t pid = nameProcess(name, start, end);
    if (pid == 0 || alive(pid)) continue;
    gone.push_back(name);
  }
  ::closedir(d);
  for (const QByteArray& name : gone) {
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
      continue;
    if (S_ISREG(st.st_mode)) {
      ::unlinkat(dirFd, name.constData(), 0);
    } else if (S_ISDIR(st.st_mode)) {
      const int sub = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) continue;
      if (DIR* inner = ::fdopendir(::dup(sub))) {
        std::vector<QByteArray> files;
        while (const dirent* e = ::readdir(inner)) {
          struct stat fst {};
          if (::fstatat(sub, e->d_name, &fst, AT_SYMLINK_NOFOLLOW) == 0 &&
              (S_ISREG(fst.st_mode) || S_ISLNK(fst.st_mode)))
            files.emplace_back(e->d_name);
        }
        ::closedir(inner);
        for (const QByteArray& f : files) ::unlinkat(sub, f.constData(), 0);
      }
      ::close(sub);
      ::unlinkat(dirFd, name.constData(), AT_REMOVEDIR);  // only when empty
    }
  }
  ::close(dirFd);
}

RunFolder::RunFolder(const QString& parent, const QByteArray& prefix) {
  const QByteArray base = pathBytes(parent.endsWith('/') ? parent : parent + '/');
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray path = base + runName(prefix, QByteArray());
    if (::mkdir(path.constData(), 0700) == 0) {
      path_ = pathFromBytes(path);
      slot_ = rememberRunPath(path, true);
      return;
    }
    if (errno != EEXIST) break;
  }
  error_ = QString::fromLocal8Bit(std::strerror(errno));
}

RunFolder::~RunFolder() {
  forgetRunPath(slot_);
  if (!path_.isEmpty()) removeFolderNow(pathBytes(path_).constData());
}

}  // namespace tp
