// The window for a keyboard alone and for a screen reader: every interactive control of
// every tab has a name, the lists and grids say what they hold, no letter names two controls
// of one page, Tab leaves every multi-line box and Ctrl+Q exits.
#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

#include "app/about.h"
#include "fontinfo/fontwindows.h"
#include "install/instmsg.h"
#include "mainform_fixture.h"
#include "platform/stringgrid.h"
#include "platform/translations.h"
#include "printwindows/printmsg.h"

namespace {

bool interactive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
      return true;
    default:
      return false;
  }
}

QString describe(QAccessibleInterface* a) {
  QObject* o = a->object();
  QString what = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?");
  if (o && !o->objectName().isEmpty()) what += ' ' + o->objectName();
  if (o && o->parent()) what += QStringLiteral(" in ") + QString::fromLatin1(o->parent()->metaObject()->className());
  return what + QStringLiteral(" (role %1)").arg(int(a->role()));
}

// What a screen reader would find unnamed among the shown controls under a, and the lists
// and grids that do not say what they hold.
void walk(QAccessibleInterface* a, QStringList& faults, int depth = 0) {
  if (!a || !a->isValid() || a->state().invisible || depth > 40) return;
  const QAccessible::Role role = a->role();
  if (interactive(role)) {
    if (a->text(QAccessible::Name).trimmed().isEmpty()) faults << "unnamed: " + describe(a);
    if ((role == QAccessible::List || role == QAccessible::Table) && a->text(QAccessible::Description).isEmpty())
      faults << "says not what it holds: " + describe(a);
  }
  for (int i = 0; i < a->childCount(); ++i) walk(a->child(i), faults, depth + 1);
}

QStringList unnamedIn(QWidget* window) {
  QStringList faults;
  walk(QAccessible::queryAccessibleInterface(window), faults);
  return faults;
}

// The languages the window is checked in: English, the source, and each translation.
const char* const kLanguages[] = {"en", "de", "fr"};

// The window's texts in a language for the scope of a test.
struct Language {
  explicit Language(const char* name) {
    tp::loadTranslations(QLocale(QString::fromLatin1(name)));
    if (QByteArray(name) != "en") EXPECT_EQ(tp::loadedLanguage(), QString::fromLatin1(name));
  }
  ~Language() { tp::loadTranslations(QLocale::c()); }
};

QString withoutMnemonic(QString caption) {
  caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
  caption.remove(u'&');
  return caption.replace(u'\x01', u'&');
}

}  // namespace

TEST_F(MainFormTest, EveryControlOfEveryTabHasAName) {
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Language in(language);
    TfrmMain& f = start();
    for (int i = 0; i < f.PageControl1->count(); ++i) {
    f.PageControl1->setCurrentIndex(i);
    ASSERT_EQ(f.PageControl1->currentIndex(), i);
    QCoreApplication::processEvents();
      const QStringList faults = unnamedIn(&f);
      EXPECT_TRUE(faults.isEmpty()) << f.PageControl1->tabText(i).toStdString() << ":\n"
                                    << faults.join('\n').toStdString();
    }
  }
  // The small windows beside it.
  TfrmMain& f = start();
  TfrmPrinting printing;
  TfrmInstalling installing;
  TfrmAbout about;
  TfrmSelectFonts select(f.lstFonts, [] {});
  TfrmFontInfo info;
  for (QWidget* w : std::initializer_list<QWidget*>{&printing, &installing, &about, &select, &info}) {
    w->show();
    const QStringList faults = unnamedIn(w);
    EXPECT_TRUE(faults.isEmpty()) << w->metaObject()->className() << ":\n" << faults.join('\n').toStdString();
    w->hide();
  }
}

// A Font Map cell names its code and the character it shows; a blank one its code alone.
TEST_F(MainFormTest, FontMapCellsSayWhichCharacterTheyShow) {
  TfrmMain& f = start();
  f.PageControl1->setCurrentWidget(f.tabFontMap);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.grdFontMap);
  ASSERT_TRUE(grid && grid->tableInterface());
  const struct {
    int col, row;
    const char* name;
  } cells[] = {{1, 1, "Character 65: A"}, {0, 0, "Character 32"}, {6, 0, "Character 38: &"},
               {0, 3, "Character 128: \u20ac"}, {31, 6, "Character 255: \u00ff"}};
  for (const auto& c : cells) {
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(c.row, c.col);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.col << "," << c.row;
  }
}

// Within one page, the letters of the tabs, the menus and the page's own captions (buttons,
// boxes, labels of other controls) are all different, so Alt and a letter always does what
// its caption says.
TEST_F(MainFormTest, NoLetterNamesTwoControlsOfOnePage) {
  for (const char* language : kLanguages) {
  SCOPED_TRACE(language);
  Language in(language);
  TfrmMain& f = start();
  for (int page = 0; page < f.PageControl1->count(); ++page) {
    f.PageControl1->setCurrentIndex(page);
    QMap<QString, QStringList> owners;
    auto note = [&](const QString& caption) {
      const QKeySequence key = QKeySequence::mnemonic(caption);
      if (!key.isEmpty()) owners[key.toString()] << caption;
    };
    for (int i = 0; i < f.PageControl1->count(); ++i) note(f.PageControl1->tabText(i));
    for (QAction* a : f.menuBar()->actions()) note(a->text());
    for (QWidget* w : f.PageControl1->widget(page)->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(f.PageControl1->widget(page))) continue;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) note(b->text());
      if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) note(l->text());
      if (auto* g = qobject_cast<QGroupBox*>(w)) note(g->title());
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
      EXPECT_EQ(it->size(), 1) << f.PageControl1->tabText(page).toStdString() << ": "
                               << it.key().toStdString() << " names " << it->join(", ").toStdString();
  }
  }
}

// Every caption of a button, box, tab or fixed label fits the room its control gives it,
// in every language: nothing is cut off.
TEST_F(MainFormTest, EveryCaptionFitsItsControlInEveryLanguage) {
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Language in(language);
    TfrmMain& f = start();
    QTabBar* tabs = f.PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
      const int need = tabs->fontMetrics().horizontalAdvance(withoutMnemonic(tabs->tabText(i)));
      EXPECT_LE(need, tabs->tabRect(i).width() - 4) << tabs->tabText(i).toStdString();
    }
    for (int page = 0; page < f.PageControl1->count(); ++page) {
      f.PageControl1->setCurrentIndex(page);
      QCoreApplication::processEvents();
      for (QWidget* w : f.PageControl1->widget(page)->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        // Rows of a list that scrolls (a long entry scrolls into view) have no room to keep.
        bool scrolled = false;
        for (QWidget* up = w->parentWidget(); up && up != f.PageControl1; up = up->parentWidget())
          scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(up);
        if (scrolled) continue;
        QString text;
        int room = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
          QStyleOptionButton opt;
          opt.initFrom(b);
          opt.text = b->text();
          const bool box = qobject_cast<QCheckBox*>(b);
          room = b->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &opt, b)
                     .width();
          text = b->text();
        } else if (auto* l = qobject_cast<QLabel*>(w);
                   l && !l->wordWrap() && l->textFormat() != Qt::RichText && !l->text().isEmpty() &&
                   l->sizePolicy().horizontalPolicy() == QSizePolicy::Preferred && l->minimumWidth() == l->maximumWidth()) {
          room = l->contentsRect().width();
          text = l->text();
        } else {
          continue;
        }
        const int need = w->fontMetrics().horizontalAdvance(withoutMnemonic(text));
        EXPECT_LE(need, room) << f.PageControl1->tabText(page).toStdString() << ": " << text.toStdString();
      }
    }
  }
}

// Tab leaves each multi-line box for the next control, Shift+Tab for the one before, and
// Ctrl+Tab types a tab character in it (and switches no tab).
TEST_F(MainFormTest, TabLeavesEveryMultiLineBox) {
  TfrmMain& f = start();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (QPlainTextEdit* box :
       std::initializer_list<QPlainTextEdit*>{f.memDispFont, f.memLargeSample, f.txtPara, f.memDispPreview}) {
    QWidget* page = box->parentWidget();
    while (page && f.PageControl1->indexOf(page) < 0) page = page->parentWidget();
    ASSERT_TRUE(page);
    f.PageControl1->setActivePage(page);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus()) << box->accessibleName().toStdString();
    const QString before = box->toPlainText();
    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), '\t' + before);
    EXPECT_EQ(f.PageControl1->ActivePage(), page);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus()) << box->accessibleName().toStdString();
    EXPECT_EQ(box->toPlainText(), '\t' + before);
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(box->hasFocus()) << box->accessibleName().toStdString();
  }
}

TEST_F(MainFormTest, CtrlQExits) {
  TfrmMain& f = start();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTimer::singleShot(0, &f, [&f] { QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(60000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(f.isVisible());
}
