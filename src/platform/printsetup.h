#pragma once
// The printer setup dialog: chooses the current printer among the CUPS queues and the
// PDF printer, and holds the PDF printer's file, resolution and paper. It goes through
// a replaceable answerer, as the message boxes do, so that no test blocks on it.
#include <functional>
#include <vector>

#include "platform/printer.h"

class QWidget;

namespace tp {

// What the dialog shows and what the user leaves in it.
struct PrinterSetupChoice {
  int printerIndex = 0;
  PdfSetup pdf;
};

// Gets the printers and the choice as it stands; returns true for OK (the choice, as the
// answerer left it, is then taken), false for Cancel.
using PrinterSetupAnswerer =
    std::function<bool(const std::vector<PrinterInfo>& printers, PrinterSetupChoice& choice)>;
void setPrinterSetupAnswerer(PrinterSetupAnswerer answerer);  // empty: the real dialog

// Runs the dialog on the printer: OK sets its PrinterIndex and the PDF printer's setup
// (a resolution out of range is brought into it). Returns whether OK was chosen.
bool PrinterSetupDialog(QWidget* parent, TPrinter& printer);

}  // namespace tp
