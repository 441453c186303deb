// The page control's events, and the guarded connection that passes signal arguments.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <vector>

#include "platform/connect.h"
#include "platform/errors.h"
#include "platform/pagecontrol.h"
#include "testenv.h"

namespace {

// Drives a real page control with simulated clicks and keys and checks which events it raises, in
// what order, and which page is in front at each. Each page test builds a fresh three-page control
// whose two handlers write to one log; the expectations compare that log with the control's index.
// Setting the refusal flag makes the first handler veto the move. The last test throws from a
// handler instead, and looks for the error among the messages shown.
struct Pages {
  tp::TPageControl pc{nullptr, 128};
  std::vector<QString> log;  // "changing L (in front F)", "change F"
  bool refuse = false;
  Pages() {
    for (const char* name : {"&One", "&Two", "T&hree"}) pc.addTab(new QLabel(name), name);
    // Connected after the pages are added, so nothing that adding them raises can reach the log.
    tp::onEvent(&pc, &tp::TPageControl::Changing, &pc, [this](int leaving, bool* allow) {
      log.push_back(QStringLiteral("changing %1 (in front %2)").arg(leaving).arg(pc.currentIndex()));
      if (refuse) *allow = false;
    });
    tp::onEvent(&pc, &tp::TPageControl::Change, &pc,
                [this] { log.push_back(QStringLiteral("change %1").arg(pc.currentIndex())); });
    pc.show();
  }
  void click(int index) {
    QTest::mouseClick(pc.tabBar(), Qt::LeftButton, {}, pc.tabBar()->tabRect(index).center());
  }
};

TEST(PageControl, UserChangeRaisesChangingWhileTheOldPageIsInFrontThenChange) {
  Pages p;
  p.click(2);
  EXPECT_EQ(p.log, (std::vector<QString>{"changing 0 (in front 0)", "change 2"}));
  EXPECT_EQ(p.pc.currentIndex(), 2);
  p.log.clear();
  QTest::keyClick(&p.pc, Qt::Key_Tab, Qt::ControlModifier);  // wraps to the first page
  EXPECT_EQ(p.log, (std::vector<QString>{"changing 2 (in front 2)", "change 0"}));
}

TEST(PageControl, RefusedChangeKeepsThePageAndRaisesNoChange) {
  Pages p;
  p.refuse = true;
  p.click(1);
  EXPECT_EQ(p.log, (std::vector<QString>{"changing 0 (in front 0)"}));
  EXPECT_EQ(p.pc.currentIndex(), 0);
  // The tab bar has an index of its own, so a veto must leave both on page 0 or the wrong tab
  // would look selected.
  EXPECT_EQ(p.pc.tabBar()->currentIndex(), 0);
}

TEST(PageControl, TheProgramsOwnChangesRaiseNothingAndAreRemembered) {
  Pages p;
  p.pc.setActivePage(p.pc.widget(1));
  EXPECT_TRUE(p.log.empty());
  EXPECT_EQ(p.pc.ActivePage(), p.pc.widget(1));
  p.click(2);  // the page left is the one the program chose
  EXPECT_EQ(p.log, (std::vector<QString>{"changing 1 (in front 1)", "change 2"}));
}

TEST(PageControl, AHandlerMayMoveThePageFromInsideChange) {
  Pages p;
  // Joins the logging handler on the same event. After the nested move back to page 0, the next
  // click must report 0 as the page left, not 1.
  tp::onEvent(&p.pc, &tp::TPageControl::Change, &p.pc, [&p] { p.pc.setActivePage(p.pc.widget(0)); });
  p.click(1);
  EXPECT_EQ(p.pc.currentIndex(), 0);
  p.log.clear();
  p.click(2);
  EXPECT_EQ(p.log.front(), "changing 0 (in front 0)");
}

TEST(GuardedConnect, PassesArgumentsAndReportsAnErrorInsteadOfThrowingIntoQt) {
  tpt::messages().clear();
  Pages p;
  std::vector<int> seen;
  tp::onEvent(&p.pc, &QTabWidget::currentChanged, &p.pc, [&seen](int index) {
    seen.push_back(index);
    // The message is shown with a full stop added: "Bad tab" becomes "Bad tab."
    throw tp::Exception("Bad tab");
  });
  p.click(1);
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1);
  ASSERT_FALSE(tpt::messages().shown.empty());
  EXPECT_EQ(tpt::messages().shown.back().text, "Bad tab.");
  EXPECT_EQ(p.pc.currentIndex(), 1);  // the change itself went on
}

}  // namespace
