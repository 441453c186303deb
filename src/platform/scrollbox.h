#pragma once
// A scroll box whose vertical range is set by the program, not by the size of what it
// holds: the position runs from 0 to the range less the height of the visible area, and
// the content, one child widget, is moved up by the position. QScrollArea always takes
// its range from the child's size. The horizontal scroll bar is not shown.
#include <QAbstractScrollArea>
#include <QPointer>

namespace tp {

class TScrollBox : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TScrollBox(QWidget* parent = nullptr);

  // The widget shown inside the box (it becomes a child of the visible area).
  void setContent(QWidget* content);
  QWidget* Content() const { return content_; }

  int VertRange() const { return range_; }
  void setVertRange(int range);  // the position is brought back within the new range
  int VertPosition() const;
  // Kept within 0 .. max(0, range - ClientHeight()).
  void setVertPosition(int position);
  int ClientHeight() const;

protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void updateBar();
  void placeContent();
  QPointer<QWidget> content_;
  int range_ = 0;
};

}  // namespace tp
