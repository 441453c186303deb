#pragma once
// The outline (bookmarks) of a finished PDF, which Qt's PDF writer does not make, and the
// joining of a job written in parts: read with qpdf, the parts' pages put together and the
// outline added, written to another file in one pass, without the bytes Qt's writer wastes.
// Pages and text stay as they were.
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
QString writeJoinedPdf(const QStringList& parts, const QString& to, const std::vector<OutlineEntry>& entries,
                       int ppiY);

// Qt's writer makes the character map of a font of more than 100 ranges in sections of 100,
// and starts each later section with bytes left over in its buffer (stale ranges, and
// memory never written): PDF readers then find the wrong characters, or none, for much of
// such a font, and the file's bytes differ from run to run. A section holds its count's
// last lines; this is the map with every section cut to them, or empty when no section
// needs it.
std::string mendedCharacterMap(const std::string& map);
// Whether the PDF file holds such a map (Qt's writer leaves character maps uncompressed):
// then it goes through the pass, which mends it.
bool hasSplitCharacterMap(const QString& pdf);

}  // namespace tp
