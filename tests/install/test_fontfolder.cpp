// Fonts that another program adds to or removes from the user's font folder while the
// window is open: the window's lists follow, the selection stays where its fonts are.
#include <QElapsedTimer>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <thread>

#include "install_fixture.h"
#include "platform/fonts.h"
#include "platform/fontschanged.h"

namespace {

QStringList selectedFonts(TfrmMain& f) {
  QStringList out;
  for (int i = 0; i < f.lstFonts->Count(); ++i)
    if (f.lstFonts->Selected(i)) out.append(f.lstFonts->Item(i));
  return out;
}

// One fonts-changed step, within a bounded wait.
constexpr int kStep = 15000;

TEST_F(InstallTabTest, FontsAddedOrRemovedFromOutsideReachTheListsAndTheSelectionStays) {
  TfrmMain& f = startReal();
  QSignalSpy steps(tp::FontEvents::instance(), &tp::FontEvents::FontsChanged);
  clickFont("DejaVu Sans");
  clickFont("DejaVu Serif", Qt::ControlModifier);
  const int before = f.FontCount;

  // Another program copies two fonts in.
  writeRenamedFont("DejaVuSans.ttf", "Watcha", fontsFolder + "watcha.ttf");
  writeRenamedFont("DejaVuSerif.ttf", "Watchb", fontsFolder + "watchb.ttf");
  ASSERT_TRUE(steps.wait(kStep));
  EXPECT_FALSE(steps.wait(1000)) << "one step for the two";
  EXPECT_GE(indexOf("Watcha Sans"), 0);
  EXPECT_GE(indexOf("Watchb Serif"), 0);
  EXPECT_TRUE(f.IsScreenFont("Watcha Sans"));
  EXPECT_EQ(f.FontCount, before + 2);
  EXPECT_EQ(f.lblFonts->text(), QString("Fonts: %1").arg(before + 2));
  EXPECT_EQ(selectedFonts(f), (QStringList{"DejaVu Sans", "DejaVu Serif"}));
  EXPECT_EQ(f.CurrentFontName, "DejaVu Serif");
  EXPECT_EQ(f.lblSelected->text(), "Selected: 2");

  // A selected font removed from outside (typarium --uninstall in a terminal): it goes,
  // the rest of the selection and the current font stay.
  clickFont("Watcha Sans", Qt::ControlModifier);
  clickFont("DejaVu Serif", Qt::ControlModifier);  // back to the current font, still selected
  clickFont("DejaVu Serif", Qt::ControlModifier);
  ASSERT_EQ(selectedFonts(f), (QStringList{"DejaVu Sans", "DejaVu Serif", "Watcha Sans"}));
  steps.clear();
  ASSERT_TRUE(QFile::remove(fontsFolder + "watcha.ttf"));
  ASSERT_TRUE(steps.wait(kStep));
  EXPECT_LT(indexOf("Watcha Sans"), 0);
  EXPECT_FALSE(f.IsScreenFont("Watcha Sans"));
  EXPECT_GE(indexOf("Watchb Serif"), 0);
  EXPECT_EQ(f.FontCount, before + 1);
  EXPECT_EQ(selectedFonts(f), (QStringList{"DejaVu Sans", "DejaVu Serif"}));
  EXPECT_EQ(f.CurrentFontName, "DejaVu Serif");
  EXPECT_EQ(f.SelectedCount, 2);
  EXPECT_EQ(f.lblSelected->text(), "Selected: 2");

  // The current font itself removed: the first selected font becomes current.
  clickFont("Watchb Serif", Qt::ControlModifier);
  ASSERT_EQ(f.CurrentFontName, "Watchb Serif");
  steps.clear();
  ASSERT_TRUE(QFile::remove(fontsFolder + "watchb.ttf"));
  ASSERT_TRUE(steps.wait(kStep));
  EXPECT_LT(indexOf("Watchb Serif"), 0);
  EXPECT_EQ(f.CurrentFontName, "DejaVu Sans");
  EXPECT_EQ(f.lblSample->text(), "Sample: DejaVu Sans");
  EXPECT_EQ(selectedFonts(f), (QStringList{"DejaVu Sans", "DejaVu Serif"}));
  EXPECT_EQ(f.FontCount, before);
}

// The program's own installation runs the step once; the watch sees its copy as taken in.
TEST_F(InstallTabTest, AnInstallationFromTheTabIsOneStep) {
  TfrmMain& f = startReal();
  const QString dir = fontFolder("own", {{"own.ttf", "Ownown"}});
  openFolder(dir);
  f.cmdPreview->click();
  f.cmdAddAll->click();
  QSignalSpy steps(tp::FontEvents::instance(), &tp::FontEvents::FontsChanged);
  f.cmdInstall->click();
  EXPECT_EQ(steps.count(), 1);
  EXPECT_FALSE(steps.wait(1000));
  EXPECT_EQ(shownTexts(), QStringList({"Installed 1 font"}));
  EXPECT_GE(indexOf("Ownown Sans"), 0);
}

// A named pipe in the font folder (which fontconfig's scan would open and wait on until
// someone writes to it) holds neither the window nor its watch: the fonts copied beside it
// reach the lists, the pipe is named in a warning, once, and listed nowhere.
TEST_F(InstallTabTest, ANamedPipeInTheFontFolderHoldsNothing) {
  TfrmMain& f = startReal();
  QSignalSpy steps(tp::FontEvents::instance(), &tp::FontEvents::FontsChanged);
  const QString pipe = fontsFolder + "evil.ttf";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  // Without the guard the scan would wait for good: a writer lets it go after a while, so
  // that the test ends (and fails) rather than hangs.
  std::thread unblock([pipe] {
    std::this_thread::sleep_for(std::chrono::seconds(40));
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  unblock.detach();
  writeRenamedFont("DejaVuSans.ttf", "Besidp", fontsFolder + "beside.ttf");
  QElapsedTimer took;
  took.start();
  ASSERT_TRUE(steps.wait(kStep));
  EXPECT_LT(took.elapsed(), 30000) << "the scan waited on the pipe";
  EXPECT_GE(indexOf("Besidp Sans"), 0);
  EXPECT_EQ(shownTexts(), QStringList{pipe + " is a named pipe (FIFO), not a font file: it is left out of the font "
                                             "list."});
  for (const QString& name : tp::ScreenFonts()) EXPECT_FALSE(name.contains("evil", Qt::CaseInsensitive));
  EXPECT_GE(f.FontCount, 1);
  QFile::remove(pipe);
}

}  // namespace
