#include "app/program.h"

#include <QIcon>
#include <QTimer>
#include <utility>

#include "app/about.h"
#include "app/splash.h"
#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/faces.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "printwindows/printmsg.h"

namespace {

// Once the font list has first been drawn, and the start is over, the look-ups of many
// face names are made ready while the program waits for the user: the first clicks and
// views then find every name at once (with thousands of families, making them ready
// weighs as much as a few clicks).
class AfterFirstPaint : public QObject {
public:
  explicit AfterFirstPaint(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, watched, [] {
        tp::fontSource().prepareLookups();
        tp::prepareFaceLookups();
      });
      deleteLater();
    }
    return false;
  }
};

}  // namespace

void createWindows() {
  // The font list's names are read on another thread while the splash and the windows are
  // made; the list takes them when the main window fills it.
  tp::fontSource().prepareNames();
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
  new AfterFirstPaint(frmMain->lstFonts->viewport());
  frmMain->show();
}

void destroyWindows() {
  delete std::exchange(frmInstalling, nullptr);
  delete std::exchange(frmAbout, nullptr);
  delete std::exchange(frmPrinting, nullptr);
  delete frmMain;
  tp::destroyPrinter();  // before the application object goes
}
