#pragma once
// The joining of a PDF job written in parts (Qt's writer holds every font of a document until
// it ends): read with qpdf, the parts' objects numbered anew in the whole, their pages put
// together and the outline added, written to another file in one pass, without the bytes
// Qt's writer wastes. Pages and text stay as they were.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tp {

struct OutlineEntry;

// Writes the PDFs at parts (at least one) as one PDF to to: the first part's document (its
// information and metadata as they are) with the pages of every other part after its own,
// in order, and these entries as its outline (none: the file has no outline). Each entry
// points at its page of the whole (0 the first) at its height (device pixels down at ppiY
// pixels per inch); an entry whose page the whole lacks points at the last page. Returns
// empty on success, else the reason.
// Parts are read one at a time and their objects written out as they are read, so the
// memory it needs is that of the largest part, not of the whole. On the way, embedded
// TrueType fonts lose their naming table (Qt's subsets copy the font's whole 'name' table,
// with its licence text, which a PDF never reads; a large font whose table is less than a
// twentieth of it keeps it), streams Qt left uncompressed are compressed, and split
// character maps are mended.
// fonts: for each part, the file of its fonts' notes (pdf/partfonts.h; empty or missing:
// none), so that each face's own font program goes into the whole (pdf/fontprograms.h).
QString writeJoinedPdf(const QStringList& parts, const QString& to, const std::vector<OutlineEntry>& entries,
                       int ppiY, const QStringList& fonts = {});

}  // namespace tp
