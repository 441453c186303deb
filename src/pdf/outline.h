#pragma once
// The outline (bookmarks) of a joined PDF, which Qt's writer does not make: an item for each
// entry, nested by depth, pointing at its place on its page.
#include <qpdf/QPDFObjectHandle.hh>
#include <vector>

#include "pdf/objectwriter.h"

namespace tp {
struct OutlineEntry;
}

namespace tp::pdf {

// The top of a page (its media box's upper edge; a letter page's without one).
double pageTop(QPDFObjectHandle page);

// Writes the outline's objects into file for these entries (at least one): pages are the
// whole's page objects by number, tops their tops; each entry points at its page (the last
// one where the whole has fewer) at its height (device pixels down at ppiY pixels per inch).
// Returns the number of the outline's root, for the catalog's /Outlines.
int writeOutline(JoinedFile& file, const std::vector<OutlineEntry>& entries, const std::vector<int>& pages,
                 const std::vector<double>& tops, int ppiY);

}  // namespace tp::pdf
