#pragma once
// The outline (bookmarks) of a finished PDF, which Qt's PDF writer does not make: read with
// qpdf, the outline added, written to another file. Pages and text stay as they were.
#include <QString>
#include <vector>

namespace tp {

struct OutlineEntry;

// Writes the PDF at from, with these entries as its outline, to to. Each entry points at
// its page (0 the first) at its height (device pixels down at ppiY pixels per inch); an
// entry whose page the file lacks points at the last page. Returns empty on success, else
// the reason.
QString addPdfOutline(const QString& from, const QString& to, const std::vector<OutlineEntry>& entries,
                      int ppiY);

}  // namespace tp
