#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The print progress dialog: not modal, hidden between jobs.
class TfrmPrinting : public QDialog {
  Q_OBJECT
public:
  TfrmPrinting();
  ~TfrmPrinting() override;  // clears frmPrinting
  QLabel* lblSelected;
  QLabel* lblPrinted;
  QPushButton* cmdCancel;
  void cmdCancelClick();
};

extern TfrmPrinting* frmPrinting;
