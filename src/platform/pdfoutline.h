#pragma once
// The last pass over a finished PDF, with qpdf: the outline (bookmarks), which Qt's PDF
// writer does not make, and the bytes it wastes. Pages and text stay as they were.
#include <QString>
#include <vector>

class QPDF;
class QPDFWriter;

namespace tp {

struct OutlineEntry;

// Writes the PDF at from, with these entries as its outline, to to. Each entry points at
// its page (0 the first) at its height (device pixels down at ppiY pixels per inch); an
// entry whose page the file lacks points at the last page. Returns empty on success, else
// the reason.
QString addPdfOutline(const QString& from, const QString& to, const std::vector<OutlineEntry>& entries,
                      int ppiY);

// The embedded TrueType fonts without their naming table: Qt's subsets copy the font's
// whole 'name' table (with its licence text, often many kilobytes), which a PDF never reads
// (its font dictionaries name the font). The glyphs, metrics and every other table stay.
void dropEmbeddedFontNames(QPDF& pdf);
// How the pass writes: streams Qt left uncompressed (its character maps) are compressed,
// the others kept as they are.
void setCompactWriting(QPDFWriter& writer);

}  // namespace tp
