#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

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
