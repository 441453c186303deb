#include "platform/pagecontrol.h"

#include <QTabBar>
#include <algorithm>

#include "platform/layout.h"
#include "platform/scale.h"

namespace tp {

namespace {

class FixedTabBar : public QTabBar {
public:
  explicit FixedTabBar(int width) : width_(width) { setStyle(designStyle()); }
  // The design's width, and its height as long as the caption fits: the style's own tabs
  // are taller, and push the pages down onto the control's lower edge.
  QSize tabSizeHint(int index) const override {
    QSize s = QTabBar::tabSizeHint(index);
    s.setWidth(width_);
    s.setHeight(std::min(s.height(), std::max(S(kTabHeight), fontMetrics().height() + S(4))));
    return s;
  }

private:
  int width_;
};

}  // namespace

TPageControl::TPageControl(QWidget* parent, int tabWidth) : QTabWidget(parent) {
  setTabBar(new FixedTabBar(S(tabWidth)));
  // Every way the user can change tabs (a click, a mnemonic, Ctrl+Tab, the wheel) ends in
  // currentChanged, so the events are raised from there: the change is taken back for a
  // moment while Changing runs, so that its handler still sees the page being left.
  connect(this, &QTabWidget::currentChanged, this, [this](int index) { userChanged(index); });
}

void TPageControl::setActivePage(QWidget* page) {
  own_ = true;
  setCurrentWidget(page);
  own_ = false;
  shown_ = currentIndex();
}

void TPageControl::userChanged(int index) {
  if (own_) return;
  const int leaving = shown_;
  if (leaving < 0 || leaving >= count()) {  // the first page added
    shown_ = index;
    return;
  }
  own_ = true;
  setCurrentIndex(leaving);
  own_ = false;
  bool allow = true;
  emit Changing(leaving, &allow);
  if (!allow || index < 0 || index >= count()) return;
  own_ = true;
  setCurrentIndex(index);
  own_ = false;
  shown_ = index;
  emit Change();
}

}  // namespace tp
