#pragma once
// The one step after fonts came or went for good (an installation, a removal): every view
// of the font system is brought up to date together, as a font-change broadcast would.
#include <QObject>
#include <QString>

namespace tp {

// Rebuilds fontconfig's cache of `folder` (the user's font folder), so that every program
// started afterwards has its fonts; re-reads this process's fontconfig and font source;
// forgets the faces found for names (faces.h);
// forgets the printer's font list; invalidates Qt's font database (when there is a
// GUI); and then sends FontEvents::FontsChanged, on which windows refresh what they copied
// (the screen's font list).
void fontsChanged(const QString& folder);

class FontEvents : public QObject {
  Q_OBJECT
public:
  static FontEvents* instance();
signals:
  void FontsChanged();
};

}  // namespace tp
