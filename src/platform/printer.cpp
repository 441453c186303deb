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
#include <QBuffer>
#include <QCoreApplication>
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
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <system_error>
#include <thread>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/foldcase.h"
#include "pdf/partfonts.h"
#include "platform/pdfoutline.h"

namespace tp {

namespace {

const char* const kPdfFonts[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

// Runs job on a thread of its own and waits at most limit (TPrinter::CupsTimeLimit) for
// its answer: a print server that does not answer (unreachable, or listening but mute)
// never holds up the program for longer. A late answer is dropped; the thread ends on its
// own. With withEvents the window's events run meanwhile (a job's progress dialog), and
// stop, when given, ends the wait early (a Cancel).
template <class T>
std::optional<T> withinTimeLimit(std::function<T()> job,
                                 std::chrono::milliseconds limit = TPrinter::CupsTimeLimit,
                                 bool withEvents = false, const std::function<bool()>& stop = nullptr) {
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
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(state->mutex);
  while (withEvents && QCoreApplication::instance() && std::chrono::steady_clock::now() < deadline) {
    if (state->done.wait_for(lock, std::chrono::milliseconds(20), [&] { return state->answer.has_value(); }))
      return state->answer;
    lock.unlock();
    QCoreApplication::processEvents();
    if (stop && stop()) return std::nullopt;
    lock.lock();
  }
  state->done.wait_until(lock, deadline, [&] { return state->answer.has_value(); });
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
  // One ended document, with its title. False when it was given up because the job was
  // cancelled while the document was being handed over.
  // Its pages are parted by page marks; outline: its pages' outline entries.
  virtual bool document(const std::vector<CanvasOp>& ops, const QString& title,
                        const std::vector<OutlineEntry>& outline) = 0;
  virtual void finish() = 0;  // the job's end
  QString warning;            // what describe() found worth telling (a paused queue)
  std::function<bool()> cancelled;  // asked while the print server is waited for
};

namespace {

// The printers that write files (a PDF, page images): the setup's resolution, the whole
// paper printable.
class FileOutput : public PrintOutput {
public:
  explicit FileOutput(const PdfSetup& setup) : setup_(setup) {}

  void describe() override {
    device.ppiX = setup_.ppiX;
    device.ppiY = setup_.ppiY;
    device.layout = QPageLayout(QPageSize(setup_.paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  }

protected:
  PdfSetup setup_;
};

// A file written with plain system calls, keeping the reason of the first write that
// failed: Qt 6.4's QFile says "Unknown error" for a full disk when buffered, and when
// unbuffered does not tell the failure at all.
class SystemFile : public QIODevice {
public:
  ~SystemFile() override { SystemFile::close(); }
  bool openFile(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      failure_ = errno;
      return false;
    }
    return QIODevice::open(QIODevice::WriteOnly);
  }
  void close() override {
    if (fd_ >= 0 && ::close(fd_) != 0 && !failure_) failure_ = errno;
    fd_ = -1;
    QIODevice::close();
  }
  bool seek(qint64 pos) override {
    if (fd_ < 0 || ::lseek(fd_, pos, SEEK_SET) < 0) return false;
    return QIODevice::seek(pos);
  }
  bool failed() const { return failure_ != 0; }
  QString reason() const { return qt_error_string(failure_); }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    qint64 done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, data + done, size_t(size - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (!failure_) failure_ = n < 0 ? errno : ENOSPC;
        return -1;
      }
      done += n;
    }
    return done;
  }

private:
  int fd_ = -1;
  int failure_ = 0;
};

// The PDF printer: one page per document, into a temporary file beside the target that
// replaces it when the job ends. Until then the old file stays as it was, and a job
// without a page never touches it.
// A document's pages: its drawing calls parted at the page marks.
std::vector<std::vector<CanvasOp>> documentPages(const std::vector<CanvasOp>& ops) {
  std::vector<std::vector<CanvasOp>> pages(1);
  for (const CanvasOp& op : ops) {
    if (op.kind == CanvasOp::Page)
      pages.emplace_back();
    else
      pages.back().push_back(op);
  }
  return pages;
}

class PdfOutput : public FileOutput {
public:
  explicit PdfOutput(const PdfSetup& setup) : FileOutput(setup) {}
  ~PdfOutput() override {
    if (painter_.isActive()) painter_.end();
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
    if (!file_.openFile(pending_->tempPath())) fail(file_.reason());
  }

  bool document(const std::vector<CanvasOp>& ops, const QString&,
                const std::vector<OutlineEntry>& outline) override {
    for (OutlineEntry e : outline) {
      e.page += pages_;
      outline_.push_back(std::move(e));
    }
    if (!writer_) {
      startPart();
    } else if (!writer_->newPage()) {
      checkWrites();  // a full disk is why, most often: the system's reason then
      fail(QStringLiteral("the PDF writer could not start a page"));
    }
    ++pages_;
    TPainterCanvas canvas(painter_, device.ppiX, device.ppiY);
    canvas.play(ops, [this] {
      if (!writer_->newPage()) {
        checkWrites();
        fail(QStringLiteral("the PDF writer could not start a page"));
      }
      ++pages_;
    });
    checkWrites();
    texts_.add(ops);
    for (const CanvasOp& op : ops)
      if (op.kind == CanvasOp::Text) partFonts_.insert(std::make_pair(op.face, int(op.style)));
    if (int(partFonts_.size()) >= TPrinter::PdfPartFonts) endPart();
    return true;
  }

  void finish() override {
    if (pages_ == 0) return;  // no page: the file stays as it was
    if (writer_) endPart();
    if (parts_.size() > 1 || !outline_.empty() || hasFonts_ || hasSplitCharacterMap(parts_.front())) {
      // The parts and the outline go into a second file beside the target, which replaces it;
      // so does a part whose fonts get their own programs, or whose character maps need mending.
      PendingFile joined(setup_.file);
      if (!joined.isOpen()) fail(errno ? qt_error_string(errno) : QStringLiteral("it cannot be created"));
      const QString error = writeJoinedPdf(parts_, joined.tempPath(), outline_, device.ppiY, fontNotes_);
      if (!error.isEmpty()) fail(error);
      pending_.reset();
      partsFolder_.reset();
      if (!joined.commit())
        fail(errno ? qt_error_string(errno) : QStringLiteral("it could not be replaced"));
      return;
    }
    if (!pending_->commit())
      fail(errno ? qt_error_string(errno) : QStringLiteral("it could not be replaced"));
    pending_.reset();
  }

private:
  // The first part is written to the target's temporary file, the others into a private
  // folder beside the target (on its file system, as the whole will be).
  void startPart() {
    QString path = pending_->tempPath();
    if (!parts_.isEmpty()) {
      makePartsFolder();
      path = partsFolder_->filePath(QString::asprintf("part-%04d.pdf", int(parts_.size()) + 1));
      if (!file_.openFile(path)) fail(file_.reason());
    }
    writer_ = std::make_unique<QPdfWriter>(&file_);
    writer_->setPageLayout(device.layout);
    // Painter units are vertical pixels; the canvas maps horizontal ones onto them.
    writer_->setResolution(device.ppiY);
    if (!painter_.begin(writer_.get())) fail(QStringLiteral("the PDF writer could not start"));
    parts_.append(path);
  }
  void makePartsFolder() {
    if (partsFolder_) return;
    const QFileInfo target(setup_.file);
    partsFolder_ = std::make_unique<QTemporaryDir>(
        target.absoluteDir().filePath(QStringLiteral(".%1.parts-XXXXXX").arg(target.fileName())));
    if (!partsFolder_->isValid()) fail(partsFolder_->errorString());
  }
  // Ends the open part's document: Qt's writer then lets go of its fonts. What they are (the
  // faces' files, the glyphs of their codes) is noted first, beside the parts, for the join.
  void endPart() {
    const std::vector<PartFont> fonts = texts_.fonts(painter_);
    texts_.clear();
    QString notes;
    if (!fonts.empty()) {
      makePartsFolder();
      notes = partsFolder_->filePath(QString::asprintf("part-%04d.fonts", int(parts_.size())));
      if (!writePartFonts(notes, fonts)) fail(QStringLiteral("%1 cannot be written").arg(notes));
      hasFonts_ = true;
    }
    fontNotes_.append(notes);
    painter_.end();
    checkWrites();
    writer_.reset();
    file_.close();
    checkWrites();
    partFonts_.clear();
  }
  // A write that failed (a full disk) fails the job; the old file stays.
  void checkWrites() {
    if (file_.failed()) fail(file_.reason());
  }
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The PDF file %1 cannot be written: %2").arg(setup_.file, reason));
  }
  std::unique_ptr<PendingFile> pending_;
  std::unique_ptr<QTemporaryDir> partsFolder_;
  SystemFile file_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  int pages_ = 0;  // pages written
  QStringList parts_;  // the parts' files, the open one last
  std::set<std::pair<QString, int>> partFonts_;  // the fonts in the open part
  PartTexts texts_;                              // what the open part's glyphs stand for
  QStringList fontNotes_;                        // each part's fonts (pdf/partfonts.h), or empty
  bool hasFonts_ = false;
  std::vector<OutlineEntry> outline_;
};

// One document on its way to the print server, handed over on a thread of its own so that
// a server that stops answering never holds up the window: the window's thread waits,
// keeping the progress dialog live, and gives up when the upload has not moved for
// TPrinter::ServerTimeout. The thread owns its connection; a late end is dropped.
struct Upload {
  QByteArray queue, title, data;
  std::atomic<std::int64_t> lastProgress{0};  // steady clock, nanoseconds
  std::atomic<bool> giveUp{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  QString error;          // CUPS's own text when it failed
  http_t* http = nullptr;  // while connected, to shut it down from the window's thread

  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void moved() { lastProgress = now(); }
  void finish(const QString& why) {
    const std::lock_guard lock(mutex);
    error = why;
    done = true;
    ended.notify_all();
  }
};

// CUPS asks this whenever a wait on the server passes its interval: go on waiting
// unless the window's thread gave up.
int keepWaiting(http_t*, void* upload) {
  return static_cast<Upload*>(upload)->giveUp ? 0 : 1;
}

// Create-Job on the queue, on this connection alone (cupsCreateJob first looks the queue
// up on a connection of its own, and then tells a missing one as "No such file or
// directory"): the scheduler's own status text when it refuses. The job's id, or 0.
int createJob(http_t* http, const QByteArray& queue, const QByteArray& title) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.constData());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
  const QByteArray resource = "/printers/" + queue;
  ipp_t* response = cupsDoRequest(http, request, resource.constData());
  int id = 0;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING)
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(a, 0);
  ippDelete(response);
  return id;
}

// Why a step of sending failed, in CUPS's words; where CUPS recorded no error (a connection the
// server closed, a reply without a job), what went wrong, with the server's HTTP status if any.
QString sendFailure(http_t* http, const char* what) {
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return QString::fromUtf8(cupsLastErrorString());
  const http_status_t status = http ? httpGetStatus(http) : HTTP_STATUS_NONE;
  QString why = QString::fromLatin1(what);
  if (status >= HTTP_STATUS_BAD_REQUEST) why += QStringLiteral(" (%1)").arg(QString::fromUtf8(httpStatus(status)));
  return why;
}

void sendDocument(const std::shared_ptr<Upload>& u) {
  const int limitMs = int(std::clamp<long long>(TPrinter::ServerTimeout.count(), 1, 600000));
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs, nullptr);
  if (!http) {
    u->finish(QString::fromUtf8(cupsLastErrorString()));
    return;
  }
  {
    const std::lock_guard lock(u->mutex);
    u->http = http;
  }
  httpSetTimeout(http, 0.2, keepWaiting, u.get());
  u->moved();
  QString error;
  const int id = createJob(http, u->queue, u->title);
  if (id == 0) {
    error = sendFailure(http, "the print server made no job of it");
  } else {
    u->moved();
    if (cupsStartDocument(http, u->queue.constData(), id, "document", CUPS_FORMAT_AUTO, 1) !=
        HTTP_STATUS_CONTINUE) {
      error = sendFailure(http, "the print server did not take the document");
    } else {
      u->moved();
      constexpr qsizetype kChunk = 16384;
      bool written = true;
      for (qsizetype at = 0; written && at < u->data.size(); at += kChunk) {
        written = cupsWriteRequestData(http, u->data.constData() + at,
                                       size_t(std::min(kChunk, u->data.size() - at))) == HTTP_STATUS_CONTINUE;
        u->moved();
      }
      if (cupsFinishDocument(http, u->queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE || !written)
        error = sendFailure(http, "the document was not sent whole");
    }
  }
  {
    const std::lock_guard lock(u->mutex);
    u->http = nullptr;
  }
  httpClose(http);
  u->finish(error);
}

// The queue's state as CUPS tells it: a warning when its jobs will wait there.
struct QueueState {
  bool found = false;
  QString why;      // when not found: CUPS's own text
  QString warning;  // paused or holding jobs
};

QueueState fetchQueueState(const QByteArray& queue, const QString& shownName) {
  QueueState st;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
  if (!dest) {
    st.why = QString::fromUtf8(cupsLastErrorString());
    // CUPS tells a server that has gone away as a queue that does not exist.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                int(std::clamp<long long>(TPrinter::ServerTimeout.count(), 1, 600000)), nullptr);
    if (!http)
      st.why = QStringLiteral("print server not reachable (%1)").arg(QString::fromLocal8Bit(cupsServer()));
    else
      httpClose(http);
    return st;
  }
  st.found = true;
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
  if (state && std::strcmp(state, "5") == 0)
    st.warning = QStringLiteral("The printer %1 is paused: the jobs wait in its queue until it is resumed.")
                     .arg(shownName);
  else if (reasons && std::strstr(reasons, "hold-new-jobs"))
    st.warning =
        QStringLiteral("The printer %1 holds new jobs: they wait in its queue until they are released.")
            .arg(shownName);
  cupsFreeDests(1, dest);
  return st;
}

// A CUPS queue: every document is a job of its own on the queue, at the queue's
// resolution and paper, drawn from the corner of the printable area. The document is
// made as a PDF and handed to CUPS here, so that a queue that refuses it is an error
// (Qt's own spooling does not tell), with CUPS's own words.
class CupsOutput : public PrintOutput {
public:
  explicit CupsOutput(const QString& queue) : queue_(queue) {}

  void describe() override {
    if (opened_) return;
    // Asked first with a limit: Qt's printer would wait on a mute server for ever.
    const QByteArray name = queue_.toUtf8();
    const QString shown = queue_;
    const std::optional<QueueState> state =
        withinTimeLimit<QueueState>([name, shown] { return fetchQueueState(name, shown); },
                                    TPrinter::ServerTimeout, true, cancelled);
    if (!state) fail(QStringLiteral("The print server does not answer"));
    if (!state->found) fail(state->why);
    warning = state->warning;
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(queue_);
    if (!probe.isValid() || probe.printerName() != queue_) fail(QStringLiteral("the queue is not available"));
    device.ppiX = device.ppiY = probe.resolution();
    device.layout = probe.pageLayout();
    opened_ = true;
  }

  bool document(const std::vector<CanvasOp>& ops, const QString& title,
                const std::vector<OutlineEntry>&) override {
    QByteArray pdf;
    {
      QBuffer buffer(&pdf);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setPageLayout(device.layout);
      writer.setResolution(device.ppiY);
      writer.setTitle(title);
      QPainter painter;
      if (!painter.begin(&writer)) fail(QStringLiteral("the document could not be made"));
      TPainterCanvas canvas(painter, device.ppiX, device.ppiY);
      canvas.play(ops, [&] {
        if (!writer.newPage()) fail(QStringLiteral("the document could not be made"));
      });
      painter.end();
    }
    auto upload = std::make_shared<Upload>();
    upload->queue = queue_.toUtf8();
    upload->title = title.toUtf8();
    upload->data = std::move(pdf);
    upload->moved();
    try {
      std::thread([upload] { sendDocument(upload); }).detach();
    } catch (const std::system_error& e) {
      fail(QString::fromLocal8Bit(e.what()));
    }
    return waitFor(*upload);
  }

  void finish() override {}

private:
  // Waits for the upload with the window's events running. Gives up when it has not moved
  // for the limit, or when the job is cancelled (the document has not reached the server
  // whole: it is the page under way, dropped).
  bool waitFor(Upload& u) {
    const auto limit = std::chrono::duration_cast<std::chrono::nanoseconds>(TPrinter::ServerTimeout).count();
    bool timedOut = false, dropped = false;
    for (;;) {
      {
        std::unique_lock lock(u.mutex);
        if (u.ended.wait_for(lock, std::chrono::milliseconds(20), [&] { return u.done; })) break;
      }
      if (QCoreApplication::instance()) QCoreApplication::processEvents();
      if (cancelled && cancelled()) dropped = true;
      else if (Upload::now() - u.lastProgress > limit) timedOut = true;
      if (dropped || timedOut) break;
    }
    if (dropped || timedOut) {
      u.giveUp = true;
      std::unique_lock lock(u.mutex);
      // CUPS notices within its wait interval; a connection stuck elsewhere is shut down.
      if (!u.ended.wait_for(lock, std::chrono::seconds(1), [&] { return u.done; }) && u.http)
        httpShutdown(u.http);
      if (timedOut) fail(QStringLiteral("The print server does not answer"));
      return false;
    }
    if (!u.error.isEmpty()) fail(u.error);
    return true;
  }
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The printer %1 cannot print: %2").arg(queue_, reason));
  }
  QString queue_;
  bool opened_ = false;
};

// Pages as PNG images, drawn into a hidden folder inside the target folder and moved into
// it when the job ends: an earlier job's pages are replaced then, and those it had beyond
// this job's last go, so the folder never mixes two jobs.
class ImagesOutput : public FileOutput {
public:
  ImagesOutput(const QString& folder, const PdfSetup& setup) : FileOutput(setup), folder_(folder) {}

  void open() override {
    if (staging_) return;
    describe();
    const QFileInfo target(folder_);
    if (target.exists() && !target.isDir()) fail(QStringLiteral("it is not a folder"));
    if (!QDir().mkpath(folder_)) fail(QStringLiteral("it cannot be created"));
    staging_ = std::make_unique<QTemporaryDir>(QDir(folder_).filePath(QStringLiteral(".typarium-pages-XXXXXX")));
    if (!staging_->isValid()) fail(staging_->errorString());
  }

  bool document(const std::vector<CanvasOp>& ops, const QString&, const std::vector<OutlineEntry>&) override {
    for (const std::vector<CanvasOp>& page : documentPages(ops)) {
      const QString name = pageName(++pages_);
      const QImage image = recordedPageImage(device, page);
      if (image.isNull())
        fail(QStringLiteral("a page of %1 x %2 pixels is too large to draw")
                 .arg(device.paperPixels().width())
                 .arg(device.paperPixels().height()));
      if (!image.save(staging_->filePath(name), "PNG")) fail(QStringLiteral("%1 cannot be written").arg(name));
    }
    return true;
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
  bool document(const std::vector<CanvasOp>& ops, const QString& title,
                const std::vector<OutlineEntry>& outline) override {
    recording_->add(ops, title, outline);
    return true;
  }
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
  if (ok && seconds > 0) ServerTimeout = std::chrono::milliseconds(std::llround(seconds * 1000));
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
  Title.clear();
  recording_.reset();
}

void TPrinter::BeginRecording(const PrintTarget& target) {
  if (output_) throw Exception(QStringLiteral("Printing in progress"));
  recording_.reset();
  output_ = std::make_unique<RecordOutput>(makeOutput(target), recording_);
  documents_ = 0;
  Title.clear();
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
  output_->cancelled = cancelCheck_;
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
  printing_ = false;
  if (trace_) trace_->end();
  bool delivered = false;
  try {
    delivered = output_->document(ops, Title.isEmpty() ? ProgramTitle() : Title, outline_);
    if (delivered && observer_ && !recording_) observer_(output_->device, ops);
  } catch (...) {
    canvas_.clear();
    outline_.clear();
    if (implicitJob_) AbortJob();
    throw;
  }
  canvas_.clear();
  outline_.clear();
  if (delivered) ++documents_;
  if (implicitJob_) EndJob();
}

void TPrinter::EndDoc() {
  if (!printing_) throw Exception(QStringLiteral("Printer is not printing"));
  deliver(canvas_.Ops());
}

void TPrinter::PrintDocument(const PageDevice& device, const std::vector<CanvasOp>& ops,
                             const std::vector<OutlineEntry>& outline) {
  BeginDoc();
  if (!(output_->device == device)) {
    Abort();
    throw Exception(QStringLiteral("The printer no longer has the resolution or paper the pages were laid out "
                                   "for; preview them again"));
  }
  if (trace_)
    for (const CanvasOp& op : ops) trace_->op(op);
  outline_ = outline;
  deliver(ops);
}

void TPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  canvas_.clear();
  outline_.clear();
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
  const auto less = [](const QString& a, const QString& b) { return compareFolded(a, b) < 0; };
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
