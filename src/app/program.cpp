#include "app/program.h"

#include <QIcon>
#include <utility>

#include "app/about.h"
#include "app/splash.h"
#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "printing/printmsg.h"

void createWindows() {
  // The pictures are compiled into the program's library; this pulls them in.
  Q_INIT_RESOURCE(resources);
  // The icon's drawing at every size it has, so small ones are not blurred reductions.
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/typarium/art/icon-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  showSplash();
  if (auto* app = tp::TApplication::instance()) app->Title = tp::TApplication::ProgramTitle;
  tp::Printer();  // the printer object, before the catalogue asks it for its fonts
  // All windows live until the program ends.
  new TfrmMain;
  new TfrmPrinting;
  new TfrmAbout;
  new TfrmInstalling;
  frmMain->show();
}

void destroyWindows() {
  delete std::exchange(frmInstalling, nullptr);
  delete std::exchange(frmAbout, nullptr);
  delete std::exchange(frmPrinting, nullptr);
  delete frmMain;
  tp::destroyPrinter();  // before the application object goes
}
