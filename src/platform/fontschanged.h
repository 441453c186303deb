#pragma once
// The one step after fonts came or went for good (an installation, a removal): every view
// of the font system is brought up to date together, as a font-change broadcast would.
#include <QFileSystemWatcher>
#include <QHash>
#include <QPair>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace tp {

// Rebuilds fontconfig's cache of `folder` (the user's font folder), so that every program
// started afterwards has its fonts; re-reads this process's fontconfig and font source;
// forgets the faces found for names (faces.h); invalidates Qt's font database (when
// there is a GUI); and then sends FontEvents::FontsChanged, on which windows refresh what they copied
// (the screen's font list).
void fontsChanged(const QString& folder);

class FontEvents : public QObject {
  Q_OBJECT
public:
  static FontEvents* instance();
signals:
  void FontsChanged();
};

// Watches a font folder and the folders in it for fonts that come or go from outside the
// program (another program, `typarium --uninstall` in a terminal, a copy in a file
// manager). A burst of changes (many files, a copy written in parts) is told once, by
// Changed, `settleMs` after the last of them, and only when the folder's fonts differ
// from what the last fonts-changed step saw: that step (fontsChanged, whoever ran it)
// takes in every change made before it. Hidden files and folders (temporary copies) are
// not fonts and count for nothing.
class FontFolderWatch : public QObject {
  Q_OBJECT
public:
  explicit FontFolderWatch(const QString& folder, int settleMs = 300, QObject* parent = nullptr);
  const QString& folder() const { return folder_; }

signals:
  void Changed();

private:
  void noticed();
  void settle();
  void takeIn();  // what the folder holds now is known: the next change is told
  QStringList contents() const;
  void watchFolders(const QStringList& contents);

  QString folder_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QStringList known_;
  QHash<QString, QPair<qint64, qint64>> identities_;  // each watched folder's device and inode
};

}  // namespace tp
