// The command line of a start with the window, --help and --version, and the manual page
// that says the same.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <optional>
#include <vector>

#include "../mainform/mainform_fixture.h"
#include "app/cmdline.h"
#include "platform/appdir.h"
#include "platform/filecontrols.h"
#include "testenv.h"

namespace {

struct InfoRun {
  std::optional<int> rc;
  std::string out, err;
};

// runInfoOption over the given arguments (the program's name first), with what it wrote.
InfoRun runInfo(std::vector<std::string> args) {
  args.insert(args.begin(), "typarium");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  InfoRun r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.rc = runInfoOption(int(args.size()), argv.data());
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The long options a text names: "--name" in --help, "\-\-name" in roff.
QSet<QString> longOptions(const QString& text) {
  QSet<QString> names;
  static const QRegularExpression option(QStringLiteral(R"((?:--|\\-\\-)([a-z][a-z\\-]*[a-z]))"));
  for (const auto& m : option.globalMatch(text))
    names.insert(m.captured(1).replace(QLatin1String("\\-"), "-"));
  return names;
}

}  // namespace

TEST(StartArguments, AtMostOneFontFileAndNoUnknownOption) {
  struct Case {
    QStringList args;
    QString file;
    int status;
    const char* errorStart;
  } cases[] = {
      {{}, "", 0, ""},
      {{"a.ttf"}, "a.ttf", 0, ""},
      {{"/fonts/My Font, Bold.TTF"}, "/fonts/My Font, Bold.TTF", 0, ""},
      {{"-"}, "-", 0, ""},  // a file name, as usual
      {{"--", "-odd.ttf"}, "-odd.ttf", 0, ""},
      {{"--", "--help"}, "--help", 0, ""},
      {{"--frobnicate"}, "", 2, "unrecognized option '--frobnicate'"},
      {{"a.ttf", "-x"}, "", 2, "invalid option '-x'"},
      {{"a.ttf", "b.ttf"}, "", 2, "only one font file"},
      {{"--", "a.ttf", "b.ttf"}, "", 2, "only one font file"},
      {{""}, "", 2, "empty file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const StartArguments s = parseStartArguments(QStringList{"typarium"} + c.args);
    EXPECT_EQ(s.fontFile, c.file);
    EXPECT_EQ(s.exitStatus, c.status);
    EXPECT_EQ(s.error.isEmpty(), c.status == 0);
    if (c.status) {
      EXPECT_TRUE(s.error.startsWith(QLatin1String(c.errorStart))) << s.error.toStdString();
    }
  }
}

TEST(StartArguments, UsageErrorInTheUsualForm) {
  testing::internal::CaptureStderr();
  const auto rc = reportUsageError(parseStartArguments({"typarium", "-x"}));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(err, "typarium: invalid option '-x'\nTry 'typarium --help' for more information.\n");
  EXPECT_EQ(reportUsageError(parseStartArguments({"typarium", "a.ttf"})), std::nullopt);
}

TEST(InfoOptions, HelpAndVersionAnswerOthersGoOn) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> rc;
    const char* outStart;
    const char* errStart;
  } cases[] = {
      {{"--help"}, 0, "Usage: typarium [FONTFILE]\n", ""},
      {{"a.ttf", "--help"}, 0, "Usage: typarium", ""},
      {{"--version"}, 0, "typarium (Typarium) 3.0\n", ""},
      {{"--version", "--help"}, 0, "typarium (Typarium) 3.0\n", ""},  // the first one met
      {{}, std::nullopt, "", ""},
      {{"a.ttf"}, std::nullopt, "", ""},
      {{"--", "--help"}, std::nullopt, "", ""},
      // Qt's own options, with one dash or two, are left to Qt.
      {{"--platform", "offscreen", "-style", "fusion", "--style=fusion"}, std::nullopt, "", ""},
      // A mistyped option is told without a display.
      {{"--hlep"}, 2, "", "typarium: unrecognized option '--hlep'\nTry 'typarium --help'"},
      {{"a.ttf", "-h"}, 2, "", "typarium: invalid option '-h'\nTry 'typarium --help'"},
      {{"-"}, std::nullopt, "", ""},  // a file name
      // The printing and installing modes read their own arguments, --help included.
      {{"--print", "--help"}, std::nullopt, "", ""},
      {{"--install", "--frobnicate"}, std::nullopt, "", ""},
      {{"--installed"}, std::nullopt, "", ""},
      {{"--uninstall", "X"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::string all;
    for (const auto& a : c.args) all += a + ' ';
    SCOPED_TRACE(all);
    const InfoRun r = runInfo(c.args);
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
    EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
    if (!*c.outStart) {
      EXPECT_EQ(r.out, "");
    }
    if (!*c.errStart) {
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(InfoOptions, HelpInGnuFormWithTheFilesOfThisCopy) {
  const QString program = tpt::freshFolder("help-program");
  tp::setProgramFolderForTesting(program);
  const QString help = helpText();
  tp::setProgramFolderForTesting(tpt::tempRoot() + "/program/");

  const QStringList lines = help.split('\n');
  EXPECT_EQ(lines.first(), "Usage: typarium [FONTFILE]");
  // Lines fit a terminal of 80 columns (the paths of the files section are what they are).
  for (const QString& l : help.left(help.indexOf("\nFiles of this copy:")).split('\n'))
    EXPECT_LT(l.size(), 80) << l.toStdString();
  for (const char* needed :
       {"\n      --help ", "\n      --version ", "\nExit status:\n", "\nFiles of this copy:\n"})
    EXPECT_TRUE(help.contains(QLatin1String(needed))) << needed;
  // This copy runs from a folder of its own that it can write: both files beside it.
  EXPECT_TRUE(help.contains("  settings  " + program + "TYPARIUM.INI\n")) << help.toStdString();
  EXPECT_TRUE(help.contains("  help      " + program + "TYPARIUM.HLP\n")) << help.toStdString();
  EXPECT_TRUE(QDir(program).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << "--help creates nothing";

  const QStringList version = versionText().split('\n');
  EXPECT_EQ(version.first(), "typarium (Typarium) 3.0");
}

// The manual page and --help name the same options, so neither falls behind the other.
TEST(InfoOptions, ManualPageNamesEveryOptionOfTheHelp) {
  const QString man = readFile(QStringLiteral(TYPARIUM_SOURCE_DIR "/data/typarium.1"));
  ASSERT_FALSE(man.isEmpty());
  const QSet<QString> inHelp = longOptions(helpText());
  const QSet<QString> inMan = longOptions(man);
  for (const char* o :
       {"help", "version", "print", "output", "printer", "resolution", "sheets", "size", "bold", "italic",
        "title", "para-sizes", "trace", "list", "install", "installed", "uninstall"})
    EXPECT_TRUE(inHelp.contains(QLatin1String(o))) << o;
  EXPECT_EQ(inMan, inHelp) << "in the manual page only: "
                           << QStringList((inMan - inHelp).values()).join(' ').toStdString()
                           << "; in --help only: "
                           << QStringList((inHelp - inMan).values()).join(' ').toStdString();
  EXPECT_TRUE(man.contains(".TH TYPARIUM 1 ")) << "section 1, upper-case title";
  EXPECT_TRUE(man.contains("\"Typarium 3.0\"")) << "the version of --version";
}

TEST(FontFileArgument, MissingOrNonFontFilesAreRefusedWithTheReason) {
  const QString dir = tpt::freshFolder("font-argument");
  const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(QFile::exists(font));
  QFile text(dir + "notes.ttf");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("These are not the glyphs you are looking for.\n");
  text.close();
  QFile(dir + "empty.ttf").open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(font, dir + "link.ttf"));
  ASSERT_TRUE(QFile::link(dir + "gone.ttf", dir + "dangling.ttf"));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir + "pipe.ttf").constData(), 0600), 0);
  QDir().mkpath(dir + "folder.ttf");

  struct Case {
    QString path;
    QString refusal;  // empty: accepted
  } cases[] = {
      {font, ""},
      {dir + "link.ttf", ""},
      {dir + "missing.ttf", "The file " + dir + "missing.ttf does not exist."},
      {dir + "dangling.ttf", "The file " + dir + "dangling.ttf does not exist."},
      {dir + "notes.ttf/inside.ttf", "The file " + dir + "notes.ttf/inside.ttf does not exist."},
      {dir + "notes.ttf", dir + "notes.ttf is not a TrueType font file."},
      {dir + "empty.ttf", dir + "empty.ttf is not a TrueType font file."},
      {dir + "pipe.ttf", dir + "pipe.ttf is not a font file."},
      {dir + "folder.ttf", dir + "folder.ttf is not a font file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(fontFileRefusal(c.path).value_or(QString()), c.refusal);
  }

  // A relative name is shown with the full path it stands for.
  const QString cwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir));
  EXPECT_EQ(fontFileRefusal("missing.ttf").value_or(QString()),
            "The file " + dir + "missing.ttf does not exist.");
  QDir::setCurrent(cwd);
}

// The window is up when the file is looked at; a refusal is a message, and the program goes on.
TEST_F(MainFormTest, FontFileArgumentRefusedInAMessageBox) {
  TfrmMain& f = start();
  const QString missing = tpt::freshFolder("font-argument-window") + "missing.ttf";
  openFontFile(f, QString());
  EXPECT_TRUE(tpt::messages().shown.empty()) << "no file, no message";
  openFontFile(f, missing);
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  const tp::MessageRecord& box = tpt::messages().shown.front();
  EXPECT_EQ(box.text, "The file " + missing + " does not exist.");
  EXPECT_EQ(box.type, tp::TMsgDlgType::mtError);
  EXPECT_EQ(box.buttons, tp::TMsgDlgButtons(tp::mbOK));
  EXPECT_TRUE(f.isVisible());
}

// "Open with" on a folder: the folder itself on the Preview/Install tab, with no message,
// and a link to a folder the same.
TEST_F(MainFormTest, AFolderArgumentOpensThatFolderOnThePreviewTab) {
  TfrmMain& f = start();
  const QString dir = tpt::freshFolder("folder-argument");
  QDir().mkpath(dir + "fonts");
  QFile(dir + "fonts/a.ttf").open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(dir + "fonts", dir + "link"));
  for (const QString& folder : {dir + "fonts", dir + "link/"}) {
    SCOPED_TRACE(folder.toStdString());
    f.PageControl1->setActivePage(f.tabMain);
    openFontFile(f, folder);
    EXPECT_TRUE(tpt::messages().shown.empty());
    EXPECT_EQ(f.PageControl1->ActivePage(), f.tabInstall);
    EXPECT_EQ(QFileInfo(f.Dir1->Directory()).canonicalFilePath(),
              QFileInfo(dir + "fonts").canonicalFilePath());
    EXPECT_EQ(f.File1->Items(), QStringList{"a.ttf"});
  }
}

namespace {

// A display of its own for a test: Xvfb on a free display number, stopped with the object.
class PrivateDisplay {
public:
  QString display, whyNot;
  bool start() {
    server_.start(QStringLiteral("Xvfb"),
                  {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!server_.waitForStarted(10000)) {
      whyNot = "Xvfb is not installed (Debian package xvfb)";
      return false;
    }
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(15000))
      number += server_.readAllStandardOutput();
    if (!number.contains('\n')) {
      whyNot = "Xvfb told no display: " + QString::fromLocal8Bit(server_.readAllStandardError());
      return false;
    }
    display = ':' + QString::fromLatin1(number.trimmed());
    // Ready once a client is let in: on a busy machine the first connections of a server that
    // has just told its number can still be turned away.
    for (int i = 0; i < 100; ++i) {
      QProcess probe;
      probe.start(QStringLiteral("xprop"), {"-display", display, "-root", "-len", "0"});
      if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return true;
      QThread::msleep(100);
    }
    whyNot = "Xvfb on " + display + " lets no client in";
    return false;
  }
  ~PrivateDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }

private:
  QProcess server_;
};

QString program() {
  return QStringLiteral(TYPARIUM_BUILD_DIR "/typarium");
}

}  // namespace

// On a desktop, Qt's application object takes its own options (-title, -display, -name,
// with two dashes too) out of the arguments; the printing mode reads its own first.
TEST(PrintCommandLine, OwnOptionsArriveWhateverQtTakes) {
  PrivateDisplay x;
  if (!x.start()) GTEST_SKIP() << x.whyNot.toStdString();
  const QString dir = tpt::freshFolder("cmdline-display");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", x.display);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program(), {"--print", "--output", dir + "out.pdf", "--title", "Hello", "--trace",
                      dir + "job.trace", "DejaVu Sans"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(readFile(dir + "job.trace").contains("\tregular\tHello\n")) << "the Sample Title is printed";

  // Their results cannot be lost unnoticed either: a full disk is a failure.
  QProcess list;
  list.setProcessEnvironment(env);
  list.setStandardOutputFile("/dev/full");
  list.start(program(), {"--print", "--list", "DejaVu Sans"});
  ASSERT_TRUE(list.waitForFinished(60000));
  EXPECT_EQ(list.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(list.readAllStandardError()),
            "typarium: write error: No space left on device\n");
}

namespace {

// What `xprop`/`xwininfo` print of the program's main window on display: the client area's
// top left on the root window and the frame's extents (left, right, top, bottom), or empty.
struct FramedWindow {
  int x = 0, y = 0;
  QList<int> extents;
};

QString runX(const QString& display, const QString& tool, const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(tool, args);
  if (!p.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

std::optional<FramedWindow> mainWindowOn(const QString& display) {
  // The main window is the program's widest top level of that name (the splash is another).
  static const QRegularExpression line(
      R"re((0x[0-9a-f]+) "Typarium": \("typarium" "typarium"\)\s+(\d+)x\d+\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
  const QString tree = runX(display, "xwininfo", {"-root", "-tree"});
  QString id;
  FramedWindow w;
  int widest = 0;
  for (auto it = line.globalMatch(tree); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(2).toInt() <= widest) continue;
    widest = m.captured(2).toInt();
    id = m.captured(1);
    w.x = m.captured(3).toInt();
    w.y = m.captured(4).toInt();
  }
  if (id.isEmpty() || widest < 400) return std::nullopt;
  const QString prop = runX(display, "xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
  static const QRegularExpression numbers(R"(= (\d+), (\d+), (\d+), (\d+))");
  const auto m = numbers.match(prop);
  if (!m.hasMatch()) return std::nullopt;
  for (int i = 1; i <= 4; ++i) w.extents << m.captured(i).toInt();
  return w;
}

}  // namespace

// On a screen of 800 pixels or less the window starts at the top left; the window manager's
// frame must be on the screen too, or the title bar cannot be grabbed.
TEST(DesktopWindow, TheTitleBarOfAWindowAtTheTopLeftIsOnTheScreen) {
  PrivateDisplay x;
  if (!x.start()) GTEST_SKIP() << x.whyNot.toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", x.display);
  // The window manager draws its titles with fonts of a configuration of its own: the suite's
  // shares one cache with every test process, whose scans it would otherwise wait for.
  const QString wmFonts = tpt::freshFolder("window-manager-fonts");
  {
    QFile conf(wmFonts + "fonts.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                "  <cachedir>" + wmFonts + "cache</cachedir>\n</fontconfig>\n").toUtf8());
  }
  QProcessEnvironment wmEnv = env;
  wmEnv.insert("FONTCONFIG_FILE", wmFonts + "fonts.conf");
  QProcess wm;
  wm.setProcessEnvironment(wmEnv);
  wm.start("openbox", {});
  if (!wm.waitForStarted(10000)) GTEST_SKIP() << "openbox is not installed (Debian package openbox)";
  // A window mapped before the window manager is ready stays without a frame.
  bool managing = false;
  // A loaded machine can take many seconds to bring it up (as it can the program below).
  for (int i = 0; i < 600 && !managing && wm.state() == QProcess::Running; ++i) {
    managing = runX(x.display, "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
    if (!managing) QThread::msleep(100);
  }
  ASSERT_TRUE(managing) << "the window manager did not start: " << wm.readAllStandardError().toStdString();
  QProcess app;
  app.setProcessEnvironment(env);
  app.start(program(), {});
  ASSERT_TRUE(app.waitForStarted(10000));
  std::optional<FramedWindow> w;
  for (int i = 0; i < 600; ++i) {
    // Placed once the frame is round it, which on a busy machine can take a while (a start
    // writes the settings file); asked again until it is.
    w = mainWindowOn(x.display);
    if (w && w->extents[2] > 0 && w->y >= w->extents[2]) break;
    QThread::msleep(100);
  }
  const QString tree = runX(x.display, "xwininfo", {"-root", "-tree"});
  app.terminate();
  app.waitForFinished(10000);
  wm.terminate();
  wm.waitForFinished(10000);
  ASSERT_TRUE(w) << "no framed main window on the display:\n" << tree.toStdString() << "\nprogram: "
                 << app.readAllStandardError().toStdString() << "\nwindow manager: " << wm.readAllStandardError().toStdString();
  ASSERT_GT(w->extents[2], 0) << "the window manager drew no title bar";
  EXPECT_GE(w->x - w->extents[0], 0) << "the frame's left edge is off the screen";
  EXPECT_GE(w->y - w->extents[2], 0) << "the title bar is above the screen";
}

// A dock ties a window to its desktop entry by the window's class (X11) or the desktop
// file name (Wayland's app id): the entry's StartupWMClass is the class the window has.
TEST(DesktopWindow, TheWindowsClassIsTheDesktopEntrysStartupWMClass) {
  const QString entry = readFile(QStringLiteral(TYPARIUM_SOURCE_DIR "/data/org.typarium.Typarium.desktop.in"));
  const QString wmClass = entry.section("\nStartupWMClass=", 1).section('\n', 0, 0);
  ASSERT_FALSE(wmClass.isEmpty()) << "the entry names no StartupWMClass";
  PrivateDisplay x;
  if (!x.start()) GTEST_SKIP() << x.whyNot.toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", x.display);
  QProcess app;
  app.setProcessEnvironment(env);
  static const QRegularExpression window(R"re((0x[0-9a-f]+) "Typarium": )re");
  QString id;
  // A server that has only just started may turn the first client away: started again then.
  for (int attempt = 0; attempt < 3 && id.isEmpty(); ++attempt) {
    app.start(program(), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    for (int i = 0; i < 600 && id.isEmpty() && app.state() == QProcess::Running; ++i) {
      const auto m = window.match(runX(x.display, "xwininfo", {"-root", "-tree"}));
      if (m.hasMatch())
        id = m.captured(1);
      else
        QThread::msleep(100);
    }
    if (id.isEmpty()) app.waitForFinished(10000);
  }
  const QString prop = id.isEmpty() ? QString() : runX(x.display, "xprop", {"-id", id, "WM_CLASS"});
  app.terminate();
  app.waitForFinished(10000);
  ASSERT_FALSE(id.isEmpty()) << "no window: " << app.readAllStandardError().toStdString();
  // WM_CLASS(STRING) = "instance", "class": a dock matches StartupWMClass against either.
  static const QRegularExpression classes(R"re(WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)")re");
  const auto m = classes.match(prop);
  ASSERT_TRUE(m.hasMatch()) << prop.toStdString();
  EXPECT_EQ(m.captured(2), wmClass) << prop.toStdString();
}

namespace {

struct Ran {
  int exitCode = -1;
  bool crashed = true;
  QByteArray out, err;
};

// The program with these arguments and the environment changed so (an empty value unsets).
Ran runProgram(const QString& exe, const QStringList& args, const QList<QPair<QString, QString>>& changes,
               const QString& folder = QString()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : changes) {
    if (value.isEmpty())
      env.remove(name);
    else
      env.insert(name, value);
  }
  QProcess p;
  p.setProcessEnvironment(env);
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(exe, args);
  Ran r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitCode();
  r.crashed = p.exitStatus() != QProcess::NormalExit;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace

// "-" is standard output, as for GNU tools: the PDF for a pipe, or the trace, with the
// progress on standard error then; no file named "-" is made, and a PDF is not written to
// a terminal.
TEST(PrintCommandLine, DashIsStandardOutputAndNoPdfGoesToATerminal) {
  const QString dir = tpt::freshFolder("cmdline-dash");
  const QList<QPair<QString, QString>> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
  const Ran pdf = runProgram(program(), {"--print", "--output", "-", "DejaVu Sans"}, offscreen, dir);
  EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
  EXPECT_TRUE(pdf.out.startsWith("%PDF-")) << pdf.out.left(40).toStdString();
  EXPECT_TRUE(pdf.out.right(8).contains("%%EOF"));
  EXPECT_TRUE(pdf.err.contains("Samples Printed: 1\n")) << pdf.err.toStdString();

  const Ran trace = runProgram(program(), {"--print", "--output", dir + "sheets.pdf", "--trace", "-", "DejaVu Sans"},
                               offscreen, dir);
  EXPECT_EQ(trace.exitCode, 0) << trace.err.toStdString();
  EXPECT_TRUE(trace.out.startsWith("begin\ntext\t")) << trace.out.left(60).toStdString();
  EXPECT_TRUE(trace.out.endsWith("end\n"));
  EXPECT_FALSE(trace.out.contains("Samples Printed"));
  EXPECT_TRUE(trace.err.contains("Samples Printed: 1\n"));
  EXPECT_TRUE(QFileInfo(dir + "sheets.pdf").isFile());

  const Ran both = runProgram(program(), {"--print", "--output", "-", "--trace", "-", "DejaVu Sans"}, offscreen, dir);
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_TRUE(both.err.contains("cannot both be standard output")) << both.err.toStdString();
  EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"sheets.pdf"});

  // On a terminal (a pseudo-terminal made by script(1)): refused, nothing written.
  const QString command = program() + " --print --output - 'DejaVu Sans'";
  const Ran tty = runProgram("script", {"-qec", command, "/dev/null"}, offscreen, dir);
  if (tty.crashed && tty.exitCode == -1) GTEST_SKIP() << "script(1) is not there";
  EXPECT_EQ(tty.exitCode, 2) << tty.out.toStdString();
  EXPECT_TRUE(tty.out.contains("standard output is a terminal")) << tty.out.toStdString();
  EXPECT_FALSE(tty.out.contains("%PDF"));
}

// Without a display the window's start says so, with what the environment holds, and that
// printing needs none: exit status 1, never Qt's abort.
TEST(WindowStart, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
  const struct {
    QList<QPair<QString, QString>> env;
    const char* says;
  } cases[] = {
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "(DISPLAY is not set, WAYLAND_DISPLAY is not set)"},
      {{{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", ""}}, "(DISPLAY=:4711 cannot be reached, WAYLAND_DISPLAY is not set)"},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "typarium-no-such-wayland"}},
       "(DISPLAY is not set, WAYLAND_DISPLAY=typarium-no-such-wayland)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    QList<QPair<QString, QString>> env = c.env;
    env.append(qMakePair(QStringLiteral("QT_QPA_PLATFORM"), QString()));
    const Ran r = runProgram(program(), {}, env);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1);
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("typarium: cannot open the display ") + c.says)) << err.toStdString();
    EXPECT_TRUE(err.contains("typarium --print prints without a display")) << err.toStdString();
    EXPECT_FALSE(err.contains("Reinstalling")) << err.toStdString();
  }
}
