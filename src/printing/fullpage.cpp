// The Full Page Sample printout: one page per selected font.
#include "mainform/mainform.h"

void TfrmMain::PrintFullPage(tp::TCanvas& Canvas) {
  (void)Canvas;
}
