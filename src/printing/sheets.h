#pragma once
// The sheets, each a function of a print run (its resolution, its loop over the job's fonts,
// its progress) and the job, drawn on the printer's canvas. A sheet reads nothing else.
#include <QString>
#include <functional>

#include "platform/canvas.h"
#include "printing/printjob.h"
#include "printing/printrun.h"

// The sheets, each a function of the run and the job, drawn on the printer's canvas:
void PrintSampleText(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintSampleHeader(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job, double v, int& X, int& Y);
void PrintCharacterChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintFullPage(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
void PrintParagraphs(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// After them, the Unicode Chart: every Unicode block a font maps, a document per font.
void PrintUnicodeChart(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// Last, the Variable Font sheet: each variable face's instances and axes, a document per face.
void PrintVariableFont(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// Last, the Font Information sheet: what each font's face says of itself, a document per font.
void PrintFontInformation(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job);
// The page heading of the chart, full page, paragraphs and Unicode sheets, in the heading
// font.
void PrintPageHeading(TPrintRun& run, tp::TCanvas& Canvas, const QString& text, const QString& headingFont);
// The loop of the chart, full page, paragraphs and Unicode sheets: each font of the job
// gets its pages, under the page heading, as a print document of its own, so a cancel
// (seen after each entry) never cuts a document short. The progress shows the count,
// from 0 before the first font.
void PrintPagePerFont(TPrintRun& run, tp::TCanvas& Canvas, TSheet sheet,
                      const std::function<void(const TJobFace& face)>& drawPage);
