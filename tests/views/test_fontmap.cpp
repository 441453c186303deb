// The Font Map tab.
#include "platform/cp1252.h"
#include "platform/faces.h"
#include "views_fixture.h"

namespace {

TEST_F(ViewsTest, GridHoldsCodes32To255AlongTheRows) {
  TfrmMain& f = start();
  ASSERT_EQ(f.grdFontMap->ColCount(), 32);
  ASSERT_EQ(f.grdFontMap->RowCount(), 7);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 32; ++c) {
      const QString s = f.grdFontMap->Cells(c, r);
      // Fatal on failure, since the next line reads s[0].
      ASSERT_EQ(s.size(), 1);
      // Column 1 of row 1 gives 32 + 32 + 1 = 65, the "A"; the last cell, column 31 of row 6,
      // gives 32 + 192 + 31 = 255. The cell holds the code itself as a character, so 128 is U+0080
      // here and not the euro sign.
      EXPECT_EQ(s[0].unicode(), 32 + 32 * r + c);
    }
  EXPECT_EQ(f.grdFontMap->Cells(1, 1), "A");
  EXPECT_EQ(f.grdFontMap->font().pointSize(), 12);
  EXPECT_FALSE(f.grdFontMap->font().bold());
  // Before the first visit the display shows its design captions.
  EXPECT_EQ(f.lblCurrChar->text(), "Current Character");
  EXPECT_EQ(f.pnlCurrChar->text(), "A");
}

TEST_F(ViewsTest, EveryVisitEndsOnTheCellHoldingA) {
  TfrmMain& f = start();
  std::vector<std::pair<int, int>> moves;
  // Notes the position at each Click, so a visit that moves column and row separately leaves two
  // entries, in the order of the moves.
  QObject::connect(f.grdFontMap, &tp::TStringGrid::Click,
                   [&] { moves.emplace_back(f.grdFontMap->Col(), f.grdFontMap->Row()); });
  enter(f.tabFontMap);  // first visit: from column 0, row 0, through column 1, row 0
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
  EXPECT_EQ(f.lblCurrChar->text(), "Current Character:  65  A");
  EXPECT_EQ(f.pnlCurrChar->text(), "A");
  EXPECT_EQ(f.lblGridHeading->text(), "Alpha Sans");
  EXPECT_EQ(f.pnlCurrChar->font().families().value(0), tp::matchFace("Alpha Sans").family);
  EXPECT_EQ(f.grdFontMap->font().families().value(0), tp::matchFace("Alpha Sans").family);

  // From elsewhere in the grid the column moves first, then the row.
  f.grdFontMap->setCol(20);
  f.grdFontMap->setRow(5);
  enter(f.tabMain);
  // Drops whatever the two setters above recorded, so that only the visit's own moves are
  // compared.
  moves.clear();
  enter(f.tabFontMap);
  // From column 20, row 5, the column goes to 1 first, giving {1, 5}, and then the row, giving {1,
  // 1}.
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 5}, {1, 1}}));
  EXPECT_EQ(f.lblCurrChar->text(), "Current Character:  65  A");

  // Already on "A": nothing moves, nothing is raised, and the display still says A.
  enter(f.tabMain);
  moves.clear();
  enter(f.tabFontMap);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(f.pnlCurrChar->text(), "A");
}

TEST_F(ViewsTest, TheChosenCellShowsItsCodeAndCharacter) {
  TfrmMain& f = start();
  enter(f.tabFontMap);
  struct Case {
    int col, row;
    QString label, panel;
  };
  // The code is 32 + 32 * row + column: {31, 2} is 32 + 64 + 31 = 127. {0, 3} is 128, which
  // Windows-1252 shows as U+20AC. The "&" must appear as itself in both displays, not as a
  // mnemonic mark.
  const Case cases[] = {
      {0, 0, "Current Character:  32   ", " "},
      {6, 0, "Current Character:  38  &", "&"},
      {1, 1, "Current Character:  65  A", "A"},
      {31, 2, QString("Current Character:  127  ") + QChar(127), QString(QChar(127))},
      {0, 3, QString("Current Character:  128  ") + QChar(0x20AC), QString(QChar(0x20AC))},
      {31, 6, QString("Current Character:  255  ") + QChar(0xFF), QString(QChar(0xFF))},
  };
  for (const Case& c : cases) {
    f.grdFontMap->setCol(c.col);
    f.grdFontMap->setRow(c.row);
    EXPECT_EQ(f.lblCurrChar->text(), c.label) << c.col << "," << c.row;
    EXPECT_EQ(f.pnlCurrChar->text(), c.panel) << c.col << "," << c.row;
  }
  // A click on the cell and an arrow key do the same.
  const QRect cell = f.grdFontMap->visualRect(f.grdFontMap->model()->index(0, 6));
  // An item view takes its mouse events on the viewport, and visualRect() is in the viewport's
  // coordinates.
  QTest::mouseClick(f.grdFontMap->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(f.lblCurrChar->text(), "Current Character:  38  &");
  // Moves on from column 6 to column 7 of row 0, so the code becomes 32 + 7 = 39.
  QTest::keyClick(f.grdFontMap, Qt::Key_Right);
  EXPECT_EQ(f.lblCurrChar->text(), "Current Character:  39  '");
}

TEST_F(ViewsTest, ASymbolFontShowsItsOwnSymbolForEachByte) {
  TfrmMain& f = start();
  // A text font shows bytes through Windows-1252 ...
  enter(f.tabFontMap);
  EXPECT_EQ(f.grdFontMap->shownText(0, 3), QString(QChar(0x20AC)));
  EXPECT_EQ(f.grdFontMap->shownText(1, 1), "A");
  // ... a symbol font shows byte b as its symbol b, which its map holds at U+F000 + b.
  enter(f.tabMain);
  clickFont("Symbolic");
  enter(f.tabFontMap);
  EXPECT_EQ(f.grdFontMap->shownText(0, 3), QString(QChar(0xF080)));
  // The cell still holds the plain byte 0x80; only the shown text is moved to 0xF000 + 0x80 =
  // 0xF080.
  EXPECT_EQ(f.grdFontMap->Cells(0, 3), QString(QChar(0x80)));
  f.grdFontMap->setCol(0);
  f.grdFontMap->setRow(3);
  EXPECT_EQ(f.pnlCurrChar->text(), QString(QChar(0xF080)));
  // The label keeps the Windows-1252 character even for a symbol font, while the panel above takes
  // the font's own symbol.
  EXPECT_EQ(f.lblCurrChar->text(), QString("Current Character:  128  ") + QChar(0x20AC));
}

TEST_F(ViewsTest, GridBoldAndItalicAreSwitchedOffOnEveryVisit) {
  TfrmMain& f = start();
  enter(f.tabFontMap);
  // One box is switched by a click and the other by setChecked(), so both ways must reach the
  // fonts of the grid and the panel.
  QTest::mouseClick(f.chkGridBold, Qt::LeftButton);
  f.chkGridItalic->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(f.grdFontMap), static_cast<QWidget*>(f.pnlCurrChar)}) {
    EXPECT_TRUE(w->font().bold());
    EXPECT_TRUE(w->font().italic());
  }
  enter(f.tabMain);
  enter(f.tabFontMap);
  EXPECT_FALSE(f.chkGridBold->isChecked());
  EXPECT_FALSE(f.chkGridItalic->isChecked());
  for (QWidget* w : {static_cast<QWidget*>(f.grdFontMap), static_cast<QWidget*>(f.pnlCurrChar)}) {
    EXPECT_FALSE(w->font().bold());
    EXPECT_FALSE(w->font().italic());
    // Masked, because the strategy is a set of flags and others may be set too. With this flag Qt
    // does not borrow a missing character from another font, and it must outlast the change of
    // style.
    EXPECT_EQ(w->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
  }
}

TEST_F(ViewsTest, RowHeightFollowsTheGridsHeightWhenTheWindowIsShown) {
  TfrmMain& f = start();
  EXPECT_EQ(f.grdFontMap->DefaultRowHeight(), (f.grdFontMap->height() - 6) / 7);
  struct Case {
    int height, row;
  };
  // Six pixels come off the height and the rest is divided by the seven rows, rounding down: (217
  // - 6) / 7 = 30, (211 - 6) / 7 = 29 and (176 - 6) / 7 = 24.
  for (const Case& c : {Case{217, 30}, Case{211, 29}, Case{176, 24}}) {
    f.grdFontMap->resize(f.grdFontMap->width(), c.height);
    // Called by hand after the resize, since the window is already shown and the row height is
    // worked out here from the grid's new height.
    f.SetViewMetrics();
    EXPECT_EQ(f.grdFontMap->DefaultRowHeight(), c.row) << c.height;
    EXPECT_EQ(f.grdFontMap->rowHeight(6), c.row + 1);  // and its grid line
  }
}

}  // namespace
