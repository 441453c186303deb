// The spin edit and the list box: the behaviour the windows rely on, driven as a user
// drives them (simulated mouse and keys) and as the program does.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "platform/controls.h"
#include "platform/foldcase.h"
#include "platform/memo.h"

namespace {

using tp::TListBox;
using tp::TSpinEdit;

// The size box of the Main page: 4 to 20.
std::unique_ptr<TSpinEdit> sizeBox() {
  // The range is set before the box is shown. The starting text is not fixed here, so the tests
  // that depend on it set it first.
  auto spin = std::make_unique<TSpinEdit>();
  spin->MinValue = 4;
  spin->MaxValue = 20;
  spin->setGeometry(0, 0, 49, 26);
  spin->show();
  return spin;
}

// Value() takes the whole text as one integer and falls back to MinValue, here 4, when that fails.
// The range does not clamp what is read: "3", "21" and "-5" come back as they are.
TEST(SpinEdit, ValueIsTheTextReadAsAWholeNumberOrTheMinimum) {
  struct Case {
    const char* text;
    int value;
  };
  // Space is accepted before the digits but not after them, so " 7" gives 7 and "7 " gives 4.
  // 2147483647 is the largest int; one more does not fit and gives the minimum. The smallest int
  // is written as -2147483647 - 1 because 2147483648 is no int literal.
  const Case cases[] = {
      {"12", 12},
      {"3", 3},
      {"21", 21},
      {"4", 4},
      {"20", 20},
      {"", 4},
      {"abc", 4},
      {"1x", 4},
      {"1.5", 4},
      {" 7", 7},
      {"7 ", 4},
      {"-5", -5},
      {"+6", 6},
      {"-", 4},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", 4},
      {"-2147483648", -2147483647 - 1},
      {"99999999999", 4},
  };
  auto spin = sizeBox();
  for (const Case& c : cases) {
    spin->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(spin->Value(), c.value) << "text \"" << c.text << "\"";
    // Reading must not tidy the edit: "007" stays "007" although its value is 7, and "abc" is not
    // replaced by the 4 that Value() returns.
    EXPECT_EQ(spin->text(), QString::fromLatin1(c.text)) << "reading changed the text";
  }
}

TEST(SpinEdit, TypingRaisesChangeForEveryCharacterAndIsNotClamped) {
  auto spin = sizeBox();
  // Emptied before the spy is attached, so that clearing is not counted and the typed digits make
  // up the whole text.
  spin->setText(QString());
  QSignalSpy change(spin.get(), &TSpinEdit::Change);
  spin->editor()->setFocus();
  QTest::keyClicks(spin->editor(), "215");
  EXPECT_EQ(change.count(), 3);
  EXPECT_EQ(spin->text(), "215");
  EXPECT_EQ(spin->Value(), 215);
  // Backspace turns "215" into "21", a fourth change. That is still above the maximum of 20, and
  // it too is left alone.
  QTest::keyClick(spin->editor(), Qt::Key_Backspace);
  EXPECT_EQ(change.count(), 4);
  EXPECT_EQ(spin->Value(), 21);
}

TEST(SpinEdit, ProgramChangesRaiseChangeToo) {
  auto spin = sizeBox();
  // A known starting value, set before the spy exists, makes the later setValue(3) a real change
  // of text.
  spin->setValue(12);
  QSignalSpy change(spin.get(), &TSpinEdit::Change);
  spin->setValue(3);  // written as it is: the range binds only the buttons
  EXPECT_EQ(spin->text(), "3");
  spin->setText("x");
  spin->setText("x");  // the same text again is no change
  // Counted are "12" to "3" and "3" to "x"; the repeated "x" adds nothing.
  EXPECT_EQ(change.count(), 2);
}

// A step reads Value(), adds or subtracts one, and only then is brought into 4 to 20. So "25" down
// is 24, then 20, and "3" up is 4. Clamping first would give 19 and 5.
TEST(SpinEdit, ButtonsAndArrowKeysStepByOneWithinTheRange) {
  enum How { UpButton, DownButton, UpKey, DownKey };
  struct Case {
    const char* start;
    How how;
    const char* after;
  };
  // Text that is no number steps from the minimum: "abc" up gives 5, while "" down gives 3, which
  // is clamped back to 4.
  const Case cases[] = {
      {"12", UpButton, "13"}, {"12", DownButton, "11"}, {"12", UpKey, "13"},  {"12", DownKey, "11"},
      {"20", UpButton, "20"}, {"4", DownButton, "4"},   {"3", UpButton, "4"}, {"25", DownButton, "20"},
      {"abc", UpButton, "5"}, {"", DownKey, "4"},       {"21", UpKey, "20"},
  };
  auto spin = sizeBox();
  for (const Case& c : cases) {
    spin->setText(QString::fromLatin1(c.start));
    // Made anew for each case and after setText, so that it counts the step alone.
    QSignalSpy change(spin.get(), &TSpinEdit::Change);
    switch (c.how) {
      case UpButton:
        QTest::mouseClick(spin->upButton(), Qt::LeftButton);
        break;
      case DownButton:
        QTest::mouseClick(spin->downButton(), Qt::LeftButton);
        break;
      case UpKey:
        QTest::keyClick(spin->editor(), Qt::Key_Up);
        break;
      case DownKey:
        QTest::keyClick(spin->editor(), Qt::Key_Down);
        break;
    }
    EXPECT_EQ(spin->text(), QString::fromLatin1(c.after)) << "from \"" << c.start << "\"";
    // Change follows the text, not the value. "20" up stays "20" and raises none, but "" down
    // becomes "4" and raises one, though Value() is 4 both before and after.
    EXPECT_EQ(change.count(), QString::fromLatin1(c.after) != QString::fromLatin1(c.start) ? 1 : 0)
        << "from \"" << c.start << "\"";
  }
}

TEST(SpinEdit, PlacedPartsShareTheGivenRectangle) {
  for (QSize size : {QSize(49, 26), QSize(98, 52), QSize(30, 18)}) {
    TSpinEdit spin;
    spin.setGeometry(QRect(QPoint(5, 7), size));
    spin.show();
    const QRect edit = spin.editor()->geometry(), up = spin.upButton()->geometry(),
                down = spin.downButton()->geometry();
    // Child geometries are relative to the spin edit, so the offset (5, 7) does not appear in them
    // and the whole area starts at (0, 0).
    const QRect all(QPoint(0, 0), size);
    EXPECT_TRUE(all.contains(edit) && all.contains(up) && all.contains(down)) << size.width();
    EXPECT_FALSE(edit.intersects(up) || edit.intersects(down) || up.intersects(down));
    EXPECT_EQ(edit.height(), size.height());
    EXPECT_GT(edit.width(), up.width());
    // Together with the checks for overlap and containment, this means the two buttons fill the
    // full height with no gap, 26 pixels in the first case.
    EXPECT_EQ(up.height() + down.height(), size.height());
  }
}

// ---------------------------------------------------------------------------------------

QStringList entries(const TListBox& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Item(i);
  return out;
}

TEST(ListBox, SortedListsOrderWithoutRegardToCaseKeepingEqualNamesInArrivalOrder) {
  struct Case {
    QStringList added;
    QStringList expected;
  };
  // The order is that of the names folded to lower case: "_" comes before "z", so "_x" precedes
  // "Zapf", which folding to upper case would reverse. A name that begins another comes first, as
  // "Arial" before "Arial Black".
  const Case cases[] = {
      {{"beta", "Alpha", "alpha", "Gamma", "ALPHA", "delta", "Beta"},
       {"Alpha", "alpha", "ALPHA", "beta", "Beta", "delta", "Gamma"}},
      {{"Times", "Arial Black", "arial", "Courier New", "Arial", "Courier New"},
       {"arial", "Arial", "Arial Black", "Courier New", "Courier New", "Times"}},
      {{"b", "B", "a", "A", "b"}, {"a", "A", "b", "B", "b"}},
      {{"Zapf", "@Mincho", "9Font", "_x"}, {"9Font", "@Mincho", "_x", "Zapf"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TListBox one, all;
    one.setSorted(true);
    all.setSorted(true);
    for (int i = 0; i < c.added.size(); ++i) {
      // The arrival number is stored as the object because text cannot tell equal entries apart:
      // with "Courier New" added twice, only the object shows whether the returned index is that
      // of the new one.
      const int at = one.AddItem(c.added[i], i);
      EXPECT_EQ(one.Item(at), c.added[i]);
      EXPECT_EQ(one.Object(at).toInt(), i) << "the index returned is the new entry's";
    }
    all.SetItems(c.added);
    EXPECT_EQ(entries(one), c.expected) << "one by one: " << c.added.join(',').toStdString();
    EXPECT_EQ(entries(all), c.expected) << "at once: " << c.added.join(',').toStdString();
  }
}

TEST(ListBox, ObjectsStayWithTheirEntriesThroughSorting) {
  const QStringList names = {"Verdana", "arial", "Times", "Arial", "courier"};
  const QList<QVariant> files = {"verdana.ttf", "arial-1.ttf", "times.ttf", "arial-2.ttf", "cour.ttf"};
  // Three ways to the same result: sorted insertion one by one, a sorted list given everything at
  // once, and a filled list sorted afterwards. Each must move the object along with its name.
  TListBox added, given, sortedLater;
  added.setSorted(true);
  given.setSorted(true);
  for (int i = 0; i < names.size(); ++i) {
    added.AddItem(names[i], files[i]);
    sortedLater.AddItem(names[i], files[i]);
  }
  given.SetItems(names, files);
  EXPECT_EQ(entries(sortedLater), names) << "an unsorted list keeps the order of arrival";
  sortedLater.setSorted(true);
  const QStringList expected = {"arial", "Arial", "courier", "Times", "Verdana"};
  // "arial" and "Arial" compare equal, so arial-1.ttf before arial-2.ttf shows that arrival order
  // decided between them.
  const QStringList expectedFiles = {"arial-1.ttf", "arial-2.ttf", "cour.ttf", "times.ttf", "verdana.ttf"};
  for (TListBox* list : {&added, &given, &sortedLater}) {
    ASSERT_EQ(entries(*list), expected);
    for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Object(i).toString(), expectedFiles[i]);
  }
  // An index outside the list yields an invalid QVariant or an empty string, so callers may pass
  // -1 or a number that is too large.
  EXPECT_FALSE(added.Object(99).isValid());
  EXPECT_EQ(added.Item(-1), QString());
}

TEST(ListBox, ManyNamesGivenAtOnceComeOutSortedAndStable) {
  // A fixed seed gives the same names on every run, so a failure can be repeated.
  QRandomGenerator rng(20240611);
  QStringList names;
  for (int i = 0; i < 10000; ++i) {
    QString n;
    // Names have one to four letters out of a, b and c. Without regard to case that makes only 3 +
    // 9 + 27 + 81 = 120 different names, so 10000 of them hold a great many equal ones to test
    // stability with.
    const int len = 1 + int(rng.bounded(4));
    for (int k = 0; k < len; ++k) {
      const char c = char('a' + rng.bounded(3));
      n += rng.bounded(2) ? QChar(c).toUpper() : QChar(c);
    }
    names << n;
  }
  QList<QVariant> order;
  for (int i = 0; i < names.size(); ++i) order << i;
  TListBox list;
  list.setSorted(true);
  list.SetItems(names, order);
  ASSERT_EQ(list.Count(), names.size());
  for (int i = 1; i < list.Count(); ++i) {
    const int cmp = TListBox::compareNames(list.Item(i - 1), list.Item(i));
    ASSERT_LE(cmp, 0) << i;
    if (cmp == 0) {
      // Among equal names the arrival numbers must rise strictly; an unstable sort would break
      // this somewhere in the long runs of equals.
      ASSERT_LT(list.Object(i - 1).toInt(), list.Object(i).toInt()) << i;
    }
  }
  list.SelectAll();
  EXPECT_EQ(list.SelCount(), names.size());
  list.clearSelection();
  for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, true);  // as Select All does
  EXPECT_EQ(list.SelCount(), names.size());
  // Deselecting the same row twice may lower the count only once, and selecting row 7, already
  // selected, may not raise it. From 10000 the count must therefore end at 9999.
  list.SetSelected(5000, false);
  list.SetSelected(5000, false);
  list.SetSelected(7, true);
  EXPECT_EQ(list.SelCount(), names.size() - 1);
  EXPECT_FALSE(list.Selected(5000));
  EXPECT_TRUE(list.Selected(4999) && list.Selected(5001));
}

// The short way for ASCII names folds and orders every name exactly as Qt does, including
// the characters beyond ASCII that fold onto ASCII ones and the pairs that make one character.
TEST(ListBox, NamesFoldAndCompareAsQtFoldsAndComparesThem) {
  // The Kelvin sign U+212A folds to an ASCII "k", so a shortcut must not treat it as unaffected by
  // ASCII names. Characters above U+FFFF take two code units: U+10428 begins with 0xD801 and so
  // sorts before U+FFFF by units, although its code point is larger.
  const QStringList names = {
      QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("Gen BOB 02199"),
      QStringLiteral("gen bob 02199"), QStringLiteral("GEN BOB 0219"), QStringLiteral("Arial"),
      QStringLiteral("arial Black"), QStringLiteral("@[`{"), QStringLiteral("Z_z"),
      QStringLiteral("\u212Aelvin"), QStringLiteral("kelvin"), QStringLiteral("Stra\u00DFe"),
      QStringLiteral("STRASSE"), QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul"),
      QStringLiteral("\u00C9cole"), QStringLiteral("Ecole"), QStringLiteral("A\U0001D400B"),
      QStringLiteral("a\U0001D41Ab"), QStringLiteral("Noto Sans \u4E2D"), QStringLiteral("NOTO SANS"),
      QStringLiteral("x\uFFFF"), QStringLiteral("X\U00010400"), QStringLiteral("x\U00010428"),
  };
  for (const QString& a : names) {
    EXPECT_EQ(tp::foldedName(a), a.toCaseFolded()) << a.toStdString();
    // Each name meets every name, itself included, in both orders, which covers equality and the
    // reversed sign.
    for (const QString& b : names) {
      // compareNames must return the very number Qt returns, whereas compareUnits below is held
      // only to its sign and to zero for equal names.
      EXPECT_EQ(TListBox::compareNames(a, b), QString::compare(a, b, Qt::CaseInsensitive))
          << a.toStdString() << " / " << b.toStdString();
      EXPECT_EQ(tp::compareUnits(a, b) < 0, a < b) << a.toStdString() << " / " << b.toStdString();
      EXPECT_EQ(tp::compareUnits(a, b) == 0, a == b) << a.toStdString() << " / " << b.toStdString();
    }
  }
}

// A shown list of twelve fonts, and a way to reach its rows with the mouse.
struct ShownList {
  TListBox list;
  ShownList() {
    QStringList names;
    // Rows 0 to 11 are "Font A" to "Font L".
    for (char c = 'A'; c < 'A' + 12; ++c) names << QString("Font %1").arg(QChar(c));
    list.SetItems(names);
    list.setGeometry(0, 0, 200, 400);
    list.show();
    // Rows are located and clicked on screen, so the window must be up first. EXPECT is used
    // because the ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  // The point is in viewport coordinates, which is why the mouse events go to the viewport and not
  // to the list itself.
  QPoint row(int i) const { return list.visualItemRect(list.item(i)).center(); }
  void click(int i, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, mods, row(i));
  }
  // Rows are collected in ascending order, so results compare directly with the vectors written in
  // the tests.
  std::vector<int> selectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Selected(i)) rows.push_back(i);
    return rows;
  }
};

TEST(ListBox, EveryUserActionOnTheListRaisesClickOnce) {
  ShownList s;
  QSignalSpy click(&s.list, &TListBox::Click);
  struct Step {
    const char* what;
    std::function<void()> act;
    int clicks;
    int itemIndex;
    std::vector<int> selected;
  };
  // The steps build on each other, so their order matters. Ctrl-clicking 5 makes it the anchor:
  // Shift-click on 7 selects 5 to 7 and drops 2, and Ctrl+Shift-click on 9 extends to 5 to 9.
  // Arrow down selects 10 alone and moves the anchor there, so Shift+up gives 9 and 10. Ctrl+A
  // leaves the focus entry at 0, and Shift+End then raises Click although the selection stays the
  // same.
  const Step steps[] = {
      {"click", [&] { s.click(2); }, 1, 2, {2}},
      {"click the same entry again", [&] { s.click(2); }, 1, 2, {2}},
      {"Ctrl-click a second entry", [&] { s.click(5, Qt::ControlModifier); }, 1, 5, {2, 5}},
      {"Shift-click", [&] { s.click(7, Qt::ShiftModifier); }, 1, 7, {5, 6, 7}},
      {"Ctrl+Shift-click",
       [&] { s.click(9, Qt::ControlModifier | Qt::ShiftModifier); },
       1,
       9,
       {5, 6, 7, 8, 9}},
      {"arrow down", [&] { QTest::keyClick(&s.list, Qt::Key_Down); }, 1, 10, {10}},
      {"Shift+arrow up", [&] { QTest::keyClick(&s.list, Qt::Key_Up, Qt::ShiftModifier); }, 1, 9, {9, 10}},
      {"Ctrl-click a selected entry", [&] { s.click(10, Qt::ControlModifier); }, 1, 10, {9}},
      {"Home", [&] { QTest::keyClick(&s.list, Qt::Key_Home); }, 1, 0, {0}},
      {"Ctrl+A",
       [&] { QTest::keyClick(&s.list, Qt::Key_A, Qt::ControlModifier); },
       1,
       0,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"Shift+End",
       [&] { QTest::keyClick(&s.list, Qt::Key_End, Qt::ShiftModifier); },
       1,
       11,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"double click: two clicks",
       [&] {
         // The plain click is the first of the pair; the double-click event and the release that
         // ends it must add just one more.
         s.click(3);
         QTest::mouseDClick(s.list.viewport(), Qt::LeftButton, {}, s.row(3));
         QTest::mouseRelease(s.list.viewport(), Qt::LeftButton, {}, s.row(3));
       },
       2,
       3,
       {3}},
  };
  for (const Step& step : steps) {
    click.clear();
    step.act();
    EXPECT_EQ(click.count(), step.clicks) << step.what;
    EXPECT_EQ(s.list.ItemIndex(), step.itemIndex) << step.what;
    EXPECT_EQ(s.selectedRows(), step.selected) << step.what;
    // The count is checked against the rows read one by one, so SelCount() cannot drift from
    // Selected().
    EXPECT_EQ(s.list.SelCount(), int(step.selected.size())) << step.what;
  }
}

TEST(ListBox, ActionsThatChangeNothingRaiseNoClick) {
  ShownList s;
  // Puts the focus entry and the selection on the top row before the spy starts, so that arrow up
  // has nowhere to go.
  s.click(0);
  QSignalSpy click(&s.list, &TListBox::Click);
  QTest::keyClick(&s.list, Qt::Key_Up);  // already at the top
  QTest::mouseClick(s.list.viewport(), Qt::RightButton, {}, s.row(4));
  QTest::mouseClick(s.list.viewport(), Qt::LeftButton, {}, QPoint(100, 390));  // below the last
  EXPECT_EQ(click.count(), 0);
  EXPECT_EQ(s.list.ItemIndex(), 0);
  EXPECT_EQ(s.selectedRows(), std::vector<int>{0});
}

TEST(ListBox, ProgramChangesNeverRaiseClick) {
  ShownList s;
  QSignalSpy click(&s.list, &TListBox::Click);
  s.list.SetSelected(3, true);
  s.list.SetSelected(4, true);
  // Leaves row 4 as the only selected one, so that moving the focus entry to 6 shows the two are
  // kept apart.
  s.list.SetSelected(3, false);
  s.list.SetItemIndex(6);
  EXPECT_EQ(s.selectedRows(), std::vector<int>{4}) << "moving the focus entry keeps the selection";
  EXPECT_EQ(s.list.ItemIndex(), 6);
  s.list.SelectAll();
  EXPECT_EQ(s.list.SelCount(), 12);
  EXPECT_EQ(s.list.ItemIndex(), 6) << "select all leaves the focus entry";
  // Changes to the contents can move the focus entry as well, and these too must stay silent.
  // Clearing leaves no focus entry, hence -1 at the end.
  s.list.AddItem("Font 0");
  s.list.Delete(0);
  s.list.SetItems({"One", "Two"});
  s.list.Clear();
  EXPECT_EQ(click.count(), 0);
  EXPECT_EQ(s.list.ItemIndex(), -1);
}

// ItemIndex() is -1 while the list is empty and becomes 0 with the first fill, by SetItems or
// AddItem alike. Being the focus entry does not select it, so SelCount() stays 0.
TEST(ListBox, AFilledListHasTheFirstEntryAsFocusEntryUnselected) {
  TListBox list;
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItems({"b", "a"});
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(list.SelCount(), 0);
  TListBox added;
  added.AddItem("x");
  EXPECT_EQ(added.ItemIndex(), 0);
}

TEST(ListBox, ShowsWholeRowsOnly) {
  TListBox list;
  // Without a frame, height missing from the viewport is not due to a border.
  list.setFrameShape(QFrame::NoFrame);
  list.setItemHeight(16);
  QStringList names;
  for (int i = 0; i < 100; ++i) names << QString("Font %1").arg(i, 3, 10, QChar('0'));
  list.SetItems(names);
  // With rows of 16 pixels, 456 leaves 8 over, 452 leaves 4, 160 is exactly ten rows and 17 is one
  // row and a pixel. The viewport must give up the remainder, or a cut row would show at the
  // bottom.
  for (int height : {456, 452, 160, 17}) {
    list.setGeometry(0, 0, 257, height);
    list.show();
    EXPECT_EQ(list.viewport()->height() % 16, 0) << height;
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 16);
  }
}

// What a limited memo gives back once given a text is what textAsShown says (the command line
// reads the settings file's Paragraph Text through it, without a box): cut to the limit, a
// line break counting as one, and as plain text.
TEST(Memo, TextAsShownIsWhatTheBoxGivesBack) {
  // 599 letters and the line break make exactly 600, so the limit falls right behind the break and
  // "b" is the first character beyond it.
  const QString para600 = QString(599, u'a') + "\nb" + QString(50, u'c');
  // In the case limited to 12, "one", a break, "two", a break and "thre" add up to 12 when "\r\n"
  // counts once; counted twice, the cut would come a letter earlier.
  const struct {
    const char* what;
    QString text;
    int limit;
  } cases[] = {
      {"short", "A paragraph of our own.", 600},
      {"longer than the limit", QString(700, u'x'), 600},
      {"a line break at the limit", para600, 600},
      {"carriage returns and line feeds", "one\r\ntwo\rthree\nfour", 12},
      {"no-break spaces and separators", QString::fromUtf8("a\u00a0b\u2029c\u2028d e"), 600},
      {"no limit", QString(700, u'y'), 0},
      {"empty", "", 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tp::TMemo memo;
    // The limit is set before the text, so that the box applies it to the text as it is given. A
    // limit of 0 stands for none.
    memo.setMaxLength(c.limit);
    memo.setPlainText(c.text);
    // The expected text comes from the box itself and not from a literal, so textAsShown has to be
    // kept in step whenever the memo treats text differently.
    EXPECT_EQ(tp::TMemo::textAsShown(c.text, c.limit), memo.toPlainText());
  }
}

}  // namespace
