#pragma once
// The font file shown for the time being on the Preview/Install tab: added to this program
// alone, never installed, and removed again before the next one, when the tab is left,
// when the window closes, and in any case when its owner (the main window) is destroyed.
#include <QObject>
#include <QString>
#include <optional>

#include "platform/fonts.h"

class TPreviewFont : public QObject {
  Q_OBJECT
public:
  explicit TPreviewFont(QObject* parent = nullptr) : QObject(parent) {}
  ~TPreviewFont() override { unload(); }

  // Adds the file; the face it holds as Qt registered it, or nothing when Qt refuses it.
  std::optional<tp::FileFace> load(const QString& path);
  void unload();
  bool isLoaded() const { return id_ >= 0; }

private:
  int id_ = -1;
};
