// The print job behind the Print button, the lock it holds while it runs, and the
// printer setup behind Print Setup.
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <algorithm>
#include <exception>

#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/connect.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/printsetup.h"
#include "platform/round.h"
#include "printing/printmsg.h"

// While a job runs, what would change what it reads is locked: Print and Print Setup,
// the font list and Select All, and every tab but the current one. Cancel stays live.
// One guard for the whole job, whatever loop it is in; released when the job ends, by
// an error too.
class TfrmMain::PrintJobLock {
public:
  explicit PrintJobLock(TfrmMain& form) : form_(form), focus_(QApplication::focusWidget()) {
    form_.printJobRunning_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{form_.cmdPrint, form_.cmdPrintSetup, form_.cmdSelectAll,
                                                      form_.lstFonts})
      if (w->isEnabled()) {
        w->setEnabled(false);
        widgets_.push_back(w);
      }
    QTabWidget* tabs = form_.PageControl1;
    for (int i = 0; i < tabs->count(); ++i)
      if (i != tabs->currentIndex() && tabs->isTabEnabled(i)) {
        tabs->setTabEnabled(i, false);
        tabs_.push_back(i);
      }
  }
  ~PrintJobLock() { release(); }
  void release() {
    for (QWidget* w : widgets_) w->setEnabled(true);
    // Disabling the focused Print button sent the focus on to the next box (the sample
    // size, its text selected, where the next key would land); it comes back.
    if (focus_ && std::find(widgets_.begin(), widgets_.end(), focus_.data()) != widgets_.end())
      focus_->setFocus();
    for (int i : tabs_) form_.PageControl1->setTabEnabled(i, true);
    widgets_.clear();
    tabs_.clear();
    form_.printJobRunning_ = false;
  }

private:
  TfrmMain& form_;
  QPointer<QWidget> focus_;
  std::vector<QWidget*> widgets_;
  std::vector<int> tabs_;
};

namespace {

QString currentErrorMessage() {
  try {
    throw;
  } catch (const tp::Exception& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

void TfrmMain::connectPrintButtons() {
  tp::onEvent(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
  tp::onEvent(cmdPrintSetup, &QPushButton::clicked, this, [this] { cmdPrintSetupClick(); });
}

int TfrmMain::XInch(double a) const {
  return tp::Round(a * PrinterPpiX);
}

int TfrmMain::YInch(double b) const {
  return tp::Round(b * PrinterPpiY);
}

int TfrmMain::PointSize(const tp::TCanvas& Canvas, double p) const {
  return tp::Round(PrinterPpiY / double(Canvas.Font().PixelsPerInch()) * p);
}

void TfrmMain::ShowPrintProgress(const QString& text) {
  if (frmPrinting) frmPrinting->SetProgress(text);
}

void TfrmMain::PrintPagePerFont(tp::TCanvas& Canvas, const char* progressFormat,
                                const std::function<void(const QString& face)>& drawPage) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QString::asprintf(progressFormat, 0));
  int count = 0;
  for (int i = 0; i < FontCount; ++i) {
    tp::TApplication::ProcessMessages();
    if (lstFonts->Selected(i)) {
      if (!printer.Printing()) printer.BeginDoc();
      ++count;
      ShowPrintProgress(QString::asprintf(progressFormat, count));
      const QString face = lstFonts->Item(i);
      PrintPageHeading(Canvas, face + StyleSuffix);
      drawPage(face);
      printer.EndDoc();
    }
    if (count == SelectedCount) return;
    if (PrintCancelled) {
      if (printer.Printing()) printer.Abort();
      return;
    }
  }
}

bool TfrmMain::PrintJobHoldsClose() {
  if (!printJobRunning_) return false;
  PrintCancelled = true;
  closeAfterPrintJob_ = true;
  return true;
}

void TfrmMain::cmdPrintClick() {
  if (printJobRunning_) return;
  if (!chkSample->isChecked() && !chkCharChart->isChecked() && !chkFullPage->isChecked() &&
      !chkPara->isChecked() && !chkUnicode->isChecked()) {
    tp::MessageDlg(QStringLiteral("You have not selected any print options."), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    return;
  }
  PrintJobError.clear();
  {
    PrintJobLock lock(*this);
    try {
      runPrintJob();
    } catch (...) {
      // The open document is dropped, the dialog hidden and the buttons released before
      // the one message; an existing PDF stays as it was.
      PrintJobError = currentErrorMessage();
      tp::Printer().AbortJob();
      if (frmPrinting) frmPrinting->hide();
      lock.release();
      tp::MessageDlg(PrintJobError, tp::TMsgDlgType::mtError, tp::mbOK, 0);
    }
  }
  if (closeAfterPrintJob_) {
    closeAfterPrintJob_ = false;
    close();
  }
}

void TfrmMain::runPrintJob() {
  tp::TPrinter& printer = tp::Printer();
  if (frmPrinting) {
    frmPrinting->lblSelected->setText(QString::asprintf("Fonts Selected: %d", SelectedCount));
    if (!frmPrinting->isVisible() && !frmPrinting->StayHidden) frmPrinting->show();
  }
  PrintCancelled = false;
  if (chkBold->isChecked() && chkItalic->isChecked())
    StyleSuffix = QStringLiteral(" - Bold Italic");
  else if (chkBold->isChecked())
    StyleSuffix = QStringLiteral(" - Bold");
  else if (chkItalic->isChecked())
    StyleSuffix = QStringLiteral(" - Italic");
  else
    StyleSuffix.clear();

  printer.BeginJob();
  printer.BeginDoc();
  PrinterPpiX = printer.GetDeviceCaps(tp::LOGPIXELSX);
  PrinterPpiY = printer.GetDeviceCaps(tp::LOGPIXELSY);
  tp::TCanvas& canvas = printer.Canvas();

  if (chkSample->isChecked() && !PrintCancelled) PrintSampleText(canvas);
  if (chkCharChart->isChecked() && !PrintCancelled) PrintCharacterChart(canvas);
  if (chkFullPage->isChecked() && !PrintCancelled) PrintFullPage(canvas);
  if (chkPara->isChecked() && !PrintCancelled) {
    const auto boxes = ParaBoxes();
    bool any = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
      ParagraphSizes[i].Checked = boxes[i]->isChecked();
      any = any || ParagraphSizes[i].Checked;
    }
    if (!any) {
      if (frmPrinting) frmPrinting->hide();
      tp::MessageDlg(QStringLiteral("You have not selected any point\rsizes for the text paragraphs."),
                     tp::TMsgDlgType::mtError, tp::mbOK, 0);
      if (printer.Printing()) printer.Abort();
    } else {
      PrintParagraphs(canvas);
    }
  }
  if (chkUnicode->isChecked() && !PrintCancelled) PrintUnicodeChart(canvas);
  if (printer.Printing()) printer.EndDoc();
  printer.EndJob();
  if (frmPrinting) frmPrinting->hide();
}

void TfrmMain::cmdPrintSetupClick() {
  if (printJobRunning_) return;
  tp::TPrinter& printer = tp::Printer();
  const int before = printer.PrinterIndex();
  tp::PrinterSetupDialog(this, printer);
  if (printer.PrinterIndex() == before) return;
  FillFontList();
  lstFontsClick();
}
