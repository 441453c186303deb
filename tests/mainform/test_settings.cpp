// The settings file TYPARIUM.INI and the Edit Sample Text tab.
#include <QDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#include <QProcess>
#include <memory>
#include <vector>

#include "mainform_fixture.h"
#include "platform/dialogs.h"
#include "tmpfs.h"

namespace {

// These are the exact bytes of a freshly written settings file, with the key order and the plain
// line feeds included. Tests compare whole files against it and replace "HeadingFont=Arial" in it,
// so a changed default text has to change here too. The ParaText pieces are joined by the
// preprocessor into one line, because a value ends at its line feed.
const char* const kDefaultFile =
    "[Typarium]\n"
    "Def8=This is 8-point type - not easy to read!\n"
    "Def9=9-point type is about the smallest readable size.\n"
    "Def10=With 10-point type, we have a normal text size.\n"
    "Def11=11-point type is usually ideal for body text.\n"
    "Def12=With some fonts, 12-point type is easier to read.\n"
    "Def14=14-point type is good for subheadings.\n"
    "Def16=For larger subheadings, try 16-point type.\n"
    "Def18=18-point type makes nice small headlines.\n"
    "Def24=24-point type is for medium headlines.\n"
    "Def36=36-point is for larger ones.\n"
    "Def48=48-point almost shouts!\n"
    "Def60=60-point is huge!\n"
    "DefSample=The quick brown fox jumps over the lazy dog.\n"
    "ParaText=When Gutenberg printed his 42-line Bible in 1456, he had only one typeface to choose from: "
    "the formal, square-text Gothic letter that mimicked the lettering of scribes. Today, designers and "
    "desktop publishers have tens of thousands of typefaces to choose from, and new designs are added almost "
    "daily. Typefaces can be organized according to a simplified classification system which is based on the "
    "internationally recognized scheme that has been adopted by the Association Typeographique "
    "International.\n"
    "HeadingFont=Arial\n";

}  // namespace

TEST_F(MainFormTest, FirstStartWritesTheDefaultsThenShowsThem) {
  // A file left over from an earlier run would be read instead of written, and the byte comparison
  // below would then prove nothing about the defaults.
  ASSERT_FALSE(QFile::exists(iniPath()));
  TfrmMain& f = start();
  EXPECT_EQ(iniBytes(), QByteArray(kDefaultFile));
  EXPECT_EQ(f.txt8Pt->text(), "This is 8-point type - not easy to read!");
  EXPECT_EQ(f.txt60pt->text(), "60-point is huge!");
  EXPECT_EQ(f.txtSample->text(), "The quick brown fox jumps over the lazy dog.");
  EXPECT_TRUE(f.txtPara->toPlainText().startsWith("When Gutenberg printed"));
  // The title has no key in the settings file, so it starts empty.
  EXPECT_EQ(f.txtTitle->text(), "");
  EXPECT_EQ(f.HeadingFontName, "Arial");
  EXPECT_EQ(f.SampleLines[2], "The quick brown fox jumps over the lazy dog.");
}

TEST_F(MainFormTest, ExistingFileIsReadAsItStands) {
  // Written by the old program: Windows-1252, CRLF, a missing DefSample, a long value.
  const QByteArray longValue(1500, 'x');
  // Section and key are in another case than the program writes them, and the first value has
  // blanks around it and quotes. The reader has to match names without regard to case, strip
  // blanks and quotes, and decode the bytes E9, 93 and 94 to é and the two curly quotes.
  writeIni(
      "[TYPARIUM]\r\ndef8 = \"Caf\xE9 \x93noir\x94\" \r\nDef9=C:\\fonts\\new\r\n"
      "ParaText=" +
      longValue + "\r\nHeadingFont=Nimbus Roman\r\n");
  TfrmMain& f = start();
  EXPECT_EQ(f.txt8Pt->text(), QString::fromUtf8("Café “noir”"));
  // Backslashes are ordinary characters here: the "\f" and "\n" inside this path must not turn
  // into control characters.
  EXPECT_EQ(f.txt9Pt->text(), "C:\\fonts\\new");
  // A key missing from an existing file gives an empty text. The defaults are for a file that is
  // missing altogether, not for filling gaps.
  EXPECT_EQ(f.txtSample->text(), "");
  EXPECT_EQ(f.txtPara->toPlainText().size(), 600);  // the box's own limit
  EXPECT_EQ(f.HeadingFontName, "Nimbus Roman");
  // Without a sample text the sample shows only the two alphabet lines.
  EXPECT_EQ(f.memDispFont->toPlainText(),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz1234567890\n");
}

TEST_F(MainFormTest, LongValuesArriveCutTo1023CharactersAndShowTheirBeginning) {
  // Def10 is longer than the limit and must lose its last 477 characters, while DefSample with 300
  // stays below it.
  writeIni("[Typarium]\nDef10=" + QByteArray(1500, 'y') + "\nDefSample=" + QByteArray(300, 's') + "\n");
  TfrmMain& f = start();
  EXPECT_EQ(f.txt10Pt->text(), QString(1023, 'y'));
  // The cursor at the start keeps the beginning in view, after the start and after a Save.
  for (const char* when : {"loaded", "saved"}) {
    SCOPED_TRACE(when);
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text to its tail,
    // so the loading code has to move it back. The click at the end of the first pass sets up the
    // "saved" check of the second.
    for (QLineEdit* box : f.SettingEdits()) EXPECT_EQ(box->cursorPosition(), 0) << box->text().toStdString();
    f.cmdSaveText->click();
  }
}

TEST_F(MainFormTest, SaveKeepsTextsButNeverHeadingFontOrTitle) {
  TfrmMain& f = start();
  // The file changes behind the running program, which still holds Arial in memory. A Save that
  // wrote its own heading font back would overwrite Courier.
  writeIni(QByteArray(kDefaultFile).replace("HeadingFont=Arial", "HeadingFont=Courier"));
  f.txtSample->setText("  Sphinx of black quartz, judge my vow.  ");
  f.txtTitle->setText("My fonts");
  // A value is a single line in the file, so line feeds, a backslash and an empty line test
  // whether the stored form can be turned back without loss.
  f.txtPara->setPlainText("First line,\nsecond \\ line.\n\nAfter a blank line.");
  f.cmdSaveText->click();
  // The box shows what the file now returns: the blanks around the value are gone.
  EXPECT_EQ(f.txtSample->text(), "Sphinx of black quartz, judge my vow.");
  EXPECT_TRUE(iniBytes().contains("HeadingFont=Courier\n"));
  EXPECT_FALSE(iniBytes().contains("My fonts"));

  // From here on the checks go through form, since f was bound to the window of the first start.
  restart();
  EXPECT_EQ(form->txtSample->text(), "Sphinx of black quartz, judge my vow.");
  EXPECT_EQ(form->txtPara->toPlainText(), "First line,\nsecond \\ line.\n\nAfter a blank line.");
  EXPECT_EQ(form->txtTitle->text(), "");
  EXPECT_EQ(form->HeadingFontName, "Courier");
}

TEST_F(MainFormTest, ParagraphBoxTakes600Characters) {
  TfrmMain& f = start();
  f.txtPara->clear();
  f.txtPara->setFocus();
  QTest::keyClicks(f.txtPara, QString(600, 'p'));
  EXPECT_EQ(f.txtPara->toPlainText().size(), 600);
  // The extra key is another letter on purpose: a box that dropped a "p" to make room for it would
  // still hold 600 characters, but not this text.
  QTest::keyClicks(f.txtPara, "q");
  EXPECT_EQ(f.txtPara->toPlainText(), QString(600, 'p'));
}

TEST_F(MainFormTest, HeadingFontQuestion) {
  struct Case {
    int answer;
    const char* expectedHeading;
  };
  // Both answers run in one test body, so SetUp and TearDown are called by hand to give each round
  // its own window and a file that says Arial again. The check for exactly one message also relies
  // on the record being emptied between rounds.
  for (const Case& c : {Case{tp::mrNo, "Arial"}, Case{tp::mrYes, "Gamma Mono"}}) {
    SCOPED_TRACE(c.answer);
    SetUp();
    TfrmMain& f = start();
    clickFont("Gamma Mono");
    const QByteArray before = iniBytes();
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    tpt::messages().answers.push_back(c.answer);
    f.cmdHeadingFont->click();
    ASSERT_EQ(tpt::messages().shown.size(), 1u);
    const tp::MessageRecord& box = tpt::messages().shown[0];
    EXPECT_EQ(box.text, "The current heading font is Arial.\rChange it to Gamma Mono?");
    EXPECT_EQ(box.caption, "Confirm");
    EXPECT_EQ(box.type, tp::TMsgDlgType::mtConfirmation);
    EXPECT_EQ(box.buttons, tp::mbYes | tp::mbNo);
    EXPECT_EQ(f.HeadingFontName, c.expectedHeading);
    // Yes writes the file at once, without a Save, and changes that one line only. No must leave
    // every byte as it was.
    if (c.answer == tp::mrYes)
      EXPECT_EQ(iniBytes(), QByteArray(before).replace("HeadingFont=Arial", "HeadingFont=Gamma Mono"));
    else
      EXPECT_EQ(iniBytes(), before);
    TearDown();
  }
}

TEST_F(MainFormTest, FailedSaveIsReportedAndDoesNotReload) {
  TfrmMain& f = start();
  // The settings file's place is taken by a folder: no write can succeed.
  ASSERT_TRUE(QFile::remove(iniPath()));
  // The old file has to go first, since mkdir fails where a file of that name exists.
  ASSERT_TRUE(QDir().mkdir(iniPath()));
  f.txtSample->setText("unsaved text");
  f.cmdSaveText->click();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  const tp::MessageRecord& box = tpt::messages().shown[0];
  EXPECT_EQ(box.text, "Unable to write to " + iniPath() + ".");
  EXPECT_EQ(box.caption, "Typarium 3.0");
  EXPECT_EQ(box.type, tp::TMsgDlgType::mtError);
  // A reload after the failed write would replace the box's content with the stored text, and the
  // user's typing would be lost.
  EXPECT_EQ(f.txtSample->text(), "unsaved text");
  // The program goes on.
  clickFont("Beta Serif");
  EXPECT_EQ(f.CurrentFontName, "Beta Serif");
}

TEST_F(MainFormTest, UnwritableProgramFolderUsesTheConfigurationFolder) {
  // A program folder that cannot exist, below a regular file.
  QFile blocker(programFolder + "not-a-folder");
  // Nothing can be created below a regular file, whoever runs the test. Withdrawn write permission
  // would not stop root.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  tp::setProgramFolderForTesting(programFolder + "not-a-folder/");
  const QString configFile = qEnvironmentVariable("XDG_CONFIG_HOME") + "/typarium/TYPARIUM.INI";
  // A file left by an earlier run would make the existence check below pass without any write.
  QFile::remove(configFile);
  start();
  EXPECT_TRUE(QFile::exists(configFile));
  EXPECT_EQ(form->txt9Pt->text(), "9-point type is about the smallest readable size.");
  QFile::remove(configFile);
}

TEST_F(MainFormTest, NowhereToWriteShowsOneErrorAndTheDefaults) {
  const QString blocker = programFolder + "blocker";
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  tp::setProgramFolderForTesting(blocker + "/");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  // Both candidate folders now lie below the same regular file, so the fallback fails as well as
  // the program folder.
  qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
  start();
  // The variable is restored before the first ASSERT, which leaves the function on failure and
  // would otherwise pass the broken folder on to later tests.
  qputenv("XDG_CONFIG_HOME", savedConfig);
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_TRUE(tpt::messages().shown[0].text.startsWith("Unable to write to "));
  EXPECT_EQ(tpt::messages().shown[0].caption, "Typarium 3.0");
  EXPECT_EQ(form->txtSample->text(), "The quick brown fox jumps over the lazy dog.");
  EXPECT_EQ(form->HeadingFontName, "Arial");
  EXPECT_EQ(form->CurrentFontName, "Alpha Sans");
}

// --- The file under faults and several copies of the program --------------------------

namespace {

// A folder with the program in it (a hard link to the built one), so that the settings
// file of a run is that folder's TYPARIUM.INI.
QString programCopy(const QString& name) {
  const QString folder = tpt::freshFolder(name);
  // A hard link is a full name of the program in this folder, whereas a symbolic link could be
  // resolved back to the built one's folder. Linking fails across file systems, for example, and
  // then a copy serves.
  if (::link(TYPARIUM_PROGRAM, QFile::encodeName(folder + "typarium").constData()) != 0)
    QFile::copy(TYPARIUM_PROGRAM, folder + "typarium");
  return folder;
}

// Returns the exit code, -1 when the program is still running after 20 seconds, or -2 when it
// crashed, so a comparison with 0 catches all three kinds of failure. After a hang err is left
// untouched.
int finish(QProcess& p, QString* err = nullptr) {
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return -1;  // it hung
  }
  if (err) *err = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

}  // namespace

TEST_F(MainFormTest, FirstStartBySeveralCopiesAtOnceWritesTheWholeFileOnce) {
  const QString folder = programCopy("first-start");
  const QString pdfs = tpt::freshFolder("first-start-pdfs");
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // Only the settings file is removed, so later rounds also cover a first start that finds the
    // lock file already there.
    QFile::remove(folder + "TYPARIUM.INI");
    std::vector<std::unique_ptr<QProcess>> runs;
    // All six are started before any is waited for, so that they compete for the missing file.
    // Each writes its own PDF, which keeps the settings file the only thing they share.
    for (int i = 0; i < 6; ++i) {
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->start(folder + "typarium",
                         {"--print", "--output", pdfs + QString::number(i) + ".pdf", "DejaVu Sans"});
    }
    for (auto& p : runs) {
      QString err;
      EXPECT_EQ(finish(*p, &err), 0) << err.toStdString();
    }
    QFile f(folder + "TYPARIUM.INI");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(kDefaultFile));
  }
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  // The list is in character order: "." before "T" before "t". Any temporary file left behind by a
  // writer would show up as an extra entry.
  EXPECT_EQ(files, QStringList({".TYPARIUM.INI.lock", "TYPARIUM.INI", "typarium"}));
}

TEST_F(MainFormTest, AFifoAsTheSettingsFileIsRefusedAndTheDefaultsServe) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
  TfrmMain& f = start();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, "Unable to write to " + iniPath() + ".");
  EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtError);
  EXPECT_EQ(f.txtSample->text(), "The quick brown fox jumps over the lazy dog.");
  EXPECT_EQ(f.HeadingFontName, "Arial");
  f.cmdSaveText->click();
  ASSERT_EQ(tpt::messages().shown.size(), 2u);
  EXPECT_EQ(tpt::messages().shown[1].text, "Unable to write to " + iniPath() + ".");
  QFile::remove(iniPath());

  // typarium --print goes on the same way, and does not wait for a writer of the FIFO.
  const QString folder = programCopy("fifo-print");
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "TYPARIUM.INI").constData(), 0600), 0);
  QProcess p;
  p.start(folder + "typarium", {"--print", "--output", folder + "out.pdf", "DejaVu Sans"});
  QString err;
  // The unusable file is reported on standard error but does not count as a failure, so the exit
  // code stays 0. A program blocked on the FIFO would give -1 here.
  EXPECT_EQ(finish(p, &err), 0);
  EXPECT_TRUE(err.contains("Unable to write to " + folder + "TYPARIUM.INI")) << err.toStdString();
}

TEST_F(MainFormTest, SaveOnANearlyFullDiskLeavesTheOldFileOrTheWholeNewOne) {
  const QString folder = tpt::freshFolder("small-disk");
  tpt::Tmpfs disk(folder, "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  tp::setProgramFolderForTesting(folder);
  TfrmMain& f = start();
  const QString path = folder + "TYPARIUM.INI";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  ASSERT_EQ(before, QByteArray(kDefaultFile));

  // Room for one page more: enough for the file with a few longer texts, not for all.
  int n = 0;
  // The number makes each box's text distinct: "new text 0 " is 11 characters, repeated to 220. A
  // value missing from the file is therefore noticed.
  for (QLineEdit* box : f.SettingEdits()) box->setText(QString("new text %1 ").arg(n++).repeated(20));
  f.txtPara->setPlainText(QString("p").repeated(600));
  // The space is taken away only now, because the first start needed room to write the defaults.
  disk.leave(4096);
  f.cmdSaveText->click();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray after = file.readAll();
  // Two outcomes are allowed: the old bytes untouched with one error message, or a file holding
  // every new text. A truncated or mixed file fits neither branch.
  if (after == before) {
    ASSERT_EQ(tpt::messages().shown.size(), 1u);
    EXPECT_EQ(tpt::messages().shown[0].text, "Unable to write to " + path + ".");
  } else {
    for (QLineEdit* box : f.SettingEdits()) EXPECT_TRUE(after.contains(box->text().toUtf8()));
  }
  EXPECT_TRUE(after == before || after.contains(QByteArray("ParaText=") + QByteArray(600, 'p')));
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  EXPECT_EQ(files, QStringList({".TYPARIUM.INI.lock", ".filler", "TYPARIUM.INI"}));
  // disk is destroyed at the end of this body, while form belongs to the fixture and would outlive
  // it, so the window is closed first.
  form.reset();
}
