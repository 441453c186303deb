/*
 * Gives the sheets what they share. A sheet gets its progress format from the table through
 * SheetInfo, hands Faces a callback that draws one font, and places its output with the inch and
 * point conversions. These rest on PrinterPpiX and PrinterPpiY, which start at 0 and so must be
 * set before a sheet is laid out.
 */
#include "printing/printrun.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/round.h"

#include <QCoreApplication>

namespace {

// The progress texts name the sheets in the plural.
constexpr TSheetInfo kSheets[] = {
    {TSheet::SampleText, "Sample Text", QT_TRANSLATE_NOOP("TPrintRun", "Samples Printed: %d")},
    {TSheet::CharacterChart, "Character Chart", QT_TRANSLATE_NOOP("TPrintRun", "Character Charts Printed: %d")},
    {TSheet::FullPage, "Full Page Sample", QT_TRANSLATE_NOOP("TPrintRun", "Full Pages Printed: %d")},
    {TSheet::Paragraphs, "Text Paragraphs", QT_TRANSLATE_NOOP("TPrintRun", "Text Paragraphs Printed: %d")},
    {TSheet::UnicodeChart, "Unicode Chart", QT_TRANSLATE_NOOP("TPrintRun", "Unicode Charts Printed: %d")},
    {TSheet::FontInformation, "Font Information",
     QT_TRANSLATE_NOOP("TPrintRun", "Font Information Sheets Printed: %d")},
    {TSheet::VariableFont, "Variable Font", QT_TRANSLATE_NOOP("TPrintRun", "Variable Font Sheets Printed: %d")},
};

}  // namespace

const TSheetInfo& SheetInfo(TSheet sheet) {
  // Matched by value, so the table's order is free, but a TSheet without a row throws.
  const auto it = std::find_if(std::begin(kSheets), std::end(kSheets),
                               [sheet](const TSheetInfo& info) { return info.Sheet == sheet; });
  if (it == std::end(kSheets)) throw tp::Exception(QStringLiteral("A sheet without a name"));
  return *it;
}

TPrintRun::TPrintRun(tp::TPrinter& printer, const TPrintJob& job, const TCancelToken& cancel,
                     std::function<void(const QString& text)> progress)
    : Printer(printer), Job(job), cancel_(cancel), progress_(std::move(progress)) {
  // Index i means the same size in all three arrays.
  for (size_t i = 0; i < ParagraphSizes.size(); ++i) {
    ParagraphSizes[i].Size = kParagraphPointSizes[i];
    ParagraphSizes[i].Checked = job.ParaSizes[i];
  }
}

int TPrintRun::XInch(double a) const {
  return tp::Round(a * PrinterPpiX);
}

int TPrintRun::YInch(double b) const {
  return tp::Round(b * PrinterPpiY);
}

int TPrintRun::PointSize(const tp::TCanvas& Canvas, double p) const {
  // The cast keeps the fraction: 600 / 96 x 10 is 62.5 before rounding, where integer division
  // would give 60.
  return tp::Round(PrinterPpiY / double(Canvas.Font().PixelsPerInch()) * p);
}

QString TPrintRun::ProgressText(const char* format, int count) {
  QString text = QCoreApplication::translate("TPrintRun", format);
  return text.replace(QLatin1String("%d"), QString::number(count));
}

void TPrintRun::ShowProgress(const QString& text) {
  if (progress_) progress_(text);
  // Outside a job the text reaches only the callback.
  if (Printer.InJob())
    if (const auto recording = Printer.Recording()) recording->setNote(text);
}

void TPrintRun::Faces(const std::function<void(const TJobFace& face, int count)>& printFace) {
  int count = 0;
  size_t next = 0;
  for (int i = 0; i < Job.Entries; ++i) {
    tp::TApplication::ProcessMessages();
    // Faces must ascend by Entry without repeats: one that never matches holds back all after it.
    if (next < Job.Faces.size() && Job.Faces[next].Entry == i) printFace(Job.Faces[next++], ++count);
    // Tested before the cancel, so cancelling during the last font aborts nothing. With faces at
    // entries 1 and 3 of 5, entry 4 is never visited.
    if (count == Job.SelectedCount) return;
    if (Cancelled()) {
      if (Printer.Printing()) Printer.Abort();
      return;
    }
  }
}

QString TPrintRun::DocumentTitle(TSheet sheet, const QString& what) {
  // One arg call fills all three places, so a "%1" inside a font's name stays as it is.
  return QStringLiteral("%1: %2, %3")
      .arg(tp::TPrinter::ProgramTitle(), QString::fromLatin1(SheetInfo(sheet).Name), what);
}

QString TPrintRun::FontsTitle(int fonts) {
  return fonts == 1 ? QStringLiteral("1 font") : QStringLiteral("%1 fonts").arg(fonts);
}
