// Files replaced whole or not at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "platform/atomicfile.h"
#include "testenv.h"

namespace {

// A file that can't be opened reads as "<missing>", so a check against expected bytes tells a lost
// file from an empty one.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE leaves only this helper when it fails, not the test that called it, and it compiles
// here because the function returns void. The bytes are flushed when f is destroyed, so a caller
// can read the file back at once.
void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The folder holds exactly these names (no temporary file left over).
QStringList names(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Lowers the file size limit for one scope, so that a write fails halfway.
class SizeLimit {
public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit returns an error instead, and that is the path the test needs.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = old_;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the destructor
    // raise the soft one again without privileges.
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~SizeLimit() {
    // The limit goes back up before the old handler returns, so no write in between can meet the
    // low limit with the signal active.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

private:
  rlimit old_{};
  void (*old_handler_)(int);
};

TEST(AtomicFile, ReplaceKeepsModeFollowsLinksAndLeavesNoTemporaryFile) {
  const QString dir = tpt::freshFolder("replace");
  write(dir + "a", "old");
  ::chmod(QFile::encodeName(dir + "a").constData(), 0640);
  // The link stands at "link" and points to "a". The replacement is asked for through the link,
  // and the checks below expect the new bytes and the old mode 0640 on "a", with the link still a
  // link.
  ASSERT_TRUE(QFile::link(dir + "a", dir + "link"));
  ASSERT_TRUE(tp::replaceFile(dir + "link", "new"));
  EXPECT_EQ(contents(dir + "a"), "new");
  EXPECT_TRUE(QFileInfo(dir + "link").isSymLink());
  struct stat st {};
  ::stat(QFile::encodeName(dir + "a").constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(names(dir), (QStringList{"a", "link"}));
}

TEST(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFile) {
  const QString dir = tpt::freshFolder("halfway");
  write(dir + "a", "old");
  // The source is written before the limit is lowered, because the limit holds for the whole
  // process and would cut this write short too.
  write(dir + "src", QByteArray(100000, 'x'));
  {
    // 4096 bytes is far below the 100000 to be written, so each attempt can start its output but
    // not finish it.
    SizeLimit limit(4096);
    EXPECT_FALSE(tp::replaceFile(dir + "a", QByteArray(100000, 'y')));
    EXPECT_FALSE(tp::copyFileAtomically(dir + "src", dir + "a"));
    EXPECT_FALSE(tp::copyFileAtomically(dir + "src", dir + "new"));
  }
  EXPECT_EQ(contents(dir + "a"), "old");
  // "new" must be absent: a failed copy to a name that did not exist leaves nothing under that
  // name.
  EXPECT_EQ(names(dir), (QStringList{"a", "src"}));
}

TEST(AtomicFile, CopyReplacesWholeAndRefusesWhatIsNoRegularFile) {
  const QString dir = tpt::freshFolder("copy");
  const QByteArray big(300000, 'z');
  write(dir + "src", big);
  write(dir + "dst", "old");
  ASSERT_TRUE(tp::copyFileAtomically(dir + "src", dir + "dst"));
  EXPECT_EQ(contents(dir + "dst"), big);
  ASSERT_TRUE(QDir(dir).mkdir("folder"));
  EXPECT_FALSE(tp::copyFileAtomically(dir + "folder", dir + "x"));    // source a folder
  EXPECT_FALSE(tp::copyFileAtomically(dir + "src", dir + "folder"));  // target a folder
  EXPECT_FALSE(tp::copyFileAtomically(dir + "missing", dir + "x"));
  // The list holds files but no folders, so "folder" doesn't appear although it exists. The
  // absence of "x" shows that the refused copies created nothing.
  EXPECT_EQ(names(dir), (QStringList{"dst", "src"}));
}

TEST(AtomicFile, PendingFileReplacesOnlyOnCommit) {
  const QString dir = tpt::freshFolder("pending");
  write(dir + "out.pdf", "old");
  {
    tp::PendingFile pending(dir + "out.pdf");
    ASSERT_TRUE(pending.isOpen());
    // Text goes to the temporary path while the target keeps its old bytes. Leaving this scope
    // without commit() must remove the temporary file, as the check of names after it shows.
    write(pending.tempPath(), "abandoned");
    EXPECT_EQ(contents(dir + "out.pdf"), "old");
  }
  EXPECT_EQ(names(dir), QStringList{"out.pdf"});
  {
    tp::PendingFile pending(dir + "out.pdf");
    write(pending.tempPath(), "new");
    EXPECT_TRUE(pending.commit());
    EXPECT_FALSE(pending.commit());  // once
  }
  EXPECT_EQ(contents(dir + "out.pdf"), "new");
  EXPECT_EQ(names(dir), QStringList{"out.pdf"});
  EXPECT_FALSE(tp::PendingFile(dir + "no/such/folder/x.pdf").isOpen());
}

}  // namespace
