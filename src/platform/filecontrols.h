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
#include <vector>

namespace tp {

// The mounted volumes' root folders ("/", "/home", "/media/stick", ...), sorted, "/" first.
QStringList mountedVolumes();
void setMountedVolumesForTesting(const QStringList& roots);  // empty: the real ones again
// The root of the volume that holds path (the longest volume root it lies below).
QString volumeOf(const QString& path, const QStringList& volumes);

// Rows of one height, and a list height of whole rows only (the space below the last whole
// row is given up), as the folder and file lists show them.
void setWholeRows(QListWidget* list, int rowHeight);

// Places offered beside the volumes, so that a downloaded font is near: the home folder,
// and its Downloads folder and font folders where they exist.
struct Place {
  QString caption;  // "Home", "Downloads", "Fonts", ...
  QString path;
};
std::vector<Place> homePlaces();

class TDriveComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TDriveComboBox(QWidget* parent = nullptr);
  // The root folder of the volume shown; for a place, the volume that holds it.
  QString Drive() const;
  // The folder of the place shown, or empty when a volume is shown.
  QString PlaceFolder() const;
  void setDrive(const QString& root);  // no Change: the program's own move
  // The volumes as they are now, then the places; keeps the volume shown when it is still there.
  void refill();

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
  // Typing moves to the next row whose folder name begins with what was typed (without
  // regard to case), as list boxes do; the folder opens with Enter or a double click.
  void keyboardSearch(const QString& search) override;

signals:
  void Change();

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void fill(const QString& root);  // root: the volume of dir_
  QString dir_;
  int currentRow_ = -1;
  QString typed_;         // what was typed so far, while the keys come quickly
  qint64 typedAt_ = -1;   // when the last of them came (ms since the epoch)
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
