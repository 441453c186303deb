#include "platform/fontschanged.h"

#include <fontconfig/fontconfig.h>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <sys/stat.h>

#include "platform/faces.h"
#include "platform/pathbytes.h"
#include "platform/fonts.h"
#include "platform/fontscan.h"

namespace tp {

namespace {

// Some font file fontconfig lists: adding and removing it as an application font is Qt's
// only way to drop what its font database has read.
QByteArray anyFontFile() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  QByteArray file;
  for (int i = 0; set && i < set->nfont && file.isEmpty(); ++i) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &s) == FcResultMatch && s)
      file = reinterpret_cast<const char*>(s);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

void invalidateQtFontDatabase() {
  const QByteArray file = anyFontFile();
  if (file.isEmpty()) return;
  const int id = QFontDatabase::addApplicationFont(QFile::decodeName(file));
  if (id >= 0) QFontDatabase::removeApplicationFont(id);
}

}  // namespace

FontEvents* FontEvents::instance() {
  static FontEvents* events = new FontEvents;
  return events;
}

void fontsChanged(const QString& folder) {
  // Forced: fontconfig judges a folder by its time in whole seconds, and a font copied in
  // the same second as the last scan would go unseen. Guarded: a named pipe in the folder
  // cannot hold the program.
  if (!folder.isEmpty()) rescanFontFolders({folder});
  fontSource().refresh();
  forgetFaces();  // a face installed now is its own family from here on, a removed one not
  // Without a GUI (the command line) there is no Qt font database.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) invalidateQtFontDatabase();
  emit FontEvents::instance()->FontsChanged();
}

FontFolderWatch::FontFolderWatch(const QString& folder, int settleMs, QObject* parent)
    : QObject(parent), folder_(QDir::cleanPath(folder)) {
  settle_.setSingleShot(true);
  settle_.setInterval(settleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { settle(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { noticed(); });
  // A fonts-changed step, this watch's own or the program's after an installation, has
  // taken in what the folder holds.
  connect(FontEvents::instance(), &FontEvents::FontsChanged, this, [this] { takeIn(); });
  takeIn();
}

void FontFolderWatch::noticed() {
  settle_.start();  // again: told once the burst is over
}

void FontFolderWatch::settle() {
  const QStringList now = contents();
  watchFolders(now);
  if (now == known_) return;
  known_ = now;
  emit Changed();
}

void FontFolderWatch::takeIn() {
  settle_.stop();
  known_ = contents();
  watchFolders(known_);
}

QStringList FontFolderWatch::contents() const {
  // Each file and folder below the folder, with the size and time of a file: a font
  // replaced under the same name counts as a change too.
  QStringList entries;
  QDirIterator it(folder_, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    const QString path = info.filePath().mid(folder_.size());
    if (info.isDir())
      entries.append(path + u'/');
    else
      entries.append(QStringLiteral("%1\t%2\t%3")
                         .arg(path)
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch()));
  }
  entries.sort();
  return entries;
}

void FontFolderWatch::watchFolders(const QStringList& contents) {
  QStringList wanted;
  if (QFileInfo(folder_).isDir()) {
    wanted.append(folder_);
  } else {
    // A folder that is not there (yet, or any more) is watched for from the nearest folder
    // above it that is: its making is a change like any other, and the folder made is then
    // watched itself.
    for (QString up = QFileInfo(folder_).path();; up = QFileInfo(up).path()) {
      if (QFileInfo(up).isDir()) {
        wanted.append(up);
        break;
      }
      if (up == QFileInfo(up).path()) break;
    }
  }
  for (const QString& e : contents)
    if (e.endsWith(u'/')) wanted.append(folder_ + e.chopped(1));
  // A folder deleted and made again under the same name is another folder: its watch is
  // made anew (the old one went with the deleted folder).
  auto identity = [](const QString& path) {
    struct stat st {};
    return ::stat(pathBytes(path).constData(), &st) == 0 ? QPair<qint64, qint64>(qint64(st.st_dev), qint64(st.st_ino))
                                                         : QPair<qint64, qint64>(-1, -1);
  };
  const QStringList watched = watcher_.directories();
  QStringList gone, added;
  for (const QString& d : watched)
    if (!wanted.contains(d) || identities_.value(d) != identity(d)) gone.append(d);
  for (const QString& d : wanted)
    if (!watched.contains(d) || gone.contains(d)) added.append(d);
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  for (const QString& d : gone) identities_.remove(d);
  if (!added.isEmpty()) watcher_.addPaths(added);
  for (const QString& d : added) identities_.insert(d, identity(d));
}

}  // namespace tp
