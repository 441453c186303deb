// The controls of the on-screen views: the string grid's click rule, the scroll box's
// range, the paint box, the key preview, captions with accelerator marks, and finding an
// entry of a list box by typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/caption.h"
#include "platform/controls.h"
#include "platform/keypreview.h"
#include "platform/paintbox.h"
#include "platform/scrollbox.h"
#include "platform/stringgrid.h"

namespace {

using tp::TStringGrid;

std::unique_ptr<TStringGrid> grid() {
  auto g = std::make_unique<TStringGrid>();
  g->setDefaultColWidth(22);
  g->setDefaultRowHeight(30);
  g->setColCount(32);
  g->setRowCount(7);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 32; ++c) g->setCells(c, r, QString(QChar(char16_t(32 + 32 * r + c))));
  g->resize(32 * 23 + 1, 7 * 31 + 1);
  g->show();
  return g;
}

QPoint cellCentre(TStringGrid& g, int col, int row) {
  return g.visualRect(g.model()->index(row, col)).center();
}

TEST(StringGrid, CellsAndTheirPlaces) {
  auto g = grid();
  EXPECT_EQ(g->ColCount(), 32);
  EXPECT_EQ(g->RowCount(), 7);
  EXPECT_EQ(g->Cells(1, 1), "A");
  EXPECT_EQ(g->Cells(31, 6), QString(QChar(255)));
  EXPECT_EQ(g->Cells(32, 0), "");    // outside the grid
  EXPECT_EQ(g->columnWidth(0), 23);  // the cell and its grid line
  EXPECT_EQ(g->rowHeight(0), 31);
  // A new grid starts on its first cell, and that raised nothing.
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->Row(), 0);

  // What a cell shows may differ from what it holds.
  g->setDisplayText([](const QString& s) { return s.toLower(); });
  EXPECT_EQ(g->Cells(1, 1), "A");
  EXPECT_EQ(g->shownText(1, 1), "a");
}

TEST(StringGrid, EveryMoveOfTheSelectionRaisesClickOnce) {
  auto g = grid();
  QSignalSpy clicks(g.get(), &TStringGrid::Click);
  struct Step {
    const char* what;
    std::function<void()> act;
    int col, row, clicks;
  };
  const Step steps[] = {
      {"program sets a new column", [&] { g->setCol(1); }, 1, 0, 1},
      {"program sets a new row", [&] { g->setRow(1); }, 1, 1, 1},
      {"program sets the same column", [&] { g->setCol(1); }, 1, 1, 0},
      {"program sets the same row", [&] { g->setRow(1); }, 1, 1, 0},
      {"program sets a column outside", [&] { g->setCol(40); }, 1, 1, 0},
      {"mouse on another cell",
       [&] { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, 6, 0)); }, 6, 0, 1},
      {"mouse on the selected cell",
       [&] { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(*g, 6, 0)); }, 6, 0, 1},
      {"right button selects nothing",
       [&] { QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(*g, 9, 3)); }, 6, 0, 0},
      {"arrow right", [&] { QTest::keyClick(g.get(), Qt::Key_Right); }, 7, 0, 1},
      {"arrow down", [&] { QTest::keyClick(g.get(), Qt::Key_Down); }, 7, 1, 1},
      {"arrow up at the top row and back",
       [&] {
         QTest::keyClick(g.get(), Qt::Key_Up);
         QTest::keyClick(g.get(), Qt::Key_Up);
       },
       7, 0, 1},
      {"end of the row", [&] { QTest::keyClick(g.get(), Qt::Key_End); }, 31, 0, 1},
  };
  for (const Step& s : steps) {
    clicks.clear();
    s.act();
    EXPECT_EQ(g->Col(), s.col) << s.what;
    EXPECT_EQ(g->Row(), s.row) << s.what;
    EXPECT_EQ(clicks.count(), s.clicks) << s.what;
  }
}

TEST(ScrollBox, PositionStaysWithinTheRangeLessTheVisibleHeight) {
  tp::TScrollBox box;
  box.resize(300, 200);
  auto* content = new QWidget;
  content->resize(280, 5000);
  box.setContent(content);
  box.show();
  const int visible = box.ClientHeight();
  ASSERT_GT(visible, 0);

  box.setVertRange(1000);  // the range, not the content's height, rules
  EXPECT_EQ(box.verticalScrollBar()->maximum(), 1000 - visible);
  box.setVertPosition(400);
  EXPECT_EQ(box.VertPosition(), 400);
  EXPECT_EQ(content->y(), -400);
  box.setVertPosition(1000);
  EXPECT_EQ(box.VertPosition(), 1000 - visible);
  box.setVertPosition(-5);
  EXPECT_EQ(box.VertPosition(), 0);
  box.setVertPosition(700);
  box.setVertRange(100);  // shorter than the visible area: nothing to scroll
  EXPECT_EQ(box.VertPosition(), 0);
  EXPECT_EQ(content->y(), 0);
  EXPECT_EQ(box.VertRange(), 100);
}

TEST(PaintBox, PaintEventGivesAPainterAndTheExposedPart) {
  tp::TPaintBox box;
  box.resize(100, 100);
  bool painted = false;
  QRect exposed;
  QObject::connect(&box, &tp::TPaintBox::Paint, [&] {
    painted = box.Painter() != nullptr;
    exposed = box.ExposedRect();
    box.Painter()->fillRect(exposed, Qt::red);
  });
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.repaint(10, 20, 30, 40);
  EXPECT_TRUE(painted);
  EXPECT_EQ(exposed, QRect(10, 20, 30, 40));
  EXPECT_EQ(box.Painter(), nullptr);  // only while painting
}

TEST(KeyPreview, SeesEachKeyOnceBeforeTheFocusedControlWhichStillGetsIt) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit;
  auto* other = new QLineEdit;
  layout->addWidget(edit);
  layout->addWidget(other);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);

  std::vector<int> seen;
  tp::TKeyPreview preview(&window, [&](QKeyEvent* e) {
    seen.push_back(e->key());
    EXPECT_TRUE(edit->text().isEmpty() || e->key() != Qt::Key_B);  // before the edit has it
  });
  QTest::keyClick(edit, Qt::Key_B);
  QTest::keyClick(edit, Qt::Key_PageDown);  // the edit passes it on to its parents
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_B, Qt::Key_PageDown}));
  EXPECT_EQ(edit->text(), "b");  // not taken away

  // Keys of another window are not this window's.
  QLineEdit elsewhere;
  elsewhere.show();
  QTest::keyClick(&elsewhere, Qt::Key_C);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Caption, AmpersandsMarkAcceleratorsAndDoubledOnesShowOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Bold", "Bold"},  {"&&", "&"},     {"Current Character:  38  &&", "Current Character:  38  &"},
      {"A&&B&C", "A&BC"}, {"end&", "end"}, {"&&&x", "&x"},
      {"plain", "plain"},
  };
  for (const auto& [caption, shown] : cases) EXPECT_EQ(tp::captionText(caption), shown) << caption;
  QLabel label;
  tp::setCaption(&label, "&&");
  EXPECT_EQ(label.text(), "&");
}

// A key as the window system delivers it, with its time in milliseconds.
void typeKey(QWidget* w, char c, ulong time) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (QChar(c).toUpper().unicode() - 'A'), Qt::NoModifier,
                  QString(QChar(c)));
  press.setTimestamp(time);
  QApplication::sendEvent(w, &press);
}

TEST(ListBox, TypingMovesToTheFirstEntryStartingWithTheLettersTyped) {
  tp::TListBox list;
  list.setSorted(true);
  list.SetItems({"Alpha", "apple", "Banana", "Berry", "Bert", "Cherry"});
  list.resize(200, 200);
  list.show();
  QSignalSpy clicks(&list, &tp::TListBox::Click);
  struct Step {
    char key;
    ulong time;
    const char* current;
    int clicks;
  };
  const Step steps[] = {
      {'b', 1000, "Banana", 1}, {'e', 1500, "Berry", 1},  // "be"
      {'r', 2400, "Berry", 0},                            // "ber": the same entry, nothing moves
      {'t', 3300, "Bert", 1},                             // "bert": each key within a second of the last
      {'a', 4300, "Alpha", 1},                            // a second's pause: a new search for "a"
      {'p', 4400, "apple", 1},                            // without regard to case
      {'x', 4500, "apple", 0},                            // "apx" matches nothing: the entry stays
      {'c', 6000, "Cherry", 1},
  };
  for (const Step& s : steps) {
    clicks.clear();
    typeKey(&list, s.key, s.time);
    EXPECT_EQ(list.Item(list.ItemIndex()), s.current) << "key " << s.key;
    EXPECT_EQ(clicks.count(), s.clicks) << "key " << s.key;
    EXPECT_EQ(list.SelCount(), 1) << "key " << s.key;
    EXPECT_TRUE(list.Selected(list.ItemIndex())) << "key " << s.key;
  }
  // Keys with Ctrl are no search (Ctrl+A selects everything).
  QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list.Item(list.ItemIndex()), "Cherry");
}

}  // namespace
