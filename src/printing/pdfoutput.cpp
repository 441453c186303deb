// The PDF printer's output: a job's documents, page by page, into one PDF file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <memory>
#include <set>
#include <utility>

#include "pdf/charactermaps.h"
#include "pdf/join.h"
#include "pdf/fontprograms.h"
#include "pdf/partfonts.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/hollowglyphs.h"
#include "platform/pathbytes.h"
#include "platform/runfiles.h"
#include "printing/outputs.h"

namespace tp {

namespace {

// A file written with plain system calls, keeping the reason of the first write that
// failed: Qt 6.4's QFile says "Unknown error" for a full disk when buffered, and when
// unbuffered does not tell the failure at all.
class SystemFile : public QIODevice {
public:
  ~SystemFile() override { SystemFile::close(); }
  bool openFile(const QString& path) {
    fd_ = ::open(pathBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
class PdfOutput : public PrintOutput {
public:
  explicit PdfOutput(const PdfSetup& setup) : setup_(setup) {}

  void describe() override { device = fileDevice(setup_); }
  ~PdfOutput() override {
    if (painter_.isActive()) painter_.end();
  }

  void open() override {
    if (pending_) return;
    describe();
    if (setup_.file.isEmpty()) fail(QStringLiteral("no file name"));
    // Asked of the system by the path's bytes (a name that is not UTF-8 is a name too).
    const QFileInfo target(setup_.file);
    struct stat st {};
    if (::stat(pathBytes(setup_.file).constData(), &st) == 0 && !S_ISREG(st.st_mode))
      fail(QStringLiteral("it is not a file"));
    if (::stat(pathBytes(target.absolutePath()).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
      fail(QStringLiteral("its folder does not exist"));
    // What runs that were killed left beside the file: never the parts or the file of a run
    // still under way.
    removeRunLeftovers(setup_.file);
    removeLeftoversOfGoneRuns(target.absolutePath(), partsStart(), QByteArray());
    errno = 0;
    pending_ = std::make_unique<PendingFile>(setup_.file, TempPlace::ofRun());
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
      PendingFile joined(setup_.file, TempPlace::ofRun());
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
  // The start of the name of the folder of parts: ".NAME.parts-" (then the run's tag).
  QByteArray partsStart() const {
    return '.' + pathBytes(QFileInfo(setup_.file).fileName()) + ".parts-";
  }
  void makePartsFolder() {
    if (partsFolder_) return;
    partsFolder_ = std::make_unique<RunFolder>(QFileInfo(setup_.file).absolutePath(), partsStart());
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
    {
      // The faces whose own programs the join puts in place of the ones Qt's writer now
      // rebuilds from their glyphs: their glyphs are loaded hollow for it.
      std::vector<std::pair<QByteArray, int>> replaced;
      for (const PartFont& font : fonts)
        if (fontProgram(font)) replaced.emplace_back(font.file, font.index);
      const HollowGlyphs hollow(std::move(replaced));
      painter_.end();
    }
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
  PdfSetup setup_;
  std::unique_ptr<PendingFile> pending_;
  std::unique_ptr<RunFolder> partsFolder_;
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

}  // namespace

std::unique_ptr<PrintOutput> pdfOutput(const PdfSetup& setup) {
  return std::make_unique<PdfOutput>(setup);
}

}  // namespace tp
