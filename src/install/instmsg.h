#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// Set by the Cancel button of the install progress dialog; the installation tests it
// after each font.
extern bool InstallCancelled;

// The install progress dialog: not modal, shown only while fonts are installed.
class TfrmInstalling : public QWidget {
  Q_OBJECT
public:
  TfrmInstalling();
  ~TfrmInstalling() override;  // clears frmInstalling
  QLabel* lblSelected;
  QLabel* lblInstalled;
  QPushButton* cmdCancel;
  void cmdCancelClick();
};

extern TfrmInstalling* frmInstalling;
