// Long print jobs ended from outside (SIGTERM, Ctrl+C, a closed terminal, SIGKILL): what
// the program leaves beside the output and in the temporary folder, and what the next run
// removes. Real processes of the built program, signals sent by the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QThread>
#include <string>
#include <vector>

#include "testenv.h"

namespace {

void putFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// The program started with these arguments, TMPDIR pointing at `tmp`, every signal as the
// system sets it.
pid_t spawn(const QStringList& args, const QString& tmp) {
  std::vector<std::string> strings{TYPARIUM_PROGRAM};
  for (const QString& a : args) strings.push_back(a.toStdString());
  const std::string tmpdir = tmp.toStdString();
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// Waits (a bounded while) until `folder` holds an entry starting with `start` that holds a
// file itself: the job is well under way.
bool waitForWork(const QString& folder, const QString& start) {
  for (int i = 0; i < 6000; ++i) {
    for (const QString& e : entries(folder))
      if (e.startsWith(start) && !entries(folder + e).isEmpty()) return true;
    QThread::msleep(10);
  }
  return false;
}

struct KillCase {
  const char* what;
  int signal;
  bool images;  // --images, else a PDF
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.what;
}

class KilledJobTest : public ::testing::TestWithParam<KillCase> {
protected:
  QString root, fonts, out, tmp;
  QStringList fontFiles;
  void SetUp() override {
    root = tpt::freshFolder(QString::fromLatin1(GetParam().what));
    fonts = root + "fonts/";
    out = root + "out/";
    tmp = root + "tmp/";
    QDir().mkpath(fonts);
    QDir().mkpath(out);
    QDir().mkpath(tmp);
    // Faces enough for a job of several parts and some seconds: each file is a face of its own.
    const QByteArray plain = fileBytes(TYPARIUM_FONT_FILES "plain.ttf");
    for (int i = 0; i < 150; ++i) {
      fontFiles.append(fonts + QStringLiteral("p%1.ttf").arg(i, 3, 10, QLatin1Char('0')));
      putFile(fontFiles.back(), plain);
    }
  }
  QStringList jobArgs(const QStringList& files) const {
    const QStringList target =
        GetParam().images ? QStringList{"--images", out} : QStringList{"--output", out + "job.pdf"};
    return QStringList{"--print", "--sheets", "sample,chart,full,paragraphs,unicode"} + target + files;
  }
};

TEST_P(KilledJobTest, LeavesNothingOrWhatTheNextRunRemoves) {
  const KillCase& c = GetParam();
  const QString old = c.images ? out + "page-0001.png" : out + "job.pdf";
  putFile(old, "the earlier run's");
  const pid_t pid = spawn(jobArgs(fontFiles), tmp);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWork(out, c.images ? ".typarium-pages-" : ".job.pdf.parts-"));
  ASSERT_EQ(::kill(pid, c.signal), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // It ends as the signal ends a program: the shell sees 128 + the signal.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), c.signal);
  EXPECT_EQ(fileBytes(old), "the earlier run's");

  const QStringList left = entries(out);
  for (const QString& e : left)
    EXPECT_TRUE(e.startsWith('.') || e == QFileInfo(old).fileName()) << e.toStdString();
  if (c.signal != SIGKILL) {
    EXPECT_EQ(left, QStringList{QFileInfo(old).fileName()});
    EXPECT_TRUE(entries(tmp).filter("typarium-").isEmpty()) << entries(tmp).join(' ').toStdString();
    return;
  }
  // Killed outright: the next run removes what it left, and only that: not a folder of a
  // run that is alive (this test's own process number), nor a file of the user's that only
  // looks alike.
  ASSERT_GT(left.size(), 1);
  ASSERT_FALSE(entries(tmp).filter("typarium-faces-").isEmpty());
  QString tag;
  for (const QString& e : left)
    if (e.count('-') >= 3) tag = e.section('-', -2, -2);  // the machine
  ASSERT_FALSE(tag.isEmpty()) << left.join(' ').toStdString();
  const QString alive = QStringLiteral(".job.pdf.parts-%1-%2-abc").arg(::getpid()).arg(tag);
  QDir().mkpath(out + alive);
  putFile(out + alive + "/part-0002.pdf", "a running job's");
  putFile(out + ".job.pdf.parts-notes", "mine");
  const pid_t next = spawn(jobArgs({fontFiles.first()}), tmp);
  ASSERT_EQ(::waitpid(next, &status, 0), next);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  QStringList expected{".job.pdf.parts-notes", alive, "job.pdf"}, now = entries(out);
  expected.sort();
  now.sort();
  EXPECT_EQ(now, expected);
  EXPECT_EQ(fileBytes(out + alive + "/part-0002.pdf"), "a running job's");
  EXPECT_TRUE(entries(tmp).filter("typarium-").isEmpty()) << entries(tmp).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledJobTest,
                         ::testing::Values(KillCase{"Term", SIGTERM, false},
                                           KillCase{"Interrupt", SIGINT, false},
                                           KillCase{"Hangup", SIGHUP, true},
                                           KillCase{"Kill", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
