/*
 * Builds the fixed-size progress dialog and publishes it through the global frmPrinting. Progress
 * text goes to a label and out again as a signal; a click on the button is passed on to the job's
 * cancel token, if one is set, and does not itself close the dialog.
 */
#include "printwindows/printmsg.h"

#include <QLabel>
#include <QPushButton>

#include "platform/connect.h"
#include "platform/layout.h"
#include "platform/scale.h"

TfrmPrinting* frmPrinting = nullptr;

TfrmPrinting::TfrmPrinting()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  frmPrinting = this;
  setWindowTitle(tr("Printing"));
  setModal(false);
  setFixedSize(tp::S(284), tp::S(136));
  setFont(tp::uiFont(13, true));
  lblSelected = tp::centredLabel(this, tr("Fonts Selected:"), 8, 16, 261, 20, 17);
  lblPrinted = tp::centredLabel(this, tr("Printed:"), 8, 44, 261, 20, 17);
  cmdCancel = new QPushButton(tr("&Cancel"), this);
  tp::place(cmdCancel, 100, 88, 89, 33);
  cmdCancel->setFocus();
  tp::onEvent(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
  tp::centreOnScreen(this);
}

TfrmPrinting::~TfrmPrinting() {
  // A dialog built later has taken frmPrinting over; its pointer must survive this one's end.
  if (frmPrinting == this) frmPrinting = nullptr;
}

void TfrmPrinting::SetProgress(const QString& text) {
  lblPrinted->setText(text);
  emit Progress(text);
}

void TfrmPrinting::cmdCancelClick() {
  if (Cancel) Cancel->Cancel();
}
