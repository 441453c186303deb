#include "platform/fontscan.h"

#include <fontconfig/fontconfig.h>
#include <QSet>
#include <QtGlobal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pathbytes.h"

namespace tp {

namespace {

std::function<void(const QString&)>& reporter() {
  static std::function<void(const QString&)> r = [](const QString& line) {
    std::fputs(("typarium: " + line + '\n').toUtf8().constData(), stderr);
  };
  return r;
}

std::chrono::milliseconds timeLimit() {
  bool ok = false;
  const double seconds = qEnvironmentVariable("TYPARIUM_FONT_SCAN_TIMEOUT").toDouble(&ok);
  return std::chrono::milliseconds(ok && seconds > 0 ? qint64(seconds * 1000) : 20000);
}

// The named pipes of the folders that a build of config's fonts will read file by file
// (those without a valid cache, and those of `rescan`), each held open for reading and
// writing while the scan runs.
class HeldPipes {
public:
  HeldPipes(FcConfig* config, const QStringList& rescan) : config_(config) {
    for (const QString& f : rescan) rescan_.insert(pathBytes(f));
    if (config) {
      FcStrList* dirs = FcConfigGetFontDirs(config);
      while (FcChar8* dir = FcStrListNext(dirs)) walk(reinterpret_cast<const char*>(dir), 0);
      FcStrListDone(dirs);
    }
    for (const QString& f : rescan) walk(pathBytes(f), 0);
  }
  ~HeldPipes() {
    for (int fd : fds_) ::close(fd);
  }
  HeldPipes(const HeldPipes&) = delete;
  HeldPipes& operator=(const HeldPipes&) = delete;

private:
  void walk(const QByteArray& dir, int depth) {
    if (depth > 32) return;
    struct stat st {};
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const QPair<qint64, qint64> id(qint64(st.st_dev), qint64(st.st_ino));
    if (seen_.contains(id)) return;
    seen_.insert(id);
    if (!rescan_.contains(dir) && config_) {
      // A folder with a valid cache is not read: only its subfolders may be.
      if (FcCache* cache =
              FcDirCacheLoad(reinterpret_cast<const FcChar8*>(dir.constData()), config_, nullptr)) {
        std::vector<QByteArray> subs;
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
          subs.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
        FcDirCacheUnload(cache);
        for (const QByteArray& s : subs) walk(s, depth + 1);
        return;
      }
    }
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    std::vector<QByteArray> subs;
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;  // fontconfig passes these over too
      const QByteArray path = dir + '/' + e->d_name;
      unsigned char type = e->d_type;
      if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat target {};
        if (::stat(path.constData(), &target) != 0) continue;
        type = S_ISDIR(target.st_mode) ? DT_DIR : S_ISFIFO(target.st_mode) ? DT_FIFO : DT_REG;
      }
      if (type == DT_DIR) {
        subs.push_back(path);
      } else if (type == DT_FIFO) {
        // Read and write: an open that never waits, and one that lets fontconfig's own
        // open of the pipe return at once.
        const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) fds_.push_back(fd);
        static QSet<QByteArray> told;  // once a run for each
        if (!told.contains(path)) {
          told.insert(path);
          reporter()(
              QStringLiteral("%1 is a named pipe (FIFO), not a font file: it is left out of the font list")
                  .arg(displayPath(pathFromBytes(path))));
        }
      }
    }
    ::closedir(d);
    for (const QByteArray& s : subs) walk(s, depth + 1);
  }

  FcConfig* config_;
  QSet<QByteArray> rescan_;
  QSet<QPair<qint64, qint64>> seen_;
  std::vector<int> fds_;
};

// Runs `work` on a thread of its own and waits for it within the time limit. The thread
// keeps what it needs (shared), so that a scan given up may still end later.
bool runLimited(std::function<void()> work) {
  struct State {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  auto state = std::make_shared<State>();
  std::thread([state, work = std::move(work)] {
    work();
    std::lock_guard<std::mutex> lock(state->m);
    state->done = true;
    state->cv.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(state->m);
  return state->cv.wait_for(lock, timeLimit(), [&] { return state->done; });
}

QString givenUpText(const QStringList& folders) {
  return QStringLiteral(
             "fontconfig's reading of the font folders (%1) did not end within %2 s: a file there cannot be "
             "read "
             "without waiting; the fonts are listed as they were")
      .arg(folders.isEmpty() ? QStringLiteral("all of them") : folders.join(QStringLiteral(", ")))
      .arg(double(timeLimit().count()) / 1000);
}

// The scan under way: the pipes held until it ends, the configuration referenced.
bool guardedScan(FcConfig* config, const QStringList& rescan, bool build) {
  auto pipes = std::make_shared<HeldPipes>(config, rescan);
  FcConfigReference(config);
  std::vector<QByteArray> folders;
  for (const QString& f : rescan) folders.push_back(pathBytes(f));
  const bool ended = runLimited([config, pipes, folders, build] {
    for (const QByteArray& f : folders)
      if (FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(f.constData()), FcTrue, config))
        FcDirCacheUnload(cache);
    if (build) FcConfigBuildFonts(config);
    FcConfigDestroy(config);
  });
  if (!ended) reporter()(givenUpText(rescan));
  return ended;
}

}  // namespace

bool buildFontsGuarded(FcConfig* config, const QStringList& rescan) {
  return guardedScan(config, rescan, true);
}

bool rescanFontFolders(const QStringList& rescan) {
  FcConfig* current = FcConfigReference(nullptr);
  if (!current) return true;
  const bool ended = guardedScan(current, rescan, false);
  FcConfigDestroy(current);
  return ended;
}

bool reloadFontconfig() {
  static bool loaded = false;  // a configuration of this function's is current
  FcConfig* config = FcInitLoadConfig();
  if (!config) return false;
  const bool ended = buildFontsGuarded(config);
  if (ended) {
    FcConfigSetCurrent(config);
    loaded = true;
  } else if (!loaded) {
    // Given up at the first load: one without fonts, so that nothing in this process
    // scans the folders again. Later, the current one stays.
    FcConfig* empty = FcConfigCreate();
    FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);
    loaded = true;
  }
  FcConfigDestroy(config);
  return ended;
}

void setFontScanReporter(std::function<void(const QString&)> r) {
  reporter() = std::move(r);
}

}  // namespace tp
