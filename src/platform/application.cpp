#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/help.h"

namespace tp {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TApplication::~TApplication() {
  destroyHelpWindow();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    showCurrentException();
    return false;
  }
}

TApplication* TApplication::instance() {
  return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents();
}

}  // namespace tp
