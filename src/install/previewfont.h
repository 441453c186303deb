#pragma once
// The font file face shown for the time being on the Preview/Install tab: added to this
// program alone, never installed, and removed again before the next one, when the tab is
// left, when the window closes, and in any case when its owner (the main window) is
// destroyed. It is registered under a family of this program's own (ownfaces.h), so the
// sample shows the file's glyphs even when an installed family has the file's name.
#include <QObject>
#include <QString>
#include <memory>

#include "platform/ownfaces.h"

class TPreviewFont : public QObject {
  Q_OBJECT
public:
  explicit TPreviewFont(QObject* parent = nullptr) : QObject(parent) {}
  ~TPreviewFont() override { unload(); }

  // Adds face `index` of the file; the face as registered, or nothing when it cannot be.
  std::shared_ptr<const tp::OwnFace> load(const QString& path, int index);
  void unload();
  bool isLoaded() const { return face_ != nullptr; }

private:
  std::shared_ptr<const tp::OwnFace> face_;
};
