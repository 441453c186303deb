#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/recording.h"

namespace tp {

// Device capabilities that the print job asks for.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

enum class TPaper { Letter, A4 };

// The built-in PDF printer's setup.
struct PdfSetup {
  QString file;    // the PDF file a job writes
  int ppiX = 600;  // resolution across and down, 72 to 2400 each
  int ppiY = 600;
  TPaper paper = TPaper::Letter;

  static constexpr int kMinPpi = 72;
  static constexpr int kMaxPpi = 2400;
  // typarium.pdf in the user's documents folder ($HOME when there is none), 600 x 600,
  // the system's paper (Letter when it names none, or another size).
  static PdfSetup defaults();
  // The paper that $PAPERSIZE, else the file $PAPERCONF or /etc/papersize names.
  static TPaper systemPaper();
  static TPaper paperFromName(const QString& name);  // "a4" (any case) is A4, anything else Letter
};

// Where the documents of one job go (the print engine's outputs: a PDF file, a queue, page
// images, a preview's recording).
class PrintOutput {
public:
  virtual ~PrintOutput() = default;
  PageDevice device;
  // Learns the device (resolution, paper, printable area): fails when the printer cannot
  // be used; makes nothing.
  virtual void describe() = 0;
  // Called at the job's first document: fails when the printer or file cannot be used.
  virtual void open() { describe(); }
  // One ended document, with its title. False when it was given up because the job was
  // cancelled while the document was being handed over.
  // Its pages are parted by page marks; outline: its pages' outline entries.
  virtual bool document(const std::vector<CanvasOp>& ops, const QString& title,
                        const std::vector<OutlineEntry>& outline) = 0;
  virtual void finish() = 0;  // the job's end
  // A preview's output: the documents it keeps; none for an output that prints.
  virtual std::shared_ptr<TJobRecording> recording() const { return nullptr; }
  QString warning;                  // what describe() found worth telling (a paused queue)
  std::function<bool()> cancelled;  // asked while the print server is waited for
};

// What a job prints on: one of the printers, and the PDF printer's setup for this job
// (the file, resolution and paper it then writes).
struct PrintTarget {
  int printerIndex = 0;
  PdfSetup pdf;
  // Not empty: no printer, but every page as a PNG image into this folder, at the PDF
  // setup's resolution and paper: page-0001.png, ... The folder is made when missing; the
  // pages of an earlier job there are replaced when the job ends with a page, never mixed
  // with this job's.
  QString imagesFolder;
};

// One printer the program can print on.
struct PrinterInfo {
  QString name;
  bool isPdf = false;  // the built-in PDF printer
  QString ppdFile;     // a CUPS queue's PPD, when known; else CUPS is asked for it
};

// The printer object: the list of printers, the current one, its resident fonts, and printing.
//
// Printing: a print job is a run of documents (BeginJob .. EndJob) into one output; each
// document (BeginDoc .. EndDoc) is drawn on Canvas() and goes to the output only when it
// ends, so Abort leaves nothing of it. On a CUPS queue each document is a job of the queue;
// on the PDF printer the documents of one job are the pages of one file, which replaces the
// old one only when the job ends with at least one page. Errors are raised as tp::Exception,
// naming the printer or file.
class TPrinter {
public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The CUPS queues in the order CUPS reports them (as Qt does), then the PDF printer.
  // What CUPS is asked (the queues, a queue's PPD) waits at most CupsTimeLimit for the
  // answer: without one there are no queues, or no resident fonts.
  const std::vector<PrinterInfo>& Printers() const { return printers_; }
  int PrinterIndex() const { return index_; }
  // Another index forgets the font list; an index out of range is ignored.
  void SetPrinterIndex(int index);
  const PrinterInfo& Current() const;

  // The current printer's resident fonts (see residentFonts), kept until another printer
  // is chosen. The font list the printer offers is the catalogue's (catalogue::PrinterFonts).
  const QStringList& ResidentFonts();

  // The resident fonts of a printer: the standard PDF fonts for the PDF printer, the
  // fonts a PostScript queue's PPD lists (its *Font lines) otherwise.
  static QStringList residentFonts(const PrinterInfo& p);
  // The font names of a PPD's *Font lines, in file order, PostScript names as they are.
  static QStringList ppdFonts(const QByteArray& ppdText);
  static QString pdfPrinterName();
  static constexpr std::chrono::milliseconds CupsTimeLimit{1500};

  // Whether the print server answered when the queues were last asked for (no answer in
  // time, or none to be had, is false: the list then holds the PDF printer alone).
  bool ServerAnswered() const { return serverAnswered_; }
  // The print server CUPS talks to (a host name or a socket's path).
  static QString serverName();

  // Tests: replace the printer list (the PDF printer is always added when missing).
  void setPrintersForTesting(std::vector<PrinterInfo> printers, int index);
  // Asks the system for its queues again (the current printer stays when it still exists).
  void reloadPrinters();

  PdfSetup& Pdf() { return pdf_; }
  const PdfSetup& Pdf() const { return pdf_; }

  // The current printer and its setup, as a job started now would print on them.
  PrintTarget CurrentTarget() const { return PrintTarget{index_, pdf_, QString()}; }
  // A job into this output (the print engine makes it for a target). A preview's output
  // prints nothing: its documents are kept, as the target would get them, in the recording
  // that EndJob then gives back (the device is the target's: asking it can fail as a job's
  // first document can, with nothing written anywhere).
  void BeginJob(std::unique_ptr<PrintOutput> output);
  std::shared_ptr<TJobRecording> Recording() const;
  // Prints a recorded document on the job as it is, drawn once before: its pages (parted by
  // page marks) and outline entries go to the printer (and its calls to the trace) as if
  // drawn now. Raises tp::Exception when the job's device is not the one the pages were
  // laid out for.
  void PrintDocument(const PageDevice& device, const std::vector<CanvasOp>& ops,
                     const std::vector<OutlineEntry>& outline = {});
  void EndJob();    // ends a document still open, then delivers the job
  void AbortJob();  // after an error: the open document and all not yet delivered dropped
  bool InJob() const { return output_ != nullptr; }

  void BeginDoc();
  void EndDoc();
  void Abort();  // discards the open document; nothing when none is open
  bool Printing() const { return printing_; }
  // Ends the open document's page and starts another in the same document.
  void NewPage();
  // An outline entry at the current page of the open document, y pixels down. The PDF
  // printer writes the job's entries as the file's outline; a queue has none.
  void Bookmark(int depth, const QString& title, int y);
  // The drawing surface of the open document; the same object for every document.
  TCanvas& Canvas() { return canvas_; }
  // LOGPIXELSX, LOGPIXELSY: the resolution of the open document (of the job, of the
  // current printer's setup when none is open); 0 for any other index.
  int GetDeviceCaps(int index) const;
  // Documents delivered by the current or last job.
  int DocumentsPrinted() const { return documents_; }

  // The title of the document under way, the name of its job in a CUPS queue ("Typarium"
  // when empty). Cleared by BeginJob.
  QString Title;
  static QString ProgramTitle();
  // What the printer found worth telling at the job's first document (a queue that is
  // paused or holds its jobs, so they wait there); empty when nothing.
  QString JobWarning() const;
  // Asked while a document is handed to the print server: true gives the document up
  // (the job was cancelled). None: the upload is waited for.
  void setCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }
  // How long a print server may make no progress with a document before the job fails
  // with "The print server does not answer" (TYPARIUM_PRINT_SERVER_TIMEOUT, in seconds,
  // sets it at start).
  static inline std::chrono::milliseconds ServerTimeout{30000};
  // The PDF printer writes a long job in parts and joins them into its file when the job
  // ends: Qt's PDF writer keeps every font it has embedded, with its font engine, until its
  // document ends. A part ends after the document that brings this many distinct fonts
  // (face and style) into it; a job with fewer is written in one part, as it is. The parts
  // are joined one at a time, so a small part costs little, and Qt's writer's work at a
  // part's end (every font it holds, embedded at once) stays small: a job's memory then
  // hardly grows with its fonts, as with a hundred Unicode Charts.
  static inline int PdfPartFonts = 50;

  // Every BeginDoc, EndDoc, Abort and canvas call goes to the trace as well (none: off).
  void setTrace(TraceWriter* trace);
  // Tests: each document delivered to the printer (not to a recording), as drawn.
  void setDocumentObserver(std::function<void(const PageDevice&, const std::vector<CanvasOp>&)> observer) {
    observer_ = std::move(observer);
  }

private:
  void loadPrinters();
  void deliver(const std::vector<CanvasOp>& ops);
  std::unique_ptr<PrintOutput> output_;
  std::shared_ptr<TJobRecording> recording_;
  std::function<void(const PageDevice&, const std::vector<CanvasOp>&)> observer_;
  bool printing_ = false;
  int documents_ = 0;
  int page_ = 0;                       // the open document's current page
  std::vector<OutlineEntry> outline_;  // the open document's entries
  int ppiX_ = 600;
  int ppiY_ = 600;
  PdfSetup pdf_;
  TRecordingCanvas canvas_;
  TraceWriter* trace_ = nullptr;
  std::vector<PrinterInfo> printers_;
  int index_ = 0;
  QStringList resident_;
  bool residentValid_ = false;
  bool serverAnswered_ = true;
  std::function<bool()> cancelCheck_;
};

// The program's printer object. The window set-up creates it and destroys it again
// before the application object goes (destroyPrinter); asked for before, one is made.
TPrinter& Printer();
void destroyPrinter();

}  // namespace tp
