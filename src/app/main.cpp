// The program entry: the command line's modes that need no window; otherwise the windows
// in their order, then the message loop.
#include <QStyleFactory>
#include <cstring>
#include <vector>

#include "app/cmdline.h"
#include "app/printcli.h"
#include "app/program.h"
#include "fontinfo/infocli.h"
#include "install/installcli.h"
#include "platform/application.h"
#include "platform/fontscan.h"
#include "platform/runfiles.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
  if (const auto rc = runInfoOption(argc, argv)) return *rc;      // --help, --version
  // fontconfig's first reading of the font folders, before anything (Qt too) asks for
  // fonts: a named pipe in a font folder cannot hold the program.
  tp::reloadFontconfig();
  // A run ended by SIGTERM, SIGINT or SIGHUP takes its temporary files with it.
  tp::cleanUpOnSignals();
  if (isPrintCommand(argc, argv)) return printCommandMain(argc, argv);
  if (isInfoCommand(argc, argv)) return infoCommandMain(argc, argv);
  if (const auto rc = runInstallCommand(argc, argv)) return *rc;  // --install, --installed, --uninstall

  // Qt's own options (-style, -platform ...) are for Qt, but only before "--": what follows
  // is file names, which Qt must not take for options.
  int qtArgc = 1;
  while (qtArgc < argc && std::strcmp(argv[qtArgc], "--") != 0) ++qtArgc;
  std::vector<char*> qtArgv(argv, argv + qtArgc);
  qtArgv.push_back(nullptr);
  const int fileArgs = qtArgc;
  tp::TApplication app(qtArgc, qtArgv.data());
  tp::loadTranslations();
  QStringList arguments = app.arguments();
  for (int i = fileArgs; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const StartArguments start = parseStartArguments(arguments);
  if (const auto rc = reportUsageError(start)) return *rc;
  // One look on every desktop, close to the design's.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Ties the windows to the desktop entry (its name and icon in docks and task bars).
  app.setDesktopFileName(QStringLiteral("org.typarium.Typarium"));
  createWindows();
  openFontFileWhenShown(start.fontFile);
  const int rc = app.exec();
  destroyWindows();
  return rc;
}
