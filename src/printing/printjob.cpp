// The print job behind the Print button, the lock it holds while it runs, and the
// printer setup behind Print Setup.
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
#include "printing/outputs.h"
#include "printing/preview.h"
#include "printing/printmsg.h"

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
  tp::onEvent(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreviewClick(); });
  tp::onEvent(PrintPreview1, &QAction::triggered, this, [this] { cmdPrintPreviewClick(); });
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
  // A preview's pages keep the text, for the progress when they are printed.
  if (printJobRunning_ && tp::Printer().InJob())
    if (const auto recording = tp::Printer().Recording()) recording->setNote(text);
}

void TfrmMain::PrintJobFaces(const TPrintJob& job,
                             const std::function<void(const TJobFace& face, int count)>& printFace) {
  int count = 0;
  size_t next = 0;
  for (int i = 0; i < job.Entries; ++i) {
    tp::TApplication::ProcessMessages();
    if (next < job.Faces.size() && job.Faces[next].Entry == i) printFace(job.Faces[next++], ++count);
    if (count == job.SelectedCount) return;
    if (PrintCancelled) {
      tp::TPrinter& printer = tp::Printer();
      if (printer.Printing()) printer.Abort();
      return;
    }
  }
}

void TfrmMain::PrintPagePerFont(tp::TCanvas& Canvas, const TPrintJob& job, const char* progressFormat,
                                const std::function<void(const TJobFace& face)>& drawPage) {
  tp::TPrinter& printer = tp::Printer();
  ShowPrintProgress(QString::asprintf(progressFormat, 0));
  const QString sheet = QString::fromUtf8(progressFormat);
  PrintJobFaces(job, [&](const TJobFace& face, int count) {
    if (!printer.Printing()) printer.BeginDoc();
    printer.Title = DocumentTitle(sheet, face.Name + job.StyleSuffix);
    ShowPrintProgress(QString::asprintf(progressFormat, count));
    PrintPageHeading(Canvas, face.Name + job.StyleSuffix + StyledFace(face, job.Style).Note, job.HeadingFont);
    drawPage(face);
    printer.EndDoc();
  });
}

namespace {

constexpr const char* kStyleWords[4] = {"regular", "bold", "italic", "bold italic"};

int styleSlot(tp::TFontStyles style) {
  return ((style & tp::fsBold) ? 1 : 0) | ((style & tp::fsItalic) ? 2 : 0);
}

}  // namespace

TStyledFace StyledFace(const TJobFace& face, tp::TFontStyles style) {
  if (!face.Own) return {face.Name, style, {}};
  const int slot = styleSlot(style);
  const std::shared_ptr<const tp::OwnFace>& drawn = face.Styled[slot] ? face.Styled[slot] : face.Own;
  // The face's own weight and slant, so that nothing is synthesised; the other bits stay.
  tp::TFontStyles own = style & ~(tp::fsBold | tp::fsItalic);
  if (drawn->bold) own |= tp::fsBold;
  if (drawn->italic) own |= tp::fsItalic;
  TStyledFace styled{drawn->family, own, {}};
  const bool substitute = slot != 0 && (drawn->bold != bool(slot & 1) || drawn->italic != bool(slot & 2));
  if (substitute)
    styled.Note = QStringLiteral(" (%1 printed: the files have no %2 face of %3)")
                      .arg(face.StyledName[slot].isEmpty() ? face.Name : face.StyledName[slot],
                           QLatin1String(kStyleWords[slot]), face.Family);
  return styled;
}

bool AddFileFaces(TPrintJob& job, const std::vector<TFileFace>& faces) {
  std::vector<TJobFace> added;
  for (const TFileFace& f : faces) {
    TJobFace face;
    face.Name = f.FullName;
    face.Family = f.FamilyName;
    face.Own = tp::loadOwnFace(f.Path, f.Index, f.FullName);
    if (!face.Own) return false;
    added.push_back(std::move(face));
  }
  // Each style of a face: the face itself when it has that weight and slant, else the
  // first face of the same family among the files that has them.
  for (TJobFace& face : added) {
    for (int slot = 0; slot < 4; ++slot) {
      const bool bold = slot & 1, italic = slot & 2;
      face.Styled[slot] = face.Own;
      face.StyledName[slot] = face.Name;
      if (slot == 0 || (face.Own->bold == bold && face.Own->italic == italic)) continue;
      for (const TJobFace& other : added)
        if (other.Family.compare(face.Family, Qt::CaseInsensitive) == 0 && other.Own->bold == bold &&
            other.Own->italic == italic) {
          face.Styled[slot] = other.Own;
          face.StyledName[slot] = other.Name;
          break;
        }
    }
  }
  for (TJobFace& face : added) {
    face.Entry = job.Entries++;
    job.Faces.push_back(std::move(face));
    ++job.SelectedCount;
  }
  return true;
}

QString TfrmMain::DocumentTitle(const QString& sheet, const QString& what) {
  // The progress texts name the sheets in the plural.
  static const QHash<QString, QString> kSheetNames = {
      {QStringLiteral("Samples Printed: %d"), QStringLiteral("Sample Text")},
      {QStringLiteral("Character Charts Printed: %d"), QStringLiteral("Character Chart")},
      {QStringLiteral("Full Pages Printed: %d"), QStringLiteral("Full Page Sample")},
      {QStringLiteral("Text Paragraphs Printed: %d"), QStringLiteral("Text Paragraphs")},
      {QStringLiteral("Unicode Charts Printed: %d"), QStringLiteral("Unicode Chart")},
  };
  QString name = kSheetNames.value(sheet, sheet);
  if (const qsizetype printed = name.indexOf(QLatin1String(" Printed:")); printed > 0) name.truncate(printed);
  return QStringLiteral("%1: %2, %3").arg(tp::TPrinter::ProgramTitle(), name, what);
}

QString TfrmMain::FontsTitle(int fonts) {
  return fonts == 1 ? QStringLiteral("1 font") : QStringLiteral("%1 fonts").arg(fonts);
}

bool TPrintJob::Prints(TSheet sheet) const {
  return std::find(Sheets.begin(), Sheets.end(), sheet) != Sheets.end();
}

QString TPrintJob::StyleSuffixOf(tp::TFontStyles style) {
  if ((style & tp::fsBold) && (style & tp::fsItalic)) return QStringLiteral(" - Bold Italic");
  if (style & tp::fsBold) return QStringLiteral(" - Bold");
  if (style & tp::fsItalic) return QStringLiteral(" - Italic");
  return QString();
}

TPrintJob TfrmMain::TakePrintJob() const {
  TPrintJob job;
  const std::pair<QCheckBox*, TSheet> sheets[] = {{chkSample, TSheet::SampleText},
                                                  {chkCharChart, TSheet::CharacterChart},
                                                  {chkFullPage, TSheet::FullPage},
                                                  {chkPara, TSheet::Paragraphs},
                                                  {chkUnicode, TSheet::UnicodeChart}};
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
  PrintCancelled = true;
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
    tp::Printer().setCancelCheck([this] { return PrintCancelled; });
    struct ClearCancelCheck {
      ~ClearCancelCheck() { tp::Printer().setCancelCheck(nullptr); }
    } clearCancelCheck;
    try {
      run();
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

void TfrmMain::PrintJob(const TPrintJob& job) {
  if (printJobRunning_) return;
  if (job.Sheets.empty()) {
    tp::MessageDlg(QStringLiteral("You have not selected any print options."), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    return;
  }
  runJobGuarded([&] { runPrintJob(job); });
}

void TfrmMain::PreviewJob(const TPrintJob& job) {
  if (printJobRunning_ || preview_) return;
  if (job.Sheets.empty()) {
    tp::MessageDlg(QStringLiteral("You have not selected any print options."), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    return;
  }
  runJobGuarded([&] { runPrintJob(job, true); });
  std::shared_ptr<tp::TJobRecording> recording = tp::Printer().Recording();
  const bool whole = PrintJobError.isEmpty() && !PrintCancelled && recording && recording->PageCount() > 0;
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

bool TfrmMain::PrintRecording(const TPrintJob& job, const tp::TJobRecording& recording) {
  if (printJobRunning_) return false;
  bool printed = false;
  runJobGuarded([&] {
    tp::TPrinter& printer = tp::Printer();
    if (frmPrinting) {
      frmPrinting->lblSelected->setText(QString::asprintf("Fonts Selected: %d", job.SelectedCount));
      if (!frmPrinting->isVisible() && !frmPrinting->StayHidden) frmPrinting->show();
    }
    PrintCancelled = false;
    printer.BeginJob(tp::makeOutput(printer, job.Target));
    // Document by document, as laid out (a chart of many pages one document, with its
    // outline); a Cancel is seen between documents, and those printed before it stay printed.
    int doc = 0;
    for (; doc < recording.DocumentCount() && !PrintCancelled; ++doc) {
      tp::TApplication::ProcessMessages();
      const int first = recording.DocumentFirstPage(doc);
      ShowPrintProgress(recording.Note(first));
      printer.Title = recording.Title(first);
      printer.PrintDocument(recording.Device(), recording.Document(doc), recording.DocumentOutline(doc));
    }
    printer.EndJob();
    if (frmPrinting) frmPrinting->hide();
    printed = doc == recording.DocumentCount();
  });
  return printed && PrintJobError.isEmpty();
}

void TfrmMain::runPrintJob(const TPrintJob& job, bool recording) {
  tp::TPrinter& printer = tp::Printer();
  if (frmPrinting) {
    frmPrinting->lblSelected->setText(QString::asprintf("Fonts Selected: %d", job.SelectedCount));
    if (!frmPrinting->isVisible() && !frmPrinting->StayHidden) frmPrinting->show();
  }
  PrintCancelled = false;
  StyleSuffix = job.StyleSuffix;

  std::unique_ptr<tp::PrintOutput> output = tp::makeOutput(printer, job.Target);
  printer.BeginJob(recording ? tp::recordingOutput(std::move(output)) : std::move(output));
  printer.BeginDoc();
  // A queue that is paused keeps the jobs: printing goes on, but the user should know.
  if (const QString warning = printer.JobWarning(); !warning.isEmpty())
    tp::MessageDlg(warning, tp::TMsgDlgType::mtWarning, tp::mbOK, 0);
  if (recording) {
    // The first page laid out opens the preview; it follows the pages as they come.
    printer.Recording()->onPage = [this, job](int pages) {
      if (!preview_ && pages == 1) {
        preview_ = new TfrmPreview(this, job, tp::Printer().Recording());
        preview_->show();
        if (frmPrinting && frmPrinting->isVisible()) frmPrinting->raise();
      } else if (preview_) {
        preview_->PagesAdded();
      }
    };
  }
  PrinterPpiX = printer.GetDeviceCaps(tp::LOGPIXELSX);
  PrinterPpiY = printer.GetDeviceCaps(tp::LOGPIXELSY);
  tp::TCanvas& canvas = printer.Canvas();

  for (TSheet sheet : job.Sheets) {
    if (PrintCancelled) break;
    switch (sheet) {
      case TSheet::SampleText:
        PrintSampleText(canvas, job);
        break;
      case TSheet::CharacterChart:
        PrintCharacterChart(canvas, job);
        break;
      case TSheet::FullPage:
        PrintFullPage(canvas, job);
        break;
      case TSheet::Paragraphs: {
        bool any = false;
        for (size_t i = 0; i < ParagraphSizes.size(); ++i) {
          ParagraphSizes[i].Checked = job.ParaSizes[i];
          any = any || ParagraphSizes[i].Checked;
        }
        if (!any) {
          if (frmPrinting) frmPrinting->hide();
          tp::MessageDlg(QStringLiteral("You have not selected any point\rsizes for the text paragraphs."),
                         tp::TMsgDlgType::mtError, tp::mbOK, 0);
          if (printer.Printing()) printer.Abort();
        } else {
          PrintParagraphs(canvas, job);
        }
        break;
      }
      case TSheet::UnicodeChart:
        PrintUnicodeChart(canvas, job);
        break;
    }
  }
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
