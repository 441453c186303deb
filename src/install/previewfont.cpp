#include "install/previewfont.h"

#include <QFontDatabase>

std::optional<tp::FileFace> TPreviewFont::load(const QString& path) {
  unload();
  id_ = QFontDatabase::addApplicationFont(path);
  if (id_ < 0) return std::nullopt;
  const QStringList families = QFontDatabase::applicationFontFamilies(id_);
  std::optional<tp::FileFace> face = tp::fontFileFace(path);
  if (families.isEmpty() || !face) return std::nullopt;
  // The family as Qt spells it; the style as fontconfig named it when Qt added it.
  face->family = families.first();
  return face;
}

void TPreviewFont::unload() {
  if (id_ < 0) return;
  QFontDatabase::removeApplicationFont(id_);
  id_ = -1;
}
