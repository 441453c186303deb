/*
 * Declares the About box and the global pointer to the one last built.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
  Q_OBJECT
public:
  TfrmAbout();
  ~TfrmAbout() override;  // clears frmAbout
  QLabel* Label1;
  QLabel* Label4;
  QPushButton* cmdOK;
  void cmdOKClick();
};

extern TfrmAbout* frmAbout;
