// The program entry: the command line's modes that need no window; otherwise the windows
// in their order, then the message loop.
#include <QStyleFactory>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "app/cmdline.h"
#include "app/printcli.h"
#include "app/program.h"
#include "fontinfo/infocli.h"
#include "install/installcli.h"
#include "platform/application.h"
#include "platform/fontscan.h"
#include "platform/pathbytes.h"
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
  // Without a display the window cannot be; Qt would end the program with an abort.
  if (const auto message = noDisplayMessage()) {
    std::fputs(message->toLocal8Bit().constData(), stderr);
    return 1;
  }
  std::optional<NoDisplayGuard> guard(std::in_place);
  tp::TApplication app(qtArgc, qtArgv.data());
  guard.reset();
  tp::loadTranslations();
  // What Qt left of the arguments, with every byte kept (a file name that is not UTF-8 is
  // a file all the same; Qt's own list would hold U+FFFD for such a byte).
  QStringList arguments;
  for (int i = 0; i < qtArgc; ++i) arguments.append(tp::pathFromBytes(qtArgv[size_t(i)]));
  for (int i = fileArgs; i < argc; ++i) arguments.append(tp::pathFromBytes(argv[i]));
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
