// The window's side of printing: the print job behind the Print button and the preview, the
// lock it holds while it runs, the progress dialog it shows, and the printer setup behind
// Print Setup. The job itself runs in the print engine (printing/printengine.h).
#include <QApplication>
#include <QHash>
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
#include "printing/printengine.h"
#include "printwindows/preview.h"
#include "printwindows/printmsg.h"

// While a job runs, what would change what it reads is locked: Print, its preview and Print Setup,
// the font list and Select All, and every tab but the current one. Cancel stays live.
// One guard for the whole job, whatever loop it is in; released when the job ends, by
// an error too.
class TfrmMain::PrintJobLock {
public:
  explicit PrintJobLock(TfrmMain& form) : form_(form), focus_(QApplication::focusWidget()) {
    form_.printJobRunning_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{form_.cmdPrint, form_.cmdPrintPreview, form_.cmdPrintSetup,
                                                      form_.cmdSelectAll, form_.lstFonts})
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
    previewAction_ = form_.PrintPreview1->isEnabled();
    form_.PrintPreview1->setEnabled(false);
  }
  ~PrintJobLock() { release(); }
  void release() {
    for (QWidget* w : widgets_) w->setEnabled(true);
    // Disabling the focused Print button sent the focus on to the next box (the sample
    // size, its text selected, where the next key would land); it comes back.
    if (focus_ && std::find(widgets_.begin(), widgets_.end(), focus_.data()) != widgets_.end())
      focus_->setFocus();
    for (int i : tabs_) form_.PageControl1->setTabEnabled(i, true);
    if (previewAction_) form_.PrintPreview1->setEnabled(true);
    previewAction_ = false;
    widgets_.clear();
    tabs_.clear();
    form_.printJobRunning_ = false;
  }

private:
  TfrmMain& form_;
  QPointer<QWidget> focus_;
  std::vector<QWidget*> widgets_;
  std::vector<int> tabs_;
  bool previewAction_ = false;
};

void TfrmMain::connectPrintButtons() {
  tp::onEvent(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
  tp::onEvent(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreviewClick(); });
  tp::onEvent(PrintPreview1, &QAction::triggered, this, [this] { cmdPrintPreviewClick(); });
  tp::onEvent(cmdPrintSetup, &QPushButton::clicked, this, [this] { cmdPrintSetupClick(); });
}

TPrintJob TfrmMain::TakePrintJob() const {
  TPrintJob job;
  const std::pair<QCheckBox*, TSheet> sheets[] = {{chkSample, TSheet::SampleText},
                                                  {chkCharChart, TSheet::CharacterChart},
                                                  {chkFullPage, TSheet::FullPage},
                                                  {chkPara, TSheet::Paragraphs},
                                                  {chkUnicode, TSheet::UnicodeChart},
                                                  {chkFontInfo, TSheet::FontInformation},
                                                  {chkVariable, TSheet::VariableFont}};
  for (const auto& [box, sheet] : sheets)
    if (box->isChecked()) job.Sheets.push_back(sheet);
  job.Entries = FontCount;
  for (int i = 0; i < FontCount; ++i)
    if (lstFonts->Selected(i)) {
      TJobFace face;
      face.Name = lstFonts->Item(i);
      face.Entry = i;
      job.Faces.push_back(std::move(face));
    }
  job.SelectedCount = SelectedCount;

  job.Style = (chkBold->isChecked() ? tp::fsBold : 0) | (chkItalic->isChecked() ? tp::fsItalic : 0);
  job.StyleSuffix = TPrintJob::StyleSuffixOf(job.Style);
  job.SampleSize = spnSampleSize->Value();
  job.Title = txtTitle->text();
  job.SampleLines = {SampleLines[0], SampleLines[1], txtSample->text()};
  const QLineEdit* sizeLines[12] = {txt8Pt, txt9Pt,  txt10Pt, txt11Pt, txt12Pt, txt14Pt,
                                    txt16Pt, txt18pt, txt24Pt, txt36pt, txt48Pt, txt60pt};
  for (size_t i = 0; i < job.SizeLines.size(); ++i) job.SizeLines[i] = sizeLines[i]->text();
  job.ParaText = txtPara->toPlainText();
  const auto boxes = ParaBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) job.ParaSizes[i] = boxes[i]->isChecked();
  job.HeadingFont = HeadingFontName;
  job.Target = tp::Printer().CurrentTarget();
  return job;
}

bool TfrmMain::PrintJobHoldsClose() {
  if (!printJobRunning_) return false;
  PrintCancelled.Cancel();
  closeAfterPrintJob_ = true;
  return true;
}

void TfrmMain::cmdPrintClick() {
  if (printJobRunning_) return;
  PrintJob(TakePrintJob());
}

TfrmPreview* TfrmMain::Preview() const {
  return preview_.data();
}

void TfrmMain::cmdPrintPreviewClick() {
  if (printJobRunning_) return;
  PreviewJob(TakePrintJob());
}

void TfrmMain::runJobGuarded(const std::function<void()>& run) {
  PrintJobError.clear();
  {
    PrintJobLock lock(*this);
    // A Cancel while a document is on its way to a print server gives that document up.
    tp::Printer().setCancelCheck([this] { return PrintCancelled.Cancelled(); });
    struct ClearCancelCheck {
      ~ClearCancelCheck() { tp::Printer().setCancelCheck(nullptr); }
    } clearCancelCheck;
    try {
      run();
    } catch (...) {
      // The open document is dropped, the dialog hidden and the buttons released before
      // the one message; an existing PDF stays as it was.
      PrintJobError = tp::currentErrorMessage();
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

void TfrmMain::PrintJob(const TPrintJob& job) {
  if (printJobRunning_) return;
  if (job.Sheets.empty()) {
    tp::MessageDlg(tr("You have not selected any print options."), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    return;
  }
  runJobGuarded([&] { runPrintJob(job); });
}

void TfrmMain::PreviewJob(const TPrintJob& job) {
  if (printJobRunning_ || preview_) return;
  if (job.Sheets.empty()) {
    tp::MessageDlg(tr("You have not selected any print options."), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    return;
  }
  runJobGuarded([&] { runPrintJob(job, true); });
  std::shared_ptr<tp::TJobRecording> recording = tp::Printer().Recording();
  const bool whole = PrintJobError.isEmpty() && !PrintCancelled.Cancelled() && recording && recording->PageCount() > 0;
  if (!whole || (preview_ && !preview_->isVisible())) {
    // Cancelled, failed or closed while laid out: no half job is shown.
    if (preview_) preview_->deleteLater();
    preview_.clear();
    return;
  }
  if (!preview_) {
    preview_ = new TfrmPreview(this, job, recording);
    preview_->show();
  }
  preview_->setAttribute(Qt::WA_DeleteOnClose);
  preview_->LayoutDone();
  preview_->activateWindow();
}

void TfrmMain::ShowPrintDialog(const TPrintJob& job) {
  if (!frmPrinting) return;
  frmPrinting->Cancel = &PrintCancelled;
  frmPrinting->lblSelected->setText(tr("Fonts Selected: %1").arg(job.SelectedCount));
  if (!frmPrinting->isVisible() && !frmPrinting->StayHidden) frmPrinting->show();
}

TPrintCallbacks TfrmMain::PrintCallbacks() {
  TPrintCallbacks callbacks;
  callbacks.Progress = [](const QString& text) {
    if (frmPrinting) frmPrinting->SetProgress(text);
  };
  callbacks.BeforeMessage = [] {
    if (frmPrinting) frmPrinting->hide();
  };
  return callbacks;
}

bool TfrmMain::PrintRecording(const TPrintJob& job, const tp::TJobRecording& recording) {
  if (printJobRunning_) return false;
  bool printed = false;
  runJobGuarded([&] {
    ShowPrintDialog(job);
    PrintCancelled.Reset();
    printed = ::PrintRecording(tp::Printer(), job, recording, PrintCancelled, PrintCallbacks());
    if (frmPrinting) frmPrinting->hide();
  });
  return printed && PrintJobError.isEmpty();
}

void TfrmMain::runPrintJob(const TPrintJob& job, bool recording) {
  ShowPrintDialog(job);
  PrintCancelled.Reset();
  TPrintCallbacks callbacks = PrintCallbacks();
  if (recording) {
    // The first page laid out opens the preview; it follows the pages as they come.
    callbacks.PagesLaidOut = [this, job](int pages) {
      if (!preview_ && pages == 1) {
        preview_ = new TfrmPreview(this, job, tp::Printer().Recording());
        preview_->show();
        if (frmPrinting && frmPrinting->isVisible()) frmPrinting->raise();
      } else if (preview_) {
        preview_->PagesAdded();
      }
    };
  }
  ::runPrintJob(tp::Printer(), job, PrintCancelled, std::move(callbacks), recording);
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
