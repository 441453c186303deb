/*
 * Builds a parentless progress window with two labels and a Cancel button, reachable through one
 * global pointer while it exists; cancelling only raises a flag on the main form and leaves the
 * window open.
 */
#include "install/instmsg.h"

#include <QLabel>
#include <QPushButton>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/layout.h"
#include "platform/scale.h"

TfrmInstalling* frmInstalling = nullptr;

TfrmInstalling::TfrmInstalling() : QWidget(nullptr, Qt::Window) {
  frmInstalling = this;
  setWindowTitle(tr("Installing Fonts"));
  setFont(tp::uiFont(13, false));
  resize(tp::S(292 - 8), tp::S(167 - 27));  // the outer size less a standard frame
  lblSelected = tp::centredLabel(this, tr("Fonts Selected:"), 8, 16, 261, 20, 17);
  lblInstalled = tp::centredLabel(this, tr("Installed:"), 8, 44, 261, 20, 17);
  cmdCancel = new QPushButton(tr("&Cancel"), this);
  cmdCancel->setFont(tp::uiFont(13, true));
  tp::place(cmdCancel, 100, 88, 89, 33);
  tp::onEvent(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
  // Comes after resize, since the centred position depends on the final size.
  tp::centreOnScreen(this);
}

TfrmInstalling::~TfrmInstalling() {
  // A later instance may have taken over the pointer, which must then survive this one's
  // destruction.
  if (frmInstalling == this) frmInstalling = nullptr;
}

void TfrmInstalling::cmdCancelClick() {
  if (frmMain) frmMain->InstallCancelled = true;
}
