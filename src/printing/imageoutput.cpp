// Page images: a job's pages as PNG files in a folder.
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <cerrno>
#include <memory>

#include "platform/errors.h"
#include "platform/recording.h"
#include "platform/runfiles.h"
#include "printing/outputs.h"

namespace tp {

namespace {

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


const QByteArray kStagingStart = ".typarium-pages-";

// Pages as PNG images, drawn into a hidden folder inside the target folder and moved into
// it when the job ends: an earlier job's pages are replaced then, and those it had beyond
// this job's last go, so the folder never mixes two jobs.
class ImagesOutput : public PrintOutput {
public:
  ImagesOutput(const QString& folder, const PdfSetup& setup) : setup_(setup), folder_(folder) {}

  void describe() override { device = fileDevice(setup_); }

  void open() override {
    if (staging_) return;
    describe();
    const QFileInfo target(folder_);
    if (target.exists() && !target.isDir()) fail(QStringLiteral("it is not a folder"));
    if (!QDir().mkpath(folder_)) fail(QStringLiteral("it cannot be created"));
    // What runs that were killed left here; then this run's own hidden folder.
    removeLeftoversOfGoneRuns(folder_, kStagingStart, QByteArray());
    staging_ = std::make_unique<RunFolder>(folder_, kStagingStart);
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
  PdfSetup setup_;
  QString folder_;
  std::unique_ptr<RunFolder> staging_;
  int pages_ = 0;
};

}  // namespace

std::unique_ptr<PrintOutput> imagesOutput(const QString& folder, const PdfSetup& setup) {
  return std::make_unique<ImagesOutput>(folder, setup);
}

}  // namespace tp
