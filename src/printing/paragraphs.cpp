// The Text Paragraphs printout: one page per selected font, the paragraph at each
// checked size.
#include "mainform/mainform.h"

void TfrmMain::PrintParagraphs(tp::TCanvas& Canvas) {
  (void)Canvas;
}
