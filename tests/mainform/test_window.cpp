// The main window itself: its tabs, menu, size and place, and the small windows.
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/about.h"
#include "app/program.h"
#include "app/splash.h"
#include "install/instmsg.h"
#include "mainform_fixture.h"
#include "platform/appdir.h"
#include "platform/application.h"
#include "platform/help.h"
#include "platform/scale.h"
#include "printwindows/printmsg.h"

// Drives the main window through its own menu actions and buttons, then checks what it and the
// small windows show. Most tests build the window with the fixture's start(); the start-up test
// runs createWindows() and destroyWindows() instead and looks at the global window pointers. Where
// an action has to happen inside a running event loop, it is queued on a zero timer before the
// loop is entered. Environment variables, the account home and the help window outlive a single
// form, so the tests that change them put them back or destroy them.
TEST_F(MainFormTest, TabsAndMenu) {
  TfrmMain& f = start();
  const QStringList tabs = {
      "&Main", "&Large Sample", "F&ont Map", "Show &All Selected", "&Edit Sample Text", "Preview/&Install"};
  // Asserted, not expected, because the loop below indexes the list and the tabs with the same
  // number.
  ASSERT_EQ(f.PageControl1->count(), tabs.size());
  for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(f.PageControl1->tabText(i), tabs[i]);
  EXPECT_EQ(f.PageControl1->currentWidget(), f.tabMain);
  EXPECT_EQ(f.windowTitle(), "Typarium");

  QStringList menus;
  for (QAction* a : f.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
  QStringList help;
  // A separator is written as "-" so that its place among the items is compared too.
  for (QAction* a : f.Help1->actions()) help << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(help, (QStringList{"&Using Typarium", "-", "&About"}));
  QStringList file;
  for (QAction* a : f.File2->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, (QStringList{"&Select Fonts\u2026", "Font &Information\u2026", "-", "Print Pre&view\u2026", "-", "E&xit"}));
}

TEST_F(MainFormTest, WindowCannotBeResizedOrMaximised) {
  TfrmMain& f = start();
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  // Equal minimum and maximum sizes are what fix the window's size; the missing maximise button
  // alone would leave its edges free to drag.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_EQ(f.centralWidget()->size(), QSize(tp::S(773), tp::S(521)));
}

TEST_F(MainFormTest, SmallScreensPutTheWindowInTheCorner) {
  EXPECT_EQ(TfrmMain::startPosition(640), QPoint(0, 0));
  EXPECT_EQ(TfrmMain::startPosition(800), QPoint(0, 0));
  // 800 is the last width that gives the corner; from 801 the offset applies, scaled like the rest
  // of the design.
  EXPECT_EQ(TfrmMain::startPosition(801), QPoint(tp::S(133), tp::S(87)));
  // The window itself goes where the screen it starts on says.
  TfrmMain& f = start();
  EXPECT_EQ(f.pos(), TfrmMain::startPosition(QGuiApplication::primaryScreen()->geometry().width()));
}

// Exit ends the program's message loop even while the help window is open, and the help
// window goes too.
TEST_F(MainFormTest, ExitEndsTheProgramWithTheHelpWindowOpen) {
  TfrmMain& f = start();
  ASSERT_TRUE(f.isVisible());
  f.UsingTyparium1->trigger();
  ASSERT_TRUE(tp::helpWindowForTesting() && tp::helpWindowForTesting()->isVisible());
  // Queued, because leaving the event loop has no effect before exec() has started it: triggered
  // directly, Exit would be lost and exec() would wait for the watchdog.
  QTimer::singleShot(0, &f, [&f] { f.Exit1->trigger(); });
  // Only a watchdog, so that a fault cannot hang the suite.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  bool stuck = false;
  QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
    stuck = true;
    // A result other than 0 makes the exec() check fail as well as the one on the flag.
    QCoreApplication::exit(1);
  });
  watchdog.start(60000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(stuck) << "the program went on after Exit";
  EXPECT_FALSE(f.isVisible());
  // Exit hides the help window but leaves the object in being, so it can still be asked here and
  // is destroyed by hand afterwards.
  EXPECT_FALSE(tp::helpWindowForTesting()->isVisible());
  tp::destroyHelpWindow();
}

TEST_F(MainFormTest, StartUpChecksSixParagraphSizes) {
  TfrmMain& f = start();
  // Matched by index with the sizes below: entries 4, 6, 8, 10, 11 and 12 are true, which are 9,
  // 10, 11, 12, 13 and 14 points.
  const bool expected[13] = {false, false, false, false, true, false, true,
                             false, true,  false, true,  true, true};
  // Whole and half sizes are exact in binary, so comparing floats for equality is sound here.
  const float sizes[13] = {7, 7.5, 8, 8.5, 9, 9.5, 10, 10.5, 11, 11.5, 12, 13, 14};
  const auto boxes = f.ParaBoxes();
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(boxes[i]->isChecked(), expected[i]) << boxes[i]->text().toStdString();
    EXPECT_EQ(f.ParagraphSizes[i].Size, sizes[i]);
  }
  EXPECT_EQ(f.FontsFolder, qEnvironmentVariable("XDG_DATA_HOME") + "/fonts/");
  EXPECT_EQ(f.AppDir, programFolder);
}

// The fonts folder is the user's font folder with a trailing '/', or empty when no home
// folder is known at all: never "/", so that nothing can be installed into the root.
TEST_F(MainFormTest, FontsFolderIsTheUsersFontFolderOrEmpty) {
  const QString home = tpt::freshFolder("fonts-folder-home");
  const QString data = tpt::freshFolder("fonts-folder-data");
  const QString account = tpt::freshFolder("fonts-folder-account");
  struct Case {
    const char* what;
    QString xdgDataHome, home;  // empty: unset
    // nullopt leaves the account's home unreplaced, while an engaged but empty string stands for
    // an account with no home; the last two cases need the second.
    std::optional<QString> accountHome;
    QString expected;
  } cases[] = {
      {"XDG_DATA_HOME", data, home, std::nullopt, data + "fonts/"},
      {"HOME", "", home, std::nullopt, home + ".local/share/fonts/"},
      {"a relative XDG_DATA_HOME is ignored", "relative", home, std::nullopt, home + ".local/share/fonts/"},
      {"the account's home", "", "", account, account + ".local/share/fonts/"},
      {"no home folder", "", "", QString(), ""},
      {"no home folder, relative XDG_DATA_HOME", "relative", "", QString(), ""},
  };
  const QByteArray savedData = qgetenv("XDG_DATA_HOME"), savedHome = qgetenv("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", c.xdgDataHome}, std::pair{"HOME", c.home}}) {
      if (value.isEmpty())
        qunsetenv(name);
      else
        qputenv(name, QFile::encodeName(value));
    }
    tp::setAccountHomeForTesting(c.accountHome);
    // Started only after both variables and the account home are set, so that the folder is worked
    // out from this case's values.
    start();
    EXPECT_EQ(form->FontsFolder, c.expected);
    // A folder that is named must also exist on disk once the window is up; the empty result has
    // nothing to look for.
    if (!c.expected.isEmpty()) {
      EXPECT_TRUE(QFileInfo(c.expected).isDir());
    }
    form.reset();
  }
  tp::setAccountHomeForTesting(std::nullopt);
  qputenv("XDG_DATA_HOME", savedData);
  qputenv("HOME", savedHome);
}

TEST_F(MainFormTest, AboutBoxOpensAndCloses) {
  TfrmMain& f = start();
  // Constructing the box also points frmAbout at it, so the menu item below shows this one.
  TfrmAbout about;
  EXPECT_EQ(about.windowTitle(), "About Typarium");
  // The click has to be waiting before the menu item is triggered: it runs while the box is open,
  // and the box is already hidden when trigger() returns.
  QTimer::singleShot(0, &about, [&about] {
    EXPECT_TRUE(about.isVisible());
    about.cmdOK->click();
  });
  f.About1->trigger();
  EXPECT_FALSE(about.isVisible());
}

namespace {

// Notes what the world looks like when the main window's creation asks for the screen's
// fonts.
class WatchingFonts : public FakeFonts {
public:
  // Each flag starts at the value the test rejects, printingCreated at true, so a call that never
  // comes cannot pass for a right order.
  bool asked = false, splashShown = false, printingCreated = true, titleSet = false;
  QString splashTitle;
  QStringList screenFaceNames() override {
    asked = true;
    splashShown = frmSplash && frmSplash->isVisible();
    if (frmSplash) splashTitle = frmSplash->windowTitle();
    printingCreated = frmPrinting != nullptr;
    titleSet = tp::TApplication::instance()->Title == "Typarium 3.0";
    // The base class still answers, so the window is built with the faces added to the fake.
    return FakeFonts::screenFaceNames();
  }
};

}  // namespace

TEST_F(MainFormTest, StartUpOrder) {
  auto fonts = std::make_unique<WatchingFonts>();
  fonts->add("Alpha Sans", {trueType("Regular")});
  // The plain pointer is taken before ownership moves to the font source, as the unique_ptr is
  // empty afterwards.
  WatchingFonts* watch = fonts.get();
  tp::setFontSource(std::move(fonts));
  tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);

  createWindows();
  EXPECT_TRUE(watch->asked);
  EXPECT_TRUE(watch->splashShown);            // the splash is up while the main window is built
  EXPECT_EQ(watch->splashTitle, "Typarium");  // what a task list shows meanwhile
  EXPECT_FALSE(watch->printingCreated);       // the other windows come after it
  EXPECT_TRUE(watch->titleSet);
  EXPECT_TRUE(frmPrinting && frmAbout && frmInstalling);
  EXPECT_EQ(frmSplash, nullptr);  // gone once the main window is shown
  EXPECT_TRUE(frmMain->isVisible());
  EXPECT_EQ(frmMain->lblFontType->text(), "Font Type: TrueType");
  destroyWindows();
  EXPECT_EQ(frmMain, nullptr);
}

// A small window that goes, however it goes, takes its global pointer with it.
TEST_F(MainFormTest, SmallWindowsClearTheirPointersWhenTheyGo) {
  struct Window {
    const char* name;
    QWidget* (*create)();
    // A function rather than a stored pointer, so the global is read afresh at each call; a copy
    // taken earlier would still hold the deleted window's address.
    QWidget* (*pointer)();
  };
  const Window windows[] = {
      {"About", []() -> QWidget* { return new TfrmAbout; }, []() -> QWidget* { return frmAbout; }},
      {"Printing", []() -> QWidget* { return new TfrmPrinting; }, []() -> QWidget* { return frmPrinting; }},
      {"Installing", []() -> QWidget* { return new TfrmInstalling; },
       []() -> QWidget* { return frmInstalling; }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    QWidget* window = w.create();
    EXPECT_EQ(w.pointer(), window);
    delete window;
    EXPECT_EQ(w.pointer(), nullptr);
  }
}

TEST_F(MainFormTest, HelpOpensTheHelpFileAtItsContents) {
  TfrmMain& f = start();
  QFile help(f.AppDir + "TYPARIUM.HLP");
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.write("<html><body><h1>Contents of the help</h1></body></html>");
  // Closing writes out the buffered text, so the help window finds the whole file when it opens
  // it.
  help.close();
  f.UsingTyparium1->trigger();
  QWidget* window = tp::helpWindowForTesting();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  auto* browser = window->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("Contents of the help"));
  window->close();
}
