// The store of installed fonts and the font folder under several processes at once, a
// full disk, a killed run and a damaged store: what `typarium --install`, `--installed`
// and `--uninstall` (real processes of the built program) leave behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <memory>
#include <vector>

#include "fontbuilder.h"
#include "install_fixture.h"
#include "renamedfont.h"
#include "platform/pathbytes.h"
#include "platform/registry.h"
#include "testenv.h"
#include "tmpfs.h"

namespace {

void putFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A file with a naming table only: the name reader reads its names, the system's font
// library reads no font in it.
QByteArray namesOnly(const std::string& family) {
  fixture::Font font;
  font.records = {fixture::macFamily(family), fixture::macFull(family + " Regular")};
  const fixture::Bytes b = fixture::build(font);
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// A small font of that family (a test font under new names): the installation reads its
// names and copies it; the programs the tests run do not scan the font folder, so no
// font of their system ever has its name.
QByteArray tinyFont(const std::string& family) {
  fixture::Layout layout;
  fixture::Font font;
  font.records = {fixture::macFamily(family), fixture::macFull(family + " Regular")};
  const fixture::Bytes b = fixture::build(font, &layout);
  QFile plain(TYPARIUM_FONT_FILES "plain.ttf");
  if (!plain.open(QIODevice::ReadOnly)) return {};
  return tpt::withNameTable(plain.readAll(), QByteArray(reinterpret_cast<const char*>(b.data()) + layout.table,
                                                       qsizetype(b.size() - layout.table)));
}

// A private data folder (the font folder and the store below it) for programs run by a test.
class StoreTest : public ::testing::Test {
protected:
  QString data, fonts, store, sources;

  void SetUp() override {
    const QString root = tpt::freshFolder(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '_'));
    data = root + "data";
    fonts = data + "/fonts/";
    store = data + "/typarium/installed-fonts.json";
    sources = root + "sources/";
    QDir().mkpath(fonts);
    QDir().mkpath(sources);
  }

  QProcessEnvironment env() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("XDG_DATA_HOME", data);
    return e;
  }
  std::unique_ptr<QProcess> start(const QStringList& args) const {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env());
    p->start(TYPARIUM_PROGRAM, args);
    return p;
  }
  // Exit status, or -1 when the program did not end within 20 s (it hung).
  static int finish(QProcess& p, QString* out = nullptr, QString* err = nullptr) {
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  }
  int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr) const {
    auto p = start(args);
    return finish(*p, out, err);
  }

  // Font files "<prefix>NNN.ttf" of the families "<Prefix>NNN" (full name + " Regular").
  QStringList makeFonts(const QString& prefix, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      const QString family = prefix + QString::number(i).rightJustified(3, '0');
      paths.append(sources + family.toLower() + ".ttf");
      putFile(paths.back(), tinyFont(family.toStdString()));
    }
    return paths;
  }
  static QStringList fullNames(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) {
      QString family = QFileInfo(p).completeBaseName();
      family[0] = family[0].toUpper();
      out.append(family + " Regular");
    }
    return out;
  }

  QJsonObject storeValues() const {
    return QJsonDocument::fromJson(fileBytes(store)).object().value("values").toObject();
  }
  // Every entry of the font folder, hidden ones too.
  QStringList folderEntries() const {
    return QDir(fonts).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  QStringList storeFolderEntries() const {
    return QDir(data + "/typarium")
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  // The store holds exactly these fonts, each with its own file, and the font folder holds
  // exactly their files: nothing lost, nothing left over.
  void expectInstalledExactly(const QStringList& paths) const {
    const QJsonObject values = storeValues();
    QStringList files;
    for (const QString& p : paths) {
      const QString full = fullNames({p}).first();
      const QString file = values.value(full + " (True Type)").toString();
      EXPECT_EQ(file, QFileInfo(p).fileName()) << full.toStdString();
      EXPECT_EQ(fileBytes(fonts + file), fileBytes(p)) << full.toStdString();
      files.append(file);
    }
    EXPECT_EQ(values.size(), paths.size());
    files.sort();
    EXPECT_EQ(folderEntries(), files);
  }
};

// --- One change at a time -----------------------------------------------------------------

struct RaceCase {
  const char* what;
  int installers;   // processes installing fonts of their own
  bool uninstaller; // and one removing fonts installed before
};

void PrintTo(const RaceCase& c, std::ostream* os) {
  *os << c.what;
}

class StoreRaceTest : public StoreTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(StoreRaceTest, ConcurrentChangesLoseNothing) {
  const RaceCase c = GetParam();
  const int perProcess = 60;
  QStringList before;
  if (c.uninstaller) {
    before = makeFonts("Gone", perProcess);
    ASSERT_EQ(run(QStringList{"--install"} + before), 0);
  }
  std::vector<QStringList> sets;
  for (int i = 0; i < c.installers; ++i) sets.push_back(makeFonts(QString("Race%1x").arg(char('a' + i)), perProcess));

  std::vector<std::unique_ptr<QProcess>> procs;
  for (const QStringList& set : sets) procs.push_back(start(QStringList{"--install"} + set));
  if (c.uninstaller) procs.push_back(start(QStringList{"--uninstall"} + fullNames(before)));
  for (auto& p : procs) {
    QString out, err;
    EXPECT_EQ(finish(*p, &out, &err), 0) << err.toStdString();
  }
  QStringList all;
  for (const QStringList& set : sets) all += set;
  expectInstalledExactly(all);
}

INSTANTIATE_TEST_SUITE_P(Processes, StoreRaceTest,
                         ::testing::Values(RaceCase{"TwoInstalls", 2, false}, RaceCase{"ThreeInstalls", 3, false},
                                           RaceCase{"InstallAndUninstall", 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- What identifies an installed file ----------------------------------------------------

TEST_F(StoreTest, AValueWhoseFileIsGoneOrChangedNeverCountsAsInstalled) {
  const QStringList paths = makeFonts("Stale", 3);
  ASSERT_EQ(run(QStringList{"--install"} + paths), 0);
  const QString gone = fonts + "stale000.ttf", changed = fonts + "stale001.ttf";

  // Gone (a full disk once removed the file and could not update the store): installing
  // the font again copies it again and repairs the value.
  ASSERT_TRUE(QFile::remove(gone));
  QString out, err;
  EXPECT_EQ(run({"--install", paths[0]}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Installed Stale000 Regular as " + gone + "\nInstalled 1 font\n");
  EXPECT_EQ(fileBytes(gone), fileBytes(paths[0]));
  EXPECT_EQ(run({"--install", paths[0]}, &out, &err), 0);
  EXPECT_EQ(out, "Installed 0 fonts\n");
  EXPECT_EQ(err, "typarium: The font \"Stale000 Regular\" is already installed\n");

  // Changed: the user put another font under that file name. It does not count as the
  // installed font, and removing the font keeps the user's file.
  const QByteArray users = tinyFont("Users");
  putFile(changed, users);
  EXPECT_EQ(run({"--install", paths[1]}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Installed Stale001 Regular as " + fonts + "stale001-2.ttf\nInstalled 1 font\n");
  EXPECT_EQ(storeValues().value("Stale001 Regular (True Type)").toString(), "stale001-2.ttf");
  EXPECT_EQ(fileBytes(changed), users);

  putFile(fonts + "stale002.ttf", users);
  EXPECT_EQ(run({"--uninstall", "Stale002 Regular"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Removed Stale002 Regular from the installed fonts; kept " + fonts +
                     "stale002.ttf, which is no longer the file Typarium installed\n");
  EXPECT_EQ(fileBytes(fonts + "stale002.ttf"), users);
  EXPECT_FALSE(storeValues().contains("Stale002 Regular (True Type)"));

  // A value whose file is gone is removed with a word about it.
  ASSERT_TRUE(QFile::remove(gone));
  EXPECT_EQ(run({"--uninstall", "Stale000 Regular"}, &out), 0);
  EXPECT_EQ(out, "Removed Stale000 Regular (its file " + gone + " was gone already)\n");
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Stale001 Regular\tstale001-2.ttf\n");
}

TEST_F(StoreTest, AStoreOfTheOlderLayoutIsReadAndItsFilesAreCheckedByTheirNames) {
  // Written before identities were kept: names and file names only.
  putFile(fonts + "old.ttf", tinyFont("Oldone"));
  putFile(fonts + "swapped.ttf", tinyFont("Another"));
  QDir().mkpath(data + "/typarium");
  putFile(store, R"json({"values": {"Oldone Regular (True Type)": "old.ttf",
                                "Swapped Regular (True Type)": "swapped.ttf"}})json");
  QString out, err;
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Oldone Regular\told.ttf\nSwapped Regular\tswapped.ttf\n");
  const QString source = sources + "old.ttf";
  putFile(source, tinyFont("Oldone"));
  EXPECT_EQ(run({"--install", source}, &out, &err), 0);
  EXPECT_EQ(out, "Installed 0 fonts\n");
  EXPECT_EQ(err, "typarium: The font \"Oldone Regular\" is already installed\n");

  EXPECT_EQ(run({"--uninstall", "Oldone Regular", "Swapped Regular"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Removed Oldone Regular (" + fonts + "old.ttf)\nRemoved Swapped Regular from the installed fonts; kept " +
                     fonts + "swapped.ttf, which is no longer the file Typarium installed\n");
  EXPECT_EQ(folderEntries(), QStringList{"swapped.ttf"});
  EXPECT_TRUE(storeValues().isEmpty());
}

// --- A damaged store ------------------------------------------------------------------------

struct DamageCase {
  const char* what;
  const char* reason;  // what the message says of the file
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.what;
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {
protected:
  // Puts the damage in the store's place.
  void damage(const std::string& what) {
    QDir().mkpath(data + "/typarium");
    const QByteArray path = QFile::encodeName(store);
    if (what == "BadJson") putFile(store, "{\"values\": {\"A (True Type)\": \"a.ttf\",");
    if (what == "NoValues") putFile(store, "[1, 2]");
    if (what == "Folder") ASSERT_TRUE(QDir().mkpath(store));
    if (what == "Fifo") ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
  }
};

TEST_P(DamagedStoreTest, EveryModeSaysSoAndNothingWritesOverIt) {
  const DamageCase c = GetParam();
  const QStringList paths = makeFonts("Dmg", 1);
  damage(c.what);
  const QByteArray before = QFileInfo(store).isFile() ? fileBytes(store) : QByteArray();
  const QString said = "typarium: The list of installed fonts " + store + " cannot be read: " + c.reason;
  for (const QStringList& args : {QStringList{"--installed"}, QStringList{"--uninstall", "A"},
                                  QStringList{"--install", paths[0]}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QString out, err;
    EXPECT_EQ(run(args, &out, &err), 1);
    EXPECT_TRUE(err.startsWith(said)) << err.toStdString();
    EXPECT_TRUE(err.endsWith(". Repair or remove that file.\n")) << err.toStdString();
    EXPECT_EQ(out, "");
  }
  EXPECT_TRUE(folderEntries().isEmpty());
  if (QFileInfo(store).isFile()) EXPECT_EQ(fileBytes(store), before);

  // Through the registry layer too: a value is neither written nor deleted.
  qputenv("XDG_DATA_HOME", data.toUtf8());
  EXPECT_FALSE(tp::TFontRegistry::WriteString("B (True Type)", "b.ttf"));
  EXPECT_FALSE(tp::TFontRegistry::DeleteValue("A (True Type)"));
  EXPECT_FALSE(tp::FontStore::read().readable());
  qputenv("XDG_DATA_HOME", (tpt::tempRoot() + "/data").toUtf8());
  if (QFileInfo(store).isFile()) EXPECT_EQ(fileBytes(store), before);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"BadJson", "it is not valid JSON ("},
                                           DamageCase{"NoValues", "it holds no \"values\" of installed fonts"},
                                           DamageCase{"Folder", "it is a folder, not a file"},
                                           DamageCase{"Fifo", "it is a FIFO (named pipe), not a regular file"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- A full disk ----------------------------------------------------------------------------

TEST_F(StoreTest, AFullDiskUnderTheStoreLeavesNoUntrackedCopyAndDeletesNothing) {
  const QStringList paths = makeFonts("Full", 2);
  // The store and its lock on a small disk, the font folder not.
  tpt::Tmpfs disk(data + "/typarium", "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  ASSERT_EQ(run({"--install", paths[0]}), 0);
  ASSERT_TRUE(QFileInfo::exists(store));
  const QByteArray before = fileBytes(store);
  disk.fill();

  // The copy succeeds, the store cannot record it: the copy goes again.
  QString out, err;
  EXPECT_EQ(run({"--install", paths[1]}, &out, &err), 1);
  EXPECT_EQ(out, "Installed 0 fonts\n");
  EXPECT_EQ(err, "typarium: Unable to install font Full001 Regular: cannot write " + store +
                     ": No space left on device\n");
  EXPECT_EQ(folderEntries(), QStringList{"full000.ttf"});

  // A removal that cannot update the store deletes nothing.
  EXPECT_EQ(run({"--uninstall", "Full000 Regular"}, &out, &err), 1);
  EXPECT_EQ(err, "typarium: Full000 Regular: cannot update " + store + ": No space left on device\n");
  EXPECT_EQ(folderEntries(), QStringList{"full000.ttf"});
  EXPECT_EQ(fileBytes(store), before);
  EXPECT_EQ(storeFolderEntries(), QStringList({".filler", "installed-fonts.json", "installed-fonts.lock"}));

  disk.unfill();
  EXPECT_EQ(run({"--uninstall", "Full000 Regular"}), 0);
  EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(StoreTest, AFullFontFolderLeavesNothingBehind) {
  tpt::Tmpfs disk(fonts, "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  const QString big = sources + "big.ttf";
  putFile(big, tinyFont("Bigone") + QByteArray(200 * 1024, '\0'));
  QString out, err;
  EXPECT_EQ(run({"--install", big}, &out, &err), 1);
  EXPECT_EQ(out, "Installed 0 fonts\n");
  EXPECT_EQ(err, "typarium: Unable to install font Bigone Regular: cannot copy " + big + " to " + fonts +
                     "big.ttf: No space left on device\n");
  EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
  EXPECT_TRUE(storeValues().isEmpty());
}

// --- What the system's font library reads ---------------------------------------------------

QByteArray bytesOf(const fixture::Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// Files whose names the name reader reads but in which the system's font library finds no
// face are refused before anything is copied, a collection among them; the genuine file
// of the same names installs afterwards, and the store maps its names to it.
TEST_F(StoreTest, OnlyFacesTheFontLibraryReadsAreInstalled) {
  auto names = [](const std::string& full) {
    fixture::Font f;
    f.records = {fixture::macFamily("Tpfile Pair"), fixture::macFull(full)};
    return fixture::build(f);
  };
  const QString brokenPair = sources + "pair.ttc";
  putFile(brokenPair, bytesOf(fixture::collection({names("Tpfile Pair Regular"), names("Tpfile Pair Bold")})));
  const QString bare = sources + "bare.ttf";
  putFile(bare, namesOnly("Bareone"));
  // A collection whose first face is a font without names and whose second has names
  // alone: the face of those names is the second, which the library cannot read.
  const QString shifted = sources + "shifted.ttc";
  {
    fixture::Layout layout;
    const fixture::Bytes noNames = fixture::build(fixture::Font{}, &layout);
    QFile plain(TYPARIUM_FONT_FILES "plain.ttf");
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QByteArray unnamed = tpt::withNameTable(
        plain.readAll(), QByteArray(reinterpret_cast<const char*>(noNames.data()) + layout.table,
                                    qsizetype(noNames.size() - layout.table)));
    const QByteArray second = namesOnly("Shifted");
    putFile(shifted, bytesOf(fixture::collection({fixture::Bytes(unnamed.begin(), unnamed.end()),
                                                  fixture::Bytes(second.begin(), second.end())})));
  }
  for (const QString& file : {bare, brokenPair, shifted}) {
    SCOPED_TRACE(file.toStdString());
    QString out, err;
    EXPECT_EQ(run({"--install", file}, &out, &err), 2);
    EXPECT_TRUE(err.contains(file + ": the system's font library reads no font in this file")) << err.toStdString();
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
    EXPECT_TRUE(storeValues().isEmpty());
  }
  const QString genuine = TYPARIUM_FONT_FILES "pair.ttc";
  QString out, err;
  EXPECT_EQ(run({"--install", genuine}, &out, &err), 0) << err.toStdString();
  EXPECT_TRUE(out.endsWith("Installed 2 fonts from 1 file\n")) << out.toStdString();
  EXPECT_EQ(run({"--installed"}, &out), 0);
  EXPECT_EQ(out, "Tpfile Pair Bold\tpair.ttc\nTpfile Pair Regular\tpair.ttc\n");
  EXPECT_EQ(fileBytes(fonts + "pair.ttc"), fileBytes(genuine));
}

// --- Links and long names -------------------------------------------------------------------

// A link in place of the folder of half-made copies is never followed: the folder it
// points at keeps every file, hidden ones too, and the install says why it did nothing.
TEST_F(StoreTest, ALinkInPlaceOfTheFolderOfCopiesIsLeftAlone) {
  const QStringList paths = makeFonts("Linked", 1);
  const QString precious = data + "/precious/";
  QDir().mkpath(precious);
  putFile(precious + "letter.txt", "mine");
  putFile(precious + ".hidden", "mine too");
  ASSERT_TRUE(QFile::link(precious, fonts + ".typarium-partial"));
  QString out, err;
  EXPECT_EQ(run({"--install", paths[0]}, &out, &err), 1);
  EXPECT_TRUE(err.contains(fonts + ".typarium-partial is not a folder of yours")) << err.toStdString();
  EXPECT_EQ(out, "Installed 0 fonts\n");
  EXPECT_EQ(QDir(precious).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({".hidden", "letter.txt"}));
  EXPECT_EQ(fileBytes(precious + "letter.txt"), "mine");
  EXPECT_TRUE(QFileInfo(fonts + ".typarium-partial").isSymLink());
  EXPECT_TRUE(storeValues().isEmpty());
}

// Names up to the system's limit (255 bytes) install under their own name.
TEST_F(StoreTest, FileNamesUpToTheLongestInstall) {
  for (int length : {245, 250, 255}) {
    SCOPED_TRACE(length);
    const QString family = QStringLiteral("Long%1").arg(length);
    const QString name = family.toLower() + QString(length - family.size() - 4, 'x') + ".ttf";
    ASSERT_EQ(name.toUtf8().size(), length);
    putFile(sources + name, tinyFont(family.toStdString()));
    QString out, err;
    EXPECT_EQ(run({"--install", sources + name}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(storeValues().value(family + " Regular (True Type)").toString(), name);
    EXPECT_EQ(fileBytes(fonts + name), fileBytes(sources + name));
  }
  EXPECT_FALSE(QFileInfo::exists(fonts + ".typarium-partial"));
}

// --- Names the user did not expect ---------------------------------------------------------

// A program run through the shell, so that its arguments may hold any bytes (QProcess
// would pass them as UTF-8 text); `env` adds to the test's environment.
int runShell(const QString& script, const QProcessEnvironment& env, const QString& folder, QString* out,
             QString* err) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.start("/bin/sh", {"-c", script, TYPARIUM_PROGRAM});
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  *out = QString::fromUtf8(p.readAllStandardOutput());
  *err = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

// A configuration of fontconfig that scans the test's font folder alone (with a cache of
// its own), for what programs list.
QString folderConfig(const QString& root, const QString& folder) {
  const QString conf = root + "folder-fonts.conf";
  putFile(conf, ("<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder + "</dir><cachedir>" + root +
                 "fc-cache</cachedir></fontconfig>\n")
                    .toUtf8());
  return conf;
}

// Control characters in a family name never break a line: every line the program writes
// for a name escapes them as --installed does, so a name is one field of one line.
TEST_F(StoreTest, ControlCharactersInNamesAreEscapedOnEveryLine) {
  const std::string evil = "Evil\tName\nInjected\\Line\x1b";
  // As fontconfig reads the family, and as the name reader reads the full name (which
  // drops control characters).
  const QString escaped = "Evil\\tName\\nInjected\\\\Line\\033";
  const QString read = "EvilNameInjected\\\\Line";
  const QString file = sources + "evil.ttf";
  putFile(file, tinyFont(evil));
  QProcessEnvironment e = env();
  e.insert("FONTCONFIG_FILE", folderConfig(sources, fonts));
  QString out, err;
  auto p = std::make_unique<QProcess>();
  p->setProcessEnvironment(e);
  p->start(TYPARIUM_PROGRAM, {"--install", file});
  ASSERT_EQ(finish(*p, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, "Installed " + read + " Regular as " + fonts + "evil.ttf\nInstalled 1 font\n");
  struct Case {
    QStringList args;
    QString line;  // the line of the evil font
  };
  for (const Case& c : {Case{{"--installed"}, read + " Regular\tevil.ttf"},
                        Case{{"--print", "--list"}, escaped + "\tTrueType\tRegular"},
                        Case{{"--print", "--list", file}, read + " Regular\tTrueType\tRegular"}}) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    p = std::make_unique<QProcess>();
    p->setProcessEnvironment(e);
    p->start(TYPARIUM_PROGRAM, c.args);
    ASSERT_EQ(finish(*p, &out, &err), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(c.line)) << out.toStdString();
    for (const QString& line : lines) EXPECT_FALSE(line.startsWith("Injected")) << out.toStdString();
  }
}

// A file whose name is not UTF-8 is a file like any other: it installs (under its name
// with U+FFFD for each such byte, as the store keeps names as text), lists and prints.
TEST_F(StoreTest, FileNamesThatAreNotUtf8Work) {
  {
    const QByteArray font = tinyFont("Rawname");
    const int fd = ::open(tp::pathBytes(sources) + "\xff\xfe.ttf", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, font.constData(), size_t(font.size())), font.size());
    ::close(fd);
  }
  QString out, err;
  EXPECT_EQ(runShell("exec \"$0\" --install \"$(printf '\\377\\376.ttf')\"", env(), sources, &out, &err), 0)
      << err.toStdString();
  EXPECT_EQ(out, "Installed Rawname Regular as " + fonts + "\uFFFD\uFFFD.ttf\nInstalled 1 font\n");
  EXPECT_EQ(fileBytes(fonts + "\uFFFD\uFFFD.ttf"), tinyFont("Rawname"));
  EXPECT_EQ(runShell("exec \"$0\" --print --list \"./$(printf '\\377\\376.ttf')\"", env(), sources, &out, &err), 0)
      << err.toStdString();
  EXPECT_EQ(out, "Rawname Regular\tTrueType\tRegular\n");
  EXPECT_EQ(runShell("exec \"$0\" --print --output \"$(printf '\\377').pdf\" \"./$(printf '\\377\\376.ttf')\"", env(),
                     sources, &out, &err),
            0)
      << err.toStdString();
  struct stat st {};
  EXPECT_EQ(::stat(tp::pathBytes(sources) + "\xff.pdf", &st), 0);
  EXPECT_GT(st.st_size, 0);
  EXPECT_EQ(runShell("exec \"$0\" --print --list \"./$(printf '\\377\\375.ttf')\"", env(), sources, &out, &err), 2);
  EXPECT_TRUE(err.startsWith("typarium: ./\\377\\375.ttf: no such file")) << err.toStdString();
}

// A named pipe in the font folder, which fontconfig's scan would open and wait on, holds no
// mode of the program: each ends as usual, names the pipe, and lists it nowhere.
TEST_F(StoreTest, ANamedPipeInTheFontFolderHoldsNoMode) {
  const QStringList paths = makeFonts("Pipeok", 1);
  const QString pipe = fonts + "evil.ttf";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  QProcessEnvironment e = env();
  e.insert("FONTCONFIG_FILE", folderConfig(sources, fonts));
  const QString told = "typarium: " + pipe + " is a named pipe (FIFO), not a font file: it is left out of the font list";
  struct Case {
    QStringList args;
    QString listed;  // a line of the output
  };
  for (const Case& c : {Case{{"--install", paths[0]}, "Installed 1 font"},
                        Case{{"--print", "--list"}, "Pipeok000\tTrueType\tRegular"}}) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QDir(sources + "fc-cache").removeRecursively();  // the folder is scanned anew
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(e);
    p->start(TYPARIUM_PROGRAM, c.args);
    QString out, err;
    ASSERT_EQ(finish(*p, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.split('\n').contains(c.listed)) << out.toStdString();
    EXPECT_FALSE(out.contains("evil")) << out.toStdString();
    EXPECT_TRUE(err.split('\n').contains(told)) << err.toStdString();
  }
}

// --- Temporary files ------------------------------------------------------------------------

TEST_F(StoreTest, WhatAKilledRunLeftIsRemovedByTheNextOne) {
  // The half-made copy of a killed run, and store writes it never renamed (hidden, and in
  // the form older versions used); a file of the user's that only looks alike stays.
  const QStringList paths = makeFonts("Next", 1);
  QDir().mkpath(fonts + ".typarium-partial");
  putFile(fonts + ".typarium-partial/next000.ttf.1x2y3z.tmp", fileBytes(paths[0]));
  QDir().mkpath(data + "/typarium");
  putFile(data + "/typarium/.installed-fonts.json.k3j2a.tmp", "{");
  putFile(data + "/typarium/installed-fonts.json.9zz.tmp", "{");
  putFile(data + "/typarium/installed-fonts.json.my notes.tmp", "mine");
  EXPECT_EQ(run({"--install", paths[0]}), 0);
  EXPECT_EQ(folderEntries(), QStringList{"next000.ttf"});
  EXPECT_EQ(storeFolderEntries(),
            QStringList({"installed-fonts.json", "installed-fonts.json.my notes.tmp", "installed-fonts.lock"}));
}

TEST_F(StoreTest, ARunKilledAtAnyPointLeavesNoFontTheStoreDoesNotKnow) {
  // Real fonts of some size, so that a kill often lands in the middle of a copy.
  QStringList paths;
  const QStringList names = {"Killaa", "Killbb", "Killcc", "Killdd", "Killee", "Killff", "Killgg", "Killhh"};
  for (const QString& n : names) {
    paths.append(sources + n + ".ttf");
    writeRenamedFont("DejaVuSans.ttf", n.toLatin1(), paths.back());
  }
  for (int kill = 0; kill < 4; ++kill) {
    SCOPED_TRACE(kill);
    auto p = start(QStringList{"--install"} + paths);
    // After the kill-th line: the next font is under way.
    for (int lines = 0; lines < kill;) {
      if (!p->canReadLine() && !p->waitForReadyRead(20000)) break;
      while (p->canReadLine()) {
        p->readLine();
        ++lines;
      }
    }
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished();
    // Whatever the run left, every font file of the folder is one the store records (as
    // installed, or as on its way in), and every installed one has its file in place.
    const QJsonObject values = storeValues();
    const QJsonObject pending = QJsonDocument::fromJson(fileBytes(store)).object().value("pending").toObject();
    QStringList recorded;
    for (auto it = values.begin(); it != values.end(); ++it) {
      recorded.append(it.value().toString());
      EXPECT_TRUE(QFileInfo::exists(fonts + it.value().toString())) << it.key().toStdString();
    }
    for (auto it = pending.begin(); it != pending.end(); ++it) recorded.append(it.value().toObject().value("file").toString());
    for (const QString& entry : QDir(fonts).entryList(QDir::Files)) EXPECT_TRUE(recorded.contains(entry)) << entry.toStdString();
  }
  // The next run installs what is missing and leaves no temporary file.
  QString out, err;
  EXPECT_EQ(run(QStringList{"--install"} + paths, &out, &err), 0) << err.toStdString();
  QStringList files;
  for (const QString& p : paths) files.append(QFileInfo(p).fileName());
  EXPECT_EQ(folderEntries(), files);
  EXPECT_EQ(storeValues().size(), paths.size());
  EXPECT_EQ(storeFolderEntries(), QStringList({"installed-fonts.json", "installed-fonts.lock"}));
}

}  // namespace

// fontconfig, as the tests configure it, scans the test's font folder: a file in the
// hidden folder where copies are made is not a font to it, one beside it is.
TEST_F(InstallTabTest, FontconfigPassesOverTheFolderOfHalfMadeCopies) {
  QDir().mkpath(fontsFolder + ".typarium-partial");
  writeRenamedFont("DejaVuSans.ttf", "Hidden", fontsFolder + ".typarium-partial/h.ttf.abc.tmp");
  writeRenamedFont("DejaVuSans.ttf", "Shownn", fontsFolder + "s.ttf.abc.tmp");
  QProcess p;
  p.start("fc-cache", {fontsFolder});
  ASSERT_TRUE(p.waitForFinished(30000));
  p.start("fc-list", {":", "family"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString listed = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(listed.contains("Shownn Sans")) << listed.toStdString();
  EXPECT_FALSE(listed.contains("Hidden Sans"));
  QDir(fontsFolder + ".typarium-partial").removeRecursively();
}

// The Install button takes the same lock: a command-line run beside it loses nothing.
TEST_F(InstallTabTest, InstallButtonBesideACommandLineRunLosesNothing) {
  startReal();
  const QString dir = fontFolder("gui", {{"a.ttf", "Guiaaa"}, {"b.ttf", "Guibbb"}, {"c.ttf", "Guiccc"}});
  const QString cliDir = tpt::freshFolder("cli");
  QStringList args = {"--install"};
  for (int i = 0; i < 60; ++i) {
    const std::string family = "Cli" + std::to_string(100 + i);
    args.append(cliDir + QString::number(i) + ".ttf");
    putFile(args.back(), tinyFont(family));
  }
  QProcess p;
  p.start(TYPARIUM_PROGRAM, args);
  ASSERT_TRUE(p.waitForStarted());
  openFolder(dir);
  form->cmdPreview->click();
  form->cmdAddAll->click();
  form->cmdInstall->click();
  // The window's event loop may have seen the run end already.
  if (p.state() != QProcess::NotRunning) ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(shownTexts(), QStringList({"Installed 3 fonts"}));
  EXPECT_EQ(tp::TFontRegistry::Values().size(), 63);
  EXPECT_EQ(QDir(fontsFolder).entryList(QDir::Files | QDir::Hidden).size(), 63);
}

TEST_F(InstallTabTest, InstallButtonWithADamagedStoreSaysSoOnceAndWritesNothing) {
  startReal();
  const QString store = tp::TFontRegistry::storePath();
  QDir().mkpath(QFileInfo(store).path());
  putFile(store, "{\"values\": ");
  openFolder(fontFolder("damaged", {{"a.ttf", "Dmgaaa"}, {"b.ttf", "Dmgbbb"}}));
  form->cmdPreview->click();
  form->cmdAddAll->click();
  form->cmdInstall->click();
  ASSERT_EQ(shownTexts().size(), 2);
  EXPECT_TRUE(shownTexts()[0].startsWith("Unable to install font Dmgaaa Sans\r\nThe list of installed fonts " + store +
                                         " cannot be read: it is not valid JSON ("))
      << shownTexts()[0].toStdString();
  EXPECT_EQ(shownTexts()[1], "Installed 0 fonts");
  EXPECT_EQ(fileBytes(store), "{\"values\": ");
  EXPECT_TRUE(QDir(fontsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  QFile::remove(store);
}
