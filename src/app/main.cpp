// The program entry: the windows in their order, then the message loop.
#include <QIcon>
#include <QStyleFactory>

#include "app/program.h"
#include "platform/application.h"
#include "printing/printcli.h"

int main(int argc, char** argv) {
  if (isPrintCommand(argc, argv)) return printCommandMain(argc, argv);
  tp::TApplication app(argc, argv);
  // One look on every desktop, close to the design's.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setWindowIcon(QIcon(QStringLiteral(":/typarium/art/icon-256.png")));
  createWindows();
  const int rc = app.exec();
  destroyWindows();
  return rc;
}
