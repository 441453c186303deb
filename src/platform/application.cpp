#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/scale.h"

namespace tp {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Before any widget exists: Qt's own default ("Sans Serif") is an alias, not a family,
  // and laying out a single widget in it sets off the search over every family.
  setFont(uiFont(13));
}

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
