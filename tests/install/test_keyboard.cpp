// A keyboard alone: from the Main tab's print options to the Preview/Install tab, down the
// folder list to a folder of fonts, into the lists, out to a printed sheet and an
// installation, with no click and no call of a handler.
#include <QApplication>
#include <QCheckBox>
#include <QProcess>

#include "install_fixture.h"
#include "platform/printer.h"

namespace {

QWidget* focused() {
  return QApplication::focusWidget();
}

// Presses Tab until w has the focus; false when a round of the page never reaches it.
bool tabTo(QWidget* w) {
  for (int i = 0; i < 60 && focused() != w; ++i) QTest::keyClick(focused(), Qt::Key_Tab);
  return focused() == w;
}

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(focused(), Qt::Key(k), mods);
}

}  // namespace

class KeyboardTest : public InstallTabTest {};

TEST_F(KeyboardTest, AWalkByKeysPrintsASheetAndInstallsAFont) {
  startReal();
  const QString dir = fontFolder("keys", {{"first.ttf", "Kkkkkk"}, {"second.ttf", "Qqqqqq"}});
  const QString pdf = tpt::freshFolder("keyspdf") + "sheet.pdf";
  tp::Printer().Pdf().file = pdf;
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_EQ(focused(), form->lstFonts);

  // The Sample Text sheet, from the font list by Tab.
  ASSERT_TRUE(tabTo(form->chkSample));
  key(Qt::Key_Space);
  ASSERT_TRUE(form->chkSample->isChecked());

  // Alt+T: Select All (its letter, no longer the Large Sample tab's).
  key(Qt::Key_T, Qt::AltModifier);
  QTRY_COMPARE(form->SelectedCount, form->FontCount);
  EXPECT_EQ(form->PageControl1->ActivePage(), form->tabMain);

  // Every other tab by its letter, each doing its own by keys.
  key(Qt::Key_L, Qt::AltModifier);
  ASSERT_EQ(form->PageControl1->ActivePage(), form->tabLargeSample);
  key(Qt::Key_B, Qt::AltModifier);
  QTRY_VERIFY(form->memLargeSample->font().bold());
  key(Qt::Key_O, Qt::AltModifier);
  ASSERT_EQ(form->PageControl1->ActivePage(), form->tabFontMap);
  ASSERT_TRUE(tabTo(form->grdFontMap));
  key(Qt::Key_Right);
  EXPECT_EQ(form->lblCurrChar->text(), "Current Character:  66  B");
  key(Qt::Key_A, Qt::AltModifier);
  ASSERT_EQ(form->PageControl1->ActivePage(), form->tabShowAll);
  key(Qt::Key_PageDown);
  EXPECT_GT(form->ScrollBox1->VertPosition(), 0);
  key(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(form->PageControl1->ActivePage(), form->tabEdit);
  ASSERT_TRUE(tabTo(form->txtTitle));
  QTest::keyClicks(focused(), "Keys");
  EXPECT_EQ(form->txtTitle->text(), "Keys");

  // Alt+I: the Preview/Install tab; then down the folder list, one folder at a time.
  key(Qt::Key_I, Qt::AltModifier);
  ASSERT_EQ(form->PageControl1->ActivePage(), form->tabInstall);
  ASSERT_TRUE(tabTo(form->Dir1));
  const QString target = QDir::cleanPath(dir);
  for (int step = 0; step < 40 && form->Dir1->Directory() != target; ++step) {
    // The next folder on the way: the subfolder that leads to the target.
    int row = -1;
    for (int r = 0; r < form->Dir1->count(); ++r) {
      const QString path = form->Dir1->rowPath(r);
      if (r > form->Dir1->currentFolderRow() && (target == path || target.startsWith(path + '/'))) row = r;
    }
    ASSERT_GE(row, 0) << form->Dir1->Directory().toStdString();
    while (form->Dir1->currentRow() < row) key(Qt::Key_Down);
    key(Qt::Key_Return);
  }
  ASSERT_EQ(form->Dir1->Directory(), target);
  ASSERT_TRUE(form->cmdPreview->isEnabled());

  ASSERT_TRUE(tabTo(form->cmdPreview));
  key(Qt::Key_Space);
  ASSERT_EQ(form->lstPreview->Count(), 2);

  // Return adds the current font; the arrows' keys move the rest and back.
  ASSERT_TRUE(tabTo(form->lstPreview));
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_EQ(form->lstSelected->Count(), 1);
  EXPECT_EQ(form->lstPreview->Count(), 1);
  key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
  QTRY_COMPARE(form->lstSelected->Count(), 2);
  key(Qt::Key_Left, Qt::AltModifier);
  key(Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
  QTRY_COMPARE(form->lstPreview->Count(), 2);
  ASSERT_TRUE(tabTo(form->lstPreview));
  key(Qt::Key_Home);
  key(Qt::Key_Insert);
  key(Qt::Key_Insert);
  ASSERT_EQ(form->lstSelected->Count(), 2);
  // Delete takes the current one back.
  ASSERT_TRUE(tabTo(form->lstSelected));
  key(Qt::Key_End);
  const QString removed = form->lstSelected->Item(form->lstSelected->ItemIndex());
  key(Qt::Key_Delete);
  ASSERT_EQ(form->lstSelected->Count(), 1);
  EXPECT_EQ(form->lstPreview->Item(0), removed);
  const QString kept = form->lstSelected->Item(0);

  // Print: the kept font's Sample Text sheet.
  ASSERT_TRUE(tabTo(form->cmdPrintFiles));
  key(Qt::Key_Space);
  EXPECT_EQ(form->PrintJobError, "");
  QProcess text;
  text.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(kept)) << kept.toStdString();

  // Install: the kept font, and only it.
  ASSERT_TRUE(tabTo(form->cmdInstall));
  key(Qt::Key_Space);
  EXPECT_EQ(shownTexts(), QStringList({"Installed 1 font"}));
  EXPECT_TRUE(form->IsFontInstalled(kept));
  EXPECT_FALSE(form->IsFontInstalled(removed));
}

// The Tab order of the Preview/Install tab goes as its controls stand: the browser, the
// available list, the four arrows, the selected list, the sample and its size, the buttons.
TEST_F(KeyboardTest, PreviewInstallTabOrder) {
  startReal();
  openFolder(fontFolder("order", {{"one.ttf", "Oooooo"}, {"two.ttf", "Tttttt"}}));
  form->cmdPreview->click();
  form->cmdAdd->click();  // every button on
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // (Preview Fonts is off once its folder's fonts are shown.)
  const std::vector<QWidget*> order = {form->Dir1,         form->Drive1,       form->File1,
                                       form->lstPreview,   form->cmdAdd,
                                       form->cmdAddAll,    form->cmdRemove,    form->cmdRemoveAll,
                                       form->lstSelected,  form->memDispPreview, form->spnPreviewSize->editor(),
                                       form->cmdPrintPreviewFiles, form->cmdPrintFiles, form->cmdInstall};
  form->Dir1->setFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), order[i]) << "after " << order[i - 1]->metaObject()->className() << " came "
                                   << (focused() ? focused()->metaObject()->className() : "nothing");
  }
}
