// The Character Chart printout: one page per selected font, the characters 33 to 255.
#include "mainform/mainform.h"

void TfrmMain::PrintCharacterChart(tp::TCanvas& Canvas) {
  (void)Canvas;
}
