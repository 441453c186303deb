// The window on the fonts a machine may have: the pinned set, sets without Liberation
// Sans, and no fonts at all.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextBlock>

#include "fontset.h"
#include "mainform_fixture.h"
#include "platform/faces.h"
#include "platform/scale.h"

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
const QString kUrwOpenType = QStringLiteral("/usr/share/fonts/opentype/urw-base35");
const QString kUrwType1 = QStringLiteral("/usr/share/fonts/type1/urw-base35");

struct FontSet {
  const char* name;
  QStringList folders;
};
// The pinned set, and sets in which another face stands in for Liberation Sans.
std::vector<FontSet> fontSets() {
  return {{"pinned", tpt::pinnedFontFolders()},
          {"DejaVu and URW", {kDejaVu, kUrwOpenType, kUrwType1}},
          {"DejaVu", {kDejaVu}},
          {"URW", {kUrwOpenType, kUrwType1}}};
}

// How the sample box lays its text out: lines per block, and whether the blocks and the
// margins fit the box's height.
struct BoxLayout {
  std::vector<int> linesPerBlock;
  bool wholeHeight = false;
  bool scrollBar = false;
};
BoxLayout layoutOf(QPlainTextEdit* box) {
  BoxLayout out;
  QAbstractTextDocumentLayout* layout = box->document()->documentLayout();
  qreal height = box->document()->documentMargin();
  for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next()) {
    height += layout->blockBoundingRect(b).height();
    out.linesPerBlock.push_back(b.layout()->lineCount());
  }
  out.wholeHeight = height <= box->viewport()->height();
  out.scrollBar = box->verticalScrollBar()->isVisible() || box->verticalScrollBar()->maximum() > 0;
  return out;
}

// The family Qt drew a font in, without the foundry Qt names where two share a family.
QString drawnFamily(const QFont& font) {
  QString family = QFontInfo(font).family();
  if (family.endsWith(QLatin1Char(']'))) family.truncate(family.lastIndexOf(QStringLiteral(" [")));
  return family;
}

// A family the system has, merging off: what every font of the window must be.
void expectRealFont(const QFont& font, const std::string& where) {
  EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging) << where;
  ASSERT_FALSE(font.families().isEmpty()) << where;
  EXPECT_EQ(drawnFamily(font), font.families().first()) << where;
}

}  // namespace

TEST_F(MainFormTest, NoScreenFontMessageTakesItsTwoLines) {
  for (const FontSet& set : fontSets()) {
    tpt::ScopedFontSet fonts(set.folders);
    TfrmMain& f = start(nullptr);
    for (bool bold : {false, true}) {
      if (f.chkSampleBold->isChecked() != bold) f.chkSampleBold->click();
      for (const char* face : {"Courier", "Helvetica", "Times"}) {
        clickFont(face);
        ASSERT_TRUE(f.NoScreenFont) << face;
        const std::string where = std::string(set.name) + ", " + face + (bold ? ", bold" : "");
        EXPECT_EQ(f.memDispFont->font().families().value(0), tp::interfaceFamily()) << where;
        expectRealFont(f.memDispFont->font(), where);
        const BoxLayout box = layoutOf(f.memDispFont);
        EXPECT_EQ(box.linesPerBlock, (std::vector<int>{1, 1})) << where;
        EXPECT_TRUE(box.wholeHeight) << where;
      }
    }
    form.reset();
  }
}

TEST_F(MainFormTest, EveryPinnedFontShowsItsThreeLinesWholeAtTheDefaultSize) {
  TfrmMain& f = start(nullptr);
  int shown = 0;
  for (int i = 0; i < f.lstFonts->Count(); ++i) {
    f.lstFonts->SetItemIndex(i);
    f.lstFontsClick();
    if (f.NoScreenFont) continue;
    ++shown;
    const std::string face = f.CurrentFontName.toStdString();
    expectRealFont(f.memDispFont->font(), face);
    EXPECT_EQ(drawnFamily(f.memDispFont->font()), f.CurrentFontName) << face;
    const BoxLayout box = layoutOf(f.memDispFont);
    EXPECT_EQ(box.linesPerBlock, (std::vector<int>{1, 1, 1})) << face;
    EXPECT_TRUE(box.wholeHeight) << face;
    EXPECT_FALSE(box.scrollBar) << face;
    // Drawn at the chosen 12 points, or a little smaller where the face is wide or tall.
    EXPECT_LE(f.memDispFont->font().pointSizeF(), 12.0) << face;
    EXPECT_GE(f.memDispFont->font().pointSizeF(), 9.0) << face;
  }
  EXPECT_GE(shown, 15);  // the pinned families, not the printer's own names

  // Above the default size the sample takes the size chosen, as it is.
  clickFont("DejaVu Sans");
  f.spnPointSize->setText("16");
  EXPECT_EQ(f.memDispFont->font().pointSizeF(), 16.0);
}

TEST_F(MainFormTest, NoCaptionIsCutWhateverSansFaceTheMachineHas) {
  struct Case {
    FontSet set;
    double scale;  // 0: the screen's
  };
  std::vector<Case> cases;
  for (const FontSet& set : fontSets()) cases.push_back({set, 0});
  for (double scale : {1.0, 1.25, 1.5}) cases.push_back({fontSets()[2], scale});  // DejaVu, the widest
  for (const Case& c : cases) {
    const FontSet& set = c.set;
    tp::setDesignScaleForTesting(c.scale);
    tpt::ScopedFontSet fonts(set.folders);
    TfrmMain& f = start(nullptr);
    const std::string name = std::string(set.name) + " at scale " + std::to_string(tp::designScale());
    EXPECT_FALSE(tp::interfaceFamily().isEmpty()) << name;
    expectRealFont(f.font(), name);
    expectRealFont(QApplication::font(), name);
    EXPECT_EQ(QApplication::font().families().value(0), tp::interfaceFamily()) << name;
    if (set.folders == tpt::pinnedFontFolders() && c.scale == 0) {
      EXPECT_EQ(tp::interfaceFamily(), "Liberation Sans");
      EXPECT_EQ(tp::interfacePixelSize(13), tp::S(13));  // the design's own size
    }

    // Each caption within the room its control's style leaves it, as its tab shows it
    // (a hidden tab's large captions are sized when it first comes to the front).
    for (int i = f.PageControl1->count() - 1; i >= 0; --i) f.PageControl1->setCurrentIndex(i);
    ASSERT_EQ(f.PageControl1->ActivePage(), f.tabMain) << name;
    for (QWidget* w : f.findChildren<QWidget*>()) {
      QString text;
      QRect room;
      if (auto* c = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = text = c->text();
        room = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
      } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text = b->text();
        if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
      } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
        text = l->text();
        room = l->contentsRect();
      } else {
        continue;
      }
      expectRealFont(w->font(), name + ": " + text.toStdString());
      EXPECT_LE(w->fontMetrics().size(Qt::TextShowMnemonic, text).width(), room.width())
          << name << ": \"" << text.toStdString() << '"';
    }
    QTabBar* tabs = f.PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
      QStyleOptionTab opt;
      opt.initFrom(tabs);
      opt.rect = tabs->tabRect(i);
      opt.text = tabs->tabText(i);
      const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, tabs);
      EXPECT_LE(tabs->fontMetrics().size(Qt::TextShowMnemonic, opt.text).width(), room.width())
          << name << ": tab \"" << opt.text.toStdString() << '"';
    }
    form.reset();
  }
  tp::setDesignScaleForTesting(0);
  tp::forgetFaces();
  QApplication::setFont(tp::uiFont(13));
}

namespace {
QStringList* g_messages = nullptr;
QtMessageHandler g_previous = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_messages) g_messages->append(message);
  if (g_previous) g_previous(type, context, message);
}
}  // namespace

TEST_F(MainFormTest, WithNoFontsAtAllNoFontGetsASizeOfZero) {
  QStringList messages;
  g_messages = &messages;
  g_previous = qInstallMessageHandler(recordMessage);
  {
    tpt::ScopedFontSet none({});
    EXPECT_EQ(tp::interfaceFamily(), "");
    EXPECT_GE(tp::uiFont(13).pixelSize(), 1);
    TfrmMain& f = start(nullptr);
    EXPECT_EQ(f.lstFonts->Count(), 5);  // the PDF printer's own fonts, none on the screen
    for (int i = 0; i < f.lstFonts->Count(); ++i) {
      clickFont(f.lstFonts->Item(i));
      EXPECT_TRUE(f.NoScreenFont);
      EXPECT_GT(f.memDispFont->font().pointSizeF(), 0);
    }
    f.chkSampleBold->click();
    f.chkSampleItalic->click();
    for (const char* size : {"4", "20", "12"}) f.spnPointSize->setText(size);
    f.PageControl1->setCurrentIndex(1);
    f.PageControl1->setCurrentIndex(0);
    f.repaint();
    form.reset();
  }
  qInstallMessageHandler(g_previous);
  g_messages = nullptr;
  for (const QString& m : messages) EXPECT_FALSE(m.contains("Point size <= 0")) << m.toStdString();
}
