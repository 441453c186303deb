/*
 * Lays out a small fixed-size dialog: two centred text lines and an OK button, with positions
 * given in design units that the platform helpers turn into screen pixels. The constructor
 * announces the new object in the global frmAbout, and the destructor withdraws it. Clicking OK
 * leads through cmdOKClick to close(), which ends the dialog without deleting the object here.
 */
#include "app/about.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/connect.h"
#include "platform/layout.h"
#include "platform/scale.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  frmAbout = this;
  setWindowTitle(tr("About Typarium"));
  setFixedSize(tp::S(326), tp::S(204));
  setFont(tp::uiFont(13, false));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, tp::clAqua);
  setPalette(pal);
  setAutoFillBackground(true);

  // Each line is centred across the box, so a wider interface font never cuts it off.
  Label1 = new QLabel(QStringLiteral("Typarium"), this);
  Label1->setFont(tp::uiFont(20, true));
  QPalette navy = Label1->palette();
  navy.setColor(QPalette::WindowText, tp::clNavy);
  Label1->setPalette(navy);
  Label1->setAlignment(Qt::AlignCenter);
  tp::place(Label1, 0, 24, 326, 25);

  Label4 = new QLabel(tr("Version 3.0"), this);
  Label4->setFont(tp::uiFont(13, true));
  Label4->setAlignment(Qt::AlignCenter);
  tp::place(Label4, 0, 56, 326, 16);

  cmdOK = new QPushButton(tr("OK"), this);
  tp::place(cmdOK, 119, 144, 81, 41);
  cmdOK->setDefault(true);
  tp::onEvent(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });

  tp::centreOnScreen(this);
}

TfrmAbout::~TfrmAbout() {
  // The check matters when a second dialog was made meanwhile: frmAbout then names the newer one
  // and must keep it.
  if (frmAbout == this) frmAbout = nullptr;
}

void TfrmAbout::cmdOKClick() {
  close();
}
