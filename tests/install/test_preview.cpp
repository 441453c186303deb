// The folder browser, the loading run, the moves and the sample.
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "fontbuilder.h"
#include "install/fontdata.h"
#include "install/previewfont.h"
#include "install/installer.h"
#include "install_fixture.h"
#include "platform/pathbytes.h"
#include "platform/registry.h"

namespace fs = std::filesystem;

namespace {

// Creates an empty file, or empties one that exists. A failed open is a fatal failure, but
// ASSERT_TRUE returns only from this helper, so the calling test goes on.
void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Text drawn with a font, and the same text drawn from a font file's own glyphs.
QImage drawn(const QFont& font, const QString& text) {
  // Canvas size, format, white ground and the baseline start at (10, 50) must match those in
  // drawnFromFile, because the two images are compared pixel by pixel with ==.
  QImage img(400, 80, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::black);
  p.setFont(font);
  p.drawText(QPointF(10, 50), text);
  return img;
}

// Loads the font straight from the bytes through QRawFont, past the font database, so neither
// family matching nor a synthetic style can change the glyphs. The result is the reference that
// drawn() is held against.
QImage drawnFromFile(const QByteArray& fileBytes, int pixelSize, const QString& text) {
  const QRawFont raw(fileBytes, pixelSize);
  QImage img(400, 80, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::black);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  QList<QPointF> positions;
  qreal x = 0;
  // Each glyph stands at the sum of the advances before it, with no kerning: advances of 20, 30
  // and 25 give x = 0, 20 and 50. The positions are relative to the origin passed to drawGlyphRun.
  for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
    positions.append(QPointF(x, 0));
    x += advance.x();
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  p.drawGlyphRun(QPointF(10, 50), run);
  return img;
}

}  // namespace

// --- The browser ------------------------------------------------------------------------

TEST_F(InstallTabTest, FileListRules) {
  const QString dir = tpt::freshFolder("rules");
  for (const char* name :
       {"a.ttf", "B.TTF", "c.txt", ".hidden.ttf", "Z.Ttf", "x, y z.ttf", "ttf", "m.ttf.bak"})
    touch(dir + name);
  // A folder whose name matches the mask: it must be missing from the files and appear among the
  // subfolders instead.
  QDir().mkpath(dir + "folder.ttf");
  fs::create_symlink((dir + "a.ttf").toStdString(), (dir + "link.ttf").toStdString());
  // A link whose target does not exist; it is expected in neither list.
  fs::create_symlink((dir + "none.ttf").toStdString(), (dir + "broken.ttf").toStdString());
  fs::create_directory_symlink((dir + "folder.ttf").toStdString(), (dir + "dirlink").toStdString());
  // The mask matches without regard to case, and so does the order: B.TTF stands between a.ttf and
  // link.ttf, and Z.Ttf comes last. The hidden file, the bare "ttf" and "m.ttf.bak" are left out.
  EXPECT_EQ(tp::TFileListBox::listFiles(dir, "*.ttf"),
            QStringList({"a.ttf", "B.TTF", "link.ttf", "x, y z.ttf", "Z.Ttf"}));

  start();
  openFolder(dir);
  EXPECT_EQ(form->lblFontFiles->text(), "Font Files: 5");
  EXPECT_TRUE(form->cmdPreview->isEnabled());
  QStringList subs;
  // Rows up to currentFolderRow() are the path from the volume down to the open folder; the rows
  // after it are its subfolders, so the loop starts one past it.
  for (int r = form->Dir1->currentFolderRow() + 1; r < form->Dir1->count(); ++r)
    subs.append(QFileInfo(form->Dir1->rowPath(r)).fileName());
  EXPECT_EQ(subs, QStringList({"dirlink", "folder.ttf"}));  // links to folders are folders

  // The three files.
  const QString three = tpt::freshFolder("three");
  for (const char* name : {"a.ttf", "B.TTF", "c.txt"}) touch(three + name);
  form->Dir1->setDirectory(three);
  EXPECT_EQ(form->File1->Items(), QStringList({"a.ttf", "B.TTF"}));
  EXPECT_EQ(form->lblFontFiles->text(), "Font Files: 2");
  EXPECT_TRUE(form->cmdPreview->isEnabled());

  // No font files, and a folder that cannot be read: nothing listed, Preview off.
  form->Dir1->setDirectory(tpt::freshFolder("empty"));
  EXPECT_EQ(form->lblFontFiles->text(), "Font Files: 0");
  EXPECT_FALSE(form->cmdPreview->isEnabled());
  // Root reads a folder whatever its permission bits say, so this part would fail when the tests
  // run as root.
  if (::geteuid() != 0) {
    const QString locked = tpt::freshFolder("locked");
    touch(locked + "a.ttf");
    fs::permissions(locked.toStdString(), fs::perms::none);
    form->Dir1->setDirectory(locked);
    EXPECT_EQ(form->lblFontFiles->text(), "Font Files: 0");
    EXPECT_FALSE(form->cmdPreview->isEnabled());
    // Gives the permissions back so that the folder can be listed and removed again.
    fs::permissions(locked.toStdString(), fs::perms::owner_all);
  }
}

// Declares the temporary root a volume of its own, so the folder list has to start there and not
// at "/". The empty list at the end lifts the override, which would otherwise reach later tests.
TEST_F(InstallTabTest, FolderListShowsThePathFromTheVolumeRoot) {
  tp::setMountedVolumesForTesting({"/", tpt::tempRoot()});
  start();
  const QString dir = tpt::freshFolder("deep/er");
  form->Dir1->setDirectory(dir);
  EXPECT_EQ(form->Dir1->Drive(), tpt::tempRoot());
  EXPECT_EQ(form->Drive1->Drive(), tpt::tempRoot());
  // Row 0 is the volume, row 1 "deep" and row 2 "er", so the open folder is at row 2.
  ASSERT_EQ(form->Dir1->currentFolderRow(), 2);
  EXPECT_EQ(form->Dir1->rowPath(0), tpt::tempRoot());
  EXPECT_EQ(form->Dir1->rowPath(1), tpt::tempRoot() + "/deep");
  // Opening a row above the current folder's goes up the path, here from "deep/er" to "deep".
  form->Dir1->openRow(1);
  EXPECT_EQ(form->Dir1->Directory(), tpt::tempRoot() + "/deep");
  tp::setMountedVolumesForTesting({});
}

// The second volume names a path that does not exist. Choosing it must give one error message and
// leave the browser where it was: the picker back on "/" and the file list unchanged.
TEST_F(InstallTabTest, UnreadableDriveIsReportedAndThePickerGoesBack) {
  tp::setMountedVolumesForTesting({"/", "/no-such-volume"});
  start();
  const QString dir = tpt::freshFolder("keep");
  touch(dir + "a.ttf");
  openFolder(dir);
  form->Drive1->refill();
  form->Drive1->setCurrentIndex(1);
  // Change is emitted by hand, in place of a user's choice from the picker.
  emit form->Drive1->Change();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, "Error reading drive /no-such-volume");
  EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtError);
  EXPECT_EQ(form->Drive1->Drive(), "/");
  EXPECT_EQ(form->File1->Items(), QStringList({"a.ttf"}));
  tp::setMountedVolumesForTesting({});
}

TEST_F(InstallTabTest, StartsAtTheRootAndOpenFontFileShowsItsFolder) {
  start();
  // The expected folder is worked out from the current path and the mounted volumes, since it
  // differs from machine to machine.
  EXPECT_EQ(form->Dir1->Directory(), tp::volumeOf(QDir::currentPath(), tp::mountedVolumes()));
  // What lies in the root folder is not known here, so the button is compared with the file list
  // and not with a fixed state.
  EXPECT_EQ(form->cmdPreview->isEnabled(), !form->File1->Items().isEmpty());
  const QString dir = fontFolder("open", {{"one.ttf", "Oneone"}, {"two.ttf", "Twotwo"}});
  form->OpenFontFile(dir + "two.ttf");
  EXPECT_EQ(form->PageControl1->ActivePage(), form->tabInstall);
  // Directory() has no slash at its end, while the folder strings made by the fixture have one.
  EXPECT_EQ(form->Dir1->Directory() + "/", dir);
  ASSERT_NE(form->File1->currentItem(), nullptr);
  EXPECT_EQ(form->File1->currentItem()->text(), "two.ttf");
}

// Typing in the folder list moves to the folder whose name begins so (the folder opens
// with Enter); each row of the table types from the current folder's row afresh.
TEST_F(InstallTabTest, TypingInTheFolderListMovesToTheFolderWhoseNameBeginsSo) {
  start();
  const QString dir = tpt::freshFolder("typing");
  for (const char* sub : {"alpha", "Beta", "bravo", "charlie", "Delta"}) QDir().mkpath(dir + sub);
  openFolder(dir);
  // "b" goes to Beta, the first match. A repeated letter steps on, so "bb" reaches bravo, while
  // "br" narrows the search to bravo. Case does not count, and "zq", which matches nothing, leaves
  // the current folder's row selected.
  const struct {
    const char* keys;
    const char* folder;  // the row current afterwards; "" the current folder's own
  } cases[] = {{"b", "Beta"}, {"bb", "bravo"}, {"br", "bravo"}, {"C", "charlie"},
               {"dE", "Delta"}, {"zq", ""},    {"A", "alpha"}};
  for (const auto& c : cases) {
    // An empty string ends the running search. Without it, keys typed shortly after the last case
    // would be added to that case's letters.
    form->Dir1->keyboardSearch(QString());  // a search of its own
    form->Dir1->setCurrentRow(form->Dir1->currentFolderRow());
    QTest::keyClicks(form->Dir1, c.keys);
    // chopped(1) takes off the trailing slash, which row paths do not have.
    const QString expected = *c.folder ? dir + c.folder : dir.chopped(1);
    EXPECT_EQ(form->Dir1->rowPath(form->Dir1->currentRow()), expected) << c.keys;
    EXPECT_EQ(form->Dir1->Directory(), dir.chopped(1)) << c.keys;  // moved to, not opened
  }
  form->Dir1->keyboardSearch(QString());
  form->Dir1->setCurrentRow(form->Dir1->currentFolderRow());
  QTest::keyClicks(form->Dir1, "ch");
  QTest::keyClick(form->Dir1, Qt::Key_Return);
  EXPECT_EQ(form->Dir1->Directory(), dir + "charlie");
}

// Beside the volumes, the picker offers the home folder and its Downloads and font folders
// where they exist; choosing one opens it, and the picker shows the volume that holds it.
TEST_F(InstallTabTest, VolumePickerOffersTheHomeFolderAndItsDownloadsAndFontFolders) {
  const QString home = QDir::homePath();
  const QString fonts = tpt::tempRoot() + "/data/fonts";
  // Both folders must be gone before the first call of places(), which expects only Home and
  // Fonts.
  QDir(home + "/Downloads").removeRecursively();
  QDir(home + "/.fonts").removeRecursively();
  // Asks homePlaces() afresh at each call, so the same lambda shows the list before and after the
  // folders are made.
  auto places = [] {
    QStringList out;
    for (const tp::Place& p : tp::homePlaces()) out << p.caption + "=" + p.path;
    return out;
  };
  EXPECT_EQ(places(), QStringList({"Home=" + home, "Fonts=" + fonts}));
  ASSERT_TRUE(QDir().mkpath(home + "/Downloads"));
  ASSERT_TRUE(QDir().mkpath(home + "/.fonts"));
  EXPECT_EQ(places(), QStringList({"Home=" + home, "Downloads=" + home + "/Downloads", "Fonts=" + fonts,
                                   "Fonts (~/.fonts)=" + home + "/.fonts"}));

  writeRenamedFont("DejaVuSans.ttf", "Dlnewf", home + "/Downloads/new.ttf");
  start();
  const QString root = form->Dir1->Directory();  // the start stays at the root
  EXPECT_EQ(root, tp::volumeOf(QDir::currentPath(), tp::mountedVolumes()));
  form->PageControl1->setActivePage(form->tabInstall);
  int at = -1;
  // Found by its caption, because its index depends on how many volumes stand in the picker.
  for (int i = 0; i < form->Drive1->count(); ++i)
    if (form->Drive1->itemText(i).startsWith("Downloads")) at = i;
  ASSERT_GE(at, 0);
  form->Drive1->setCurrentIndex(at);
  EXPECT_EQ(form->Drive1->PlaceFolder(), home + "/Downloads");
  emit form->Drive1->Change();
  EXPECT_EQ(form->Dir1->Directory(), home + "/Downloads");
  EXPECT_EQ(form->File1->Items(), QStringList({"new.ttf"}));
  EXPECT_TRUE(form->cmdPreview->isEnabled());
  // Once the folder is open the picker has moved from the place to the volume, so no place is
  // current any more.
  EXPECT_TRUE(form->Drive1->PlaceFolder().isEmpty());
  EXPECT_EQ(form->Drive1->Drive(), tp::volumeOf(home, tp::mountedVolumes()));
  EXPECT_TRUE(tpt::messages().shown.empty());
  // Removed again, or homePlaces() would go on offering them to later tests that use this home
  // folder.
  QDir(home + "/Downloads").removeRecursively();
  QDir(home + "/.fonts").removeRecursively();
}

// --- The loading run ----------------------------------------------------------------------

TEST_F(InstallTabTest, LoadingRunGaugeAndLists) {
  start();
  const QString dir = fontFolder(
      "four", {{"d.ttf", "Dddddd"}, {"c.ttf", "Cccccc"}, {"b.ttf", "Bbbbbb"}, {"a.ttf", "Aaaaaa"}});
  // Sorted by file, listed by full name: the hidden list keeps the files' order.
  openFolder(dir);
  std::vector<int> values;
  QStringList captions;
  bool panelShown = false;
  // The run takes place inside click(), so its passing states, the caption and the visible panel,
  // can only be seen from a slot called meanwhile. Once click() returns, the panel is hidden
  // again.
  QObject::connect(form->gaugeLoading, &QProgressBar::valueChanged, [&](int v) {
    values.push_back(v);
    captions.append(form->lblLoading->text());
    panelShown = panelShown || form->pnlLoading->isVisible();
  });
  // reset() puts the gauge below its minimum, so that setting it to 0 counts as a change and the
  // first value is signalled too.
  form->gaugeLoading->reset();
  form->cmdPreview->click();
  // The value is i * 100 / 4 for files i = 0 to 3. It never gets to 100, because the last file's
  // value is 75.
  EXPECT_EQ(values, std::vector<int>({0, 25, 50, 75}));
  EXPECT_EQ(captions.value(0), "Loading 4 fonts");
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(form->pnlLoading->isVisible());
  EXPECT_EQ(items(form->lstPreview2), QStringList({"Aaaaaa Sans Bold", "Bbbbbb Sans Mono", "Cccccc Serif",
                                                   "Dddddd Sans"}));  // in the order of the files
  EXPECT_EQ(items(form->lstPreview),
            QStringList({"Aaaaaa Sans Bold", "Bbbbbb Sans Mono", "Cccccc Serif", "Dddddd Sans"}));
  // Every entry carries its own file's record.
  for (int i = 0; i < form->lstPreview->Count(); ++i) {
    // Sorting by name could separate an entry from its record. The families are chosen so that row
    // i must belong to file 'a' + i: row 0 to a.ttf, row 3 to d.ttf.
    const TFontDataPtr r = fontDataOf(form->lstPreview->Object(i));
    ASSERT_TRUE(r);
    EXPECT_TRUE(form->lstPreview->Item(i).startsWith(r->FontName)) << r->FontName.toStdString();
    EXPECT_EQ(r->FileName, QString(QChar('a' + i)) + ".ttf");
  }
  EXPECT_EQ(form->lblPAvailable->text(), "Available Fonts: 4");
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: Aaaaaa Sans Bold");
  EXPECT_FALSE(form->cmdPreview->isEnabled());
  EXPECT_TRUE(form->cmdAdd->isEnabled());
  EXPECT_TRUE(form->PageControl1->tabBar()->isEnabled());  // unlocked again
  EXPECT_EQ(form->PreviewFontFile, dir + "a.ttf");

  // Leaving the tab empties it and removes the preview font.
  bool allow = true;
  // Calls the handler for leaving a page directly, without changing the page. allow is its answer:
  // true lets the page be left, and the clearing is done in the same call.
  form->PageControl1Changing(form->PageControl1->indexOf(form->tabInstall), &allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(form->lstPreview->Count(), 0);
  EXPECT_TRUE(form->PreviewFontFile.isEmpty());
  EXPECT_FALSE(form->PreviewFont->isLoaded());
  // The folder still has its font files but they are no longer shown, so previewing is possible
  // again.
  EXPECT_TRUE(form->cmdPreview->isEnabled());
}

// Watches a run from inside through the gauge's signal: the browser, the tabs and Preview are
// locked, Cancel is on, and leaving the page is refused. After the cancel, the fonts read so far
// stay listed and the lock is lifted.
TEST_F(InstallTabTest, CancelAfterTheThirdOfTenFilesAndTheLockMeanwhile) {
  start();
  QList<QPair<QString, QByteArray>> files;
  for (int i = 0; i < 10; ++i) files.append({QString("f%1.ttf").arg(i), QByteArray(6, char('A' + i))});
  openFolder(fontFolder("ten", files));
  bool lockedSeen = false, refused = false;
  QObject::connect(form->gaugeLoading, &QProgressBar::valueChanged, [&](int v) {
    lockedSeen = !form->Dir1->isEnabled() && !form->PageControl1->tabBar()->isEnabled() &&
                 !form->cmdPreview->isEnabled() && form->cmdPreviewCancel->isEnabled();
    bool allow = true;
    form->PageControl1Changing(form->PageControl1->indexOf(form->tabInstall), &allow);
    refused = !allow;
    // 20 is 2 * 100 / 10, the value of the third file. The queued call does not run within this
    // slot but waits until the run handles events, so the third file is still listed and the count
    // is 3.
    if (v == 20) QMetaObject::invokeMethod(form->cmdPreviewCancel, "click", Qt::QueuedConnection);
  });
  form->cmdPreview->click();
  EXPECT_TRUE(lockedSeen);
  EXPECT_TRUE(refused);
  EXPECT_EQ(form->lstPreview->Count(), 3);
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: " + form->lstPreview->Item(0));
  EXPECT_TRUE(form->Dir1->isEnabled());
}

// close() during a run returns false and leaves the window open, but the request is remembered:
// the run stops after the file in hand, and the window then closes and drops its preview font.
TEST_F(InstallTabTest, ClosingDuringARunCancelsItAndClosesAfterTheFile) {
  start();
  QList<QPair<QString, QByteArray>> files;
  for (int i = 0; i < 6; ++i) files.append({QString("f%1.ttf").arg(i), QByteArray(6, char('A' + i))});
  openFolder(fontFolder("closing", files));
  bool refusedClose = false;
  QObject::connect(form->gaugeLoading, &QProgressBar::valueChanged, [&](int v) {
    // With six files the second one's value is 1 * 100 / 6, which integer division makes 16.
    if (v == 16) refusedClose = !form->close() && form->isVisible();  // after the second file
  });
  form->cmdPreview->click();
  EXPECT_TRUE(refusedClose);
  EXPECT_EQ(form->lstPreview->Count(), 2);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->PreviewFont->isLoaded());
}

// --- Moves ----------------------------------------------------------------------------------

struct MoveCase {
  // Becomes part of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it
  // must be unique and made of letters, digits or underscores.
  const char* name;
  int pick;               // entry of the available list made current
  QStringList available;  // after ">"
  QStringList selected;
  QString current;  // the available list's current entry, and the sample
};

// Adds the parameter interface to the tab's fixture, so that TEST_P can use both form and
// GetParam().
class MoveTest : public InstallTabTest, public ::testing::WithParamInterface<MoveCase> {};

// Moves one of three entries to the selected list and back, once for each position in the list.
// Each case therefore starts and ends with the same three available entries.
TEST_P(MoveTest, AddMovesTheEntryAndShowsTheNext) {
  const MoveCase& c = GetParam();
  start();
  openFolder(fontFolder("moves", {{"a.ttf", "Aaaaaa"}, {"b.ttf", "Bbbbbb"}, {"c.ttf", "Cccccc"}}));
  form->cmdPreview->click();
  form->ReselectEntry(form->lstPreview, c.pick);
  form->cmdAdd->click();
  EXPECT_EQ(items(form->lstPreview), c.available);
  EXPECT_EQ(items(form->lstSelected), c.selected);
  // The entry after the moved one becomes current: picking row 1 of A, B, C leaves C at row 1.
  // When the last one is moved there is none after it, and the one before, B, becomes current.
  EXPECT_EQ(form->lstPreview->Item(form->lstPreview->ItemIndex()), c.current);
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: " + c.current);
  EXPECT_TRUE(form->cmdRemove->isEnabled() && form->cmdInstall->isEnabled());
  EXPECT_EQ(form->lblPSelected->text(), "Selected Fonts: 1");

  // "<" puts it back in its sorted place.
  form->ReselectEntry(form->lstSelected, 0);  // the user picks it
  form->cmdRemove->click();
  EXPECT_EQ(items(form->lstPreview), QStringList({"Aaaaaa Sans", "Bbbbbb Serif", "Cccccc Sans Mono"}));
  EXPECT_EQ(form->lstSelected->Count(), 0);
  // The || inside EXPECT_FALSE demands that all three buttons are off; the && in the check after
  // the add demands that both are on.
  EXPECT_FALSE(form->cmdRemove->isEnabled() || form->cmdRemoveAll->isEnabled() ||
               form->cmdInstall->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MoveTest,
    ::testing::Values(
        MoveCase{"First", 0, {"Bbbbbb Serif", "Cccccc Sans Mono"}, {"Aaaaaa Sans"}, "Bbbbbb Serif"},
        MoveCase{"Middle", 1, {"Aaaaaa Sans", "Cccccc Sans Mono"}, {"Bbbbbb Serif"}, "Cccccc Sans Mono"},
        MoveCase{"Last", 2, {"Aaaaaa Sans", "Bbbbbb Serif"}, {"Cccccc Sans Mono"}, "Bbbbbb Serif"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the two ends of the moves: a list emptied by its only entry, and whole lists moved at
// once. Each button must follow whether its own source list has entries.
TEST_F(InstallTabTest, OnlyEntryAndAddAllRemoveAll) {
  start();
  openFolder(fontFolder("only", {{"a.ttf", "Aaaaaa"}}));
  form->cmdPreview->click();
  form->cmdAdd->click();
  EXPECT_EQ(form->lstPreview->Count(), 0);
  EXPECT_FALSE(form->cmdAdd->isEnabled() || form->cmdAddAll->isEnabled());
  EXPECT_TRUE(form->cmdRemove->isEnabled() && form->cmdRemoveAll->isEnabled() &&
              form->cmdInstall->isEnabled());
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: Aaaaaa Sans");  // still that font

  openFolder(fontFolder("all", {{"a.ttf", "Aaaaaa"}, {"b.ttf", "Bbbbbb"}, {"c.ttf", "Cccccc"}}));
  form->cmdPreview->click();
  // Taken before the move, to be compared afterwards. Both lists have the same three names in the
  // same order, so index 1 is Bbbbbb in each.
  const TFontDataPtr record = fontDataOf(form->lstPreview->Object(1));
  form->cmdAddAll->click();
  EXPECT_EQ(form->lblPAvailable->text(), "Available Fonts: 0");
  // Three and not four: the entry selected from the folder opened before does not add to the
  // count.
  EXPECT_EQ(form->lblPSelected->text(), "Selected Fonts: 3");
  EXPECT_EQ(fontDataOf(form->lstSelected->Object(1)), record);  // the same record object
  EXPECT_FALSE(form->cmdAdd->isEnabled());
  EXPECT_TRUE(form->cmdInstall->isEnabled());
  form->cmdRemoveAll->click();
  EXPECT_EQ(form->lblPAvailable->text(), "Available Fonts: 3");
  EXPECT_EQ(form->lblPSelected->text(), "Selected Fonts: 0");
  EXPECT_TRUE(form->cmdAdd->isEnabled() && form->cmdAddAll->isEnabled());
  EXPECT_FALSE(form->cmdRemove->isEnabled() || form->cmdInstall->isEnabled());
}

// --- The sample -----------------------------------------------------------------------------

TEST_F(InstallTabTest, SampleIsTheFilesOwnFace) {
  start();
  const QString dir = fontFolder("face", {{"mono.ttf", "Typrev"}});
  openFolder(dir);
  form->cmdPreview->click();
  ASSERT_EQ(form->lstPreview->Count(), 1);
  const QFont shown = form->memDispPreview->font();
  // Without this flag Qt fills in missing characters from other fonts, and the sample would show
  // glyphs that the file does not have.
  EXPECT_EQ(shown.styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
  // The engine that draws the memo reads this very file.
  QFile f(dir + "mono.ttf");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The 40 pixels have no bearing on the result, since only the font's tables are compared, not
  // drawn glyphs.
  const QRawFont file(f.readAll(), 40);
  const QRawFont drawn = QRawFont::fromFont(shown);
  // Under a family of this program's own, with the file's glyphs and maps; its naming
  // table differs only in the family names.
  EXPECT_TRUE(drawn.familyName().startsWith("Typarium Own Face ")) << drawn.familyName().toStdString();
  EXPECT_NE(drawn.familyName(), "Typrev Sans");
  for (const char* table : {"glyf", "loca", "cmap", "hmtx", "OS/2"})
    EXPECT_EQ(drawn.fontTable(table), file.fontTable(table)) << table;
  // The memo gives its lines back with "\n", while the sample text holds "\r\n", so the line ends
  // are made alike first.
  EXPECT_EQ(form->memDispPreview->toPlainText(), QString(form->PreviewSampleText).replace("\r\n", "\n"));

  // Size: 20 applies, 25 does not.
  form->spnPreviewSize->setText("20");
  EXPECT_EQ(form->memDispPreview->font().pointSize(), 20);
  form->spnPreviewSize->setText("25");
  EXPECT_EQ(form->memDispPreview->font().pointSize(), 20);
}

// The sample's three lines show whole at every size up to 12 points, for faces taller
// (C059, Noto CJK) or wider (monospaced) than the box was drawn for: no line wraps, and
// the last line's descenders lie inside the box.
TEST_F(InstallTabTest, SampleShowsItsThreeLinesWholeForEveryFace) {
  const QString dir = tpt::freshFolder("whole");
  QStringList files;
  for (const char* path : {"/usr/share/fonts/opentype/urw-base35/C059-Bold.otf",
                           "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf",
                           "/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Bold.otf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                           "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
    if (QFile::exists(path)) ASSERT_TRUE(QFile::copy(path, dir + QFileInfo(path).fileName()));
  start();
  openFolder(dir);
  form->cmdPreview->click();
  // Fonts that are not installed are skipped when copying. This check keeps the test from passing
  // on a machine where too few of them were found.
  ASSERT_GE(form->lstPreview->Count(), 5);
  QPlainTextEdit* memo = form->memDispPreview;
  for (int i = 0; i < form->lstPreview->Count(); ++i) {
    form->ReselectEntry(form->lstPreview, i);
    // The click handler is called by hand after the entry is made current, as a user's click would
    // call it, so that the sample belongs to this entry.
    form->lstPreviewClick();
    for (const char* size : {"12", "10", "8", "4"}) {
      form->spnPreviewSize->setText(size);
      const std::string what = form->lstPreview->Item(i).toStdString() + " at " + size;
      // Each line of the sample is a text block of its own. With three blocks of one layout line
      // each, nothing has wrapped.
      ASSERT_EQ(memo->document()->blockCount(), 3) << what;
      auto* layout = memo->document()->documentLayout();
      // Starts from the margin above the text and adds each block's height, which gives the bottom
      // edge of the last line. That edge must not pass the viewport's.
      qreal height = memo->document()->documentMargin();
      for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        height += layout->blockBoundingRect(b).height();
        EXPECT_EQ(b.layout()->lineCount(), 1) << what << ": " << b.text().toStdString();
      }
      EXPECT_LE(height, memo->viewport()->height()) << what;
      EXPECT_FALSE(memo->verticalScrollBar()->isVisible()) << what;
    }
  }
  // The size chosen stays the user's: above 12 points, as chosen.
  form->spnPreviewSize->setText("20");
  EXPECT_EQ(memo->font().pointSize(), 20);
}

// Compares the memo's font with the file's own glyphs pixel for pixel. If a bold effect were laid
// over the face, which is bold already, the strokes would thicken and the images would differ.
TEST_F(InstallTabTest, SampleOfABoldFileLooksAsTheFileDrawnDirectly) {
  start();
  // The fourth file is a bold face: its bold form is the face itself.
  const QString dir = fontFolder(
      "boldface", {{"a.ttf", "Aaaaaa"}, {"b.ttf", "Bbbbbb"}, {"c.ttf", "Cccccc"}, {"d.ttf", "Dboldd"}});
  openFolder(dir);
  form->cmdPreview->click();
  ASSERT_EQ(form->lstPreview->Item(3), "Dboldd Sans Bold");
  form->ReselectEntry(form->lstPreview, 3);
  form->lstPreviewClick();
  // A copy, so the size and kerning set for the comparison do not touch the memo. The 40 pixels
  // must equal the size given to drawnFromFile.
  QFont shown = form->memDispPreview->font();
  shown.setPixelSize(40);
  shown.setKerning(false);  // the file's glyphs are drawn at their plain advances
  QFile f(dir + "d.ttf");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString text = "Rag Wax 149";
  const QImage file = drawnFromFile(bytes, 40, text);
  EXPECT_EQ(drawn(shown, text), file);
  // The system's own face of the same design draws otherwise: the comparison can tell.
  QFont other("DejaVu Serif");
  other.setPixelSize(40);
  other.setBold(true);
  EXPECT_NE(drawn(other, text), file);
}

// Being listed and being shown are separate steps. The name records are enough for an entry, "Fake
// One", but the file cannot be added as a font, so the entry stays and the sample box says so
// instead.
TEST_F(InstallTabTest, FileThatCannotBeAddedSaysSo) {
  start();
  const QString dir = tpt::freshFolder("notafont");
  fixture::Font font;
  font.records = {{1, 0, 0, 1, {'F', 'a', 'k', 'e'}}, {1, 0, 0, 4, {'F', 'a', 'k', 'e', ' ', 'O', 'n', 'e'}}};
  const fixture::Bytes bytes = fixture::build(font);
  QFile f(dir + "fake.ttf");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  // Closed before the folder is opened, so that the bytes have reached the file when the form
  // reads it.
  f.close();
  openFolder(dir);
  form->cmdPreview->click();
  ASSERT_EQ(items(form->lstPreview), QStringList({"Fake One"}));
  EXPECT_TRUE(form->memDispPreview->toPlainText().contains("cannot be shown"));
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: Fake One");
}

// Two files yield no entry for different reasons: b.ttf is deleted after it was listed, and
// empty.ttf has nothing to read. The run must go past both and still load the last file.
TEST_F(InstallTabTest, FileThatVanishesBeforeItIsReadIsPassedOver) {
  start();
  const QString dir = fontFolder("vanish", {{"a.ttf", "Aaaaaa"}, {"b.ttf", "Bbbbbb"}, {"c.ttf", "Cccccc"}});
  openFolder(dir);
  touch(dir + "empty.ttf");  // no names at all
  // empty.ttf was made after the folder was opened, so the file list has to be read again to
  // include it.
  form->Dir1Change();
  ASSERT_EQ(form->File1->Items().size(), 4);
  QFile::remove(dir + "b.ttf");
  form->cmdPreview->click();
  EXPECT_EQ(items(form->lstPreview), QStringList({"Aaaaaa Sans", "Cccccc Sans Mono"}));
}

// The preview font is registered with the whole application, not with the window, so destroying
// the form has to remove it even when no close came first.
TEST_F(InstallTabTest, PreviewFontGoesWithTheWindowEvenWithoutClosing) {
  start();
  openFolder(fontFolder("gone", {{"a.ttf", "Goneaa"}}));
  form->cmdPreview->click();
  const QString family = form->memDispPreview->font().families().value(0);
  ASSERT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
  // The file is registered under the program's own family only, so its real name does not turn up
  // among the installed ones.
  EXPECT_FALSE(QFontDatabase::families().contains("Goneaa Sans"));
  form.reset();  // destroyed, never closed
  EXPECT_FALSE(QFontDatabase::families().contains(family));
}

// --- Every kind of font file ------------------------------------------------------------

namespace {

// The font files made by fontTools (see make_font_files.py), copied into a folder.
QString fontFilesFolder(const QString& name, const QStringList& files) {
  const QString dir = tpt::freshFolder(name);
  // EXPECT_TRUE and not ASSERT_TRUE, because an ASSERT can only be used in a function that returns
  // void.
  for (const QString& f : files) EXPECT_TRUE(QFile::copy(TYPARIUM_FONT_FILES + f, dir + f)) << f.toStdString();
  return dir;
}

// How much of the ink's bounding box of `text` drawn in `font` at 60 pixels is ink.
double inkFill(QFont font, const QString& text) {
  // font is passed by value, so the size set here stays within this function. The result runs from
  // 0 to 1: a solid square comes near 1, while a letter leaves gaps. 120 dark pixels in a box of
  // 10 by 20 give 0.6.
  font.setPixelSize(60);
  QImage img(200, 120, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The painter has a block of its own so that it has finished with the image before the pixels
    // are read.
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setFont(font);
    p.drawText(QPointF(20, 90), text);
  }
  // The edges start out beyond the opposite sides of the image, so the first dark pixel sets all
  // four of them.
  int left = img.width(), right = -1, top = img.height(), bottom = -1, ink = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++ink;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // right is still -1 when no dark pixel was found. The starting edges do not describe a box then,
  // and the division is skipped.
  if (right < 0) return 0;
  // The edges are themselves ink pixels, so each length is the difference plus one.
  return double(ink) / ((right - left + 1) * (bottom - top + 1));
}

}  // namespace

TEST_F(InstallTabTest, EveryKindOfFontFileListedAndEachFacePreviewed) {
  start();
  const QString dir = fontFilesFolder("kinds", {"plain.ttf", "cff.otf", "pair.ttc", "trio.otc", "broken.ttc",
                                                "CAPS.OTF", "notafont.ttf"});
  touch(dir + "notes.txt");
  touch(dir + "font.ttf.bak");
  openFolder(dir);
  EXPECT_EQ(form->File1->Items(), QStringList({"broken.ttc", "CAPS.OTF", "cff.otf", "notafont.ttf", "pair.ttc",
                                               "plain.ttf", "trio.otc"}));
  EXPECT_EQ(form->lblFontFiles->text(), "Font Files: 7");
  form->cmdPreview->click();
  // One entry per face; the broken face and the file that is no font give none.
  EXPECT_EQ(items(form->lstPreview),
            QStringList({"Tpfile Broken Italic", "Tpfile Broken Regular", "Tpfile Caps Regular", "Tpfile Cff Regular",
                         "Tpfile Pair Bold", "Tpfile Pair Regular", "Tpfile Plain Regular", "Tpfile Trio Bold",
                         "Tpfile Trio Italic", "Tpfile Trio Regular"}));
  // Pair gives two faces, trio three, broken two, and caps, cff and plain one each: ten in all.
  EXPECT_EQ(form->lblPAvailable->text(), "Available Fonts: 10");

  // Each face's sample is drawn from that face of its file.
  const struct {
    const char* entry;
    const char* file;
    // The face's place in its file, counted from 0. Broken Italic keeps index 2, so a face that
    // cannot be read does not shift the ones after it.
    int index;
  } faces[] = {{"Tpfile Pair Bold", "pair.ttc", 1},    {"Tpfile Pair Regular", "pair.ttc", 0},
               {"Tpfile Trio Italic", "trio.otc", 2},  {"Tpfile Broken Italic", "broken.ttc", 2},
               {"Tpfile Caps Regular", "CAPS.OTF", 0}, {"Tpfile Cff Regular", "cff.otf", 0}};
  for (const auto& f : faces) {
    SCOPED_TRACE(f.entry);
    const int row = int(items(form->lstPreview).indexOf(f.entry));
    ASSERT_GE(row, 0);
    form->ReselectEntry(form->lstPreview, row);
    form->lstPreviewClick();
    EXPECT_EQ(form->lblPreviewSample->text(), QString("Sample: ") + f.entry);
    QFile file(dir + f.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Takes the one face out of the file under a throwaway family, so that the comparison is with
    // that face and not with the first of the collection.
    const QRawFont own(tp::singleFaceWithFamily(file.readAll(), f.index, "Probe"), 40);
    ASSERT_TRUE(own.isValid());
    const QRawFont drawn = QRawFont::fromFont(form->memDispPreview->font());
    // The .ttc files here keep their outlines in "glyf", the others in "CFF ". Table tags have
    // four characters, so the space belongs to the tag.
    const char* outlines = QByteArray(f.file).endsWith("ttc") ? "glyf" : "CFF ";
    // Checked first, because two missing tables are both empty and would compare as equal.
    EXPECT_FALSE(drawn.fontTable(outlines).isEmpty());
    EXPECT_EQ(drawn.fontTable(outlines), own.fontTable(outlines));
  }
}

// Expects a variable font to be split into its named instances, each shown as a static font of its
// own. The names, the bold flag, the tables and lastly a measured stem show that the right
// instance was made.
TEST_F(InstallTabTest, AVariableFileListsEachNamedInstanceAndShowsItInItsOwnOutlines) {
  start();
  const QString dir = fontFilesFolder("variable", {"vartt.ttf", "varcff2.otf", "static.ttf"});
  openFolder(dir);
  form->cmdPreview->click();
  // One entry per named instance, as fontconfig lists an installed variable font; the
  // static file keeps its one entry.
  QStringList expected;
  // Two families with five styles each, already in the list's sorted order; with the static file's
  // entry that makes eleven.
  for (const char* family : {"Tpvar Cff", "Tpvar Sans"})
    for (const char* style : {"Black", "Bold", "Condensed Bold", "Regular", "Thin"})
      expected << QStringLiteral("%1 %2").arg(family, style);
  expected << "Tpvar Static Regular";
  EXPECT_EQ(items(form->lstPreview), expected);
  for (const char* entry : {"Tpvar Sans Black", "Tpvar Cff Thin", "Tpvar Sans Condensed Bold"}) {
    SCOPED_TRACE(entry);
    const int row = int(items(form->lstPreview).indexOf(entry));
    ASSERT_GE(row, 0);
    form->ReselectEntry(form->lstPreview, row);
    form->lstPreviewClick();
    EXPECT_EQ(form->lblPreviewSample->text(), QString("Sample: ") + entry);
    // Drawn from the instance's own outlines: the static font of that instance.
    const tp::OwnFace* own = tp::ownFaceByFamily(form->memDispPreview->font().families().value(0));
    ASSERT_TRUE(own);
    // Builds the expected name step by step: "Tpvar Sans Condensed Bold" becomes "TpvarSans
    // Condensed Bold", then "TpvarSans-Condensed-Bold", and last "TpvarSans-CondensedBold". "Tpvar
    // Cff Thin" becomes "TpvarCff-Thin".
    EXPECT_EQ(own->postscriptName, QString(entry).replace("Tpvar ", "Tpvar").replace(" ", "-").replace("Condensed-", "Condensed"));
    // "Bl" stands for Black, which counts as bold like Bold and Condensed Bold do; of the three
    // entries only Thin is not bold.
    EXPECT_EQ(own->bold, QByteArray(entry).contains("Bl") || QByteArray(entry).contains("Bold"));
    const QRawFont drawn = QRawFont::fromFont(form->memDispPreview->font());
    // A font without an "fvar" table has no axes left to vary, so the instance is fixed in its
    // outlines.
    EXPECT_TRUE(drawn.fontTable("fvar").isEmpty());
    const QByteArray outlines = QByteArray(entry).contains("Cff") ? "CFF " : "glyf";
    EXPECT_FALSE(drawn.fontTable(outlines).isEmpty());
  }
  // The stem of "I" in the Black instance is the Black master's, 200 units of 1000.
  form->ReselectEntry(form->lstPreview, int(items(form->lstPreview).indexOf("Tpvar Sans Black")));
  form->lstPreviewClick();
  QFont f = form->memDispPreview->font();
  // At 1000 pixels with 1000 units to the em, one unit is one pixel, so the 200 units can be read
  // off as a width of 200. Bold is turned off so that nothing is added to the outline.
  f.setPixelSize(1000);
  f.setBold(false);
  const QRawFont raw = QRawFont::fromFont(f);
  EXPECT_NEAR(raw.pathForGlyph(raw.glyphIndexesForString("I").value(0)).boundingRect().width(), 200, 1);
}

// A preview must not be mixed up with an installed family of the same name, in either direction:
// the sample shows the file's squares, while the installed family keeps its own letters during the
// preview and after it.
TEST_F(InstallTabTest, FileSharingAnInstalledFamilyShowsItsOwnGlyphs) {
  start();
  // impostor.ttf calls itself "DejaVu Sans", an installed family, but every letter of it
  // is a solid square.
  ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
  openFolder(fontFilesFolder("impostor", {"impostor.ttf"}));
  form->cmdPreview->click();
  ASSERT_EQ(items(form->lstPreview), QStringList({"DejaVu Sans Book"}));
  const QFont shown = form->memDispPreview->font();
  EXPECT_NE(shown.families().value(0), "DejaVu Sans");
  // Letters that are solid squares fill their box almost wholly; the small leeway allows for
  // softened edges.
  EXPECT_GT(inkFill(shown, "A"), 0.95);
  QFont installed("DejaVu Sans");
  installed.setStyleStrategy(QFont::NoFontMerging);
  EXPECT_LT(inkFill(installed, "A"), 0.6);  // the installed family's "A" is no square
  // Leaving the tab removes the face: the installed family is as it was.
  bool allow = true;
  form->PageControl1Changing(form->PageControl1->indexOf(form->tabInstall), &allow);
  // Looks for the family the sample was drawn with, which must be gone from the application once
  // the page is left.
  EXPECT_FALSE(QFontDatabase::families().contains(shown.families().value(0)));
  EXPECT_LT(inkFill(installed, "A"), 0.6);
}

// A file whose name is not UTF-8 is listed, previewed, drawn and installed like any other
// (the list shows U+FFFD for such a byte; the copy in the font folder is named so too).
TEST_F(InstallTabTest, FileNamedWithBytesThatAreNotUtf8IsListedPreviewedAndInstalled) {
  startReal();
  const QString dir = tpt::freshFolder("rawname");
  // The bytes 0xFF and 0xFE occur in no valid UTF-8 text, so this name has no exact decoding.
  const QByteArray raw = "\xff\xfe.ttf";
  {
    QFile plain(TYPARIUM_FONT_FILES "plain.ttf");
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QByteArray bytes = plain.readAll();
    // Opened with the system call, so that these very bytes become the file's name without passing
    // through a string conversion.
    const int fd = ::open(tp::pathBytes(dir) + raw, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
  }
  openFolder(dir);
  // Items() holds the form that pathFromBytes makes from the raw bytes, while the row's text is
  // the form for display. The two differ for such a name, so the text cannot serve to open the
  // file.
  EXPECT_EQ(form->File1->Items(), QStringList{tp::pathFromBytes(raw)});
  EXPECT_EQ(form->File1->item(0)->text(), "\uFFFD\uFFFD.ttf");
  form->cmdPreview->click();
  ASSERT_EQ(items(form->lstPreview), QStringList{"Tpfile Plain Regular"});
  form->ReselectEntry(form->lstPreview, 0);
  form->lstPreviewClick();
  EXPECT_EQ(form->lblPreviewSample->text(), "Sample: Tpfile Plain Regular");
  EXPECT_FALSE(QRawFont::fromFont(form->memDispPreview->font()).fontTable("glyf").isEmpty());
  form->cmdAddAll->click();
  form->cmdInstall->click();
  EXPECT_EQ(tpt::messages().shown.back().text, "Installed 1 font");
  // The registry entry and the copied file must bear the same name, or the entry would point to no
  // file in the font folder.
  EXPECT_EQ(tp::TFontRegistry::ReadString(tp::fontValueName("Tpfile Plain Regular")), "\uFFFD\uFFFD.ttf");
  EXPECT_TRUE(QFile::exists(fontsFolder + "\uFFFD\uFFFD.ttf"));
}
