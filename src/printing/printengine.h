#pragma once
// The print engine's entries: a job run through its sheets, printed or laid out for the
// preview, and a preview's pages printed as they were laid out. Whoever calls them (the
// window's buttons, typarium --print) hands in the job, a cancel token and callbacks, and
// shows the progress; errors are raised (tp::Exception) with the printer's job left open
// for the caller to abort (TPrinter::AbortJob).
#include "platform/printer.h"
#include "platform/recording.h"
#include "printing/printjob.h"
#include "printing/printrun.h"

// What a run tells whoever shows it; each may be left empty.
struct TPrintCallbacks {
  // The progress text of the sheet under way ("Samples Printed: 3").
  std::function<void(const QString& text)> Progress;
  // A message ends a sheet (no paragraph size chosen): whatever shows the progress goes
  // first.
  std::function<void()> BeforeMessage;
  // A recording's pages laid out so far, after each new page.
  std::function<void(int pages)> PagesLaidOut;
};

// The job's steps: its sheets in order, printed; recording: laid out into the printer's
// recording for the preview (callbacks.PagesLaidOut follows its pages), printing nothing.
void runPrintJob(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel,
                 TPrintCallbacks callbacks, bool recording = false);

// Prints the pages of a preview, as they were laid out, on the job's printer: document by
// document (a chart of many pages one document, with its outline), a cancel seen between
// documents (those printed before it stay printed). True when every document was printed.
bool PrintRecording(tp::TPrinter& printer, const TPrintJob& job, const tp::TJobRecording& recording,
                    const TCancelToken& cancel, const TPrintCallbacks& callbacks);
