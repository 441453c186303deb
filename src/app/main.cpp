// The program entry: the splash first, then the windows in their order, then the loop.
#include <QIcon>
#include <QStyleFactory>

#include "app/about.h"
#include "app/splash.h"
#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "printing/printmsg.h"

int main(int argc, char** argv) {
  tp::TApplication app(argc, argv);
  // One look on every desktop, close to the design's.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setWindowIcon(QIcon(QStringLiteral(":/typarium/art/icon-256.png")));

  showSplash();
  app.Title = QStringLiteral("Typarium 3.0");

  TfrmMain mainWindow;
  TfrmPrinting printing;
  TfrmAbout about;
  TfrmInstalling installing;

  mainWindow.show();
  return app.exec();
}
