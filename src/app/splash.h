#pragma once
#include <QWidget>

class QLabel;

// The title picture shown while the main window is built.
class TfrmSplash : public QWidget {
  Q_OBJECT
public:
  TfrmSplash();
  QWidget* Panel1;
  QLabel* Image1;
};

extern TfrmSplash* frmSplash;

// Shows the splash and has it painted before the main window is built.
void showSplash();
// Closes and destroys the splash, if it is still there.
void destroySplash();
