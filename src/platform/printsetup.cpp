/*
 * Lets the user pick the current printer and, for the PDF printer, its file, resolution and paper.
 * The settings travel in a copy: it is filled from the printer, edited by the installed answerer
 * or else by the real dialog, and written back only on OK. Resolutions are brought into range
 * after either path, so an answerer need not do it.
 */
#include "platform/printsetup.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace tp {

namespace {

// Holds the one answerer for the whole process, made on first use. It starts empty, which selects
// the real dialog.
PrinterSetupAnswerer& answerer() {
  static PrinterSetupAnswerer a;
  return a;
}

// Blocks until the dialog closes. choice is written only after OK, so Cancel leaves it as it came.
bool runDialog(QWidget* parent, const std::vector<PrinterInfo>& printers, PrinterSetupChoice& choice) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QCoreApplication::translate("tp::PrintSetup", "Print Setup"));
  auto* top = new QVBoxLayout(&dlg);

  // Widgets and layouts are made without a parent; adding them to the dialog's layouts hands them
  // to dlg, which deletes them when it goes out of scope.
  auto* printerRow = new QFormLayout;
  auto* cboPrinter = new QComboBox;
  cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
  for (const PrinterInfo& p : printers) cboPrinter->addItem(p.name);
  cboPrinter->setCurrentIndex(choice.printerIndex);
  // A caption whose accelerator moves to its field.
  auto caption = [](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
  };
  printerRow->addRow(caption(QCoreApplication::translate("tp::PrintSetup", "&Printer:"), cboPrinter), cboPrinter);
  top->addLayout(printerRow);

  auto* grpPdf = new QGroupBox(QCoreApplication::translate("tp::PrintSetup", " PDF printer "));
  auto* form = new QFormLayout(grpPdf);
  auto* fileRow = new QHBoxLayout;
  auto* txtFile = new QLineEdit(choice.pdf.file);
  txtFile->setObjectName(QStringLiteral("txtFile"));
  txtFile->setMinimumWidth(320);
  auto* cmdBrowse = new QPushButton(QCoreApplication::translate("tp::PrintSetup", "&Browse..."));
  fileRow->addWidget(txtFile);
  fileRow->addWidget(cmdBrowse);
  form->addRow(QCoreApplication::translate("tp::PrintSetup", "File:"), fileRow);
  auto makeSpin = [](int value) {
    auto* s = new QSpinBox;
    // The range must come before the value: a new spin box stops at 99, so 300 set first would be
    // cut to 99.
    s->setRange(PdfSetup::kMinPpi, PdfSetup::kMaxPpi);
    s->setValue(value);
    s->setSuffix(QCoreApplication::translate("tp::PrintSetup", " dpi"));
    return s;
  };
  auto* spnX = makeSpin(choice.pdf.ppiX);
  auto* spnY = makeSpin(choice.pdf.ppiY);
  auto* resRow = new QHBoxLayout;
  resRow->addWidget(spnX);
  resRow->addWidget(new QLabel(QCoreApplication::translate("tp::PrintSetup", "across, ")));
  resRow->addWidget(spnY);
  resRow->addWidget(new QLabel(QCoreApplication::translate("tp::PrintSetup", "down")));
  resRow->addStretch();
  form->addRow(QCoreApplication::translate("tp::PrintSetup", "Resolution:"), resRow);
  auto* cboPaper = new QComboBox;
  cboPaper->addItems({QStringLiteral("Letter"), QStringLiteral("A4")});
  cboPaper->setCurrentIndex(choice.pdf.paper == TPaper::A4 ? 1 : 0);
  form->addRow(caption(QCoreApplication::translate("tp::PrintSetup", "P&aper:"), cboPaper), cboPaper);
  top->addWidget(grpPdf);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  top->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);

  // Without a selection the index is -1, so the sign is tested before the cast to size_t. OK is
  // barred only while the PDF printer is chosen with a blank file name.
  auto update = [&] {
    const int i = cboPrinter->currentIndex();
    const bool pdf = i >= 0 && size_t(i) < printers.size() && printers[size_t(i)].isPdf;
    grpPdf->setEnabled(pdf);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!pdf || !txtFile->text().trimmed().isEmpty());
  };
  QObject::connect(cboPrinter, &QComboBox::currentIndexChanged, &dlg, update);
  QObject::connect(txtFile, &QLineEdit::textChanged, &dlg, update);
  QObject::connect(cmdBrowse, &QPushButton::clicked, &dlg, [&] {
    const QString f = QFileDialog::getSaveFileName(&dlg, QCoreApplication::translate("tp::PrintSetup", "PDF File"), txtFile->text(),
                                                   QCoreApplication::translate("tp::PrintSetup", "PDF files (*.pdf)"));
    // An empty name means the file dialog was cancelled; the earlier text stays.
    if (!f.isEmpty()) txtFile->setText(f);
  });
  // The starting printer was selected before the signals were connected, so the first state has to
  // be set by hand.
  update();

  if (dlg.exec() != QDialog::Accepted) return false;
  choice.printerIndex = cboPrinter->currentIndex();
  choice.pdf.file = txtFile->text().trimmed();
  choice.pdf.ppiX = spnX->value();
  choice.pdf.ppiY = spnY->value();
  // Index 1 is A4 by the order in which the items were added above.
  choice.pdf.paper = cboPaper->currentIndex() == 1 ? TPaper::A4 : TPaper::Letter;
  return true;
}

}  // namespace

void setPrinterSetupAnswerer(PrinterSetupAnswerer a) {
  answerer() = std::move(a);
}

bool PrinterSetupDialog(QWidget* parent, TPrinter& printer) {
  PrinterSetupChoice choice{printer.PrinterIndex(), printer.Pdf()};
  const bool ok =
      answerer() ? answerer()(printer.Printers(), choice) : runDialog(parent, printer.Printers(), choice);
  if (!ok) return false;
  choice.pdf.ppiX = std::clamp(choice.pdf.ppiX, PdfSetup::kMinPpi, PdfSetup::kMaxPpi);
  choice.pdf.ppiY = std::clamp(choice.pdf.ppiY, PdfSetup::kMinPpi, PdfSetup::kMaxPpi);
  // With an empty file, possible when another printer is chosen, the printer keeps its whole
  // earlier PDF setup, resolution and paper included.
  if (!choice.pdf.file.isEmpty()) printer.Pdf() = choice.pdf;
  printer.SetPrinterIndex(choice.printerIndex);
  return true;
}

}  // namespace tp
