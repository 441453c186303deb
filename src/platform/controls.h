#pragma once
#include <QListWidget>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tp {

// A spin edit as the program expects one: its value is its text read as a whole number,
// or MinValue when the text is not one; reading never forces the value into range; Change
// fires on every change of the text (typing, the buttons, or the program).
class TSpinEdit : public QWidget {
  Q_OBJECT
public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue = 0;
  int MaxValue = 100;

  int Value() const;
  void setValue(int v);  // writes the number as the text
  QString text() const;
  void setText(const QString& t);
  QLineEdit* editor() const { return edit_; }

signals:
  void Change();

private:
  void step(int delta);  // the up/down buttons: value +/- 1, kept within the range
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

// A list box as the program expects one: optional case-insensitive sorting (insertion
// keeps the order, duplicates stay), an object per entry, extended multiple selection,
// ItemIndex() = the current (focus) entry, and Click on every change of the selection or
// of the current entry made by mouse or keyboard (not by the program).
class TListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TListBox(QWidget* parent = nullptr);

  bool Sorted() const { return sorted_; }
  void setSorted(bool sorted);  // turning it on sorts the entries present

  int Count() const { return count(); }
  QString Item(int index) const;
  QVariant Object(int index) const;
  // Adds one entry (at its sorted place when sorted) and returns its index.
  int AddItem(const QString& text, const QVariant& object = {});
  // Replaces all entries at once: one sort, one insertion.
  void SetItems(const QStringList& items);
  void Clear();
  void Delete(int index);

  int ItemIndex() const;  // -1 when there is none
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  void SelectAll();

signals:
  void Click();

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  struct Snapshot;
  Snapshot snapshot() const;
  void emitIfChanged(const Snapshot& before);
  bool sorted_ = false;
};

}  // namespace tp
