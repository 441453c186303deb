#include "platform/controls.h"

#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "platform/foldcase.h"

namespace tp {

// ---------------------------------------------------------------------------------------
// TSpinEdit

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  edit_->installEventFilter(this);
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);  // the focus stays in the edit, as the user typed there
    b->setAutoRepeat(true);
    b->setAutoRaise(false);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // What a screen reader says of the arrows; the edit is named by its label.
  up_->setAccessibleName(tr("Increase"));
  down_->setAccessibleName(tr("Decrease"));
  connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
  // textChanged, not textEdited: the program's own changes count too.
  connect(edit_, &QLineEdit::textChanged, this, [this] { emit Change(); });
  setText(QStringLiteral("0"));
}

bool TSpinEdit::parseWhole(const QString& text, int* value) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == n) return false;
  long long v = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

int TSpinEdit::Value() const {
  int v = 0;
  return parseWhole(edit_->text(), &v) ? v : MinValue;
}

void TSpinEdit::setLabel(QLabel* label) {
  label->setBuddy(edit_);
  // A screen reader looks for a buddy beside the edit, not beside the box.
  QString name = label->text();
  name.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
  edit_->setAccessibleName(name);
}

void TSpinEdit::setValue(int v) {
  setText(QString::number(v));
}

QString TSpinEdit::text() const {
  return edit_->text();
}

void TSpinEdit::setText(const QString& t) {
  edit_->setText(t);
}

void TSpinEdit::step(int delta) {
  if (edit_->isReadOnly() || !isEnabled()) return;
  long long v = static_cast<long long>(Value()) + delta;
  if (MaxValue >= MinValue) v = std::clamp<long long>(v, MinValue, MaxValue);
  v = std::clamp<long long>(v, INT_MIN, INT_MAX);
  setValue(static_cast<int>(v));
  edit_->selectAll();
}

int TSpinEdit::buttonWidth() const {
  // Narrow enough to leave the digits their room, wide enough to hit.
  return std::clamp(height() * 3 / 5, 10, 18);
}

void TSpinEdit::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int w = width(), h = height();
  const int bw = std::min(buttonWidth(), std::max(0, w / 2));
  const int upHeight = (h + 1) / 2;
  edit_->setGeometry(0, 0, w - bw, h);
  up_->setGeometry(w - bw, 0, bw, upHeight);
  down_->setGeometry(w - bw, upHeight, bw, h - upHeight);
}

QSize TSpinEdit::sizeHint() const {
  const QSize s = edit_->sizeHint();
  return {s.width() + std::clamp(s.height() * 3 / 5, 10, 18), s.height()};
}

QSize TSpinEdit::minimumSizeHint() const {
  const QSize s = edit_->minimumSizeHint();
  return {s.width() + 10, s.height()};
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* e) {
  if (watched == edit_) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        step(k->key() == Qt::Key_Up ? +1 : -1);
        return true;
      }
    } else if (e->type() == QEvent::Wheel) {
      const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
      if (dy != 0) step(dy > 0 ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------
// TListBox

namespace {

constexpr qint64 kTypeToFindPause = 1000;  // milliseconds between keys that start a new search

// Gives every row the list's item height (one measure for all rows: uniform sizes).
class ItemHeightDelegate : public QStyledItemDelegate {
public:
  explicit ItemHeightDelegate(TListBox* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(list_->ItemHeight());
    return s;
  }

private:
  TListBox* list_;
};

}  // namespace

class TListBox::UserAction {
public:
  explicit UserAction(TListBox* list) : list_(list) { ++list_->userDepth_; }
  ~UserAction() { --list_->userDepth_; }
  UserAction(const UserAction&) = delete;
  UserAction& operator=(const UserAction&) = delete;

private:
  TListBox* list_;
};

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(false);  // our own order: stable and without regard to case
  setUniformItemSizes(true);
  setItemDelegate(new ItemHeightDelegate(this));
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // A list box scrolls up and down only; a long name is cut at the edge.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { noteChange(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { noteChange(); });
}

int TListBox::compareNames(const QString& a, const QString& b) {
  return compareFolded(a, b);
}

void TListBox::noteChange() {
  if (userDepth_ > 0) pending_ = true;
}

void TListBox::finishAction(bool actionEnds) {
  if (userDepth_ > 0 || !actionEnds || !pending_) return;
  pending_ = false;
  emit Click();
}

// Only the left button selects, and only on an entry; anything else is swallowed.
bool TListBox::pressStartsOnItem(QMouseEvent* e) {
  pressOnItem_ = e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid();
  if (!pressOnItem_) e->accept();
  return pressOnItem_;
}

void TListBox::mousePressEvent(QMouseEvent* e) {
  if (!pressStartsOnItem(e)) return;
  {
    UserAction a(this);
    pending_ = true;
    QListWidget::mousePressEvent(e);
    applyShift(e->modifiers(), true);
  }
  finishAction(false);  // reported at the release, once for the whole click
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!pressStartsOnItem(e)) return;
  {
    UserAction a(this);
    pending_ = true;
    QListWidget::mouseDoubleClickEvent(e);
  }
  finishAction(false);
}

void TListBox::mouseMoveEvent(QMouseEvent* e) {
  if ((e->buttons() & Qt::LeftButton) && !pressOnItem_) {
    e->accept();
    return;
  }
  {
    UserAction a(this);
    QListWidget::mouseMoveEvent(e);
  }
  finishAction(!(e->buttons() & Qt::LeftButton));
}

void TListBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressOnItem_) {
    e->accept();
    finishAction(e->buttons() == Qt::NoButton);
    return;
  }
  pressOnItem_ = false;
  {
    UserAction a(this);
    QListWidget::mouseReleaseEvent(e);
  }
  finishAction(true);
}

bool TListBox::typeToFind(QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = e->text();
  if (text.isEmpty() || !text[0].isPrint()) return false;
  // Keys from the window system carry their time; keys made up without one use the clock.
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  const qint64 now = e->timestamp() != 0 ? qint64(e->timestamp()) : clock.elapsed();
  if (typed_.isEmpty() || now - lastTyped_ >= kTypeToFindPause || now < lastTyped_) typed_.clear();
  lastTyped_ = now;
  typed_ += text;
  e->accept();
  for (int i = 0; i < count(); ++i) {
    if (!item(i)->text().startsWith(typed_, Qt::CaseInsensitive)) continue;
    const QModelIndex at = model()->index(i, 0);
    if (at != currentIndex() || SelCount() != 1 || !Selected(i)) {
      selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
      anchor_ = at;
    }
    scrollTo(at);
    break;
  }
  return true;
}

void TListBox::keyPressEvent(QKeyEvent* e) {
  {
    UserAction a(this);
    if (!typeToFind(e)) {
      const QPersistentModelIndex before = currentIndex();
      QListWidget::keyPressEvent(e);
      applyShift(e->modifiers(), QModelIndex(before) != currentIndex());
    }
  }
  finishAction(true);
}

// Qt's Shift keeps the other ranges; here Shift alone means this range only.
void TListBox::applyShift(Qt::KeyboardModifiers modifiers, bool moved) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != Qt::ShiftModifier) {
    if (moved) anchor_ = current;
    return;
  }
  if (!moved) return;
  if (!anchor_.isValid()) anchor_ = model()->index(0, 0);
  const int a = anchor_.row(), b = current.row();
  selectionModel()->select(
      QItemSelection(model()->index(std::min(a, b), 0), model()->index(std::max(a, b), 0)),
      QItemSelectionModel::ClearAndSelect);
}

int TListBox::ItemHeight() const {
  if (itemHeight_ > 0) return itemHeight_;
  return fontMetrics().height() + 2;
}

void TListBox::setItemHeight(int pixels) {
  itemHeight_ = std::max(0, pixels);
  doItemsLayout();
  fitWholeItems();
}

void TListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  fitWholeItems();
}

void TListBox::changeEvent(QEvent* e) {
  QListWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    doItemsLayout();
    fitWholeItems();
  }
}

// The viewport gets a whole number of rows; the rest stays below it, empty.
void TListBox::fitWholeItems() {
  const int ih = ItemHeight();
  if (ih <= 0) return;
  const int available = contentsRect().height();
  const int extra = available > ih ? available % ih : 0;
  if (viewportMargins().bottom() != extra) setViewportMargins(0, 0, 0, extra);
}

void TListBox::setSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (!sorted_ || count() < 2) return;
  QStringList texts;
  QList<QVariant> objects;
  texts.reserve(count());
  objects.reserve(count());
  for (int i = 0; i < count(); ++i) {
    texts.append(item(i)->text());
    objects.append(item(i)->data(Qt::UserRole));
  }
  fill(std::move(texts), std::move(objects));
}

QString TListBox::Item(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

QVariant TListBox::Object(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->data(Qt::UserRole) : QVariant();
}

// After the last entry that does not sort after text: equal names keep their order.
int TListBox::insertPosition(const QString& text) const {
  int lo = 0, hi = count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (compareNames(text, item(mid)->text()) < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int TListBox::AddItem(const QString& text, const QVariant& object) {
  auto* it = new QListWidgetItem(text);
  if (object.isValid()) it->setData(Qt::UserRole, object);
  const int row = sorted_ ? insertPosition(text) : count();
  insertItem(row, it);
  ensureCurrent();
  return row;
}

void TListBox::SetItems(const QStringList& items) {
  fill(items, {});
}

void TListBox::SetItems(const QStringList& items, const QList<QVariant>& objects) {
  fill(items, objects);
}

// Builds the whole list in one go: the items are made before they enter the model and
// inserted by the model as one block, so the view lays out once.
void TListBox::fill(QStringList texts, QList<QVariant> objects) {
  const qsizetype n = texts.size();
  if (sorted_) {
    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Lists come mostly sorted (the system's families, then a printer's few own fonts):
    // sort what follows the sorted run and merge it in, which keeps equal names in order.
    const auto less = [&](qsizetype a, qsizetype b) { return compareNames(texts[a], texts[b]) < 0; };
    const auto run = std::is_sorted_until(order.begin(), order.end(), less);
    std::stable_sort(run, order.end(), less);
    std::inplace_merge(order.begin(), run, order.end(), less);
    QStringList sortedTexts;
    QList<QVariant> sortedObjects;
    sortedTexts.reserve(n);
    for (qsizetype i : order) sortedTexts.append(texts[i]);
    if (!objects.isEmpty()) {
      sortedObjects.reserve(n);
      for (qsizetype i : order) sortedObjects.append(i < objects.size() ? objects[i] : QVariant());
    }
    texts = std::move(sortedTexts);
    objects = std::move(sortedObjects);
  }
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  clear();
  insertItems(0, texts);
  for (qsizetype i = 0; i < objects.size() && i < n; ++i)
    if (objects[i].isValid()) item(int(i))->setData(Qt::UserRole, objects[i]);
  ensureCurrent();
  setUpdatesEnabled(updates);
}

void TListBox::Clear() {
  clear();
}

void TListBox::Delete(int index) {
  delete takeItem(index);
  ensureCurrent();
}

// A list box always has a focus entry once it has entries: the first one, unselected.
void TListBox::ensureCurrent() {
  if (count() > 0 && !currentIndex().isValid())
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int TListBox::ItemIndex() const {
  return count() > 0 ? currentRow() : -1;
}

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  selectionModel()->setCurrentIndex(model()->index(index, 0), QItemSelectionModel::NoUpdate);
}

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= count()) return false;
  return selectionModel()->isSelected(model()->index(index, 0));
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= count() || Selected(index) == selected) return;
  const QModelIndex at = model()->index(index, 0);
  if (!selected) {
    selectionModel()->select(at, QItemSelectionModel::Deselect);
    return;
  }
  // The selection model keeps one range per command and compares them all on every
  // change, so entries selected one at a time would cost the square of their number. An
  // entry next to a selected run joins that run instead.
  std::vector<std::pair<int, int>> runs;
  for (const QItemSelectionRange& r : selectionModel()->selection()) runs.emplace_back(r.top(), r.bottom());
  const size_t before = runs.size();
  runs.emplace_back(index, index);
  std::sort(runs.begin(), runs.end());
  std::vector<std::pair<int, int>> joined;
  for (const auto& r : runs) {
    if (!joined.empty() && r.first <= joined.back().second + 1)
      joined.back().second = std::max(joined.back().second, r.second);
    else
      joined.push_back(r);
  }
  if (joined.size() > before) {  // a lone entry: nothing to join
    selectionModel()->select(at, QItemSelectionModel::Select);
    return;
  }
  QItemSelection selection;
  for (const auto& r : joined)
    selection.append(QItemSelectionRange(model()->index(r.first, 0), model()->index(r.second, 0)));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TListBox::SelCount() const {
  // The ranges of a selection model do not overlap, but counting rows once each costs
  // no more than adding up the ranges and needs no such promise.
  std::vector<bool> seen(size_t(std::max(0, count())), false);
  int n = 0;
  for (const QItemSelectionRange& r : selectionModel()->selection()) {
    for (int row = std::max(0, r.top()); row <= r.bottom() && row < count(); ++row) {
      if (!seen[size_t(row)]) {
        seen[size_t(row)] = true;
        ++n;
      }
    }
  }
  return n;
}

void TListBox::SelectAll() {
  if (count() == 0) return;
  selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(count() - 1, 0)),
                           QItemSelectionModel::Select);
}

}  // namespace tp
