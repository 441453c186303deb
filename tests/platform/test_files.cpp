// Where the program keeps its files: program folder, settings folder, user font folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "platform/appdir.h"
#include "platform/registry.h"
#include "testenv.h"

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class EnvScope {
public:
  // Asks whether the variable is set before reading it, because qgetenv returns an empty array
  // both for an unset variable and for one set to nothing.
  EnvScope(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
    // An engaged but empty value sets the variable to an empty string, while nullopt removes it;
    // the tests below rely on telling the two apart.
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  // Scopes that overlap must end in reverse order of creation, as locals do, so that each puts
  // back what it found.
  ~EnvScope() {
    if (saved_)
      qputenv(name_, *saved_);
    else
      qunsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the scope; the callers pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set at construction, which makes the destructor remove it
  // instead of setting it to nothing.
  std::optional<QByteArray> saved_;
};

TEST(ProgramFolder, TestsChooseItAndEmptyGivesTheRealOne) {
  // The folder is state of the whole process, so it is read first and put back at the end for the
  // tests that run later.
  const QString before = tp::programFolder();
  tp::setProgramFolderForTesting("/some/where");
  EXPECT_EQ(tp::programFolder(), "/some/where/");
  tp::setProgramFolderForTesting(QString());
  EXPECT_EQ(tp::programFolder(), QCoreApplication::applicationDirPath() + "/");
  tp::setProgramFolderForTesting(before);
}

TEST(SettingsFolder, ProgramFolderWhenItHasTheFileOrCanBeWritten) {
  const QString root = tpt::freshFolder("settings-folder");
  const QString writable = root + "program/";
  QDir().mkpath(writable);
  // A plain file takes the place of a folder here, so nothing can be created beneath it whatever
  // rights the test runs with.
  QFile blocker(root + "not-a-folder");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString config = root + "config";
  // Points the fallback into the test's own folder, which keeps the real user's configuration
  // untouched.
  const EnvScope env("XDG_CONFIG_HOME", QFile::encodeName(config));

  struct Case {
    const char* what;
    QString folder, file, expected;
  } cases[] = {
      {"writable, no file yet", writable, "TYPARIUM.INI", writable},
      {"trailing '/' added", root + "program", "TYPARIUM.INI", writable},
      // /proc cannot be written even by root; it holds files all the same.
      {"not writable, file there", "/proc/", "version", "/proc/"},
      {"not writable, no file", "/proc/", "TYPARIUM.INI", config + "/typarium/"},
      {"not a folder at all", root + "not-a-folder/", "TYPARIUM.INI", config + "/typarium/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tp::settingsFolder(c.folder, c.file), c.expected);
  }
  // The config folder was only named above, never made, so its presence shows that the fallback
  // cases created it.
  EXPECT_TRUE(QFileInfo(config + "/typarium").isDir());
  // Hidden is listed because a leftover whose name starts with a dot would otherwise go unnoticed.
  EXPECT_TRUE(QDir(writable).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << "the writability probe leaves nothing behind";
}

TEST(SettingsFolder, UserConfigFolderFollowsTheXdgRules) {
  const QString home = tpt::freshFolder("settings-home");
  const EnvScope homeEnv("HOME", QFile::encodeName(home));
  // Unset, empty and relative values must all lead to .config under HOME.
  const std::optional<QByteArray> values[] = {std::nullopt, "", "relative/config"};
  for (const auto& v : values) {
    SCOPED_TRACE(v ? v->constData() : "(unset)");
    const EnvScope env("XDG_CONFIG_HOME", v);
    EXPECT_EQ(tp::settingsFolder("/proc/", "TYPARIUM.INI"), home + ".config/typarium/");
    EXPECT_TRUE(QFileInfo(home + ".config/typarium").isDir());
  }
}

namespace {
// Returns void because ASSERT_TRUE can only be used in a void function; a failure ends this
// helper, not the test that called it.
void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}
}  // namespace

// An installed tree: bin/ with share/typarium/ where the installation puts it.
TEST(InstalledCopy, HelpFileBesideTheProgramFirstThenInTheDataFolder) {
  struct Case {
    const char* what;
    bool beside, installed;
    bool expectInstalledPath;
  } cases[] = {
      {"only beside (a build folder)", true, false, false},
      {"only in the data folder (installed)", false, true, true},
      {"in both: beside wins", true, true, false},
      {"in neither: named beside, for the help window to report", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString root = tpt::freshFolder("installed-help");
    const QString bin = root + "usr/bin/";
    QDir().mkpath(bin);
    // The exact place depends on the installation layout, so only its two ends are checked: under
    // usr/ and closing with /typarium/.
    const QString data = tp::installedDataFolder(bin);
    EXPECT_TRUE(data.startsWith(root + "usr/")) << data.toStdString();
    EXPECT_TRUE(data.endsWith("/typarium/")) << data.toStdString();
    if (c.beside) touch(bin + "TYPARIUM.HLP");
    if (c.installed) touch(data + "TYPARIUM.HLP");
    EXPECT_EQ(tp::isInstalledCopy(bin), c.installed);
    EXPECT_EQ(tp::helpFilePath(bin, "TYPARIUM.HLP"), (c.expectInstalledPath ? data : bin) + "TYPARIUM.HLP");
    // Dropping the last character turns "usr/bin/" into "usr/bin", which must give the same path.
    EXPECT_EQ(tp::helpFilePath(bin.chopped(1), "TYPARIUM.HLP"), tp::helpFilePath(bin, "TYPARIUM.HLP"))
        << "with or without the trailing '/'";
  }
}

// Even where the program's folder can be written (root), an installed copy keeps new
// settings in the user's folder; a file already beside it is still the one used.
TEST(InstalledCopy, SettingsGoToTheUserFolderUnlessAlreadyBesideTheProgram) {
  const QString root = tpt::freshFolder("installed-settings");
  const QString bin = root + "usr/bin/";
  QDir().mkpath(bin);
  // The empty data folder alone marks the copy as installed; without it the writable bin would be
  // chosen, as in the SettingsFolder test.
  QDir().mkpath(tp::installedDataFolder(bin));
  const QString config = root + "config";
  const EnvScope env("XDG_CONFIG_HOME", QFile::encodeName(config));

  // Must run before the call that creates the folder, or the check that it does not exist would
  // fail.
  EXPECT_EQ(tp::settingsFolder(bin, "TYPARIUM.INI", false), config + "/typarium/");
  EXPECT_FALSE(QFileInfo::exists(config + "/typarium")) << "asked not to create it";
  EXPECT_EQ(tp::settingsFolder(bin, "TYPARIUM.INI"), config + "/typarium/");
  EXPECT_TRUE(QFileInfo(config + "/typarium").isDir());
  EXPECT_TRUE(QDir(bin).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

  // From here on the file beside the program outweighs both the data folder and the user folder
  // that now exists.
  touch(bin + "TYPARIUM.INI");
  EXPECT_EQ(tp::settingsFolder(bin, "TYPARIUM.INI"), bin);
}

TEST(UserFontsFolder, XdgDataHomeOrItsDefaultCreatedWithoutTrailingSlash) {
  const QString home = tpt::freshFolder("fonts-home");
  const QString data = tpt::freshFolder("fonts-data");
  const EnvScope homeEnv("HOME", QFile::encodeName(home));
  // "nested/deeper" does not exist beforehand, so missing parents have to be created too; a
  // relative value counts as unset and falls back to HOME.
  struct Case {
    std::optional<QByteArray> xdg;
    QString expected;
  } cases[] = {
      {QFile::encodeName(data), data + "fonts"},  // data ends in '/'
      {QFile::encodeName(data + "nested/deeper"), data + "nested/deeper/fonts"},
      {std::nullopt, home + ".local/share/fonts"},
      {"not/absolute", home + ".local/share/fonts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    const EnvScope env("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(tp::userFontsFolder(), c.expected);
    EXPECT_TRUE(QFileInfo(c.expected).isDir());
  }
}

}  // namespace
