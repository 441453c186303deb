#pragma once
// The drive, folder and file controls of the folder browser. Qt has no such trio; these
// supply what the browser relies on: drives are the mounted volumes; the folder list shows
// the path from its volume's root down to the current folder, then that folder's
// subfolders, and opening one (double click, Enter) makes it current; the file list
// shows the regular, non-hidden files matching its mask without regard to case, sorted
// without regard to case. Each raises Change when its value changes, whoever changes it.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace tp {

// The mounted volumes' root folders ("/", "/home", "/media/stick", ...), sorted, "/" first.
QStringList mountedVolumes();
void setMountedVolumesForTesting(const QStringList& roots);  // empty: the real ones again
// The root of the volume that holds path (the longest volume root it lies below).
QString volumeOf(const QString& path, const QStringList& volumes);

// Rows of one height, and a list height of whole rows only (the space below the last whole
// row is given up), as the folder and file lists show them.
void setWholeRows(QListWidget* list, int rowHeight);

class TDriveComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TDriveComboBox(QWidget* parent = nullptr);
  QString Drive() const;               // the root folder of the volume shown
  void setDrive(const QString& root);  // no Change: the program's own move
  void refill();  // the volumes as they are now, keeping the one shown when it is still there

signals:
  void Change();  // the user chose another volume
};

class TDirectoryListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TDirectoryListBox(QWidget* parent = nullptr);
  QString Directory() const { return dir_; }
  // Makes path (cleaned, absolute) the current folder; Change when it differs.
  void setDirectory(const QString& path);
  QString Drive() const;
  // Moves to the folder last shown on that volume (its root the first time); raises a
  // tp::Exception when the volume cannot be read.
  void setDrive(const QString& root);
  // The folder a row stands for.
  QString rowPath(int row) const;
  int currentFolderRow() const { return currentRow_; }
  void openRow(int row);

signals:
  void Change();

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void fill(const QString& root);  // root: the volume of dir_
  QString dir_;
  int currentRow_ = -1;
  QHash<QString, QString> lastByVolume_;
};

class TFileListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TFileListBox(QWidget* parent = nullptr);
  QString Mask = QStringLiteral("*.ttf");  // patterns separated by ";"
  QString Directory() const { return dir_; }
  void setDirectory(const QString& path);  // re-reads the list at once
  QStringList Items() const { return items_; }

  // The names of the files the list shows for folder and mask.
  static QStringList listFiles(const QString& folder, const QString& mask);

private:
  QString dir_;
  QStringList items_;
};

}  // namespace tp
