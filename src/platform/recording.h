#pragma once
// A print job's documents kept as the printer would have replayed them, page by page: the
// print preview shows the pages, and Print from the preview hands the documents to the
// printer as they are (a document of several pages whole, with its outline entries). The pages wait in a temporary file, packed, so a job of thousands of pages
// costs little memory; a page is read back when it is shown or printed.
#include <QPageLayout>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <vector>

#include "platform/canvas.h"

class QImage;
class QPainter;

namespace tp {

// An entry of a PDF's outline (its bookmarks): a title at a depth (0 at the top, each entry
// under the last one before it at a smaller depth), pointing at a page of the document it
// was made in (0 the first) and a height on it (device pixels from the top).
struct OutlineEntry {
  int depth = 0;
  QString title;
  int page = 0;
  int y = 0;
};

// The device a job's pages were laid out for: its resolution, and its paper with the
// printable area (the canvas's (0, 0) is the printable area's top-left corner).
struct PageDevice {
  int ppiX = 600;
  int ppiY = 600;
  QPageLayout layout;
  // The paper's width and height in inches.
  QSizeF paperInches() const;
  // The paper in device pixels: its size in inches times the resolution, rounded.
  QSize paperPixels() const;
  // The printable area's corner from the paper's, in vertical device pixels both ways
  // (the units of a painter that a TPainterCanvas paints on).
  QPointF originInPainterUnits() const;
  bool operator==(const PageDevice& o) const;
};

class TJobRecording {
public:
  explicit TJobRecording(const PageDevice& device);
  TJobRecording(const TJobRecording&) = delete;
  TJobRecording& operator=(const TJobRecording&) = delete;

  const PageDevice& Device() const { return device_; }
  int PageCount() const { return int(pages_.size()); }
  // A page's drawing calls, read back; its progress text (the job's, when it ended) and
  // its document title.
  std::vector<CanvasOp> Page(int index) const;
  const QString& Note(int index) const { return pages_.at(size_t(index)).note; }
  const QString& Title(int index) const { return pages_.at(size_t(index)).title; }

  // Keeps one ended document, its pages parted by page marks, with its title, its outline
  // entries and the progress text shown now. Raises tp::Exception when the temporary file
  // cannot be written.
  void add(const std::vector<CanvasOp>& ops, const QString& title = QString(),
           const std::vector<OutlineEntry>& outline = {});

  // The documents: their number, a document's first page and number of pages, its drawing
  // calls (its pages joined by page marks) and its outline entries (pages from its first).
  int DocumentCount() const { return int(documents_.size()); }
  int DocumentFirstPage(int index) const { return documents_.at(size_t(index)).firstPage; }
  int DocumentPageCount(int index) const;
  std::vector<CanvasOp> Document(int index) const;
  const std::vector<OutlineEntry>& DocumentOutline(int index) const { return documents_.at(size_t(index)).outline; }
  void setNote(const QString& note) { note_ = note; }
  // Told after each page is added, with the number of pages.
  std::function<void(int pages)> onPage;

private:
  struct Entry {
    qint64 offset = 0;
    qint64 size = 0;
    QString note;
    QString title;
  };
  struct Doc {
    int firstPage = 0;
    std::vector<OutlineEntry> outline;
  };
  void addPage(const std::vector<CanvasOp>& ops, const QString& title);
  PageDevice device_;
  mutable QTemporaryFile file_;
  std::vector<Entry> pages_;
  std::vector<Doc> documents_;
  QString note_;
};

// Paints a recorded page on a painter whose units are 1/ppiY inch in both directions, from
// the paper's top-left corner: the white paper, then the page's drawing from the corner of
// the printable area.
void paintRecordedPage(QPainter& painter, const PageDevice& device, const std::vector<CanvasOp>& ops);

// A page as an image of the paper at the device's resolution (device pixels across and
// down), white, without transparency.
QImage recordedPageImage(const PageDevice& device, const std::vector<CanvasOp>& ops);

}  // namespace tp
