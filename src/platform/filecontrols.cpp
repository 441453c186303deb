/*
 * Lists mounted volumes and handy folders, walks a folder tree and lists the files that match a
 * mask, as three Qt widgets over shared helpers. The widgets don't call each other: the drive box
 * and the folder list emit Change, and whoever owns them passes the new value on. Which volume a
 * path belongs to is worked out from the mount list on demand, not stored. Each list row or combo
 * entry carries its real path in item data, since the text shown may be indented or captioned.
 * File names are handled as bytes where the system is asked, so names that aren't UTF-8 survive.
 */
#include "platform/filecontrols.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/pathbytes.h"

namespace tp {

namespace {

// Shared by mountedVolumes and its setter; an empty list means that the system is asked.
QStringList& volumesOverride() {
  static QStringList roots;
  return roots;
}

// Names that compareNames holds equal but that differ are ordered by plain comparison, so the
// sorted order doesn't depend on the order in which the system returned them.
bool lessName(const QString& a, const QString& b) {
  const int c = TListBox::compareNames(a, b);
  return c != 0 ? c < 0 : a < b;
}

// Tries the opening itself, so a missing folder, a refused permission and a path that is no folder
// all give false.
bool canRead(const QString& folder) {
  DIR* d = ::opendir(tp::pathBytes(folder).constData());
  if (!d) return false;
  ::closedir(d);
  return true;
}

// The added slash keeps a sibling out: "/home2" begins with "/home" but does not lie below it. The
// root needs its own case, since "/" plus a slash would match nothing.
bool isBelow(const QString& path, const QString& root) {
  if (root == QLatin1String("/")) return path.startsWith('/');
  return path == root || path.startsWith(root + '/');
}

}  // namespace

QStringList mountedVolumes() {
  if (!volumesOverride().isEmpty()) return volumesOverride();
  QStringList roots{QStringLiteral("/")};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString root = v.rootPath();
    // One folder can be reported more than once when mounts are stacked on it, and "/" is in the
    // list already.
    if (v.isValid() && !roots.contains(root)) roots.append(root);
  }
  // Sorting starts after the first entry, which keeps "/" in front.
  std::sort(roots.begin() + 1, roots.end(), lessName);
  return roots;
}

void setMountedVolumesForTesting(const QStringList& roots) {
  volumesOverride() = roots;
}

// With volumes "/" and "/home", "/home/x" gives "/home" and "/etc" gives "/". A path that no
// listed volume holds also gives "/".
QString volumeOf(const QString& path, const QStringList& volumes) {
  QString best = QStringLiteral("/");
  for (const QString& v : volumes)
    if (isBelow(path, v) && v.size() > best.size()) best = v;
  return best;
}

// The height is kept as a property because refilling a list makes new items without a size hint;
// applyRowHeight reads it back. For example, height 100, frame 1 and rows of 16 give (100 - 2) /
// 16 = 6 rows and a new height of 98. rowHeight must be above zero, as it divides.
void setWholeRows(QListWidget* list, int rowHeight) {
  list->setProperty("tpRowHeight", rowHeight);
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, rowHeight));
  const int frame = list->frameWidth() * 2;
  const int rows = std::max(1, (list->height() - frame) / rowHeight);
  list->resize(list->width(), rows * rowHeight + frame);
}

namespace {
void applyRowHeight(QListWidget* list) {
  // An unset property reads as 0, which leaves the rows at their natural height.
  const int h = list->property("tpRowHeight").toInt();
  if (h > 0)
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, h));
}
}  // namespace

// --- Drives and places ----------------------------------------------------------------------

std::vector<Place> homePlaces() {
  std::vector<Place> places;
  const QString home = QDir::homePath();
  // Folders that don't exist are dropped, and of two equal paths the first caption stays, so the
  // order of the calls below matters.
  auto add = [&](const QString& caption, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (path.isEmpty() || !QFileInfo(clean).isDir()) return;
    for (const Place& p : places)
      if (p.path == clean) return;
    places.push_back({caption, clean});
  };
  add(QCoreApplication::translate("tp::Places", "Home"), home);
  // The desktop's own Downloads folder (xdg-user-dirs), else the usual one.
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  add(QCoreApplication::translate("tp::Places", "Downloads"), downloads != home ? downloads : QString());
  add(QCoreApplication::translate("tp::Places", "Downloads"), home + QStringLiteral("/Downloads"));
  // The user's font folders: the one Install copies into, and the older ~/.fonts.
  add(QCoreApplication::translate("tp::Places", "Fonts"), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                   QStringLiteral("/fonts"));
  add(QCoreApplication::translate("tp::Places", "Fonts (~/.fonts)"), home + QStringLiteral("/.fonts"));
  return places;
}

namespace {
constexpr int kPlaceRole = Qt::UserRole + 1;  // a place's folder; none on a volume's entry
}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
  refill();
  // activated comes only from the user's choice, so setCurrentIndex in setDrive and refill raises
  // no Change.
  connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

QString TDriveComboBox::Drive() const {
  const QString place = PlaceFolder();
  return place.isEmpty() ? currentText() : volumeOf(place, mountedVolumes());
}

QString TDriveComboBox::PlaceFolder() const {
  return currentData(kPlaceRole).toString();
}

// Entries with place data are passed over, so only a volume's entry can be picked. The new entry's
// position is the first separator or place, or the end when there is neither.
void TDriveComboBox::setDrive(const QString& root) {
  int i = -1;
  for (int k = 0; k < count() && i < 0; ++k)
    if (itemText(k) == root && !itemData(k, kPlaceRole).isValid()) i = k;
  if (i < 0) {
    // A volume that came since the list was filled goes with the volumes, before the places.
    int at = 0;
    while (at < count() && !itemData(at, kPlaceRole).isValid() && !itemText(at).isEmpty()) ++at;
    insertItem(at, root);
    i = at;
  }
  setCurrentIndex(i);
}

void TDriveComboBox::refill() {
  // Read before clear() empties the box. A shown place is reduced to its volume, so after a refill
  // the volume is selected and not the place.
  const QString shown = PlaceFolder().isEmpty() ? currentText() : Drive();
  clear();
  addItems(mountedVolumes());
  const std::vector<Place> places = homePlaces();
  if (!places.empty()) insertSeparator(count());
  for (const Place& p : places) {
    addItem(p.caption + QStringLiteral("  ") + p.path);
    setItemData(count() - 1, p.path, kPlaceRole);
    setItemData(count() - 1, p.path, Qt::ToolTipRole);
  }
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
  // path is a copy, which matters because setDirectory deletes the row it came from. A row number
  // out of range gives an empty path and does nothing.
  if (!path.isEmpty()) setDirectory(path);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    openRow(currentRow());
    // The event stays accepted, so Enter doesn't go on to a parent dialog and press its default
    // button.
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TDirectoryListBox::keyboardSearch(const QString& search) {
  if (search.isEmpty()) {  // as for any item view: the next key starts a search afresh
    typed_.clear();
    typedAt_ = -1;
    return;
  }
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const bool goesOn = typedAt_ >= 0 && now - typedAt_ <= QApplication::keyboardInputInterval();
  typedAt_ = now;
  typed_ = goesOn ? typed_ + search : search;
  // One key pressed again and again steps through the names that begin with it.
  QString prefix = typed_;
  const bool sameKey = prefix.size() > 1 && prefix.count(prefix[0]) == prefix.size();
  if (sameKey) prefix = prefix.left(1);
  const int n = count();
  if (n == 0) return;
  // A single letter starts below the current row, so pressing it again moves on; a longer prefix
  // starts at the current row, which stays chosen while it still matches. From row 3, "a" looks at
  // row 4 first, but "ar" at row 3. The search wraps round the end.
  const int from = currentRow() < 0 ? 0 : (prefix.size() == 1 ? currentRow() + 1 : currentRow());
  for (int k = 0; k < n; ++k) {
    const int r = (from + k) % n;
    const QString path = rowPath(r);
    // Taken from the path, because the row's text begins with spaces for its depth.
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) name = path;  // a volume's root
    if (name.startsWith(prefix, Qt::CaseInsensitive)) {
      setCurrentRow(r);
      scrollToItem(item(r));
      return;
    }
  }
}

void TDirectoryListBox::setDirectory(const QString& path) {
  const QString clean =
      QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
  // The same folder again neither rereads the disk nor raises Change. A filled list has at least
  // the root's row, so count() is 0 only before the first fill.
  if (clean == dir_ && count() > 0) return;
  dir_ = clean;
  // The volumes are read once for both (each reading asks the system about every mount).
  const QString root = Drive();
  lastByVolume_.insert(root, dir_);
  fill(root);
  emit Change();
}

void TDirectoryListBox::setDrive(const QString& root) {
  // Checked before anything changes, so after the exception the list still shows the old folder.
  if (!canRead(root)) throw Exception(QStringLiteral("cannot read ") + root);
  QString target = lastByVolume_.value(root, root);
  // The remembered folder may have been removed or closed to the user since.
  if (!canRead(target)) target = root;
  setDirectory(target);
}

void TDirectoryListBox::fill(const QString& root) {
  clear();
  // The path from the volume's root down to the current folder.
  QStringList chain{root};
  // For root "/media/stick" and folder "/media/stick/a/b" the rest is "/a/b", so the chain has
  // three rows, currentRow_ is 2 and the subfolders are indented by three spaces.
  QString rest = dir_.mid(root == QLatin1String("/") ? 1 : root.size());
  QString at = root;
  for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
    at = at.endsWith('/') ? at + part : at + '/' + part;
    chain.append(at);
  }
  for (int i = 0; i < chain.size(); ++i) {
    // The root's row shows its whole path, as fileName() of "/" is empty.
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
  // Each converted pattern is anchored at both ends, so joining them with "|" keeps every
  // alternative a match of the whole name. A mask without patterns gives an empty expression,
  // which matches every name.
  const QRegularExpression re(patterns.join(u'|'), QRegularExpression::CaseInsensitiveOption);
  QStringList names;
  // Files only (a link to a file counts; a broken link, a folder, a device do not),
  // and no hidden ones. Names are read as bytes: one that is not UTF-8 is listed too.
  DIR* d = ::opendir(tp::pathBytes(folder).constData());
  if (!d) return names;
  const QByteArray prefix = tp::pathBytes(folder.endsWith('/') ? folder : folder + '/');
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const QString name = tp::pathFromBytes(e->d_name);
    if (!re.match(tp::displayPath(name)).hasMatch()) continue;
    struct stat st {};
    // stat follows links, so a link is judged by its target and a broken one fails here.
    if (::stat((prefix + e->d_name).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.append(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end(), lessName);
  return names;
}

void TFileListBox::setDirectory(const QString& path) {
  dir_ = path;
  // items_ keeps the real names and the rows show their display form in the same order, so a row
  // number also indexes items_. Use items_ to reach a file, as the displayed text may differ. A
  // folder that can't be opened gives an empty list.
  items_ = listFiles(path, Mask);
  clear();
  for (const QString& name : std::as_const(items_)) addItem(tp::displayPath(name));
  applyRowHeight(this);
}

}  // namespace tp
