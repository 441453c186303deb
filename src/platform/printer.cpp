/*
 * Keeps the list of printers and runs print jobs on one of them. A job holds its output in output_
 * from BeginJob to EndJob or AbortJob, and printing_ marks a document open within it; calls made
 * out of turn throw or do nothing. Drawing is recorded on the canvas, and EndDoc passes the record
 * through deliver to the output, while PrintDocument sends an earlier record the same way. The
 * printer list comes from CUPS with the built-in PDF printer added, and the resident fonts are
 * cached for the current entry.
 */
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/errors.h"
#include "platform/printqueues.h"

namespace tp {

namespace {

const char* const kPdfFonts[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

}  // namespace

TPaper PdfSetup::paperFromName(const QString& name) {
  return name.trimmed().compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0 ? TPaper::A4 : TPaper::Letter;
}

TPaper PdfSetup::systemPaper() {
  const QString env = qEnvironmentVariable("PAPERSIZE").trimmed();
  // Any value set here settles the matter: a size other than A4 gives Letter without a look at the
  // file.
  if (!env.isEmpty()) return paperFromName(env);
  QString conf = qEnvironmentVariable("PAPERCONF");
  if (conf.isEmpty()) conf = QStringLiteral("/etc/papersize");
  QFile f(conf);
  if (f.open(QIODevice::ReadOnly)) {
    while (!f.atEnd()) {
      const QString line = QString::fromUtf8(f.readLine()).trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      // The first line that is neither blank nor a comment decides, by its first word: "a4 210
      // 297" gives A4.
      return paperFromName(line.section(u' ', 0, 0));
    }
  }
  return TPaper::Letter;
}

PdfSetup PdfSetup::defaults() {
  PdfSetup s;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The system may name a documents folder that does not exist, and a PDF could not be created in
  // it.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  s.file = QDir(folder).filePath(QStringLiteral("typarium.pdf"));
  s.paper = systemPaper();
  return s;
}

QString TPrinter::ProgramTitle() {
  return QStringLiteral("Typarium");
}

QString TPrinter::JobWarning() const {
  return output_ ? output_->warning : QString();
}

TPrinter::TPrinter() : pdf_(PdfSetup::defaults()) {
  // For a slow network, or a test that needs no half minute: seconds without progress.
  bool ok = false;
  const double seconds = qEnvironmentVariable("TYPARIUM_PRINT_SERVER_TIMEOUT").toDouble(&ok);
  // Zero, a negative number or text that is no number keeps the default; 2.5 gives 2500 ms.
  if (ok && seconds > 0) ServerTimeout = std::chrono::milliseconds(std::llround(seconds * 1000));
  loadPrinters();
}

TPrinter::~TPrinter() = default;

void TPrinter::reloadPrinters() {
  // Name and kind are copied first, because loadPrinters clears the list that Current() refers
  // into. If no entry matches afterwards, the index loadPrinters chose stands.
  const QString current = printers_.empty() ? QString() : Current().name;
  const bool wasPdf = !printers_.empty() && Current().isPdf;
  loadPrinters();
  for (size_t i = 0; i < printers_.size(); ++i)
    if (printers_[i].name == current && printers_[i].isPdf == wasPdf) index_ = int(i);
}

void TPrinter::setTrace(TraceWriter* trace) {
  trace_ = trace;
  canvas_.setTrace(trace);
}

void TPrinter::BeginJob(std::unique_ptr<PrintOutput> output) {
  if (output_) throw Exception(QStringLiteral("Printing in progress"));
  output_ = std::move(output);
  documents_ = 0;
  Title.clear();
  recording_.reset();
}

std::shared_ptr<TJobRecording> TPrinter::Recording() const {
  return output_ ? output_->recording() : recording_;
}

void TPrinter::EndJob() {
  if (!output_) return;
  // If this throws, output_ is still set and the job stays open, to be dropped with AbortJob.
  if (printing_) EndDoc();
  // Taken out of the member before finish(), so the job counts as ended even when finish() throws,
  // and a new one can begin.
  std::unique_ptr<PrintOutput> out = std::move(output_);
  recording_ = out->recording();
  out->finish();
}

void TPrinter::AbortJob() {
  Abort();
  // The output is destroyed without its finish(), which is what sets this apart from EndJob.
  output_.reset();
  recording_.reset();
}

void TPrinter::BeginDoc() {
  if (printing_) throw Exception(QStringLiteral("Printing in progress"));
  if (!output_) throw Exception(QStringLiteral("Printer is not printing"));
  output_->cancelled = cancelCheck_;
  // Until this succeeds nothing of the document's state has changed: after a throw, printing_ is
  // still false and the trace has no begin. The resolution is read after it, since opening is what
  // fills in the device.
  output_->open();
  ppiX_ = output_->device.ppiX;
  ppiY_ = output_->device.ppiY;
  canvas_.clear();
  canvas_.setResolution(ppiX_, ppiY_);
  // Pages count from 0, so a bookmark made after one NewPage gets page 1.
  page_ = 0;
  outline_.clear();
  printing_ = true;
  if (trace_) trace_->begin();
}

void TPrinter::NewPage() {
  if (!printing_) throw Exception(QStringLiteral("Printer is not printing"));
  canvas_.newPage();
  ++page_;
}

void TPrinter::Bookmark(int depth, const QString& title, int y) {
  if (!printing_) throw Exception(QStringLiteral("Printer is not printing"));
  outline_.push_back(OutlineEntry{depth, title, page_, y});
}

void TPrinter::deliver(const std::vector<CanvasOp>& ops) {
  // Cleared before the output is called, so after a failure no document counts as open and EndJob
  // does not deliver it a second time.
  printing_ = false;
  if (trace_) trace_->end();
  bool delivered = false;
  try {
    delivered = output_->document(ops, Title.isEmpty() ? ProgramTitle() : Title, outline_);
    if (delivered && observer_ && !output_->recording()) observer_(output_->device, ops);
  } catch (...) {
    canvas_.clear();
    outline_.clear();
    throw;
  }
  // The ops passed in may be the canvas's own, so the canvas is cleared after the output and the
  // observer have read them.
  canvas_.clear();
  outline_.clear();
  // A document given up through cancelling returns false and is not counted.
  if (delivered) ++documents_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw Exception(QStringLiteral("Printer is not printing"));
  deliver(canvas_.Ops());
}

void TPrinter::PrintDocument(const PageDevice& device, const std::vector<CanvasOp>& ops,
                             const std::vector<OutlineEntry>& outline) {
  // The device is known once the document is open, so the comparison has to follow, and a mismatch
  // must abort the document just begun.
  BeginDoc();
  if (!(output_->device == device)) {
    Abort();
    throw Exception(QStringLiteral("The printer no longer has the resolution or paper the pages were laid out "
                                   "for; preview them again"));
  }
  // These ops bypass the canvas, which otherwise passes its calls to the trace.
  if (trace_)
    for (const CanvasOp& op : ops) trace_->op(op);
  // Set after BeginDoc, which empties the outline.
  outline_ = outline;
  deliver(ops);
}

void TPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  canvas_.clear();
  outline_.clear();
  if (trace_) trace_->abort();
}

int TPrinter::GetDeviceCaps(int index) const {
  // Between jobs the PDF printer tells its setup; a queue what it told last.
  const bool fromSetup = !printing_ && !output_ && Current().isPdf;
  if (index == LOGPIXELSX) return fromSetup ? pdf_.ppiX : ppiX_;
  if (index == LOGPIXELSY) return fromSetup ? pdf_.ppiY : ppiY_;
  return 0;
}

QString TPrinter::serverName() {
  return cupsServerName();
}

QString TPrinter::pdfPrinterName() {
  // CUPS queue names hold no blanks, so this name never meets a queue's.
  return QStringLiteral("Print to PDF file");
}

void TPrinter::loadPrinters() {
  printers_.clear();
  // A print server that does not answer in time counts as none.
  const Queues queues = cupsQueues(CupsTimeLimit);
  serverAnswered_ = queues.answered;
  int current = -1;
  for (const QString& name : queues.names) {
    // The size before the push is the index this queue is about to get.
    if (name == queues.defaultName) current = int(printers_.size());
    printers_.push_back(PrinterInfo{name, false, QString()});
  }
  printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  // Without a default queue the PDF printer is the one sure to work.
  index_ = current >= 0 ? current : int(printers_.size()) - 1;
  // The same index may now mean another printer, so the cached fonts are dropped on each load.
  residentValid_ = false;
}

void TPrinter::setPrintersForTesting(std::vector<PrinterInfo> printers, int index) {
  printers_ = std::move(printers);
  serverAnswered_ = true;
  bool hasPdf = false;
  for (const PrinterInfo& p : printers_) hasPdf = hasPdf || p.isPdf;
  if (!hasPdf) printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  // An index out of range falls back to the last entry.
  index_ = index >= 0 && index < int(printers_.size()) ? index : int(printers_.size()) - 1;
  residentValid_ = false;
}

void TPrinter::SetPrinterIndex(int index) {
  // Choosing the current printer again returns here too and so keeps its cached fonts.
  if (index < 0 || index >= int(printers_.size()) || index == index_) return;
  index_ = index;
  residentValid_ = false;
}

const PrinterInfo& TPrinter::Current() const {
  return printers_.at(size_t(index_));
}

const QStringList& TPrinter::ResidentFonts() {
  // Asking a queue can take up to CupsTimeLimit, so the answer is kept, an empty one included.
  if (!residentValid_) {
    resident_ = residentFonts(Current());
    residentValid_ = true;
  }
  return resident_;
}

QStringList TPrinter::residentFonts(const PrinterInfo& p) {
  if (p.isPdf) {
    QStringList names;
    for (const char* n : kPdfFonts) names.append(QString::fromLatin1(n));
    return names;
  }
  if (!p.ppdFile.isEmpty()) {
    QFile f(p.ppdFile);
    // A PPD file that cannot be opened gives no fonts; CUPS is not asked in its place.
    return f.open(QIODevice::ReadOnly) ? ppdFonts(f.readAll()) : QStringList();
  }
  // Without an answer in time the printer offers the system's families alone.
  return ppdFonts(cupsQueuePpd(p.name, CupsTimeLimit));
}

QStringList TPrinter::ppdFonts(const QByteArray& ppdText) {
  // *Font AvantGarde-Book: Standard "(001.006S)" Standard ROM
  QStringList names;
  QByteArray text = ppdText;
  // Covers CR and CRLF line ends; the empty lines that CRLF then leaves fail the *Font test below.
  text.replace('\r', '\n');
  for (const QByteArray& line : text.split('\n')) {
    // The blank after the keyword is required, so longer keywords that merely begin with *Font are
    // passed over. Position 6 is where the name starts; in the example above, cutting at the colon
    // leaves AvantGarde-Book.
    if (!line.startsWith("*Font") || line.size() < 6 || (line[5] != ' ' && line[5] != '\t')) continue;
    QByteArray name = line.mid(6);
    const int colon = name.indexOf(':');
    if (colon < 0) continue;
    name.truncate(colon);
    const int slash = name.indexOf('/');  // an option keyword may carry a translation
    if (slash >= 0) name.truncate(slash);
    name = name.trimmed();
    if (!name.isEmpty()) names.append(QString::fromLatin1(name));
  }
  return names;
}

namespace {
std::unique_ptr<TPrinter> g_printer;
}

TPrinter& Printer() {
  // The constructor loads the printer list, so the first call may wait for the print server.
  if (!g_printer) g_printer = std::make_unique<TPrinter>();
  return *g_printer;
}

void destroyPrinter() {
  // A later call to Printer() would make a new object, with default setup and a freshly loaded
  // list.
  g_printer.reset();
}

}  // namespace tp
