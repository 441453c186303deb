// What `cmake --install` makes of this build, installed under a private DESTDIR: the files a
// desktop needs at their places, the validators' verdicts, and the installed program itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>

#include "../mainform/mainform_fixture.h"
#include "installed_tree.h"
#include "platform/help.h"
#include "testenv.h"

namespace {

using tpt::bytesOf;
using tpt::installInto;
using tpt::Result;
using tpt::runTool;
using tpt::usr;

const QString kAppId = QStringLiteral("org.typarium.Typarium");

// A world of its own for one run of the installed program.
QProcessEnvironment freshUser(const QString& name) {
  const QString home = tpt::freshFolder(name);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "config");
  env.insert("XDG_DATA_HOME", home + "data");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

}  // namespace

TEST(InstalledTree, EveryFileAtItsPlace) {
  const QString& u = usr();
  const QFileInfo program(u + "bin/typarium");
  EXPECT_TRUE(program.isFile() && program.isExecutable());
  EXPECT_EQ(bytesOf(u + "share/typarium/TYPARIUM.HLP"), bytesOf(TYPARIUM_SOURCE_DIR "/src/app/help.html"));
  EXPECT_EQ(bytesOf(u + "share/man/man1/typarium.1"), bytesOf(TYPARIUM_SOURCE_DIR "/data/typarium.1"));
  EXPECT_TRUE(QFileInfo(u + "share/applications/" + kAppId + ".desktop").isFile());
  EXPECT_TRUE(QFileInfo(u + "share/metainfo/" + kAppId + ".metainfo.xml").isFile());
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon(u + QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId + ".png");
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel()) << "rounded corners over any background";
  }
  // Nothing beside the program: its help file and settings live elsewhere.
  EXPECT_EQ(QDir(u + "bin").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"typarium"});
}

// An icon theme lookup, as a desktop does it, finds the program's icon at every size. The
// theme's index is the system's (hicolor-icon-theme); a stand-in of it here.
TEST(InstalledTree, IconThemeFindsTheIconAtEverySize) {
  const QString system = tpt::freshFolder("system-icons");
  QDir().mkpath(system + "hicolor");
  QFile index(system + "hicolor/index.theme");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  QByteArray text = "[Icon Theme]\nName=Hicolor\nDirectories=";
  for (int size : {16, 32, 48, 64, 128, 256})
    text += QByteArray::number(size) + 'x' + QByteArray::number(size) + "/apps,";
  for (int size : {16, 32, 48, 64, 128, 256})
    text += "\n[" + QByteArray::number(size) + 'x' + QByteArray::number(size) +
            "/apps]\nSize=" + QByteArray::number(size) + "\nContext=Applications\nType=Threshold\n";
  index.write(text);
  index.close();

  const QStringList paths = QIcon::themeSearchPaths();
  const QString theme = QIcon::themeName();
  QIcon::setThemeSearchPaths({system, usr() + "share/icons"});
  QIcon::setThemeName("hicolor");
  const QIcon icon = QIcon::fromTheme(kAppId);
  EXPECT_FALSE(icon.isNull());
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  QIcon::setThemeName(theme);
  QIcon::setThemeSearchPaths(paths);
}

TEST(InstalledTree, ValidatorsPassTheDesktopEntryMetainfoAndManualPage) {
  const QString& u = usr();
  const QString desktop = u + "share/applications/" + kAppId + ".desktop";
  const QString metainfo = u + "share/metainfo/" + kAppId + ".metainfo.xml";

  const Result entry = runTool("desktop-file-validate", {desktop});
  EXPECT_EQ(entry.exitCode, 0) << entry.out.toStdString();
  EXPECT_FALSE(entry.out.contains("error:")) << entry.out.toStdString();
  EXPECT_FALSE(entry.out.contains("warning:")) << entry.out.toStdString();

  // The metainfo with the network: an address that is not there fails it.
  for (const QStringList& args : {QStringList{"validate", "--pedantic", metainfo},
                                  QStringList{"validate-tree", "--no-net", u.chopped(1)}}) {
    const Result r = runTool("appstreamcli", args);
    EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << '\n' << r.out.toStdString();
  }

  const Result man = runTool("groff", {"-man", "-ww", "-z", u + "share/man/man1/typarium.1"});
  EXPECT_EQ(man.exitCode, 0);
  EXPECT_EQ(man.out, "") << "groff's warnings on the manual page";

  // What ties them together: the id, the icon, the program, the font types it opens.
  const QString entryText = QString::fromUtf8(bytesOf(desktop));
  const QStringList entryLines = {"Name=Typarium",
                                  "GenericName=Font Viewer",
                                  "Icon=" + kAppId,
                                  "Exec=/usr/bin/typarium %f",
                                  "TryExec=/usr/bin/typarium",
                                  "StartupWMClass=typarium",
                                  "MimeType=font/ttf;font/otf;font/collection;application/x-font-ttf;application/x-font-otf;"};
  for (const QString& line : entryLines)
    EXPECT_TRUE(entryText.contains("\n" + line + "\n")) << line.toStdString();
  for (const char* word : {"font", "typeface", "sample", "print", "install"})
    EXPECT_TRUE(entryText.contains(QRegularExpression(QStringLiteral("\nKeywords=(.*;)?%1;").arg(word))))
        << word;
  // One main category (menus show the entry once), the same in the metainfo.
  static const QSet<QString> kMain = {"AudioVideo", "Audio", "Video",    "Development", "Education",
                                      "Game",       "Graphics", "Network", "Office",      "Science",
                                      "Settings",   "System",   "Utility"};
  const QString categoriesLine = entryText.section("\nCategories=", 1).section('\n', 0, 0);
  const QStringList categories = categoriesLine.split(';', Qt::SkipEmptyParts);
  QStringList main;
  for (const QString& c : categories)
    if (kMain.contains(c)) main << c;
  EXPECT_EQ(main, QStringList{"Graphics"}) << categoriesLine.toStdString();
  const QString meta = QString::fromUtf8(bytesOf(metainfo));
  QStringList metaCategories;
  static const QRegularExpression category("<category>([^<]+)</category>");
  for (auto it = category.globalMatch(meta); it.hasNext();) metaCategories << it.next().captured(1);
  EXPECT_EQ(metaCategories, categories);
  const QStringList metaParts = {
      "<id>" + kAppId + "</id>", "<launchable type=\"desktop-id\">" + kAppId + ".desktop<",
      "<binary>typarium</binary>", "<release version=\"3.0\"", "<content_rating type=\"oars-1.1\""};
  for (const QString& part : metaParts) EXPECT_TRUE(meta.contains(part)) << part.toStdString();
}

// Exec names the program of the tree by the prefix given at install time (not DESTDIR), so
// the entry starts it wherever the tree went; a path with reserved characters is quoted.
TEST(InstalledTree, DesktopEntryStartsTheProgramOfItsOwnPrefix) {
  struct Case {
    QString prefix;
    QString exec;  // as written in the entry
  } cases[] = {
      {"/opt/typarium", "Exec=/opt/typarium/bin/typarium %f"},
      {"/opt/Type Foundry", "Exec=\"/opt/Type Foundry/bin/typarium\" %f"},
      {"/opt/a$b%c", "Exec=\"/opt/a\\\\$b%%c/bin/typarium\" %f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix.toStdString());
    const QString entry = installInto("destdir-prefix", c.prefix) + c.prefix.mid(1) + "/share/applications/" +
                          kAppId + ".desktop";
    const QString text = QString::fromUtf8(bytesOf(entry));
    EXPECT_TRUE(text.contains("\n" + c.exec + "\n")) << text.toStdString();
    const Result valid = runTool("desktop-file-validate", {entry});
    EXPECT_EQ(valid.exitCode, 0) << valid.out.toStdString();
    EXPECT_FALSE(valid.out.contains("error:") || valid.out.contains("warning:")) << valid.out.toStdString();
  }
}

TEST(InstalledTree, InstalledProgramAnswersHelpAndVersionWithItsOwnFiles) {
  const QString& u = usr();
  const QProcessEnvironment env = freshUser("installed-help-user");
  const Result version = runTool(u + "bin/typarium", {"--version"}, env);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.startsWith("typarium (Typarium) 3.0\n")) << version.out.toStdString();

  const Result help = runTool(u + "bin/typarium", {"--help"}, env);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: typarium")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("  help      " + u + "share/typarium/TYPARIUM.HLP\n"))
      << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("  settings  " + env.value("XDG_CONFIG_HOME") + "/typarium/TYPARIUM.INI\n"))
      << help.out.toStdString();

  const Result wrong = runTool(u + "bin/typarium", {"--no-such-option"}, env);
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.out.startsWith("typarium: unrecognized option '--no-such-option'\n"))
      << wrong.out.toStdString();
}

// The installed program starts on the offscreen platform, shows its window (which writes the
// default settings) and keeps the settings in the user's folder, never beside itself.
TEST(InstalledTree, InstalledProgramStartsAndKeepsItsSettingsInTheUserFolder) {
  const QString& u = usr();
  const QProcessEnvironment env = freshUser("installed-start-user");
  const QString settingsFolder = env.value("XDG_CONFIG_HOME") + "/typarium";
  ASSERT_TRUE(QDir().mkpath(settingsFolder));  // so that it can be watched from the start
  const QString settings = settingsFolder + "/TYPARIUM.INI";

  QProcess program;
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QFileSystemWatcher watcher({settingsFolder});
  QEventLoop loop;
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
    if (QFileInfo::exists(settings)) loop.quit();
  });
  QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer guard;  // only against a hang: the test fails then, it does not measure time
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  program.start(u + "bin/typarium", {});
  guard.start(120'000);
  loop.exec();

  EXPECT_EQ(program.state(), QProcess::Running)
      << "the program ended: " << program.errorString().toStdString();
  EXPECT_TRUE(bytesOf(settings).startsWith("[Typarium]")) << "the default settings, written when shown";
  EXPECT_FALSE(QFileInfo::exists(u + "bin/TYPARIUM.INI"));
  program.kill();
  program.waitForFinished(-1);
}

// The help window of a program in the installed tree shows the help file of share/typarium/.
TEST_F(MainFormTest, InstalledProgramShowsTheInstalledHelpFile) {
  tp::setProgramFolderForTesting(usr() + "bin/");
  TfrmMain& f = start();
  f.UsingTyparium1->trigger();
  QWidget* window = tp::helpWindowForTesting();
  ASSERT_NE(window, nullptr);
  auto* browser = window->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  QTextBrowser expected;
  expected.setHtml(QString::fromUtf8(bytesOf(usr() + "share/typarium/TYPARIUM.HLP")));
  EXPECT_FALSE(expected.toPlainText().isEmpty());
  EXPECT_EQ(browser->toPlainText(), expected.toPlainText());
  window->close();
  EXPECT_FALSE(QFileInfo::exists(usr() + "bin/TYPARIUM.INI")) << "settings kept in the user's folder";
}
