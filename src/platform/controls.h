#pragma once
#include <QList>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tp {

// A spin edit as the program expects one: its value is its text read as a whole number,
// or MinValue when the text is not one; reading never forces the value into range; Change
// fires on every change of the text (typing, the buttons, or the program).
//
// Built on a line edit with two arrow buttons rather than on QSpinBox, which clamps and
// refuses what is being typed. Any text may be typed; only the buttons, the Up/Down keys
// and the mouse wheel keep the value within MinValue..MaxValue.
class TSpinEdit : public QWidget {
  Q_OBJECT
public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue = 0;
  int MaxValue = 100;

  // The text read as a whole number: leading blanks and one sign allowed, nothing after
  // the digits, within the range of int. Anything else reads as MinValue.
  int Value() const;
  // Whether Value() lies within MinValue..MaxValue: the size handlers apply a value only then.
  bool ValueInRange() const {
    const int v = Value();
    return v >= MinValue && v <= MaxValue;
  }
  static bool parseWhole(const QString& text, int* value);
  void setValue(int v);  // writes the number as the text, as it is (not clamped)
  QString text() const;
  void setText(const QString& t);
  QLineEdit* editor() const { return edit_; }
  // The label beside the box: its letter focuses the edit, and it names the box.
  void setLabel(QLabel* label);
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void Change();

protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void step(int delta);  // the up/down buttons: value +/- 1, kept within the range
  int buttonWidth() const;
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

// A list box as the program expects one: optional case-insensitive sorting (insertion
// keeps the order, duplicates stay), an object per entry, extended multiple selection,
// ItemIndex() = the current (focus) entry, and Click on every change of the selection or
// of the current entry made by mouse or keyboard (not by the program).
//
// Click comes once per user action: changes made while a mouse button is held are
// reported when it is released, and a click on an entry reports even when it changes
// nothing (so a click on the current entry shows its details again). Only the left
// button selects, and only on an entry: a click on the empty space below changes nothing.
// Shift with a click or a move selects the range from the anchor to the entry and nothing
// else; Ctrl+Shift adds the range to the selection. The list shows whole entries only: the space left below
// the last whole row stays empty.
//
// Typing finds an entry: the letters typed make the current entry the first entry whose
// text starts with them (without regard to case), selected alone, as an arrow key would;
// a pause of a second or more between two keys starts a new search.
class TListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TListBox(QWidget* parent = nullptr);

  bool Sorted() const { return sorted_; }
  void setSorted(bool sorted);  // turning it on sorts the entries present

  // Height of every entry in pixels; 0 (the default) takes it from the font.
  int ItemHeight() const;
  void setItemHeight(int pixels);

  int Count() const { return count(); }
  QString Item(int index) const;     // empty when there is no such entry
  QVariant Object(int index) const;  // null when there is no such entry
  // Adds one entry (at its sorted place when sorted) and returns its index.
  int AddItem(const QString& text, const QVariant& object = {});
  // Replaces all entries at once: one sort, one insertion. objects, when given, holds
  // one object per item, in the order of items.
  void SetItems(const QStringList& items);
  void SetItems(const QStringList& items, const QList<QVariant>& objects);
  void Clear();
  void Delete(int index);

  // The case-insensitive order of sorted lists (negative, 0, positive).
  static int compareNames(const QString& a, const QString& b);

  int ItemIndex() const;         // -1 when there is none
  void SetItemIndex(int index);  // moves the focus entry; the selection stays
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  void SelectAll();  // one selection command over the whole list

signals:
  void Click();

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  // Set while the list handles a mouse or key event; a selection or focus change seen
  // meanwhile is the user's and is reported by one Click when the action ends.
  class UserAction;
  void noteChange();
  bool pressStartsOnItem(QMouseEvent* e);
  void finishAction(bool actionEnds);
  void fill(QStringList texts, QList<QVariant> objects);
  void ensureCurrent();
  void fitWholeItems();
  int insertPosition(const QString& text) const;

  bool sorted_ = false;
  int itemHeight_ = 0;
  int userDepth_ = 0;
  bool pending_ = false;
  bool pressOnItem_ = false;  // a press below the last entry selects nothing
  // Where a Shift range starts: the entry of the last click or move without Shift.
  QPersistentModelIndex anchor_;
  void applyShift(Qt::KeyboardModifiers modifiers, bool moved);
  bool typeToFind(QKeyEvent* e);  // true when the key was a letter of a search
  QString typed_;
  qint64 lastTyped_ = 0;
};

}  // namespace tp
