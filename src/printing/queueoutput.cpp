// A CUPS queue's output: each document made as a PDF and handed to the queue.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <optional>

#include "pdf/join.h"
#include "pdf/partfonts.h"
#include "platform/errors.h"
#include "platform/printqueues.h"
#include "printing/outputs.h"

namespace tp {

namespace {

// A CUPS queue: every document is a job of its own on the queue, at the queue's
// resolution and paper, drawn from the corner of the printable area. The document is
// made as a PDF and handed to CUPS here, so that a queue that refuses it is an error
// (Qt's own spooling does not tell), with CUPS's own words.
class QueueOutput : public PrintOutput {
public:
  explicit QueueOutput(const QString& queue) : queue_(queue) {}

  void describe() override {
    if (opened_) return;
    // Asked first with a limit: Qt's printer would wait on a mute server for ever.
    const std::optional<QueueState> state = cupsQueueState(queue_, TPrinter::ServerTimeout, cancelled);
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
    std::vector<PartFont> fonts;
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
      PartTexts texts;
      texts.add(ops);
      fonts = texts.fonts(painter);
      painter.end();
    }
    pdf = withOwnFonts(std::move(pdf), fonts);
    // Given up when the job is cancelled meanwhile (the page under way, dropped).
    const QueueSending sent = cupsSendDocument(queue_, title, std::move(pdf), TPrinter::ServerTimeout, cancelled);
    if (sent.result == QueueSending::TimedOut) fail(QStringLiteral("The print server does not answer"));
    if (sent.result == QueueSending::Failed) fail(sent.error);
    return sent.result == QueueSending::Sent;
  }

  void finish() override {}


private:
  // The document with each face's own font program and character map, as the PDF printer's
  // file has them (pdf/fontprograms.h); as Qt's writer made it when that cannot be done.
  static QByteArray withOwnFonts(QByteArray pdf, const std::vector<PartFont>& fonts) {
    if (fonts.empty()) return pdf;
    QTemporaryDir dir;
    if (!dir.isValid()) return pdf;
    const QString part = dir.filePath(QStringLiteral("part.pdf")), notes = dir.filePath(QStringLiteral("part.fonts"));
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush()) return pdf;
    file.close();
    if (!writePartFonts(notes, fonts) || !writeJoinedPdf({part}, whole, {}, 72, {notes}).isEmpty()) return pdf;
    QFile joined(whole);
    if (!joined.open(QIODevice::ReadOnly)) return pdf;
    QByteArray own = joined.readAll();
    return own.isEmpty() ? pdf : own;
  }
  [[noreturn]] void fail(const QString& reason) {
    throw Exception(QStringLiteral("The printer %1 cannot print: %2").arg(queue_, reason));
  }
  QString queue_;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<PrintOutput> queueOutput(const QString& queue) {
  return std::make_unique<QueueOutput>(queue);
}

}  // namespace tp
