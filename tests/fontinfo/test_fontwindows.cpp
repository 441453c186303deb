// Select Fonts and Font Information in the main window, over the test's own fonts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "fontinfo/fontwindows.h"
#include "install/fontdata.h"
#include "mainform_fixture.h"

namespace {

class FontWindows : public MainFormTest {
protected:
  TfrmMain& startReal() { return start(tp::makeFontconfigSource()); }
  TfrmSelectFonts* openSelect(TfrmMain& f) {
    f.SelectFonts1->trigger();
    auto* d = f.findChild<TfrmSelectFonts*>("frmSelectFonts");
    if (d) d->WaitUntilRead();
    return d;
  }
  static QStringList selected(TfrmMain& f) {
    QStringList out;
    for (int i = 0; i < f.lstFonts->Count(); ++i)
      if (f.lstFonts->Selected(i)) out << f.lstFonts->Item(i);
    return out;
  }
};

TEST_F(FontWindows, SelectFontsSelectsTheMatchingEntries) {
  TfrmMain& f = startReal();
  const QString current = f.CurrentFontName;
  TfrmSelectFonts* d = openSelect(f);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->MatchCount(), f.lstFonts->Count());  // nothing asked: every font

  // The count follows each change as it is made.
  d->txtName->setText("MONO");
  QStringList withMono;
  for (int i = 0; i < f.lstFonts->Count(); ++i)
    if (f.lstFonts->Item(i).contains("mono", Qt::CaseInsensitive)) withMono << f.lstFonts->Item(i);
  EXPECT_EQ(d->MatchCount(), withMono.size());
  EXPECT_EQ(d->lblMatches->text(), QStringLiteral("Matching fonts: %1").arg(withMono.size()));
  d->cboWidth->setCurrentIndex(2);  // proportional: no font named Mono is
  EXPECT_EQ(d->MatchCount(), 0);
  d->cboWidth->setCurrentIndex(1);  // monospaced
  EXPECT_EQ(d->MatchCount(), withMono.size());

  d->cmdSelect->click();
  EXPECT_EQ(selected(f), withMono);
  EXPECT_EQ(f.SelectedCount, withMono.size());
  EXPECT_EQ(f.lblSelected->text(), QStringLiteral("Selected: %1").arg(withMono.size()));
  EXPECT_EQ(f.CurrentFontName, current);

  // Another criterion added to what is selected: a language typed as its tag.
  d->txtName->clear();
  d->cboWidth->setCurrentIndex(0);
  d->cboLanguage->setEditText("ru");
  d->txtCharacters->setText(u"Ж"_qs);
  const int russian = d->MatchCount();
  EXPECT_GT(russian, 0);
  d->cmdAdd->click();
  const QStringList now = selected(f);
  for (const QString& m : withMono) EXPECT_TRUE(now.contains(m));
  EXPECT_TRUE(now.contains("DejaVu Sans"));
  EXPECT_FALSE(now.contains("Standard Symbols PS"));
  // A language the font list has no font for, and a name no language has.
  d->cboLanguage->setEditText("zz-nowhere");
  EXPECT_EQ(d->MatchCount(), 0);

  // A font that comes while the window is open is counted too.
  d->cboLanguage->setEditText("");
  d->txtCharacters->clear();
  const int before = d->MatchCount();
  f.lstFonts->AddItem("Zz Newly Installed");
  QCoreApplication::processEvents();
  d->WaitUntilRead();
  EXPECT_EQ(d->MatchCount(), before + 1);

  // Every control has a name for assistive tools.
  for (QWidget* w : std::initializer_list<QWidget*>{d->txtName, d->cboLanguage, d->txtCharacters, d->cboFormat,
                                                    d->chkCollection, d->chkVariable, d->cboWidth, d->cboWeight,
                                                    d->cboSlant, d->cboEmbedding, d->lblMatches})
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
}

TEST_F(FontWindows, FontInformationOfTheCurrentFont) {
  TfrmMain& f = startReal();
  const int row = f.lstFonts->findItems("DejaVu Sans", Qt::MatchExactly).value(0)
                      ? f.lstFonts->row(f.lstFonts->findItems("DejaVu Sans", Qt::MatchExactly).value(0))
                      : -1;
  ASSERT_GE(row, 0);
  // A double click on the font: its first click, then the second.
  f.lstFonts->scrollToItem(f.lstFonts->item(row));
  const QPoint at = f.lstFonts->visualItemRect(f.lstFonts->item(row)).center();
  QTest::mouseClick(f.lstFonts->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(f.lstFonts->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  auto* w = f.findChild<TfrmFontInfo*>("frmFontInfo");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->lblFont->text(), "DejaVu Sans");
  EXPECT_GT(w->cboFaces->count(), 1);
  const QString text = w->memInfo->toPlainText();
  EXPECT_TRUE(text.contains("Path: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains("Family (en, Macintosh; en-US, Windows): DejaVu Sans"));
  EXPECT_TRUE(text.contains("Embedding: Installable embedding (fsType 0x0000)"));
  EXPECT_TRUE(w->memInfo->isReadOnly());
  EXPECT_TRUE(w->memInfo->textInteractionFlags() & Qt::TextSelectableByMouse);
  w->cboFaces->setCurrentIndex(1);
  EXPECT_NE(w->memInfo->toPlainText(), text);

  // The menu shows the current font's.
  f.lstFonts->SetItemIndex(f.lstFonts->row(f.lstFonts->findItems("Liberation Mono", Qt::MatchExactly).value(0)));
  f.FontInformation1->trigger();
  EXPECT_EQ(w->lblFont->text(), "Liberation Mono");
  EXPECT_TRUE(w->memInfo->toPlainText().contains("LiberationMono-Regular.ttf"));
}

TEST_F(FontWindows, FontInformationOfAPreviewEntry) {
  TfrmMain& f = startReal();
  f.PreviewFolder = QStringLiteral(TYPARIUM_FONT_FILES);
  auto data = std::make_shared<const TFontData>(TFontData{"Tpfile Pair", "pair.ttc", 1});
  f.lstPreview->AddItem("Tpfile Pair Bold", QVariant::fromValue(TFontDataPtr(data)));
  f.lstPreview->SetItemIndex(0);
  f.PageControl1->setActivePage(f.tabInstall);
  f.FontInformation1->trigger();
  auto* w = f.findChild<TfrmFontInfo*>("frmFontInfo");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->lblFont->text(), "Tpfile Pair Bold");
  ASSERT_EQ(w->cboFaces->count(), 2);
  // The entry's own face first.
  EXPECT_TRUE(w->memInfo->toPlainText().contains("Face: 1 of the collection's 2 faces"));
  EXPECT_TRUE(w->memInfo->toPlainText().contains("Style (en, Macintosh; en-US, Windows): Bold"));
}

TEST_F(FontWindows, FontInformationOfANamedInstanceSaysWhichItIs) {
  TfrmMain& f = startReal();
  f.PreviewFolder = QStringLiteral(TYPARIUM_FONT_FILES);
  // The entry of the variable fixture's fourth named instance, as the name reader lists it.
  auto data = std::make_shared<const TFontData>(TFontData{"Tpvar Sans", "vartt.ttf", 4 << 16});
  f.lstPreview->AddItem("Tpvar Sans Black", QVariant::fromValue(TFontDataPtr(data)));
  f.lstPreview->SetItemIndex(0);
  f.PageControl1->setActivePage(f.tabInstall);
  f.FontInformation1->trigger();
  auto* w = f.findChild<TfrmFontInfo*>("frmFontInfo");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->memInfo->toPlainText().contains("Shown: instance Black")) << w->memInfo->toPlainText().toStdString();
}

}  // namespace
