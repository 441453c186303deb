// The tabs' layouts as the window shows them: every control whole inside its page, its
// panel and the window, with room to the page's edges, and check boxes that do not touch.
#include <QCheckBox>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/scale.h"
#include "views_fixture.h"

namespace {

std::string describe(const QWidget* w, const QRect& r) {
  QString name = w->metaObject()->className();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text() + '"';
  if (auto* l = qobject_cast<const QLabel*>(w)) name += " \"" + l->text() + '"';
  return QStringLiteral("%1 at %2,%3 %4x%5")
      .arg(name)
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// A line across the page (a bevel drawn as a rule, or a frame that holds only such a line)
// may run past its ends.
bool isRule(const QWidget* w) {
  auto* f = qobject_cast<const QFrame*>(w);
  if (!f) return false;
  if (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine) return true;
  const QList<QWidget*> inside = f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return f->frameShape() == QFrame::NoFrame && !inside.isEmpty() &&
         std::all_of(inside.begin(), inside.end(), [](const QWidget* c) { return isRule(c); });
}

// Frames and group boxes whose children are the page's own controls (not the parts of a
// control such as a spin edit's buttons or a list's viewport).
bool holdsControls(const QWidget* w) {
  return qobject_cast<const QGroupBox*>(w) || (w->metaObject() == &QFrame::staticMetaObject && !isRule(w));
}

TEST_F(ViewsTest, EveryControlLiesWholeInsideItsPageAndPanelWithTheDesignsMargin) {
  TfrmMain& f = start();
  QWidget* client = f.centralWidget();
  for (QWidget* page : {f.tabMain, f.tabLargeSample, f.tabFontMap, f.tabShowAll, f.tabEdit, f.tabInstall}) {
    enter(page);
    ASSERT_EQ(f.PageControl1->currentWidget(), page);
    // What of the page the window shows.
    const QRect shown = page->rect() & QRect(page->mapFrom(client, QPoint(0, 0)), client->size());
    SCOPED_TRACE(f.PageControl1->tabText(f.PageControl1->indexOf(page)).toStdString());
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(page) || isRule(w)) continue;
      const QRect r = w->geometry();
      EXPECT_TRUE(shown.contains(r)) << describe(w, r) << " in " << describe(page, shown);
      // A control that does not span the page keeps the design's room to its right edge
      // (the 8 of the Main tab's 761 of 769), and every control the room of the page's
      // border below it.
      if (r.width() < tp::S(769)) {
        EXPECT_GE(shown.right() - r.right(), tp::S(tp::kPageRightMargin)) << describe(w, r);
      }
      EXPECT_GE(shown.bottom() - r.bottom(), tp::S(4)) << describe(w, r);
      if (!holdsControls(w)) continue;
      for (QWidget* inner : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!inner->isVisibleTo(page) || isRule(inner)) continue;
        EXPECT_TRUE(w->contentsRect().contains(inner->geometry()))
            << describe(inner, inner->geometry()) << " in " << describe(w, w->contentsRect());
      }
    }
  }
}

// A panel's lowered inner bevel: a plain frame of its own over the panel's inside.
const QFrame* innerBevel(const QWidget* panel) {
  auto* frame = qobject_cast<const QFrame*>(panel);
  if (!frame || qobject_cast<const QGroupBox*>(panel)) return nullptr;
  for (const QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* bevel = qobject_cast<const QFrame*>(c);
    if (bevel && bevel->metaObject() == &QFrame::staticMetaObject && bevel->geometry() == frame->contentsRect() &&
        bevel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      return bevel;
  }
  return nullptr;
}

// Where a panel's controls may lie: inside its lowered inner bevel when it has one (a
// frame of its own over the panel's inside), else inside its frame; a group box's inside
// its frame, below its title.
QRect roomInside(const QWidget* panel) {
  if (auto* g = qobject_cast<const QGroupBox*>(panel)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g);
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    QRect room = frame.marginsRemoved(QMargins(1, 1, 1, 1));
    if (!g->title().isEmpty()) room.setTop(std::max(room.top(), label.bottom() + 1));
    return room;
  }
  const QFrame* bevel = innerBevel(panel);
  if (bevel) return bevel->contentsRect().translated(bevel->pos());
  return panel->contentsRect();
}

// The gap between two rectangles that do not overlap (negative: they do).
int gapBetween(const QRect& a, const QRect& b) {
  const int across = std::max(a.left() - b.right(), b.left() - a.right()) - 1;
  const int down = std::max(a.top() - b.bottom(), b.top() - a.bottom()) - 1;
  return std::max(across, down);
}

// The Main tab at the screen's scale and larger ones: no control on another or against
// it, none against the edge of its panel (inside a lowered inner bevel, inside a group
// box's frame and below its title), but for a control that fills its panel.
TEST_F(ViewsTest, NoControlOfTheMainTabTouchesAnotherOrItsPanelsEdge) {
  for (double scale : {0.0, 1.0, 1.25, 1.6}) {
    tp::setDesignScaleForTesting(scale);
    TfrmMain& f = start();
    SCOPED_TRACE("scale " + std::to_string(tp::designScale()));
    const int room = 1;  // a pixel at the least, between controls and to an edge
    std::vector<QWidget*> panels{f.tabMain};
    for (QWidget* w : f.tabMain->findChildren<QWidget*>())
      if (holdsControls(w) && w->isVisibleTo(f.tabMain)) panels.push_back(w);
    for (QWidget* panel : panels) {
      std::vector<QWidget*> controls;
      for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(f.tabMain) && !isRule(c) && c != innerBevel(panel)) controls.push_back(c);
      const QRect inside = roomInside(panel);
      for (size_t i = 0; i < controls.size(); ++i) {
        const QRect r = controls[i]->geometry();
        if (panel != f.tabMain && r != inside) {
          EXPECT_TRUE(inside.marginsRemoved(QMargins(room, room, room, room)).contains(r))
              << describe(controls[i], r) << " in " << describe(panel, inside);
        }
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_GE(gapBetween(r, controls[j]->geometry()), room)
              << describe(controls[i], r) << " and " << describe(controls[j], controls[j]->geometry());
      }
    }
    form.reset();
  }
  tp::setDesignScaleForTesting(0);
}

// Bold above Italic, as the Large Sample and Font Map tabs place them: their squares keep
// the gap their places make at the design's square size.
TEST_F(ViewsTest, BoldAndItalicBoxesOneUnderTheOtherDoNotTouch) {
  TfrmMain& f = start();
  auto square = [](QCheckBox* box) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
    return r.translated(box->pos());
  };
  struct Case {
    QWidget* page;
    QCheckBox* bold;
    QCheckBox* italic;
  } cases[] = {{f.tabLargeSample, f.chkLargeBold, f.chkLargeItalic},
               {f.tabFontMap, f.chkGridBold, f.chkGridItalic}};
  for (const Case& c : cases) {
    enter(c.page);
    SCOPED_TRACE(f.PageControl1->tabText(f.PageControl1->indexOf(c.page)).toStdString());
    const QRect bold = square(c.bold), italic = square(c.italic);
    EXPECT_EQ(bold.height(), tp::S(tp::kCheckBoxSize));
    // 18 design pixels apart on the Large Sample tab: 5 between squares of 13.
    EXPECT_GE(italic.top() - bold.bottom() - 1, tp::S(4)) << bold.bottom() << " " << italic.top();
    EXPECT_TRUE(c.bold->rect().contains(bold.translated(-c.bold->pos())));
  }
}

}  // namespace
