// Message boxes, the standard error box, the last catch of the application object, and
// the help window.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>

#include "platform/application.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/faces.h"
#include "platform/help.h"
#include "testenv.h"

namespace {

using namespace tp;

// The record of messages is shared by the tests, so it is emptied both before and after each one.
// A box or a queued answer left over from one test would otherwise be counted in the next.
class Boxes : public ::testing::Test {
protected:
  void SetUp() override { tpt::messages().clear(); }
  void TearDown() override { tpt::messages().clear(); }
  const std::vector<MessageRecord>& shown() { return tpt::messages().shown; }
};

TEST(ErrorBox, AFullStopIsAddedWhenTheLastCharacterSortsAfterIt) {
  struct Case {
    QString message, shown;
  };
  // The rule compares the last character's code with that of the full stop, 2E. '/' is 2F and gets
  // a stop, '-' is 2D and does not. A line break is 0A and stays bare, an accented e is E9 and
  // gets one, and an empty message stays empty.
  const Case cases[] = {
      {"Disk full", "Disk full."},
      {"Done.", "Done."},
      {"Why?", "Why?."},                                              // '?' sorts after '.'
      {"50%", "50%"},                                                 // '%' sorts before it
      {"Stop!", "Stop!"},                                             // so does '!'
      {"Unable to write to /tmp/x/", "Unable to write to /tmp/x/."},  // '/' is just after
      {"Wait-", "Wait-"},                                             // '-' is just before
      {"Size 12", "Size 12."},
      {"Line one\n", "Line one\n"},
      {QString::fromUtf8("Caf\u00e9"), QString::fromUtf8("Caf\u00e9.")},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message.toStdString();
}

TEST_F(Boxes, ErrorsEscapingAGuardedHandlerReachTheErrorBoxAndTheProgramGoesOn) {
  struct Case {
    std::function<void()> fail;
    QString text;
  };
  // The three throws stand for the three kinds a handler can let out: the program's own Exception,
  // a standard exception, and a value that is neither and so has no text to show. The first two
  // texts pass through the full stop rule.
  const Case cases[] = {
      {[] { throw Exception("Disk full"); }, "Disk full."},
      {[] { throw std::runtime_error("Cannot open file"); }, "Cannot open file."},
      {[] { throw 42; }, "Unknown error."},
  };
  for (const Case& c : cases) {
    tpt::messages().clear();
    QPushButton button("Go");
    int reached = 0, after = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
      // The guard sits inside the slot, so the exception is stopped before it can travel back
      // through Qt's signal code.
      guarded([&] {
        ++reached;
        c.fail();
        ++after;
      });
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);  // the next event is handled as well
    // Each of the two clicks enters the handler and fails there, so reached is 2 and two boxes are
    // recorded. A count of 1 would mean that the first error had stopped later events.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(after, 0) << "the handler is abandoned";
    ASSERT_EQ(shown().size(), 2u) << c.text.toStdString();
    for (const MessageRecord& r : shown()) {
      EXPECT_EQ(r.text, c.text);
      EXPECT_EQ(r.caption, "Typarium 3.0");
      EXPECT_EQ(r.type, TMsgDlgType::mtError);
      EXPECT_EQ(r.buttons, TMsgDlgButtons(mbOK));
    }
  }
}

// A widget whose own event code fails, with no guard of its own.
class Faulty : public QWidget {
public:
  int keys = 0;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The key is counted before the throw, so a key whose handling fails is included. That is why
    // X followed by A gives 2.
    ++keys;
    if (e->key() == Qt::Key_X) throw std::runtime_error("Key broke");
  }
};

TEST_F(Boxes, AnErrorEscapingAnEventOverrideIsCaughtByTheApplication) {
  ASSERT_NE(TApplication::instance(), nullptr);
  Faulty w;
  w.show();
  // Nothing round this call catches, so the exception must be stopped while the application object
  // delivers the event. If it came through, it would end the test here.
  QTest::keyClick(&w, Qt::Key_X);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Key broke.");
  EXPECT_EQ(shown()[0].caption, "Typarium 3.0");
  QTest::keyClick(&w, Qt::Key_A);
  EXPECT_EQ(w.keys, 2) << "events go on after the error";
  EXPECT_EQ(shown().size(), 1u);
}

// The error box and a custom box both take the application's title, the program's own
// until the application has one.
TEST_F(Boxes, ErrorAndCustomBoxesTakeTheApplicationsTitle) {
  // The title belongs to the one application object that the tests share, so the old value is kept
  // and put back after the loop.
  const QString saved = TApplication::instance()->Title;
  const std::pair<QString, QString> titles[] = {{"", "Typarium 3.0"}, {"Another Title", "Another Title"}};
  for (const auto& [title, caption] : titles) {
    SCOPED_TRACE(title.toStdString());
    TApplication::instance()->Title = title;
    tpt::messages().clear();
    tp::showErrorBox("Broken");
    MessageDlg("Custom", TMsgDlgType::mtCustom, mbOK, 0);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].caption, caption);
    EXPECT_EQ(shown()[1].caption, caption);
  }
  TApplication::instance()->Title = saved;
}

TEST_F(Boxes, MessageDlgCaptionsByKindAndTheAnswerComesBack) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    int answer;
    QString caption;
  };
  // The mtCustom row below expects the application's title as its caption, so the title is set
  // here rather than taken from whatever an earlier test left.
  TApplication::instance()->Title = "Typarium 3.0";
  const Case cases[] = {
      {TMsgDlgType::mtWarning, mbOK, mrOk, "Warning"},
      {TMsgDlgType::mtError, mbOK, mrOk, "Error"},
      {TMsgDlgType::mtInformation, mbOK, mrOk, "Information"},
      {TMsgDlgType::mtConfirmation, mbYes | mbNo, mrYes, "Confirm"},
      {TMsgDlgType::mtConfirmation, mbYes | mbNo, mrNo, "Confirm"},
      {TMsgDlgType::mtCustom, mbOK | mbCancel, mrCancel, "Typarium 3.0"},
  };
  for (const Case& c : cases) {
    tpt::messages().clear();
    // The queued answer plays the user: MessageDlg must hand back exactly this value, as the two
    // mtConfirmation rows with Yes and No show.
    tpt::messages().answers.push_back(c.answer);
    EXPECT_EQ(MessageDlg("Replace the heading font?", c.type, c.buttons, 0), c.answer);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "Replace the heading font?") << "no full stop rule here";
    EXPECT_EQ(shown()[0].caption, c.caption);
    EXPECT_EQ(shown()[0].type, c.type);
    EXPECT_EQ(shown()[0].buttons, c.buttons);
  }
}

// Without an answerer the real box is shown; a timer plays the user.
TEST_F(Boxes, TheRealBoxShowsTheKindsIconAndButtonsAndReportsTheButtonPressed) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> qtButtons;
    QMessageBox::StandardButton press;
    int result;
  };
  const Case cases[] = {
      {TMsgDlgType::mtConfirmation,
       mbYes | mbNo,
       QMessageBox::Question,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::Yes,
       mrYes},
      {TMsgDlgType::mtConfirmation,
       mbYes | mbNo,
       QMessageBox::Question,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::No,
       mrNo},
      {TMsgDlgType::mtWarning, mbOK, QMessageBox::Warning, {QMessageBox::Ok}, QMessageBox::Ok, mrOk},
      {TMsgDlgType::mtError, mbOK, QMessageBox::Critical, {QMessageBox::Ok}, QMessageBox::Ok, mrOk},
      {TMsgDlgType::mtInformation,
       mbOK | mbCancel,
       QMessageBox::Information,
       {QMessageBox::Ok, QMessageBox::Cancel},
       QMessageBox::Cancel,
       mrCancel},
  };
  const MessageAnswerer recorder = messageAnswerer();
  // An empty answerer makes MessageDlg open the real box. The recorder is kept and put back at the
  // end, because the other tests count on it.
  setMessageAnswerer({});
  for (const Case& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QList<QMessageBox::StandardButton> buttons;
    QTimer player;
    // MessageDlg doesn't return until the box is closed, so the reading and the press must happen
    // in the box's own event loop. The timer fires there, and what it reads is kept in the
    // variables above for the checks afterwards.
    QObject::connect(&player, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer repeats every 10 ms and may fire before the box is the active modal window. Such
      // a tick does nothing and the next one tries again.
      if (!box) return;
      icon = box->icon();
      title = box->windowTitle();
      text = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << box->standardButton(b);
      box->button(c.press)->click();
    });
    player.start(10);
    const int result = MessageDlg("Save the texts?", c.type, c.buttons, 0);
    player.stop();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(title, messageCaption(c.type));
    EXPECT_EQ(text, "Save the texts?");
    // The order of the buttons depends on the platform's style, so both lists are sorted and only
    // the set of buttons is compared.
    std::sort(buttons.begin(), buttons.end());
    QList<QMessageBox::StandardButton> expected = c.qtButtons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
  }
  setMessageAnswerer(recorder);
}

// A short message in a box whose title is long: the box is wide enough for a title bar to
// show the whole title (it was cut to "I... n" above "Installed 1 font").
TEST_F(Boxes, TheRealBoxIsAtLeastAsWideAsItsTitleNeeds) {
  const MessageAnswerer recorder = messageAnswerer();
  setMessageAnswerer({});
  for (TMsgDlgType type : {TMsgDlgType::mtInformation, TMsgDlgType::mtConfirmation, TMsgDlgType::mtCustom}) {
    const QString title = messageCaption(type);
    SCOPED_TRACE(title.toStdString());
    int width = 0, height = 0, textHeight = 0;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Until the box is visible its size isn't final, so measuring waits for a later tick.
      if (!box || !box->isVisible()) return;
      width = box->width();
      height = box->height();
      // "qt_msgbox_label" is the object name Qt gives the label that holds the message text. Its
      // height shows whether the text was wrapped.
      if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) textHeight = label->height();
      box->buttons().front()->click();
    });
    player.start(10);
    MessageDlg("Installed 1 font", type, mbOK, 0);
    player.stop();
    EXPECT_GE(width, titleBarWidth(title));
    // QMessageBox itself allows for the title's text plus 50 pixels. The width asked for must
    // exceed that, or the check above could pass without the box having been widened.
    EXPECT_GT(titleBarWidth(title), QFontMetrics(QApplication::font()).horizontalAdvance(title) + 50)
        << "more than Qt's own allowance";
    // The text stays on one line, and the box no taller than its text and buttons need.
    EXPECT_LT(textHeight, 2 * QFontMetrics(QApplication::font()).lineSpacing());
    EXPECT_LT(height, 200);
  }
  setMessageAnswerer(recorder);
}

TEST_F(Boxes, AnErrorInsideAnHourglassSpanLeavesTheNormalCursor) {
  guarded([] {
    // The throw leaves the scope of wait, and its destructor takes the override cursor off while
    // the stack unwinds. The two checks before it prove that the cursor had been set, so the null
    // afterwards means it was restored.
    HourglassCursor wait;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw Exception("Printer not ready");
  });
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Printer not ready.");
}

// ---------------------------------------------------------------------------------------

QTextBrowser* helpBrowser() {
  QWidget* w = helpWindowForTesting();
  return w ? w->findChild<QTextBrowser*>() : nullptr;
}

TEST(Help, ShowsTheFileAtItsTopAndReportsAMissingFileInTheSameWindow) {
  const QString folder = tpt::freshFolder("help");
  const QString path = folder + "TYPARIUM.HLP";
  {
    // The block closes the file, so its text is on disk before showHelpContents reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray html =
        "<html><head><title>Typarium Help</title></head><body>"
        "<h1>Contents</h1><p>Using the Main tab: click a font.</p>";
    // These paragraphs push the "install" heading well below the first screen, so a jump to it
    // must move the scroll bar. The 50 after it leave room to scroll that far.
    for (int i = 0; i < 200; ++i) html += "<p>More about fonts and printing.</p>";
    html += "<h2><a name=\"install\">Installing fonts</a></h2><p>Pick a folder.</p>";
    for (int i = 0; i < 50; ++i) html += "<p>More.</p>";
    html += "</body></html>";
    f.write(html);
  }
  showHelpContents(path);
  QWidget* window = helpWindowForTesting();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(helpBrowser(), nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowTitle(), "Typarium Help");
  EXPECT_TRUE(helpBrowser()->toPlainText().startsWith("Contents\nUsing the Main tab: click a font."));

  // A link within the file, then asked again: the same window, back at the contents.
  const QString text = helpBrowser()->toPlainText();
  // The address is a bare fragment, which has to be resolved against the page already loaded. The
  // unchanged text afterwards shows that the jump stayed in the same document.
  helpBrowser()->setSource(QUrl("#install"));
  EXPECT_GT(helpBrowser()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(helpBrowser()->toPlainText(), text);
  showHelpContents(path);
  EXPECT_EQ(helpWindowForTesting(), window);
  EXPECT_EQ(helpBrowser()->verticalScrollBar()->value(), 0);

  const QString missing = folder + "NOHELP.HLP";
  // A missing file takes over the window that is already open: the pointer is the same, the window
  // stays visible and the message replaces the old page.
  showHelpContents(missing);
  EXPECT_EQ(helpWindowForTesting(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(helpBrowser()->toPlainText(), "Cannot open the help file " + missing + ".");

  // The window lives on after showHelpContents returns, so it is destroyed here and the next test
  // starts without one.
  destroyHelpWindow();
  EXPECT_EQ(helpWindowForTesting(), nullptr);
}

TEST(Help, TextIsDrawnInFamiliesTheSystemHasWithoutMerging) {
  const QString path = tpt::freshFolder("helpfonts") + "TYPARIUM.HLP";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The page names families in four ways: a rule for the body, a class with a quoted name and a
    // second choice, a class with no space after the colon, and an inline style with a face that
    // doesn't exist. Each has to come out as a family the system has.
    f.write(
        "<html><head><style>body { font-family: serif; } .c { font-family: 'sans-serif', Arial; }"
        " .k { font-family:monospace; }</style></head><body><p>Plain <span class=\"c\">caption</span>"
        " <span class=\"k\">key</span> <span style=\"font-family: No Such Face\">other</span></p>"
        "</body></html>");
  }
  showHelpContents(path);
  QTextDocument* doc = helpBrowser()->document();
  QStringList seen;
  // The outer loop walks the paragraphs and the inner one the runs of equal format within each, so
  // the three spans are looked at separately from the plain text around them.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QFont font = it.fragment().charFormat().font();
      // A format may carry a list of families or a single one. The first of the list is taken, and
      // family() serves when the list is empty.
      const QString family = font.families().value(0, font.family());
      seen << family;
      // realFamily() must give the name back unchanged, which means the document already holds a
      // real family and not a generic name such as serif still to be looked up.
      EXPECT_EQ(realFamily(family), family) << family.toStdString();
      // With NoFontMerging set, Qt doesn't fetch characters the face lacks from other fonts.
      EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging) << family.toStdString();
    }
  // The loop alone would also pass if all the text had ended up in one family, so each of the
  // three generic names is checked to have reached its own.
  EXPECT_TRUE(seen.contains(realFamily("serif")));
  EXPECT_TRUE(seen.contains(realFamily("sans-serif")));
  EXPECT_TRUE(seen.contains(realFamily("monospace")));
  destroyHelpWindow();
}

}  // namespace
