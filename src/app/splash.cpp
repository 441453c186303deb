#include "app/splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "platform/layout.h"
#include "platform/scale.h"

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  // A task list shows the splash by this title while the program starts.
  setWindowTitle(QStringLiteral("Typarium"));
  setFixedSize(tp::S(470), tp::S(121));
  Panel1 = new QWidget(this);
  Panel1->setGeometry(rect());
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, tp::clBlue);
  Panel1->setPalette(pal);
  Panel1->setAutoFillBackground(true);
  Image1 = new QLabel(Panel1);
  tp::place(Image1, 9, 9, 452, 104);
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap(QStringLiteral(":/typarium/art/title.png")));
  tp::centreOnScreen(this);
}

void showSplash() {
  frmSplash = new TfrmSplash;
  frmSplash->show();
  frmSplash->repaint();
  // The event loop is not running yet: let the window system map and paint the window
  // now, so the picture is on the screen while the main window is built.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void destroySplash() {
  if (!frmSplash) return;
  frmSplash->hide();
  frmSplash->deleteLater();
  frmSplash = nullptr;
}
