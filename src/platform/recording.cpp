/*
 * Keeps documents as serialized drawing calls in one temporary file and paints single pages from
 * them. add() splits a document at its page marks, and addPage() packs each part, appends it to
 * the file and notes its offset and size in memory; Page() reads one page back from there, and
 * Document() joins pages again. For painting, recordedPageImage() prepares an image and a
 * horizontal scale, then hands over to paintRecordedPage(), which counts in units of 1/ppiY inch
 * both ways.
 */
#include "platform/recording.h"

#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <cmath>

#include "platform/errors.h"

namespace tp {

namespace {

// The paper's width and height in inches, from the size as its standard defines it (A4 in
// millimetres, Letter in inches), so that no rounding of another unit comes in.
QSizeF inchesOf(const QPageLayout& layout) {
  const QPageSize size = layout.pageSize();
  const QSizeF d = size.definitionSize();
  switch (size.definitionUnits()) {
    case QPageSize::Millimeter:
      return d / 25.4;
    case QPageSize::Inch:
      return d;
    case QPageSize::Point:
      return d / 72.0;
    default:
      return size.size(QPageSize::Point) / 72.0;
  }
}

// The order and widths here are the page format: read() must take the same fields in the same
// order, so a change to one needs the same change to the other.
void write(QDataStream& s, const CanvasOp& op) {
  s << qint8(op.kind) << op.a << op.b << qint32(op.width) << op.text;
  // The trace's text is, as a rule, the text itself.
  const bool ownTrace = op.traceText != op.text;
  s << ownTrace;
  if (ownTrace) s << op.traceText;
  s << op.face << qint32(op.height) << quint32(op.style) << op.rect << op.clipped << quint32(op.format);
}

CanvasOp read(QDataStream& s) {
  CanvasOp op;
  qint8 kind = 0;
  qint32 width = 0, height = 0;
  quint32 style = 0, format = 0;
  bool ownTrace = false;
  s >> kind >> op.a >> op.b >> width >> op.text >> ownTrace;
  if (ownTrace)
    s >> op.traceText;
  else
    op.traceText = op.text;
  s >> op.face >> height >> style >> op.rect >> op.clipped >> format;
  op.kind = CanvasOp::Kind(kind);
  op.width = width;
  op.height = height;
  op.style = style;
  op.format = format;
  return op;
}

}  // namespace

QSizeF PageDevice::paperInches() const {
  return inchesOf(layout);
}

QSize PageDevice::paperPixels() const {
  const QSizeF in = paperInches();
  // A4 across at 600 ppi: 210 / 25.4 * 600 = 4960.6, which gives 4961 pixels.
  return QSize(int(std::lround(in.width() * ppiX)), int(std::lround(in.height() * ppiY)));
}

QPointF PageDevice::originInPainterUnits() const {
  const QMarginsF m = layout.margins(QPageLayout::Point);
  // The left margin too is multiplied by ppiY: 18 points at ppiY 600 give 150 units, whatever ppiX
  // is.
  return QPointF(m.left() / 72.0 * ppiY, m.top() / 72.0 * ppiY);
}

bool PageDevice::operator==(const PageDevice& o) const {
  return ppiX == o.ppiX && ppiY == o.ppiY && layout.isEquivalentTo(o.layout);
}

TJobRecording::TJobRecording(const PageDevice& device)
    : device_(device), file_(QDir::tempPath() + QStringLiteral("/typarium-pages-XXXXXX")) {}

void TJobRecording::add(const std::vector<CanvasOp>& ops, const QString& title,
                        const std::vector<OutlineEntry>& outline) {
  // Pushed before its pages are added, while PageCount() is still the index of this document's
  // first page.
  documents_.push_back(Doc{PageCount(), outline});
  std::vector<CanvasOp> page;
  for (const CanvasOp& op : ops) {
    if (op.kind != CanvasOp::Page) {
      page.push_back(op);
      continue;
    }
    addPage(page, title);
    page.clear();
  }
  // What follows the last mark is a page too, even when empty: n marks give n + 1 pages, and an
  // empty document gives one blank page.
  addPage(page, title);
}

int TJobRecording::DocumentPageCount(int index) const {
  const size_t next = size_t(index) + 1;
  // Documents lie one after the other, so each ends where the next begins: with first pages 0 and
  // 3 and 5 pages in all, the counts are 3 and 2.
  return (next < documents_.size() ? documents_[next].firstPage : PageCount()) - DocumentFirstPage(index);
}

std::vector<CanvasOp> TJobRecording::Document(int index) const {
  const int first = DocumentFirstPage(index);
  std::vector<CanvasOp> ops;
  for (int p = first; p < first + DocumentPageCount(index); ++p) {
    if (p > first) {
      CanvasOp mark;
      mark.kind = CanvasOp::Page;
      ops.push_back(std::move(mark));
    }
    std::vector<CanvasOp> page = Page(p);
    ops.insert(ops.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  }
  return ops;
}

void TJobRecording::addPage(const std::vector<CanvasOp>& ops, const QString& title) {
  if (!file_.isOpen() && !file_.open())
    throw Exception(QStringLiteral("No temporary file for the pages: %1").arg(file_.errorString()));
  QByteArray bytes;
  {
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << quint32(ops.size());
    for (const CanvasOp& op : ops) write(s, op);
  }
  const QByteArray packed = qCompress(bytes, 1);
  // Page() moves the position of this same file, so the end is sought anew for each page.
  const qint64 offset = file_.size();
  if (!file_.seek(offset) || file_.write(packed) != packed.size() || !file_.flush())
    throw Exception(QStringLiteral("The pages cannot be kept in %1: %2").arg(file_.fileName(), file_.errorString()));
  // Entered only after the write and flush worked, and before onPage runs, so the callback can
  // already read the new page.
  pages_.push_back(Entry{offset, packed.size(), note_, title});
  if (onPage) onPage(PageCount());
}

std::vector<CanvasOp> TJobRecording::Page(int index) const {
  const Entry& e = pages_.at(size_t(index));
  std::vector<CanvasOp> ops;
  if (!file_.seek(e.offset)) return ops;
  const QByteArray bytes = qUncompress(file_.read(e.size));
  QDataStream s(bytes);
  s.setVersion(QDataStream::Qt_6_4);
  quint32 n = 0;
  s >> n;
  ops.reserve(n);
  for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) ops.push_back(read(s));
  return ops;
}

void paintRecordedPage(QPainter& painter, const PageDevice& device, const std::vector<CanvasOp>& ops) {
  const QSizeF in = device.paperInches();
  painter.save();
  painter.fillRect(QRectF(0, 0, in.width() * device.ppiY, in.height() * device.ppiY), Qt::white);
  painter.translate(device.originInPainterUnits());
  TPainterCanvas canvas(painter, device.ppiX, device.ppiY);
  canvas.play(ops);
  painter.restore();
}

QImage recordedPageImage(const PageDevice& device, const std::vector<CanvasOp>& ops) {
  QImage image(device.paperPixels(), QImage::Format_RGB32);
  image.fill(Qt::white);
  // Painted as on the printer: a device of the vertical resolution, whose units the
  // painter scales across to the image's pixels of 1/ppiX inch.
  const int dpmY = int(std::lround(device.ppiY / 0.0254));
  image.setDotsPerMeterX(dpmY);
  image.setDotsPerMeterY(dpmY);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // With ppiX 300 and ppiY 600 the factor is 0.5: 8.5 inches are 5100 units and land on 2550
  // pixels.
  painter.scale(double(device.ppiX) / device.ppiY, 1.0);
  paintRecordedPage(painter, device, ops);
  painter.end();
  image.setDotsPerMeterX(int(std::lround(device.ppiX / 0.0254)));  // what the file tells
  return image;
}

}  // namespace tp
