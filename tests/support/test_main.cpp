// Shared main of the GUI-side test binaries. Everything here happens before the
// application object exists, so that Qt and fontconfig see only the test's world.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdlib>
#include <string>

#include "fontset.h"
#include "platform/appdir.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/sheetchoice.h"
#include "testenv.h"

namespace tpt {
void setTempRoot(const QString& root);
}

namespace {

std::string makeRoot() {
  std::string base = TYPARIUM_TEST_TMP;
  QDir().mkpath(QString::fromStdString(base));
  std::string tmpl = base + "/run-XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    perror("mkdtemp");
    std::exit(2);
  }
  return tmpl;
}

void writeFontconfig(const std::string& root) {
  const std::string dataHome = root + "/data";
  std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n";
  for (const QString& d : tpt::pinnedFontFolders()) conf += "  <dir>" + d.toStdString() + "</dir>\n";
  conf += "  <dir>" + dataHome + "/fonts</dir>\n";
  // One cache for all test processes of the build, so only the first one scans.
  conf += std::string("  <cachedir>") + TYPARIUM_TEST_TMP + "/fontconfig-cache</cachedir>\n";
  conf += "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n";
  conf += "</fontconfig>\n";
  QFile f(QString::fromStdString(root + "/fonts.conf"));
  if (!f.open(QIODevice::WriteOnly) || f.write(conf.data(), qint64(conf.size())) != qint64(conf.size())) {
    std::fprintf(stderr, "cannot write the test fontconfig file\n");
    std::exit(2);
  }
}

void prepareEnvironment(const std::string& root) {
  for (const char* sub : {"/home", "/data/fonts", "/config", "/cache", "/runtime", "/program"})
    QDir().mkpath(QString::fromStdString(root + sub));
  chmod((root + "/runtime").c_str(), 0700);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program's texts in English, the language the tests read: no list of languages of
  // the user's (the programs the tests start load the first of them that they have).
  unsetenv("LANGUAGE");
  writeFontconfig(root);
  setenv("FONTCONFIG_FILE", (root + "/fonts.conf").c_str(), 1);
  unsetenv("FONTCONFIG_PATH");
  // No CUPS server of the user's: the tests see the built-in PDF printer unless a test
  // starts a server of its own.
  setenv("CUPS_SERVER", (root + "/no-cups.sock").c_str(), 1);
}

QtMessageHandler previousHandler = nullptr;
void messageFilter(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  // The offscreen platform's notes on what it cannot do for a window.
  if (msg.contains("This plugin does not support propagateSizeHints()") ||
      msg.contains("This plugin does not support raise()"))
    return;
  if (previousHandler) previousHandler(type, ctx, msg);
}

// A box shown by the code under test is recorded and answered from the script.
int scriptedAnswer(const tp::MessageRecord& r) {
  auto& log = tpt::messages();
  log.shown.push_back(r);
  if (!log.answers.empty()) {
    int a = log.answers.front();
    log.answers.pop_front();
    return a;
  }
  if (r.buttons.testFlag(tp::mbOK)) return tp::mrOk;
  if (r.buttons.testFlag(tp::mbNo)) return tp::mrNo;
  return tp::mrCancel;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = makeRoot();
  prepareEnvironment(root);
  tpt::setTempRoot(QString::fromStdString(root));
  previousHandler = qInstallMessageHandler(messageFilter);

  ::testing::InitGoogleTest(&argc, argv);
  int rc;
  {
    tp::TApplication app(argc, argv);
    tp::setProgramFolderForTesting(QString::fromStdString(root + "/program/"));
    tp::setMessageAnswerer(scriptedAnswer);
    // No test meets the real sheet dialog: unless a test answers it, it is cancelled.
    tp::setSheetChoiceAnswerer([](tp::SheetChoice&) { return false; });
    rc = RUN_ALL_TESTS();
    tp::destroyPrinter();
  }
  // Fontconfig reads its configuration until the very end; the folder goes last.
  QDir(QString::fromStdString(root)).removeRecursively();
  return rc;
}
