#pragma once
// The page control: tabs of one fixed width, and two events that QTabWidget lacks. Changing
// comes before the user brings another tab to the front, tells the tab being left and may
// refuse; Change comes after. The program's own page changes (setActivePage) raise neither.
#include <QTabWidget>

namespace tp {

class TPageControl : public QTabWidget {
  Q_OBJECT
public:
  TPageControl(QWidget* parent, int tabWidth);

  QWidget* ActivePage() const { return currentWidget(); }
  void setActivePage(QWidget* page);  // no Changing, no Change

signals:
  // The tab at leavingIndex is still in front; clearing *allowChange keeps it there.
  void Changing(int leavingIndex, bool* allowChange);
  void Change();

private:
  void userChanged(int index);
  int shown_ = -1;    // the page in front, as far as the handlers know
  bool own_ = false;  // a change the program makes itself
};

}  // namespace tp
