// Installing fonts: from the tab, and from the command line.
#include <QLabel>
#include <QProcess>

#include "install/installer.h"
#include "install_fixture.h"
#include "platform/registry.h"

namespace {

QString storeValue(const QString& full) {
  return tp::TFontRegistry::ReadString(tp::fontValueName(full));
}

}  // namespace

class InstallingTest : public InstallTabTest {
protected:
  // Previews the folder, selects every font and clicks Install.
  void installAll(const QString& dir) {
    openFolder(dir);
    form->cmdPreview->click();
    form->cmdAddAll->click();
    form->cmdInstall->click();
  }
};

TEST_F(InstallingTest, TwoNewFontsThenTheSameAgain) {
  startReal();
  const QString dir = fontFolder("two", {{"a one.ttf", "Aaaaaa"}, {"b,two.ttf", "Bbbbbb"}});
  const int fontsBefore = form->FontCount;
  installAll(dir);
  EXPECT_EQ(installing->lblInstalled->text(), "Installed: 2");
  EXPECT_EQ(shownTexts(), QStringList({"Installed 2 fonts"}));
  EXPECT_TRUE(QFile::exists(fontsFolder + "a one.ttf"));
  EXPECT_TRUE(QFile::exists(fontsFolder + "b,two.ttf"));
  EXPECT_EQ(storeValue("Aaaaaa Sans"), "a one.ttf");
  EXPECT_EQ(storeValue("Bbbbbb Serif"), "b,two.ttf");
  EXPECT_EQ(form->FontCount, fontsBefore + 2);
  EXPECT_EQ(form->lblFonts->text(), QString("Fonts: %1").arg(fontsBefore + 2));
  EXPECT_TRUE(form->IsScreenFont("Aaaaaa Sans"));
  EXPECT_EQ(form->SelectedCount, form->lstFonts->SelCount());
  EXPECT_EQ(form->lblSelected->text(), QString("Selected: %1").arg(form->SelectedCount));
  EXPECT_EQ(form->lstSelected->Count(), 0);
  EXPECT_FALSE(form->cmdInstall->isEnabled() || form->cmdRemove->isEnabled());
  EXPECT_EQ(form->lblPSelected->text(), "Selected Fonts: 0");
  EXPECT_FALSE(installing->isVisible());

  // A new process sees them (fontconfig's cache of the font folder is up to date), and
  // they went into this test's own folders.
  QProcess fc;
  fc.start("fc-list", {":", "family", "file"});
  ASSERT_TRUE(fc.waitForFinished(30000));
  const QString listed = QString::fromUtf8(fc.readAllStandardOutput());
  EXPECT_TRUE(listed.contains(fontsFolder + "a one.ttf")) << listed.toStdString();
  EXPECT_TRUE(listed.contains("Bbbbbb Serif"));
  EXPECT_TRUE(tp::TFontRegistry::storePath().startsWith(tpt::tempRoot()));

  // The same fonts again: already installed, nothing copied, none counted.
  tpt::messages().clear();
  installAll(dir);
  EXPECT_EQ(shownTexts(),
            QStringList({"The font \"Aaaaaa Sans\" is already installed",
                         "The font \"Bbbbbb Serif\" is already installed", "Installed 0 fonts"}));
  EXPECT_EQ(QDir(fontsFolder).entryList(QDir::Files).size(), 2);
}

TEST_F(InstallingTest, FontTheSystemHasCountsAsInstalled) {
  startReal();
  const QString dir = tpt::freshFolder("system");
  ASSERT_TRUE(QFile::copy(kDejaVu + "DejaVuSans.ttf", dir + "DejaVuSans.ttf"));
  installAll(dir);
  EXPECT_EQ(shownTexts(),
            QStringList({"The font \"DejaVu Sans\" is already installed", "Installed 0 fonts"}));
  EXPECT_FALSE(QFile::exists(fontsFolder + "DejaVuSans.ttf"));
  EXPECT_TRUE(tp::TFontRegistry::Values().isEmpty());
}

TEST_F(InstallingTest, SameNamedDifferentFileIsKeptAndTheNewOneGetsAFreeName) {
  startReal();
  // An installed font of another name holds "font.ttf"; "font-2.ttf" is taken too.
  writeRenamedFont("DejaVuSerif.ttf", "Keepme", fontsFolder + "font.ttf");
  writeRenamedFont("DejaVuSansMono.ttf", "Keept2", fontsFolder + "font-2.ttf");
  const QByteArray kept = [&] {
    QFile f(fontsFolder + "font.ttf");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QString dir = fontFolder("clash", {{"font.ttf", "Newnew"}});
  installAll(dir);
  EXPECT_EQ(shownTexts(), QStringList({"Installed 1 font"}));
  QFile f(fontsFolder + "font.ttf");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), kept);
  EXPECT_TRUE(tp::sameFileContents(dir + "font.ttf", fontsFolder + "font-3.ttf"));
  EXPECT_EQ(storeValue("Newnew Sans"), "font-3.ttf");

  // A file of that name with the same bytes is that font: used as it is, no fourth copy.
  EXPECT_EQ(tp::installFontFile(dir + "font.ttf", fontsFolder, "Newnew Sans").fileName, "font-3.ttf");
  EXPECT_EQ(QDir(fontsFolder).entryList(QDir::Files).size(), 3);
}

TEST_F(InstallingTest, UnwritableFontFolderWarnsAndRegistersNothing) {
  startReal();
  // A file where the folder should be: no copy can land there, even for root.
  const QString blocked = tpt::tempRoot() + "/blocked";
  {
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  form->FontsFolder = blocked + "/";
  installAll(fontFolder("nowhere", {{"a.ttf", "Aaaaaa"}}));
  // The Part's warning, then the reason on a line of its own.
  ASSERT_EQ(shownTexts().size(), 2);
  EXPECT_EQ(shownTexts()[0], "Unable to install font Aaaaaa Sans\r\nCannot copy " +
                                 tpt::tempRoot() + "/nowhere/a.ttf to " + blocked + "/a.ttf: Not a directory.");
  EXPECT_EQ(shownTexts()[1], "Installed 0 fonts");
  EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtWarning);
  EXPECT_TRUE(tp::TFontRegistry::Values().isEmpty());
  EXPECT_EQ(QDir(tpt::tempRoot()).entryList({"blocked*"}, QDir::AllEntries | QDir::Hidden).size(), 1);

  // No font folder at all: said once, nothing done.
  tpt::messages().clear();
  form->FontsFolder.clear();
  openFolder(fontFolder("nowhere2", {{"a.ttf", "Aaaaaa"}}));
  form->cmdPreview->click();
  form->cmdAddAll->click();
  form->cmdInstall->click();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, tp::noFontsFolderMessage());
  EXPECT_EQ(form->lstSelected->Count(), 1);
}

TEST_F(InstallingTest, CancelAtTheSecondOfFive) {
  startReal();
  const QString dir = fontFolder("five", {{"a.ttf", "Aaaaaa"},
                                          {"b.ttf", "Bbbbbb"},
                                          {"c.ttf", "Cccccc"},
                                          {"d.ttf", "Dddddd"},
                                          {"e.ttf", "Eeeeee"}});
  bool locked = false;
  // The click comes while the first font is being installed, so the second pass handles
  // it: the second font is still installed, then the loop ends.
  auto watch = QObject::connect(form->lstFonts->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (installing->lblInstalled->text() == "Installed: 0") {
      locked = !form->PageControl1->tabBar()->isEnabled() && !form->cmdInstall->isEnabled() &&
               installing->cmdCancel->isEnabled();
      QMetaObject::invokeMethod(installing->cmdCancel, "click", Qt::QueuedConnection);
    }
  });
  installAll(dir);
  QObject::disconnect(watch);
  EXPECT_TRUE(locked);
  EXPECT_EQ(shownTexts(), QStringList({"Installed 2 fonts"}));
  EXPECT_EQ(tp::TFontRegistry::Values().size(), 2);
  EXPECT_EQ(form->lstSelected->Count(), 0);
  EXPECT_TRUE(form->PageControl1->tabBar()->isEnabled());
}

TEST_F(InstallingTest, ClosingDuringAnInstallationClosesAfterTheFontUnderWay) {
  startReal();
  const QString dir = fontFolder("closing", {{"a.ttf", "Aaaaaa"}, {"b.ttf", "Bbbbbb"}, {"c.ttf", "Cccccc"}});
  bool refused = false;
  auto watch = QObject::connect(form->lstFonts->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (installing->lblInstalled->text() == "Installed: 0") refused = !form->close() && form->isVisible();
  });
  installAll(dir);
  QObject::disconnect(watch);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(installing->isVisible());
  EXPECT_EQ(tp::TFontRegistry::Values().size(), 1);  // the font under way, no more
  EXPECT_TRUE(shownTexts().isEmpty());               // no summary for a window that is closing
}

// --- The command line -------------------------------------------------------------------

class InstallCommandTest : public InstallTabTest {
protected:
  int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
    QProcess p;
    p.start(TYPARIUM_PROGRAM, args);
    if (!p.waitForFinished(60000)) return -1;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }
};

TEST_F(InstallCommandTest, InstallListUninstall) {
  const QString dir = fontFolder("cli", {{"a, b.ttf", "Aaaaaa"}, {"c.ttf", "Cccccc"}});
  QFile::copy(kDejaVu + "DejaVuSans.ttf", dir + "DejaVuSans.ttf");
  QString out, err;
  // Progress and results on standard output, warnings on standard error.
  EXPECT_EQ(run({"--install", dir + "a, b.ttf", dir + "DejaVuSans.ttf"}, &out, &err), 0);
  EXPECT_EQ(out, "Installed Aaaaaa Sans as " + fontsFolder + "a, b.ttf\nInstalled 1 font\n");
  EXPECT_EQ(err, "typarium: The font \"DejaVu Sans\" is already installed\n");
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Aaaaaa Sans\ta, b.ttf\n");

  // A file without names is a usage error, and nothing is installed.
  {
    QFile f(dir + "text.ttf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a font");
  }
  EXPECT_EQ(run({"--install", dir + "c.ttf", dir + "text.ttf"}, &out, &err), 2);
  EXPECT_TRUE(err.contains("no font names")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(fontsFolder + "c.ttf"));
  EXPECT_EQ(run({"--install"}), 2);
  // A file that is not there, or a folder, is named as such, not as a file without names.
  EXPECT_EQ(run({"--install", dir + "c.ttf", dir + "missing.ttf"}, &out, &err), 2);
  EXPECT_TRUE(err.contains("missing.ttf: no such file")) << err.toStdString();
  EXPECT_TRUE(err.endsWith("\nTry 'typarium --help' for more information.\n")) << err.toStdString();
  EXPECT_EQ(run({"--installed", "extra"}, &out, &err), 2);
  EXPECT_EQ(err, "typarium: --installed takes no arguments\nTry 'typarium --help' for more information.\n");
  EXPECT_EQ(run({"--install", dir}, &out, &err), 2);
  EXPECT_TRUE(err.contains(": not a readable file")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(fontsFolder + "c.ttf"));

  // A copy that fails: status 1.
  const QString blocked = tpt::tempRoot() + "/blocked-data";
  {
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", blocked);
  p.setProcessEnvironment(env);
  p.start(TYPARIUM_PROGRAM, {"--install", dir + "c.ttf"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "Installed 0 fonts\n");
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
            "typarium: Unable to install font Cccccc Serif: cannot lock the list of installed fonts: " + blocked +
                "/typarium/installed-fonts.lock: Not a directory\n");

  EXPECT_EQ(run({"--uninstall", "DejaVu Sans"}, &out, &err), 1);  // not ours
  EXPECT_TRUE(QFile::exists(kDejaVu + "DejaVuSans.ttf"));
  EXPECT_EQ(run({"--uninstall", "Aaaaaa Sans"}, &out), 0);
  EXPECT_EQ(out, "Removed Aaaaaa Sans (" + fontsFolder + "a, b.ttf)\n");
  EXPECT_FALSE(QFile::exists(fontsFolder + "a, b.ttf"));
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "");
}

// A full name written in another case still names the font, as --print finds faces; the
// list keeps one line per font whatever its file is called.
TEST_F(InstallCommandTest, UninstallIgnoresCaseAndTheListEscapesOddNames) {
  const QString dir = fontFolder("cli-odd", {{"two\nlines.ttf", "Dddddd"}, {"back\\slash\ttab.ttf", "Eeeeee"}});
  QString out, err;
  ASSERT_EQ(run({"--install", dir + "two\nlines.ttf", dir + "back\\slash\ttab.ttf"}, &out, &err), 0)
      << err.toStdString();
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Dddddd Sans\ttwo\\nlines.ttf\nEeeeee Serif\tback\\\\slash\\ttab.ttf\n");

  EXPECT_EQ(run({"--uninstall", "dddddd SANS"}, &out, &err), 0) << err.toStdString();
  // The file's name escaped as the list escapes it: one line.
  EXPECT_EQ(out, "Removed Dddddd Sans (" + fontsFolder + "two\\nlines.ttf)\n");
  EXPECT_FALSE(QFile::exists(fontsFolder + "two\nlines.ttf"));
  EXPECT_EQ(run({"--uninstall", "Eeeeee"}, &out, &err), 1);  // a full name, not a part of one
  EXPECT_TRUE(err.contains("Eeeeee: not installed by Typarium")) << err.toStdString();
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Eeeeee Serif\tback\\\\slash\\ttab.ttf\n");
}

// Output that cannot be written is a failure, with the reason, as for --help.
TEST_F(InstallCommandTest, OutputThatCannotBeWrittenFails) {
  const QString dir = fontFolder("cli-full", {{"f.ttf", "Ffffff"}});
  for (const QStringList& args : {QStringList{"--install", dir + "f.ttf"}, QStringList{"--installed"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QProcess p;
    p.setStandardOutputFile("/dev/full");
    p.start(TYPARIUM_PROGRAM, args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), "typarium: write error: No space left on device\n");
  }
}

// --- OpenType files and collections ------------------------------------------------------

namespace {

QString fontFilesCopy(const QString& name, const QStringList& files) {
  const QString dir = tpt::freshFolder(name);
  for (const QString& f : files) EXPECT_TRUE(QFile::copy(TYPARIUM_FONT_FILES + f, dir + f)) << f.toStdString();
  return dir;
}

QStringList filesIn(const QString& dir) {
  return QDir(dir).entryList(QDir::Files, QDir::Name);
}

}  // namespace

TEST_F(InstallingTest, EveryKindOfFileCopiedOnceAndEachFaceRecorded) {
  startReal();
  installAll(fontFilesCopy("kinds-install", {"plain.ttf", "cff.otf", "pair.ttc", "trio.otc", "broken.ttc",
                                             "CAPS.OTF", "notafont.ttf"}));
  EXPECT_EQ(shownTexts(), QStringList({"Installed 10 fonts from 6 files:\r\n"
                                       "broken.ttc: Tpfile Broken Regular, Tpfile Broken Italic\r\n"
                                       "pair.ttc: Tpfile Pair Regular, Tpfile Pair Bold\r\n"
                                       "trio.otc: Tpfile Trio Regular, Tpfile Trio Bold, Tpfile Trio Italic"}));
  EXPECT_EQ(installing->lblInstalled->text(), "Installed: 10");
  EXPECT_EQ(filesIn(fontsFolder),
            QStringList({"CAPS.OTF", "broken.ttc", "cff.otf", "pair.ttc", "plain.ttf", "trio.otc"}));
  const struct {
    const char* face;
    const char* file;
  } faces[] = {{"Tpfile Plain Regular", "plain.ttf"}, {"Tpfile Cff Regular", "cff.otf"},
               {"Tpfile Pair Regular", "pair.ttc"},   {"Tpfile Pair Bold", "pair.ttc"},
               {"Tpfile Trio Regular", "trio.otc"},   {"Tpfile Trio Bold", "trio.otc"},
               {"Tpfile Trio Italic", "trio.otc"},    {"Tpfile Broken Regular", "broken.ttc"},
               {"Tpfile Broken Italic", "broken.ttc"}, {"Tpfile Caps Regular", "CAPS.OTF"}};
  for (const auto& f : faces) {
    EXPECT_EQ(storeValue(f.face), f.file) << f.face;
    EXPECT_TRUE(form->IsFontInstalled(f.face)) << f.face;
  }
  EXPECT_EQ(tp::TFontRegistry::Values().size(), std::size(faces));
  for (const char* family : {"Tpfile Pair", "Tpfile Trio", "Tpfile Cff", "Tpfile Caps"})
    EXPECT_GE(items(form->lstFonts).indexOf(family), 0) << family;
}

// One face of a collection installs the file, and with it every face: the summary counts
// them and names the file with its faces, and none of them stays under Available Fonts.
TEST_F(InstallingTest, OneFaceOfACollectionBringsTheOthersWhichAreThenInstalled) {
  startReal();
  const QString dir = fontFilesCopy("one-face", {"trio.otc", "plain.ttf"});
  openFolder(dir);
  form->cmdPreview->click();
  ASSERT_EQ(items(form->lstPreview), QStringList({"Tpfile Plain Regular", "Tpfile Trio Bold", "Tpfile Trio Italic",
                                                  "Tpfile Trio Regular"}));
  form->ReselectEntry(form->lstPreview, 2);
  form->cmdAddClick();
  form->cmdInstall->click();
  EXPECT_EQ(shownTexts(), QStringList({"Installed 3 fonts from 1 file:\r\n"
                                       "trio.otc: Tpfile Trio Regular, Tpfile Trio Bold, Tpfile Trio Italic"}));
  EXPECT_EQ(installing->lblInstalled->text(), "Installed: 3");
  EXPECT_EQ(filesIn(fontsFolder), QStringList({"trio.otc"}));
  for (const char* face : {"Tpfile Trio Regular", "Tpfile Trio Bold", "Tpfile Trio Italic"})
    EXPECT_EQ(storeValue(face), "trio.otc") << face;
  EXPECT_EQ(items(form->lstPreview), QStringList({"Tpfile Plain Regular"}));
  EXPECT_EQ(form->lblPAvailable->text(), "Available Fonts: 1");

  // A plain file beside: one font, one file, no more words.
  tpt::messages().clear();
  form->ReselectEntry(form->lstPreview, 0);
  form->cmdAddClick();
  form->cmdInstall->click();
  EXPECT_EQ(shownTexts(), QStringList({"Installed 1 font"}));
  EXPECT_EQ(form->lstPreview->Count(), 0);

  // The folder read again lists the file's faces (as it lists any installed font); another
  // face of it is already installed, and nothing is copied again.
  tpt::messages().clear();
  form->Dir1Change();
  form->cmdPreview->click();
  form->ReselectEntry(form->lstPreview, 1);
  form->cmdAddClick();
  form->cmdInstall->click();
  EXPECT_EQ(shownTexts(), QStringList({"The font \"Tpfile Trio Bold\" is already installed", "Installed 0 fonts"}));
  EXPECT_EQ(filesIn(fontsFolder), QStringList({"plain.ttf", "trio.otc"}));
}

TEST_F(InstallCommandTest, CollectionInstalledFaceByFaceAndUninstalledWhole) {
  const QString dir = fontFilesCopy("cli-coll", {"pair.ttc", "CAPS.OTF", "notafont.ttf"});
  QString out, err;
  EXPECT_EQ(run({"--install", dir + "notafont.ttf"}, &out, &err), 2);
  EXPECT_TRUE(err.contains("notafont.ttf: no font names in this file")) << err.toStdString();
  EXPECT_EQ(filesIn(fontsFolder), QStringList());

  EXPECT_EQ(run({"--install", dir + "pair.ttc", dir + "CAPS.OTF"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Installed Tpfile Pair Regular as " + fontsFolder + "pair.ttc\n" +
                     "Installed Tpfile Pair Bold as " + fontsFolder + "pair.ttc\n" +
                     "Installed Tpfile Caps Regular as " + fontsFolder + "CAPS.OTF\n" + "Installed 3 fonts from 2 files\n");
  EXPECT_EQ(filesIn(fontsFolder), QStringList({"CAPS.OTF", "pair.ttc"}));
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Tpfile Caps Regular\tCAPS.OTF\nTpfile Pair Bold\tpair.ttc\nTpfile Pair Regular\tpair.ttc\n");

  // One face of the collection takes the file, and its sister face goes with it.
  EXPECT_EQ(run({"--uninstall", "Tpfile Pair Bold", "Tpfile Pair Regular"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Removed Tpfile Pair Bold (" + fontsFolder + "pair.ttc)\n" +
                     "Removed Tpfile Pair Regular with it (the same file)\n");
  EXPECT_EQ(filesIn(fontsFolder), QStringList({"CAPS.OTF"}));
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Tpfile Caps Regular\tCAPS.OTF\n");
}

// A listed font whose file has gone from the font folder: the list is as the store has it,
// and each such file is told once on standard error, in the list's order; a file replaced
// by another is not looked into. Installing again, or removing the font, ends the note.
TEST_F(InstallCommandTest, ListedFontsWhoseFileIsGoneAreToldOnStandardError) {
  const QString dir = fontFilesCopy("cli-gone", {"pair.ttc", "plain.ttf", "CAPS.OTF"});
  QString out, err;
  ASSERT_EQ(run({"--install", dir + "pair.ttc", dir + "plain.ttf", dir + "CAPS.OTF"}, &out, &err), 0)
      << err.toStdString();
  const QString listed =
      "Tpfile Caps Regular\tCAPS.OTF\nTpfile Pair Bold\tpair.ttc\nTpfile Pair Regular\tpair.ttc\n"
      "Tpfile Plain Regular\tplain.ttf\n";
  EXPECT_EQ(run({"--installed"}, &out, &err), 0);
  EXPECT_EQ(out, listed);
  EXPECT_EQ(err, "");

  ASSERT_TRUE(QFile::remove(fontsFolder + "pair.ttc"));
  ASSERT_TRUE(QFile::remove(fontsFolder + "plain.ttf"));
  ASSERT_TRUE(QFile::remove(fontsFolder + "CAPS.OTF"));
  {
    QFile other(fontsFolder + "CAPS.OTF");  // another file of the same name
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not the font");
  }
  const QString note = ": install it again, or --uninstall its fonts\n";
  EXPECT_EQ(run({"--installed"}, &out, &err), 0);
  EXPECT_EQ(out, listed);
  EXPECT_EQ(err, "typarium: pair.ttc is gone from " + fontsFolder + note +  //
                     "typarium: plain.ttf is gone from " + fontsFolder + note);

  ASSERT_EQ(run({"--install", dir + "pair.ttc"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(run({"--uninstall", "Tpfile Plain Regular"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(run({"--installed"}, &out, &err), 0);
  EXPECT_EQ(out, "Tpfile Caps Regular\tCAPS.OTF\nTpfile Pair Bold\tpair.ttc\nTpfile Pair Regular\tpair.ttc\n");
  EXPECT_EQ(err, "");
}

namespace {
struct KilledHere {};
}  // namespace

// A run that ends between the store's recording of a copy and the copy's rename (the hook
// stands for a kill there) leaves no value whose file never came; the next run drops what
// it left, or makes it a value when the file did come, and installs as usual.
TEST_F(InstallingTest, ARunEndedBeforeTheCopyIsInPlaceLeavesNoValueWithoutItsFile) {
  startReal();
  const QString dir = fontFolder("killed", {{"k.ttf", "Killed"}, {"m.ttf", "Mended"}});
  struct Case {
    const char* what;
    QString file, full;
    bool renameFirst;  // the copy reached its place before the end
  };
  for (const Case& c : {Case{"copy never came", "k.ttf", "Killed Sans", false},
                        Case{"copy came", "m.ttf", "Mended Serif", true}}) {
    SCOPED_TRACE(c.what);
    tp::installStepHook() = [&] {
      if (c.renameFirst) {
        // What the rename would have done: the copy of the folder of copies in place.
        const QStringList copies = QDir(fontsFolder + ".typarium-partial").entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        ASSERT_TRUE(QFile::rename(fontsFolder + ".typarium-partial/" + copies[0], fontsFolder + c.file));
      }
      throw KilledHere{};
    };
    EXPECT_THROW(tp::installFontFile(dir + c.file, fontsFolder, c.full), KilledHere);
    tp::installStepHook() = nullptr;
    EXPECT_EQ(storeValue(c.full), "");
    for (const auto& [name, file] : tp::TFontRegistry::Values())
      EXPECT_TRUE(QFile::exists(fontsFolder + file)) << name.toStdString();
    const tp::InstallResult again = tp::installFontFile(dir + c.file, fontsFolder, c.full);
    EXPECT_EQ(again.outcome, c.renameFirst ? tp::InstallOutcome::AlreadyInstalled : tp::InstallOutcome::Installed);
    EXPECT_EQ(storeValue(c.full), c.file);
    EXPECT_TRUE(tp::FontStore::read().pendingValues().isEmpty());
    EXPECT_EQ(QDir(fontsFolder).entryList(QDir::Files | QDir::Hidden).filter(c.file), QStringList{c.file});
    EXPECT_FALSE(QFileInfo::exists(fontsFolder + ".typarium-partial"));
  }
}
