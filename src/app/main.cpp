// The program entry: the windows in their order, then the message loop.
#include <QIcon>
#include <QStyleFactory>

#include "app/program.h"
#include "install/installcli.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  if (const auto rc = runInstallCommand(argc, argv)) return *rc;
  tp::TApplication app(argc, argv);
  // One look on every desktop, close to the design's.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setWindowIcon(QIcon(QStringLiteral(":/typarium/art/icon-256.png")));
  createWindows();
  const int rc = app.exec();
  destroyWindows();
  return rc;
}
