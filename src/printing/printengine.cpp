/*
 * Runs a job on the printer it is given, from BeginJob to EndJob. runPrintJob opens the output and
 * a document, reads the device's resolution into the run, then passes run and canvas to one sheet
 * function after another. PrintRecording does no layout: it replays finished documents with the
 * recording's own device and outlines. An exception in either skips EndJob.
 */
#include "printing/printengine.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "printing/outputs.h"
#include "printing/sheets.h"

void runPrintJob(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel,
                 TPrintCallbacks callbacks, bool recording) {
  TPrintRun run(printer, job, cancel, callbacks.Progress);
  std::unique_ptr<tp::PrintOutput> output = tp::makeOutput(printer, job.Target);
  printer.BeginJob(recording ? tp::recordingOutput(std::move(output)) : std::move(output));
  printer.BeginDoc();
  // A queue that is paused keeps the jobs: printing goes on, but the user should know.
  if (const QString warning = printer.JobWarning(); !warning.isEmpty())
    tp::MessageDlg(warning, tp::TMsgDlgType::mtWarning, tp::mbOK, 0);
  if (recording && callbacks.PagesLaidOut) printer.Recording()->onPage = callbacks.PagesLaidOut;
  // Set before the sheets run, because they size things with it: ParagraphCharHeight turns 10.5
  // points at 300 ppi into 44 pixels (43.75, rounded).
  run.PrinterPpiX = printer.GetDeviceCaps(tp::LOGPIXELSX);
  run.PrinterPpiY = printer.GetDeviceCaps(tp::LOGPIXELSY);
  tp::TCanvas& canvas = printer.Canvas();

  for (TSheet sheet : job.Sheets) {
    // A cancel leaves only the loop; the closing calls after it still run.
    if (run.Cancelled()) break;
    switch (sheet) {
      case TSheet::SampleText:
        PrintSampleText(run, canvas, job);
        break;
      case TSheet::CharacterChart:
        PrintCharacterChart(run, canvas, job);
        break;
      case TSheet::FullPage:
        PrintFullPage(run, canvas, job);
        break;
      case TSheet::Paragraphs:
        if (std::none_of(run.ParagraphSizes.begin(), run.ParagraphSizes.end(),
                         [](const TParagraphSize& s) { return s.Checked; })) {
          if (callbacks.BeforeMessage) callbacks.BeforeMessage();
          tp::MessageDlg(QCoreApplication::translate("TPrintRun", "You have not selected any point\rsizes for the text paragraphs."),
                         tp::TMsgDlgType::mtError, tp::mbOK, 0);
          if (printer.Printing()) printer.Abort();
        } else {
          PrintParagraphs(run, canvas, job);
        }
        break;
      case TSheet::UnicodeChart:
        PrintUnicodeChart(run, canvas, job);
        break;
      case TSheet::FontInformation:
        PrintFontInformation(run, canvas, job);
        break;
      case TSheet::VariableFont:
        PrintVariableFont(run, canvas, job);
        break;
    }
  }
  // Asked first because the paragraphs case may have aborted the document; EndJob runs either way.
  if (printer.Printing()) printer.EndDoc();
  printer.EndJob();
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
  // The loop leaves doc at the first document not printed: a cancel seen after two of five gives 2
  // and false. One that comes during the last document still gives true, as does an empty
  // recording.
  return doc == recording.DocumentCount();
}
