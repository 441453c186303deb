#include "platform/printer.h"

#include <algorithm>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/fonts.h"

namespace tp {

namespace {

const char* const kPdfFonts[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

// Runs job on a thread of its own and waits at most TPrinter::CupsTimeLimit for its
// answer: a print server that does not answer (unreachable, or listening but mute) never
// holds up the program for longer. A late answer is dropped; the thread ends on its own.
template <class T>
std::optional<T> withinTimeLimit(std::function<T()> job) {
  struct State {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<T> answer;
  };
  auto state = std::make_shared<State>();
  try {
    std::thread([state, job = std::move(job)] {
      T answer = job();
      const std::lock_guard lock(state->mutex);
      state->answer = std::move(answer);
      state->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to be had: as if the server did not answer
  }
  std::unique_lock lock(state->mutex);
  state->done.wait_for(lock, TPrinter::CupsTimeLimit, [&] { return state->answer.has_value(); });
  return state->answer;
}

// The queue's PPD as CUPS hands it out (a copy in a temporary file), read and removed.
// Empty when the queue has none (driverless queues) or the server does not answer.
// Runs on a thread of its own (CUPS keeps its connection per thread).
QByteArray fetchPpd(const QByteArray& queue) {
  char path[1024] = "";
  time_t modtime = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.constData(), &modtime, path, sizeof path);
#pragma GCC diagnostic pop
  QByteArray text;
  if (status == HTTP_STATUS_OK && path[0]) {
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::ReadOnly)) text = f.readAll();
  }
  if (path[0]) unlink(path);
  return text;
}

// The CUPS queues, as Qt lists them ("name" or "name/instance"), and the default one.
struct Queues {
  QStringList names;
  QString defaultName;
  bool answered = true;  // false: the server could not be reached
};

Queues fetchQueues() {
  Queues q;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  q.answered = count > 0 || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLocal8Bit(dests[i].name);
    if (dests[i].instance) name += u'/' + QString::fromLocal8Bit(dests[i].instance);
    if (dests[i].is_default && q.defaultName.isEmpty()) q.defaultName = name;
    q.names.append(name);
  }
  cupsFreeDests(count, dests);
  return q;
}

}  // namespace

// Where the documents of one job go.
class PrintOutput {
public:
  virtual ~PrintOutput() = default;
  PageDevice device;
  // Learns the device (resolution, paper, printable area): fails when the printer cannot
  // be used; makes nothing.
  virtual void describe() = 0;
  // Called at the job's first document: fails when the printer or file cannot be used.
  virtual void open() { describe(); }
  virtual void document(const std::vector<CanvasOp>& ops) = 0;  // one ended document
  virtual void finish() = 0;                                    // the job's end
};

namespace {

QPageLayout fullPaper(TPaper paper) {
  return QPageLayout(QPageSize(paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// The PDF printer: one page per document, into a temporary file beside the target that
// replaces it when the job ends. Until then the old file stays as it was, and a job
// without a page never touches it.
class PdfOutput : public PrintOutput {
public:
  explicit PdfOutput(const PdfSetup& setup) : setup_(setup) {}
  ~PdfOutput() override {
    if (painter_.isActive()) painter_.end();
  }

  void describe() override {
    device.ppiX = setup_.ppiX;
    device.ppiY = setup_.ppiY;
    device.layout = fullPaper(setup_.paper);
  }

  void open() override {
    if (pending_) return;
    describe();
    if (setup_.file.isEmpty()) fail(QStringLiteral("no file name"));
    const QFileInfo target(setup_.file);
    if (target.exists() && !target.isFile()) fail(QStringLiteral("it is not a file"));
    if (!target.absoluteDir().exists()) fail(QStringLiteral("its folder does not exist"));
    errno = 0;
    pending_ = std::make_unique<PendingFile>(setup_.file);
    if (!pending_->isOpen()) fail(errno ? qt_error_string(errno) : QStringLiteral("it cannot be created"));
    file_.setFileName(pending_->tempPath());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(file_.errorString());
  }

  void document(const std::vector<CanvasOp>& ops) override {
    if (!writer_) {
      writer_ = std::make_unique<QPdfWriter>(&file_);
      writer_->setPageLayout(device.layout);
      // Painter units are vertical pixels; the canvas maps horizontal ones onto them.
      writer_->setResolution(device.ppiY);
      if (!painter_.begin(writer_.get())) fail(QStringLiteral("the PDF writer could not start"));
    } else if (!writer_->newPage()) {
      fail(QStringLiteral("the PDF writer could not start a page"));
    }
    TPainterCanvas canvas(painter_, device.ppiX, device.ppiY);
    canvas.play(ops);
    checkWrites();
  }

  void finish() override {
    if (!writer_) return;  // no page: the file stays as it was
    painter_.end();
    file_.flush();
    checkWrites();
    file_.close();
    if (!pending_->commit())
      fail(errno ? qt_error_string(errno) : QStringLiteral("it could not be replaced"));
    pending_.reset();
  }

private:
  // A write that failed (a full disk) fails the job; the old file stays.
  void checkWrites() {
    if (file_.error() != QFileDevice::NoError) fail(file_.errorString());
  }
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The PDF file %1 cannot be written: %2").arg(setup_.file, reason));
  }
  PdfSetup setup_;
  std::unique_ptr<PendingFile> pending_;
  QFile file_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
};

// A CUPS queue: every document is a job of its own on the queue, at the queue's
// resolution and paper, drawn from the corner of the printable area. The document is
// made as a PDF and handed to CUPS here, so that a queue that refuses it is an error
// (Qt's own spooling does not tell).
class CupsOutput : public PrintOutput {
public:
  explicit CupsOutput(const QString& queue) : queue_(queue) {}

  void describe() override {
    if (opened_) return;
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(queue_);
    if (!probe.isValid() || probe.printerName() != queue_) fail(QStringLiteral("the queue is not available"));
    device.ppiX = device.ppiY = probe.resolution();
    device.layout = probe.pageLayout();
    opened_ = true;
  }

  void document(const std::vector<CanvasOp>& ops) override {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/typarium-job-XXXXXX.pdf"));
    if (!file.open()) fail(QStringLiteral("no temporary file for the document: ") + file.errorString());
    {
      QPdfWriter writer(&file);
      writer.setPageLayout(device.layout);
      writer.setResolution(device.ppiY);
      QPainter painter;
      if (!painter.begin(&writer)) fail(QStringLiteral("the document could not be made"));
      TPainterCanvas canvas(painter, device.ppiX, device.ppiY);
      canvas.play(ops);
      painter.end();
    }
    file.flush();
    if (file.error() != QFileDevice::NoError) fail(file.errorString());
    const QByteArray name = queue_.toUtf8();
    const QByteArray path = QFile::encodeName(file.fileName());
    // No document title is set.
    if (cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), path.constData(), "", 0, nullptr) == 0)
      fail(QString::fromUtf8(cupsLastErrorString()));
  }

  void finish() override {}

private:
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The printer %1 cannot print: %2").arg(queue_, reason));
  }
  QString queue_;
  bool opened_ = false;
};

// Pages as PNG images, drawn into a hidden folder inside the target folder and moved into
// it when the job ends: an earlier job's pages are replaced then, and those it had beyond
// this job's last go, so the folder never mixes two jobs.
class ImagesOutput : public PrintOutput {
public:
  ImagesOutput(const QString& folder, const PdfSetup& setup) : folder_(folder), setup_(setup) {}

  void describe() override {
    device.ppiX = setup_.ppiX;
    device.ppiY = setup_.ppiY;
    device.layout = fullPaper(setup_.paper);
  }

  void open() override {
    if (staging_) return;
    describe();
    const QFileInfo target(folder_);
    if (target.exists() && !target.isDir()) fail(QStringLiteral("it is not a folder"));
    if (!QDir().mkpath(folder_)) fail(QStringLiteral("it cannot be created"));
    staging_ = std::make_unique<QTemporaryDir>(QDir(folder_).filePath(QStringLiteral(".typarium-pages-XXXXXX")));
    if (!staging_->isValid()) fail(staging_->errorString());
  }

  void document(const std::vector<CanvasOp>& ops) override {
    const QString name = pageName(++pages_);
    const QImage page = recordedPageImage(device, ops);
    if (page.isNull())
      fail(QStringLiteral("a page of %1 x %2 pixels is too large to draw")
               .arg(device.paperPixels().width())
               .arg(device.paperPixels().height()));
    if (!page.save(staging_->filePath(name), "PNG")) fail(QStringLiteral("%1 cannot be written").arg(name));
  }

  void finish() override {
    if (pages_ == 0) return;  // no page: the folder stays as it was
    const QDir dir(folder_);
    // One job at a time moves its pages in, so two at once leave one job's pages, whole.
    const int lock = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
      if (lock >= 0) ::close(lock);
      fail(QStringLiteral("the folder cannot be locked: %1").arg(qt_error_string(errno)));
    }
    struct Unlock {
      int fd;
      ~Unlock() { ::close(fd); }
    } unlock{lock};
    for (int i = 1; i <= pages_; ++i) {
      const QString name = pageName(i);
      if (::rename(QFile::encodeName(staging_->filePath(name)).constData(),
                   QFile::encodeName(dir.filePath(name)).constData()) != 0)
        fail(QStringLiteral("%1 cannot be replaced: %2").arg(name, qt_error_string(errno)));
    }
    // An earlier job's pages past this one's last.
    static const QRegularExpression pageFile(QStringLiteral("^page-(\\d{4,})\\.png$"));
    for (const QString& name : dir.entryList(QDir::Files)) {
      const QRegularExpressionMatch m = pageFile.match(name);
      if (m.hasMatch() && m.captured(1).toLongLong() > pages_) QFile::remove(dir.filePath(name));
    }
    staging_.reset();
  }

private:
  static QString pageName(int page) { return QString::asprintf("page-%04d.png", page); }
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The page images cannot be written into %1: %2").arg(folder_, reason));
  }
  QString folder_;
  PdfSetup setup_;
  std::unique_ptr<QTemporaryDir> staging_;
  int pages_ = 0;
};

// A preview's job: the documents are kept, for the device the target has, and go nowhere.
class RecordOutput : public PrintOutput {
public:
  RecordOutput(std::unique_ptr<PrintOutput> target, std::shared_ptr<TJobRecording>& recording)
      : target_(std::move(target)), recording_(recording) {}
  void describe() override {
    if (recording_) return;
    target_->describe();
    device = target_->device;
    recording_ = std::make_shared<TJobRecording>(device);
  }
  void document(const std::vector<CanvasOp>& ops) override { recording_->add(ops); }
  void finish() override {}

private:
  std::unique_ptr<PrintOutput> target_;
  std::shared_ptr<TJobRecording>& recording_;
};

}  // namespace

TPaper PdfSetup::paperFromName(const QString& name) {
  return name.trimmed().compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0 ? TPaper::A4 : TPaper::Letter;
}

TPaper PdfSetup::systemPaper() {
  const QString env = qEnvironmentVariable("PAPERSIZE").trimmed();
  if (!env.isEmpty()) return paperFromName(env);
  QString conf = qEnvironmentVariable("PAPERCONF");
  if (conf.isEmpty()) conf = QStringLiteral("/etc/papersize");
  QFile f(conf);
  if (f.open(QIODevice::ReadOnly)) {
    while (!f.atEnd()) {
      const QString line = QString::fromUtf8(f.readLine()).trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      return paperFromName(line.section(u' ', 0, 0));
    }
  }
  return TPaper::Letter;
}

PdfSetup PdfSetup::defaults() {
  PdfSetup s;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  s.file = QDir(folder).filePath(QStringLiteral("typarium.pdf"));
  s.paper = systemPaper();
  return s;
}

TPrinter::TPrinter() : pdf_(PdfSetup::defaults()) {
  loadPrinters();
}

TPrinter::~TPrinter() = default;

void TPrinter::reloadPrinters() {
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

std::unique_ptr<PrintOutput> TPrinter::makeOutput(const PrintTarget& target) const {
  if (target.printerIndex < 0 || target.printerIndex >= int(printers_.size()))
    throw Exception(QStringLiteral("The printer of the job is no longer available"));
  if (!target.imagesFolder.isEmpty()) return std::make_unique<ImagesOutput>(target.imagesFolder, target.pdf);
  const PrinterInfo& p = printers_[size_t(target.printerIndex)];
  if (p.isPdf) return std::make_unique<PdfOutput>(target.pdf);
  return std::make_unique<CupsOutput>(p.name);
}

void TPrinter::BeginJob(const PrintTarget& target) {
  if (output_) throw Exception(QStringLiteral("Printing in progress"));
  output_ = makeOutput(target);
  documents_ = 0;
  recording_.reset();
}

void TPrinter::BeginRecording(const PrintTarget& target) {
  if (output_) throw Exception(QStringLiteral("Printing in progress"));
  recording_.reset();
  output_ = std::make_unique<RecordOutput>(makeOutput(target), recording_);
  documents_ = 0;
}

void TPrinter::EndJob() {
  if (!output_) return;
  if (printing_) EndDoc();
  std::unique_ptr<PrintOutput> out = std::move(output_);
  implicitJob_ = false;
  out->finish();
}

void TPrinter::AbortJob() {
  Abort();
  output_.reset();
  recording_.reset();
  implicitJob_ = false;
}

void TPrinter::BeginDoc() {
  if (printing_) throw Exception(QStringLiteral("Printing in progress"));
  if (!output_) {
    BeginJob();
    implicitJob_ = true;
  }
  try {
    output_->open();
  } catch (...) {
    if (implicitJob_) AbortJob();
    throw;
  }
  ppiX_ = output_->device.ppiX;
  ppiY_ = output_->device.ppiY;
  canvas_.clear();
  canvas_.setResolution(ppiX_, ppiY_);
  printing_ = true;
  if (trace_) trace_->begin();
}

void TPrinter::deliver(const std::vector<CanvasOp>& ops) {
  printing_ = false;
  if (trace_) trace_->end();
  try {
    output_->document(ops);
    if (observer_ && !recording_) observer_(output_->device, ops);
  } catch (...) {
    canvas_.clear();
    if (implicitJob_) AbortJob();
    throw;
  }
  canvas_.clear();
  ++documents_;
  if (implicitJob_) EndJob();
}

void TPrinter::EndDoc() {
  if (!printing_) throw Exception(QStringLiteral("Printer is not printing"));
  deliver(canvas_.Ops());
}

void TPrinter::PrintDocument(const PageDevice& device, const std::vector<CanvasOp>& ops) {
  BeginDoc();
  if (!(output_->device == device)) {
    Abort();
    throw Exception(QStringLiteral("The printer no longer has the resolution or paper the pages were laid out "
                                   "for; preview them again"));
  }
  if (trace_)
    for (const CanvasOp& op : ops) trace_->op(op);
  deliver(ops);
}

void TPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  canvas_.clear();
  if (trace_) trace_->abort();
  if (implicitJob_) {
    output_.reset();
    implicitJob_ = false;
  }
}

int TPrinter::GetDeviceCaps(int index) const {
  // Between jobs the PDF printer tells its setup; a queue what it told last.
  const bool fromSetup = !printing_ && !output_ && Current().isPdf;
  if (index == LOGPIXELSX) return fromSetup ? pdf_.ppiX : ppiX_;
  if (index == LOGPIXELSY) return fromSetup ? pdf_.ppiY : ppiY_;
  return 0;
}

QString TPrinter::serverName() {
  return QString::fromLocal8Bit(cupsServer());
}

QString TPrinter::pdfPrinterName() {
  // CUPS queue names hold no blanks, so this name never meets a queue's.
  return QStringLiteral("Print to PDF file");
}

void TPrinter::loadPrinters() {
  printers_.clear();
  // A print server that does not answer in time counts as none.
  const Queues queues = withinTimeLimit<Queues>(fetchQueues).value_or(Queues{{}, {}, false});
  serverAnswered_ = queues.answered;
  int current = -1;
  for (const QString& name : queues.names) {
    if (name == queues.defaultName) current = int(printers_.size());
    printers_.push_back(PrinterInfo{name, false, QString()});
  }
  printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  // Without a default queue the PDF printer is the one sure to work.
  index_ = current >= 0 ? current : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::setPrintersForTesting(std::vector<PrinterInfo> printers, int index) {
  printers_ = std::move(printers);
  serverAnswered_ = true;
  bool hasPdf = false;
  for (const PrinterInfo& p : printers_) hasPdf = hasPdf || p.isPdf;
  if (!hasPdf) printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  index_ = index >= 0 && index < int(printers_.size()) ? index : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::SetPrinterIndex(int index) {
  if (index < 0 || index >= int(printers_.size()) || index == index_) return;
  index_ = index;
  fontsValid_ = false;
}

const PrinterInfo& TPrinter::Current() const {
  return printers_.at(size_t(index_));
}

const QStringList& TPrinter::Fonts() {
  if (fontsValid_) return fonts_;
  // The system's families come one entry per name, alphabetical without regard to case;
  // a printer's own names join them unless the system has them already (found by
  // halving: with thousands of families a set of them all costs more than the rest).
  fonts_ = fontSource().scalableFaceNames();
  fonts_.removeAll(QString());
  const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  const bool sorted = std::is_sorted(fonts_.cbegin(), fonts_.cend(), less);
  const qsizetype systemCount = fonts_.size();
  for (const QString& n : residentFonts(Current())) {
    if (n.isEmpty()) continue;
    const auto systemEnd = fonts_.cbegin() + systemCount;
    const bool inSystem = sorted ? std::binary_search(fonts_.cbegin(), systemEnd, n, less)
                                 : std::any_of(fonts_.cbegin(), systemEnd,
                                               [&](const QString& f) { return !less(f, n) && !less(n, f); });
    const bool added =
        std::any_of(systemEnd, fonts_.cend(), [&](const QString& f) { return !less(f, n) && !less(n, f); });
    if (!inSystem && !added) fonts_.append(n);
  }
  fontsValid_ = true;
  return fonts_;
}

QStringList TPrinter::residentFonts(const PrinterInfo& p) {
  if (p.isPdf) {
    QStringList names;
    for (const char* n : kPdfFonts) names.append(QString::fromLatin1(n));
    return names;
  }
  if (!p.ppdFile.isEmpty()) {
    QFile f(p.ppdFile);
    return f.open(QIODevice::ReadOnly) ? ppdFonts(f.readAll()) : QStringList();
  }
  // Without an answer in time the printer offers the system's families alone.
  const QByteArray queue = p.name.toUtf8();
  return ppdFonts(withinTimeLimit<QByteArray>([queue] { return fetchPpd(queue); }).value_or(QByteArray()));
}

QStringList TPrinter::ppdFonts(const QByteArray& ppdText) {
  // *Font AvantGarde-Book: Standard "(001.006S)" Standard ROM
  QStringList names;
  QByteArray text = ppdText;
  text.replace('\r', '\n');
  for (const QByteArray& line : text.split('\n')) {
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
  if (!g_printer) g_printer = std::make_unique<TPrinter>();
  return *g_printer;
}

void destroyPrinter() {
  g_printer.reset();
}

}  // namespace tp
