#pragma once
// Where a print job's documents go: the PDF printer's file, a CUPS queue, page images, or a
// preview's recording. The printer object hands each ended document to one of these.
#include <QString>
#include <memory>

#include "platform/printer.h"

namespace tp {

// The output of a job on this target: the PDF file, a queue, or page images (the target's
// images folder). Raises tp::Exception when the target's printer is no longer there.
std::unique_ptr<PrintOutput> makeOutput(const TPrinter& printer, const PrintTarget& target);
// A preview's job: the documents are kept, for the device the target has, and go nowhere;
// the recording is the output's recording().
std::unique_ptr<PrintOutput> recordingOutput(std::unique_ptr<PrintOutput> target);

// The PDF printer: one page per document, into a temporary file beside the target that
// replaces it when the job ends.
std::unique_ptr<PrintOutput> pdfOutput(const PdfSetup& setup);
// A CUPS queue: every document is a job of its own on the queue.
std::unique_ptr<PrintOutput> queueOutput(const QString& queue);
// Pages as PNG images into a folder.
std::unique_ptr<PrintOutput> imagesOutput(const QString& folder, const PdfSetup& setup);

// The device of the printers that write files (a PDF, page images): the setup's resolution,
// the whole paper printable.
PageDevice fileDevice(const PdfSetup& setup);

}  // namespace tp
