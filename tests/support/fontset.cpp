/*
 * Swaps fontconfig's current configuration for one built in memory from the given folders, and
 * puts the previous one back on destruction. Both ways end in reloadQtFonts(), because Qt and the
 * program's own font lookups would otherwise go on with the old set. Scopes must nest, as each
 * restores the configuration it found.
 */
#include "fontset.h"

#include <fontconfig/fontconfig.h>
#include <QApplication>
#include <QFontDatabase>

#include "platform/faces.h"
#include "platform/fonts.h"
#include "platform/scale.h"
#include "testenv.h"

namespace tpt {

namespace {

// Qt reads fontconfig's current configuration again once its font database is invalid;
// adding and removing an application font makes it so.
void reloadQtFonts() {
  const int id =
      QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  if (id >= 0) QFontDatabase::removeApplicationFont(id);
  // The lookups are reset before uiFont() is asked, so that the application font comes from the
  // new set.
  tp::forgetFaces();
  tp::setFontSource(nullptr);
  QApplication::setFont(tp::uiFont(13));
}

}  // namespace

QStringList pinnedFontFolders() {
  return {QStringLiteral("/usr/share/fonts/truetype/dejavu"),
          QStringLiteral("/usr/share/fonts/truetype/liberation2"),
          QStringLiteral("/usr/share/fonts/opentype/urw-base35"),
          QStringLiteral("/usr/share/fonts/type1/urw-base35")};
}

ScopedFontSet::ScopedFontSet(const QStringList& folders) : previous_(FcConfigGetCurrent()) {
  // FcConfigGetCurrent() gives no reference, and FcConfigSetCurrent() below drops the library's
  // own; without this one previous_ would dangle.
  FcConfigReference(previous_);
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
  for (const QString& dir : folders) xml += "<dir>" + dir.toHtmlEscaped() + "</dir>\n";
  xml += "<cachedir>" + (tempRoot() + "/fontset-cache").toHtmlEscaped() + "</cachedir>\n";
  xml += QStringLiteral("<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n");
  FcConfig* config = FcConfigCreate();
  const QByteArray utf8 = xml.toUtf8();
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(utf8.constData()), FcTrue);
  FcConfigBuildFonts(config);
  FcConfigSetCurrent(config);  // the current configuration holds its own reference
  FcConfigDestroy(config);
  reloadQtFonts();
}

ScopedFontSet::~ScopedFontSet() {
  FcConfigSetCurrent(previous_);
  // Gives back the constructor's reference; fontconfig now holds its own.
  FcConfigDestroy(previous_);
  reloadQtFonts();
}

}  // namespace tpt
