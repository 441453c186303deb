// Printing on a real CUPS queue: a private scheduler of the test's own, whose queue
// saves every job it gets as a file.
#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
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

  bool start() {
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
              "if [ -n \"$6\" ]; then cat \"$6\" > \"${DEVICE_URI#save:}/job-$1\"; "
              "else cat > \"${DEVICE_URI#save:}/job-$1\"; fi\n",
              QFile::Permissions(0x7755));
    writeFile(
        dir + "/cupsd.conf",
        ("Listen " + socket +
         "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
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

  ~PrivateCups() {
    if (daemon_.state() != QProcess::NotRunning) {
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
  const int ppi = f.PrinterPpiY;
  EXPECT_GE(ppi, 72);
  EXPECT_EQ(f.PrinterPpiX, ppi);  // the queue's resolution
  // 30 fonts at 10 points: 11 a page, three pages, three documents.
  ASSERT_EQ(documents(), "begin end begin end begin end");

  ASSERT_TRUE(QTest::qWaitFor([&] { return cups.jobs().size() >= 3; }, 30000))
      << "jobs saved: " << cups.jobs().join(' ').toStdString() << "\n"
      << cups.log().toStdString();
  ASSERT_EQ(cups.jobs().size(), 3);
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

}  // namespace
