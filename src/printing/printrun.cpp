#include "printing/printrun.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/round.h"
#include "printing/outputs.h"

namespace {

// The progress texts name the sheets in the plural.
constexpr TSheetInfo kSheets[] = {
    {TSheet::SampleText, "Sample Text", "Samples Printed: %d"},
    {TSheet::CharacterChart, "Character Chart", "Character Charts Printed: %d"},
    {TSheet::FullPage, "Full Page Sample", "Full Pages Printed: %d"},
    {TSheet::Paragraphs, "Text Paragraphs", "Text Paragraphs Printed: %d"},
    {TSheet::UnicodeChart, "Unicode Chart", "Unicode Charts Printed: %d"},
};

}  // namespace

const TSheetInfo& SheetInfo(TSheet sheet) {
  const auto it = std::find_if(std::begin(kSheets), std::end(kSheets),
                               [sheet](const TSheetInfo& info) { return info.Sheet == sheet; });
  if (it == std::end(kSheets)) throw tp::Exception(QStringLiteral("A sheet without a name"));
  return *it;
}

TPrintRun::TPrintRun(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel,
                     TPrintCallbacks callbacks)
    : Printer(printer), Job(job), cancel_(cancel), callbacks_(std::move(callbacks)) {
  for (size_t i = 0; i < ParagraphSizes.size(); ++i) {
    ParagraphSizes[i].Size = kParagraphPointSizes[i];
    ParagraphSizes[i].Checked = job.ParaSizes[i];
  }
}

int TPrintRun::XInch(double a) const {
  return tp::Round(a * PrinterPpiX);
}

int TPrintRun::YInch(double b) const {
  return tp::Round(b * PrinterPpiY);
}

int TPrintRun::PointSize(const tp::TCanvas& Canvas, double p) const {
  return tp::Round(PrinterPpiY / double(Canvas.Font().PixelsPerInch()) * p);
}

void TPrintRun::ShowProgress(const QString& text) {
  if (callbacks_.Progress) callbacks_.Progress(text);
  if (Printer.InJob())
    if (const auto recording = Printer.Recording()) recording->setNote(text);
}

void TPrintRun::Faces(const std::function<void(const TJobFace& face, int count)>& printFace) {
  int count = 0;
  size_t next = 0;
  for (int i = 0; i < Job.Entries; ++i) {
    tp::TApplication::ProcessMessages();
    if (next < Job.Faces.size() && Job.Faces[next].Entry == i) printFace(Job.Faces[next++], ++count);
    if (count == Job.SelectedCount) return;
    if (Cancelled()) {
      if (Printer.Printing()) Printer.Abort();
      return;
    }
  }
}

void TPrintRun::PagePerFont(tp::TCanvas& Canvas, TSheet sheet,
                            const std::function<void(const TJobFace& face)>& drawPage) {
  const char* progressFormat = SheetInfo(sheet).Progress;
  ShowProgress(QString::asprintf(progressFormat, 0));
  Faces([&](const TJobFace& face, int count) {
    if (!Printer.Printing()) Printer.BeginDoc();
    Printer.Title = DocumentTitle(sheet, face.Name + Job.StyleSuffix);
    ShowProgress(QString::asprintf(progressFormat, count));
    PrintPageHeading(*this, Canvas, face.Name + Job.StyleSuffix + StyledFace(face, Job.Style).Note, Job.HeadingFont);
    drawPage(face);
    Printer.EndDoc();
  });
}

void TPrintRun::Run(bool recording) {
  std::unique_ptr<tp::PrintOutput> output = tp::makeOutput(Printer, Job.Target);
  Printer.BeginJob(recording ? tp::recordingOutput(std::move(output)) : std::move(output));
  Printer.BeginDoc();
  // A queue that is paused keeps the jobs: printing goes on, but the user should know.
  if (const QString warning = Printer.JobWarning(); !warning.isEmpty())
    tp::MessageDlg(warning, tp::TMsgDlgType::mtWarning, tp::mbOK, 0);
  if (recording && callbacks_.PagesLaidOut) Printer.Recording()->onPage = callbacks_.PagesLaidOut;
  PrinterPpiX = Printer.GetDeviceCaps(tp::LOGPIXELSX);
  PrinterPpiY = Printer.GetDeviceCaps(tp::LOGPIXELSY);
  tp::TCanvas& canvas = Printer.Canvas();

  for (TSheet sheet : Job.Sheets) {
    if (Cancelled()) break;
    switch (sheet) {
      case TSheet::SampleText:
        PrintSampleText(*this, canvas, Job);
        break;
      case TSheet::CharacterChart:
        PrintCharacterChart(*this, canvas, Job);
        break;
      case TSheet::FullPage:
        PrintFullPage(*this, canvas, Job);
        break;
      case TSheet::Paragraphs:
        if (std::none_of(ParagraphSizes.begin(), ParagraphSizes.end(),
                         [](const TParagraphSize& s) { return s.Checked; })) {
          if (callbacks_.BeforeMessage) callbacks_.BeforeMessage();
          tp::MessageDlg(QStringLiteral("You have not selected any point\rsizes for the text paragraphs."),
                         tp::TMsgDlgType::mtError, tp::mbOK, 0);
          if (Printer.Printing()) Printer.Abort();
        } else {
          PrintParagraphs(*this, canvas, Job);
        }
        break;
      case TSheet::UnicodeChart:
        PrintUnicodeChart(*this, canvas, Job);
        break;
    }
  }
  if (Printer.Printing()) Printer.EndDoc();
  Printer.EndJob();
}

QString TPrintRun::DocumentTitle(TSheet sheet, const QString& what) {
  return QStringLiteral("%1: %2, %3")
      .arg(tp::TPrinter::ProgramTitle(), QString::fromLatin1(SheetInfo(sheet).Name), what);
}

QString TPrintRun::FontsTitle(int fonts) {
  return fonts == 1 ? QStringLiteral("1 font") : QStringLiteral("%1 fonts").arg(fonts);
}

bool PrintRecording(tp::TPrinter& printer, const TPrintJob& job, const tp::TJobRecording& recording,
                    const TCancelToken& cancel, const TPrintCallbacks& callbacks) {
  printer.BeginJob(tp::makeOutput(printer, job.Target));
  int doc = 0;
  for (; doc < recording.DocumentCount() && !cancel.Cancelled(); ++doc) {
    tp::TApplication::ProcessMessages();
    const int first = recording.DocumentFirstPage(doc);
    if (callbacks.Progress) callbacks.Progress(recording.Note(first));
    printer.Title = recording.Title(first);
    printer.PrintDocument(recording.Device(), recording.Document(doc), recording.DocumentOutline(doc));
  }
  printer.EndJob();
  return doc == recording.DocumentCount();
}
