#pragma once
#include <QDialog>

#include "printing/printrun.h"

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

  // The printouts' progress text, in lblPrinted; told to Progress as well.
  void SetProgress(const QString& text);
  // Printing from the command line: the job never shows the dialog.
  bool StayHidden = false;
  // What Cancel sets: the token of the job the dialog shows (the window's), or none.
  TCancelToken* Cancel = nullptr;

signals:
  void Progress(const QString& text);
};

extern TfrmPrinting* frmPrinting;
