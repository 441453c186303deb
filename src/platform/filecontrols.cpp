/*
 * Fills three controls for picking a file: a box of mounted volumes, a list of folders and a list
 * of the files in one folder that match a mask. A change of folder runs through
 * TDirectoryListBox::setDirectory, which stores the cleaned path, works out its volume from it,
 * remembers the folder for that volume, rebuilds the rows and then emits Change. The controls do
 * not call one another here. Both lists sort with lessName and reapply the row height that
 * setWholeRows left on the widget.
 */
#include "platform/filecontrols.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>

#include <dirent.h>

#include "platform/controls.h"
#include "platform/errors.h"

namespace tp {

namespace {

QStringList& volumesOverride() {
  static QStringList roots;
  return roots;
}

// Names that compareNames holds equal fall back to plain string comparison, so two different names
// still get a fixed order.
bool lessName(const QString& a, const QString& b) {
  const int c = TListBox::compareNames(a, b);
  return c != 0 ? c < 0 : a < b;
}

bool canRead(const QString& folder) {
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return false;
  ::closedir(d);
  return true;
}

bool isBelow(const QString& path, const QString& root) {
  if (root == QLatin1String("/")) return path.startsWith('/');
  // The added slash keeps /mnt/usb2 from counting as below /mnt/usb.
  return path == root || path.startsWith(root + '/');
}

}  // namespace

QStringList mountedVolumes() {
  if (!volumesOverride().isEmpty()) return volumesOverride();
  QStringList roots{QStringLiteral("/")};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString root = v.rootPath();
    if (v.isValid() && !roots.contains(root)) roots.append(root);
  }
  std::sort(roots.begin() + 1, roots.end(), lessName);
  return roots;
}

void setMountedVolumesForTesting(const QStringList& roots) {
  volumesOverride() = roots;
}

// The longest matching root wins: with /, /mnt and /mnt/usb mounted, /mnt/usb/fonts belongs to
// /mnt/usb. A path that matches none gives "/".
QString volumeOf(const QString& path, const QStringList& volumes) {
  QString best = QStringLiteral("/");
  for (const QString& v : volumes)
    if (isBelow(path, v) && v.size() > best.size()) best = v;
  return best;
}

// Trims the list to whole rows, at least one: a height of 100 with a frame width of 1 and rows of
// 16 gives (100 - 2) / 16 = 6 rows and a height of 98. rowHeight must not be zero.
void setWholeRows(QListWidget* list, int rowHeight) {
  list->setProperty("tpRowHeight", rowHeight);
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, rowHeight));
  const int frame = list->frameWidth() * 2;
  const int rows = std::max(1, (list->height() - frame) / rowHeight);
  list->resize(list->width(), rows * rowHeight + frame);
}

namespace {
// Size hints belong to the items, so each refill loses them. A list without the property reads 0
// and keeps its natural row height.
void applyRowHeight(QListWidget* list) {
  const int h = list->property("tpRowHeight").toInt();
  if (h > 0)
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, h));
}
}  // namespace

// --- Drives -------------------------------------------------------------------------------

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
  refill();
  // activated comes only from the user's choice, so setDrive and refill change the box without
  // emitting Change.
  connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

QString TDriveComboBox::Drive() const {
  return currentText();
}

void TDriveComboBox::setDrive(const QString& root) {
  int i = findText(root);
  if (i < 0) {
    addItem(root);
    i = count() - 1;
  }
  setCurrentIndex(i);
}

void TDriveComboBox::refill() {
  const QString shown = currentText();
  clear();
  addItems(mountedVolumes());
  // A volume that is no longer mounted is added again by setDrive, so the box keeps showing it.
  if (!shown.isEmpty()) setDrive(shown);
}

// --- Folders ------------------------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openRow(row(item)); });
}

QString TDirectoryListBox::Drive() const {
  return volumeOf(dir_, mountedVolumes());
}

QString TDirectoryListBox::rowPath(int r) const {
  const QListWidgetItem* it = item(r);
  return it ? it->data(Qt::UserRole).toString() : QString();
}

void TDirectoryListBox::openRow(int r) {
  const QString path = rowPath(r);
  if (!path.isEmpty()) setDirectory(path);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* e) {
  // The key ends here: the base class would activate the row too, and openRow would run a second
  // time.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    openRow(currentRow());
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TDirectoryListBox::setDirectory(const QString& path) {
  const QString clean =
      QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
  if (clean == dir_ && count() > 0) return;
  dir_ = clean;
  // The volumes are read once for both (each reading asks the system about every mount).
  const QString root = Drive();
  lastByVolume_.insert(root, dir_);
  fill(root);
  emit Change();
}

void TDirectoryListBox::setDrive(const QString& root) {
  if (!canRead(root)) throw Exception(QStringLiteral("cannot read ") + root);
  // The folder last shown on this volume, or its root on the first visit or when that folder
  // cannot be read.
  QString target = lastByVolume_.value(root, root);
  if (!canRead(target)) target = root;
  setDirectory(target);
}

void TDirectoryListBox::fill(const QString& root) {
  clear();
  // The path from the volume's root down to the current folder.
  QStringList chain{root};
  // With root /mnt/usb and dir_ /mnt/usb/fonts/ttf, rest is /fonts/ttf and chain becomes /mnt/usb,
  // /mnt/usb/fonts, /mnt/usb/fonts/ttf. Those rows are indented by 0, 1 and 2 spaces, currentRow_
  // is 2 and the subfolders get 3 spaces.
  QString rest = dir_.mid(root == QLatin1String("/") ? 1 : root.size());
  QString at = root;
  for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
    at = at.endsWith('/') ? at + part : at + '/' + part;
    chain.append(at);
  }
  for (int i = 0; i < chain.size(); ++i) {
    const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
    auto* it = new QListWidgetItem(QString(i, QChar(' ')) + name, this);
    it->setData(Qt::UserRole, chain[i]);
    it->setToolTip(chain[i]);
  }
  currentRow_ = int(chain.size()) - 1;
  // Its subfolders (links to folders too), without the hidden ones.
  QStringList subs = QDir(dir_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  std::sort(subs.begin(), subs.end(), lessName);
  for (const QString& s : subs) {
    auto* it = new QListWidgetItem(QString(chain.size(), QChar(' ')) + s, this);
    const QString full = dir_ == QLatin1String("/") ? '/' + s : dir_ + '/' + s;
    it->setData(Qt::UserRole, full);
    it->setToolTip(full);
  }
  if (QListWidgetItem* cur = item(currentRow_)) {
    QFont f = cur->font();
    f.setItalic(true);
    cur->setFont(f);
  }
  applyRowHeight(this);
  setCurrentRow(currentRow_);
}

// --- Files --------------------------------------------------------------------------------

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList TFileListBox::listFiles(const QString& folder, const QString& mask) {
  // A mask of several patterns separates them with ';' ("*.ttf;*.otf").
  QStringList patterns;
  for (const QString& m : mask.split(u';', Qt::SkipEmptyParts))
    patterns.append(QRegularExpression::wildcardToRegularExpression(m.trimmed()));
  // Each converted pattern is anchored, so *.ttf has to fit the whole name. An empty mask leaves
  // an empty expression, which matches every name.
  const QRegularExpression re(patterns.join(u'|'), QRegularExpression::CaseInsensitiveOption);
  QStringList names;
  // Files only (a link to a file counts; a broken link, a folder, a device do not),
  // and no hidden ones.
  for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort)) {
    const QString name = fi.fileName();
    if (!fi.isFile() || name.startsWith('.')) continue;
    if (re.match(name).hasMatch()) names.append(name);
  }
  std::sort(names.begin(), names.end(), lessName);
  return names;
}

// Reads the folder afresh even for an unchanged path, with Mask as it stands at the call.
void TFileListBox::setDirectory(const QString& path) {
  dir_ = path;
  items_ = listFiles(path, Mask);
  clear();
  addItems(items_);
  applyRowHeight(this);
}

}  // namespace tp
