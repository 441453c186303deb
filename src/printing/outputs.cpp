/*
 * Picks the output that receives a job's documents from the target's printer index, images folder
 * and printer kind, and builds the page device for printing to files.
 */
#include "printing/outputs.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "platform/errors.h"

namespace tp {

PageDevice fileDevice(const PdfSetup& setup) {
  PageDevice device;
  device.ppiX = setup.ppiX;
  device.ppiY = setup.ppiY;
  device.layout = QPageLayout(QPageSize(setup.paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter),
                              QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  return device;
}

std::unique_ptr<PrintOutput> makeOutput(const TPrinter& printer, const PrintTarget& target) {
  if (target.printerIndex < 0 || target.printerIndex >= int(printer.Printers().size()))
    throw Exception(QStringLiteral("The printer of the job is no longer available"));
  // Tested after the index, so a job that writes images needs a valid printer too; a set folder
  // wins over the PDF printer and a queue.
  if (!target.imagesFolder.isEmpty()) return imagesOutput(target.imagesFolder, target.pdf);
  const PrinterInfo& p = printer.Printers()[size_t(target.printerIndex)];
  if (p.isPdf) return pdfOutput(target.pdf);
  return queueOutput(p.name);
}

}  // namespace tp
