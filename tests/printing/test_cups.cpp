// Printing on a real CUPS queue: a private scheduler of the test's own, whose queue
// saves every job it gets as a file.
#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>

#include "print_fixture.h"

namespace {

bool canConnect(const QString& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(socketPath);
  if (size_t(p.size()) >= sizeof addr.sun_path) {
    ::close(fd);
    return false;
  }
  memcpy(addr.sun_path, p.constData(), size_t(p.size()));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

void writeFile(const QString& path, const QByteArray& text, QFile::Permissions perms = {}) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(text);
  f.close();
  if (perms) f.setPermissions(perms);
}

// A scheduler in a folder of its own, listening on its own socket, with one queue "q"
// whose backend copies each job to out/job-N.
class PrivateCups {
public:
  QString dir, socket, out, whyNot;

  // conf: more lines of cupsd.conf.
  bool start(const QString& conf = {}) {
    if (!QFile::exists("/usr/sbin/cupsd") || !QFile::exists("/usr/lib/cups/daemon/cups-exec")) {
      whyNot = "cupsd is not installed (Debian packages cups-daemon and cups-client)";
      return false;
    }
    if (geteuid() != 0) {
      whyNot = "cupsd runs its backends as the user lp, which needs root";
      return false;
    }
    // The socket path must be short; the build tree may be deep.
    char tmpl[] = "/tmp/typarium-cups-XXXXXX";
    if (!mkdtemp(tmpl)) {
      whyNot = "no temporary folder";
      return false;
    }
    dir = QString::fromLocal8Bit(tmpl);
    socket = dir + "/cups.sock";
    out = dir + "/out";
    for (const char* sub : {"bin/backend", "bin/filter", "bin/cgi-bin", "bin/notifier", "bin/monitor",
                            "bin/driver", "spool", "cache", "state", "tmp", "log", "out", "ppd"})
      QDir().mkpath(dir + "/" + sub);
    QFile::link("/usr/lib/cups/daemon", dir + "/bin/daemon");
    QFile(dir).setPermissions(QFile::Permissions(0x7755));
    QFile(out).setPermissions(QFile::Permissions(0x7777));
    writeFile(dir + "/bin/backend/save",
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct save \"Unknown\" \"Save jobs as files\"'; exit 0; fi\n"
              "printf '%s\\n' \"$3\" > \"${DEVICE_URI#save:}/title-$1\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\" > \"${DEVICE_URI#save:}/job-$1\"; "
              "else cat > \"${DEVICE_URI#save:}/job-$1\"; fi\n",
              QFile::Permissions(0x7755));
    writeFile(
        dir + "/cupsd.conf",
        ("Listen " + socket +
         "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n" + conf)
            .toUtf8());
    writeFile(dir + "/cups-files.conf",
              QString("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                      "TempDir %1/tmp\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                      "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                      "FileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n")
                  .arg(dir)
                  .toUtf8());
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    daemon_.start("/usr/sbin/cupsd", {"-f", "-c", dir + "/cupsd.conf", "-s", dir + "/cups-files.conf"});
    if (!daemon_.waitForStarted(10000)) {
      whyNot = "cupsd did not start: " + daemon_.errorString();
      return false;
    }
    if (!QTest::qWaitFor([&] { return canConnect(socket) || daemon_.state() != QProcess::Running; }, 15000) ||
        !canConnect(socket)) {
      whyNot = "cupsd did not listen: " + QString::fromLocal8Bit(daemon_.readAll()) + log();
      return false;
    }
    use();
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start("lpadmin", {"-p", "q", "-v", "save:" + out, "-E", "-m", "raw"});
    if (!lpadmin.waitForFinished(20000) || lpadmin.exitCode() != 0) {
      whyNot = "lpadmin could not make the queue: " + QString::fromLocal8Bit(lpadmin.readAll());
      return false;
    }
    return true;
  }

  // Points this process's CUPS clients (libcups and Qt's) at the scheduler.
  void use() {
    qputenv("CUPS_SERVER", socket.toUtf8());
    cupsSetServer(socket.toUtf8().constData());
  }

  QString log() const {
    QFile f(dir + "/log/error_log");
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
  }

  QStringList jobs() const { return QDir(out).entryList({"job-*"}, QDir::Files, QDir::Name); }
  // The titles of the jobs the queue printed, in the order of their numbers.
  QStringList titles() const {
    QStringList t;
    for (const QString& job : jobs()) {
      QFile f(out + "/title-" + job.mid(4));
      t << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString());
    }
    return t;
  }
  qint64 pid() const { return daemon_.processId(); }
  void stop() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(10000)) daemon_.kill();
    daemon_.waitForFinished(5000);
    QFile::remove(socket);
  }

  // Runs a CUPS command line tool against the scheduler; its exit status (-1: no end).
  static int tool(const QString& name, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(name, args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished(5000);
      return -1;
    }
    return p.exitCode();
  }

  ~PrivateCups() {
    if (daemon_.state() != QProcess::NotRunning) {
      ::kill(pid_t(daemon_.processId()), SIGCONT);  // a test may have stopped it
      daemon_.terminate();
      if (!daemon_.waitForFinished(10000)) daemon_.kill();
      daemon_.waitForFinished(5000);
    }
    // Back to the test environment's socket where nothing listens.
    const QByteArray none = (tpt::tempRoot() + "/no-cups.sock").toUtf8();
    qputenv("CUPS_SERVER", none);
    cupsSetServer(none.constData());
    if (!dir.isEmpty()) QDir(dir).removeRecursively();
  }

private:
  QProcess daemon_;
};

class CupsTest : public PrintTest {};

TEST_F(CupsTest, EveryDocumentOfAJobIsAJobOfTheQueue) {
  PrivateCups cups;
  if (!cups.start()) GTEST_SKIP() << "no private CUPS server: " << cups.whyNot.toStdString();

  // The queue is among the printers, before the PDF printer.
  tp::destroyPrinter();
  const auto& printers = tp::Printer().Printers();
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0].name, "q");
  EXPECT_FALSE(printers[0].isPdf);
  EXPECT_TRUE(printers[1].isPdf);

  TfrmMain& f = start(numberedFonts(30), true, {printers[0]});
  ASSERT_EQ(tp::Printer().PrinterIndex(), 0);
  tp::Printer().setTrace(writer.get());
  f.chkSample->setChecked(true);
  selectNumbered(30);
  f.cmdPrintClick();
  ASSERT_TRUE(f.PrintJobError.isEmpty()) << f.PrintJobError.toStdString();
  const int ppi = tp::Printer().GetDeviceCaps(tp::LOGPIXELSY);
  EXPECT_GE(ppi, 72);
  EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSX), ppi);  // the queue's resolution
  // 30 fonts at 10 points: 11 a page, three pages, three documents.
  ASSERT_EQ(documents(), "begin end begin end begin end");

  ASSERT_TRUE(QTest::qWaitFor([&] { return cups.jobs().size() >= 3; }, 30000))
      << "jobs saved: " << cups.jobs().join(' ').toStdString() << "\n"
      << cups.log().toStdString();
  ASSERT_EQ(cups.jobs().size(), 3);
  // Jobs that can be told apart in the queue: the sheet and the fonts of each page.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !cups.titles().contains(QString()); }, 10000));
  EXPECT_EQ(cups.titles(), (QStringList{"Typarium: Sample Text, 11 fonts", "Typarium: Sample Text, 11 fonts",
                                        "Typarium: Sample Text, 8 fonts"}));
  for (const QString& job : cups.jobs()) {
    // The backend may still be writing the last one.
    QByteArray bytes;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          bytes = fileBytes(cups.out + "/" + job);
          return bytes.trimmed().endsWith("%%EOF");
        },
        10000));
    EXPECT_TRUE(bytes.startsWith("%PDF-")) << job.toStdString();
    EXPECT_EQ(pdfPages(bytes), 1) << job.toStdString();
    // Each face's own font program, its codes mapped to the subset's glyphs, as in the PDF
    // printer's file (Qt's writer's programs map them one to one).
    EXPECT_TRUE(bytes.contains("/CIDToGIDMap")) << job.toStdString();
    EXPECT_FALSE(bytes.contains("/CIDToGIDMap /Identity")) << job.toStdString();
  }

  // A queue that refuses jobs: one message naming it, and nothing left open.
  QProcess reject;
  reject.start("cupsreject", {"q"});
  ASSERT_TRUE(reject.waitForFinished(20000));
  ASSERT_EQ(reject.exitCode(), 0);
  tpt::messages().clear();
  trace.clear();
  selectNumbered(1);
  f.cmdPrintClick();
  EXPECT_TRUE(f.PrintJobError.startsWith("The printer q cannot print: ")) << f.PrintJobError.toStdString();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, f.PrintJobError);
  EXPECT_FALSE(tp::Printer().InJob());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(cups.jobs().size(), 3);
}

// The printer's limit on a server without progress, for one test.
struct ServerTimeout {
  std::chrono::milliseconds saved = tp::TPrinter::ServerTimeout;
  explicit ServerTimeout(std::chrono::milliseconds limit) { tp::TPrinter::ServerTimeout = limit; }
  ~ServerTimeout() { tp::TPrinter::ServerTimeout = saved; }
};

TEST_F(CupsTest, PerFontSheetsNameTheirFontInTheJobsTitle) {
  PrivateCups cups;
  if (!cups.start()) GTEST_SKIP() << "no private CUPS server: " << cups.whyNot.toStdString();
  tp::destroyPrinter();
  TfrmMain& f = start(numberedFonts(3), true, {tp::Printer().Printers()[0]});
  f.chkCharChart->setChecked(true);
  f.chkBold->setChecked(true);
  selectNumbered(2);
  f.cmdPrintClick();
  ASSERT_TRUE(f.PrintJobError.isEmpty()) << f.PrintJobError.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return cups.jobs().size() >= 2 && !cups.titles().contains(QString()); },
                              30000));
  EXPECT_EQ(cups.titles(), (QStringList{"Typarium: Character Chart, Font 01 - Bold",
                                        "Typarium: Character Chart, Font 02 - Bold"}));
}

// A scheduler that stops answering mid-job (SIGSTOP): the window's events go on while the
// document waits, and the job gives up with one message once nothing has moved for the
// printer's limit. Cancel gives the waiting document up at once.
TEST_F(CupsTest, AServerThatStopsAnsweringEndsTheJobNotTheProgram) {
  PrivateCups cups;
  if (!cups.start()) GTEST_SKIP() << "no private CUPS server: " << cups.whyNot.toStdString();
  tp::destroyPrinter();
  TfrmMain& f = start(numberedFonts(30), true, {tp::Printer().Printers()[0]});
  f.chkSample->setChecked(true);
  selectNumbered(30);
  const ServerTimeout limit(std::chrono::milliseconds(1500));

  // Stopped when the second page begins: the first is in the queue.
  auto stopAtSecondPage = QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Samples Printed: 12") ::kill(pid_t(cups.pid()), SIGSTOP);
  });
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(50);
  QElapsedTimer clock;
  clock.start();
  f.cmdPrintClick();
  const qint64 took = clock.elapsed();
  ticker.stop();
  QObject::disconnect(stopAtSecondPage);
  EXPECT_EQ(f.PrintJobError, "The printer q cannot print: The print server does not answer");
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, f.PrintJobError);
  EXPECT_GE(took, 1500);
  EXPECT_LT(took, 20000);
  EXPECT_GE(ticks, 10) << "the window's events ran while the server was waited for";
  EXPECT_FALSE(tp::Printer().InJob());
  EXPECT_FALSE(dialog->isVisible());

  // Still stopped; with a long limit, Cancel ends the wait.
  const ServerTimeout longLimit(std::chrono::milliseconds(60000));
  tpt::messages().clear();
  QTimer::singleShot(300, [&] { dialog->cmdCancel->click(); });
  clock.restart();
  f.cmdPrintClick();
  EXPECT_LT(clock.elapsed(), 20000);
  EXPECT_TRUE(f.PrintCancelled);
  EXPECT_FALSE(tp::Printer().InJob());
  ::kill(pid_t(cups.pid()), SIGCONT);
}

TEST_F(CupsTest, APausedQueueIsToldAndAQueueGoneIsOneMessageInCupsWords) {
  PrivateCups cups;
  if (!cups.start()) GTEST_SKIP() << "no private CUPS server: " << cups.whyNot.toStdString();
  tp::destroyPrinter();
  TfrmMain& f = start(numberedFonts(30), true, {tp::Printer().Printers()[0]});
  f.chkSample->setChecked(true);

  ASSERT_EQ(PrivateCups::tool("cupsdisable", {"q"}), 0);
  selectNumbered(1);
  f.cmdPrintClick();
  EXPECT_TRUE(f.PrintJobError.isEmpty()) << f.PrintJobError.toStdString();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text,
            "The printer q is paused: the jobs wait in its queue until it is resumed.");
  EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtWarning);
  ASSERT_EQ(PrivateCups::tool("cupsenable", {"q"}), 0);

  // Deleted while its second page is made.
  tpt::messages().clear();
  selectNumbered(30);
  auto deleteAtSecondPage = QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Samples Printed: 12") PrivateCups::tool("lpadmin", {"-x", "q"});
  });
  f.cmdPrintClick();
  QObject::disconnect(deleteAtSecondPage);
  ASSERT_EQ(tpt::messages().shown.size(), 1u) << "one message";
  EXPECT_EQ(tpt::messages().shown[0].text, f.PrintJobError);
  // The scheduler's own words, not those of a lookup that found no file.
  EXPECT_EQ(f.PrintJobError, "The printer q cannot print: The printer or class does not exist.");
  EXPECT_FALSE(tp::Printer().InJob());

  // A scheduler that has gone: not a queue that does not exist.
  cups.stop();
  tpt::messages().clear();
  selectNumbered(1);
  f.cmdPrintClick();
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(f.PrintJobError, "The printer q cannot print: print server not reachable (" + cups.socket + ")");
}

// A scheduler that refuses a job (here: its limit of jobs reached while they wait in a paused
// queue) says why; the job stops with that reason, never a message without one.
TEST_F(CupsTest, AJobTheSchedulerRefusesIsToldWithItsReason) {
  PrivateCups cups;
  if (!cups.start("MaxJobs 1\n")) GTEST_SKIP() << "no private CUPS server: " << cups.whyNot.toStdString();
  tp::destroyPrinter();
  TfrmMain& f = start(numberedFonts(30), true, {tp::Printer().Printers()[0]});
  f.chkSample->setChecked(true);
  ASSERT_EQ(PrivateCups::tool("cupsdisable", {"q"}), 0);
  selectNumbered(30);  // three pages, three jobs
  f.cmdPrintClick();
  EXPECT_EQ(f.PrintJobError.section(": ", 0, 0), "The printer q cannot print");
  const QString reason = f.PrintJobError.section(": ", 1);
  EXPECT_EQ(reason, "Too many active jobs.") << "the scheduler's own words";
  EXPECT_FALSE(tp::Printer().InJob());
}

}  // namespace
