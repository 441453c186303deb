#include "app/program.h"

#include <utility>

#include "app/about.h"
#include "app/splash.h"
#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "printing/printmsg.h"

void createWindows() {
  // The pictures are compiled into the program's library; this pulls them in.
  Q_INIT_RESOURCE(resources);
  showSplash();
  if (auto* app = tp::TApplication::instance()) app->Title = tp::TApplication::ProgramTitle;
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
}
