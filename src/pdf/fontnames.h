#pragma once
// The naming table of a font file that a PDF embeds: Qt's writer copies a font's whole 'name'
// table into its subsets (names, and often kilobytes of licence text), which no PDF reader
// uses, since the PDF names its fonts itself.
#include <string>

namespace tp::pdf {

// The font file without its 'name' table, rebuilt by HarfBuzz (table directory and
// checksums anew); empty when it has none, or one too small to be worth it, or is not a
// font file. The file is compressed anew when written, a cost that grows with the whole
// font: a table of less than a twentieth of it (in a large font that a chart embeds
// whole) stays where it is.
std::string withoutNameTable(const std::string& font);

}  // namespace tp::pdf
