#include "platform/registry.h"

#include <QDir>

#include "platform/appdir.h"

namespace tp {

QString userFontsFolder() {
  const QString data = xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (data.isEmpty()) return QString();
  const QString fonts = QDir::cleanPath(data + "/fonts");
  QDir().mkpath(fonts);
  return fonts;
}

}  // namespace tp
