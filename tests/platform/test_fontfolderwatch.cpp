// The watch of a font folder: bursts told once, hidden files not at all, folders inside
// watched too, and nothing after a fonts-changed step has taken a change in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cstdio>

#include "platform/fontschanged.h"
#include "testenv.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes = "font") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Bounded waits: a change is told within the settling time and the watch's own latency;
// a quiet watch is given a second to prove it stays quiet.
constexpr int kTold = 10000;
constexpr int kQuiet = 700;

TEST(FontFolderWatch, ABurstOfChangesIsToldOnceAndOnlyRealChangesAreTold) {
  const QString dir = tpt::freshFolder("watch");
  tp::FontFolderWatch watch(dir, 100);
  QSignalSpy told(&watch, &tp::FontFolderWatch::Changed);

  for (const char* name : {"a.ttf", "b.ttf", "c.otf"}) writeFile(dir + name);
  ASSERT_TRUE(told.wait(kTold));
  EXPECT_FALSE(told.wait(kQuiet)) << "three files, one step";
  EXPECT_EQ(told.count(), 1);

  // Temporary copies in a hidden folder, and hidden files, are no fonts.
  told.clear();
  QDir().mkpath(dir + ".incoming");
  writeFile(dir + ".incoming/a.ttf.tmp");
  writeFile(dir + ".hidden.ttf");
  EXPECT_FALSE(told.wait(kQuiet));

  // A font removed, and one in a folder made inside the folder.
  QFile::remove(dir + "b.ttf");
  ASSERT_TRUE(told.wait(kTold));
  told.clear();
  QDir().mkpath(dir + "family");
  ASSERT_TRUE(told.wait(kTold));  // the new folder
  told.clear();
  writeFile(dir + "family/d.ttf");
  ASSERT_TRUE(told.wait(kTold)) << "fonts in the new folder are watched too";

  // A font replaced under its name (a new copy renamed over it) is a change.
  told.clear();
  writeFile(dir + ".incoming/a.ttf.tmp", "another font, longer");
  ASSERT_EQ(std::rename(QFile::encodeName(dir + ".incoming/a.ttf.tmp").constData(),
                        QFile::encodeName(dir + "a.ttf").constData()),
            0);
  ASSERT_TRUE(told.wait(kTold));
}

TEST(FontFolderWatch, AChangeThatAFontsChangedStepTookInIsNotToldAgain) {
  const QString dir = tpt::freshFolder("watch-taken");
  tp::FontFolderWatch watch(dir, 200);
  QSignalSpy told(&watch, &tp::FontFolderWatch::Changed);
  writeFile(dir + "a.ttf");
  // The program's own step (after an installation) comes before the watch settles.
  emit tp::FontEvents::instance()->FontsChanged();
  EXPECT_FALSE(told.wait(kQuiet));

  // A missing folder is no error: nothing to watch, nothing told.
  tp::FontFolderWatch none(dir + "missing", 50);
  QSignalSpy noneTold(&none, &tp::FontFolderWatch::Changed);
  writeFile(dir + "b.ttf");
  EXPECT_FALSE(noneTold.wait(kQuiet));
}

// The folder deleted and made again, or missing at first and made later, is watched as
// before: its fonts are told, and so are those that come after.
TEST(FontFolderWatch, AFolderMadeAgainOrMadeLaterIsWatched) {
  const QString base = tpt::freshFolder("watch-again");
  struct Case {
    const char* what;
    bool existsAtFirst;
  };
  for (const Case& c : {Case{"made again", true}, Case{"made later", false}}) {
    SCOPED_TRACE(c.what);
    const QString dir = base + c.what + "/fonts/";
    if (c.existsAtFirst) {
      QDir().mkpath(dir);
      writeFile(dir + "a.ttf");
    }
    tp::FontFolderWatch watch(dir, 100);
    QSignalSpy told(&watch, &tp::FontFolderWatch::Changed);
    if (c.existsAtFirst) {
      ASSERT_TRUE(QDir(dir).removeRecursively());
      ASSERT_TRUE(told.wait(kTold)) << "the fonts went with the folder";
      told.clear();
    }
    QDir().mkpath(dir);
    writeFile(dir + "b.ttf");
    ASSERT_TRUE(told.wait(kTold)) << "the folder came with a font";
    told.wait(kQuiet);
    told.clear();
    writeFile(dir + "c.ttf");
    ASSERT_TRUE(told.wait(kTold)) << "a font in the folder made anew";
  }
}

}  // namespace
