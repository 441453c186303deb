/*
 * Holds one shared face, released before another loads.
 */
#include "install/previewfont.h"

std::shared_ptr<const tp::OwnFace> TPreviewFont::load(const QString& path, int index) {
  unload();
  face_ = tp::loadOwnFace(path, index);
  return face_;
}

void TPreviewFont::unload() {
  // Copies that load returned stay valid.
  face_.reset();
}
