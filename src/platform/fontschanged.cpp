#include "platform/fontschanged.h"

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include "platform/faces.h"
#include "platform/fonts.h"
#include "platform/printer.h"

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
  if (!folder.isEmpty()) {
    const QByteArray dir = QFile::encodeName(folder);
    // Forced: fontconfig judges a folder by its time in whole seconds, and a font copied
    // in the same second as the last scan would go unseen.
    if (FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(dir.constData()), FcTrue, nullptr))
      FcDirCacheUnload(cache);
  }
  fontSource().refresh();
  forgetFaces();  // a face installed now is its own family from here on, a removed one not
  // Without a GUI (the command line) there is no printer list and no Qt font database.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    Printer().FontsChanged();
    invalidateQtFontDatabase();
  }
  emit FontEvents::instance()->FontsChanged();
}

}  // namespace tp
