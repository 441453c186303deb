#pragma once
// What the Unicode Chart shows of a font: the Unicode blocks that hold a character the font
// maps, their coverage, the rows of sixteen code points to print and what each cell is.
// Block names and ranges and the assigned code points are ICU's (its Unicode version).
#include <QLocale>
#include <QString>
#include <vector>

namespace tp {

// What a cell of the chart shows for its code point.
enum class ChartCell {
  Drawn,       // a character the font maps: drawn in the font
  Unmapped,    // an assigned character the font does not map: shaded
  Unassigned,  // no character in this Unicode version: shaded darker, never drawn
  NotDrawn,    // a control, format, surrogate or line/paragraph separator: labelled only
};

struct ChartBlock {
  QString name;  // "Greek and Coptic"
  char32_t first = 0, last = 0;
  int assigned = 0;  // assigned code points of the block
  int mapped = 0;    // of them, those the font maps
  std::vector<char32_t> rows;  // the first code point of each row printed, in order
};

// The blocks holding at least one code point of mapped (sorted, no repeats), in code
// order. A row of sixteen is printed when the font maps a code point in it.
std::vector<ChartBlock> chartBlocks(const std::vector<char32_t>& mapped);

// The cell of c, for a font that maps c or not.
ChartCell chartCell(char32_t c, bool mapped);
// Whether c is a character with a shape of its own: assigned, and no control, format,
// surrogate, line or paragraph separator.
bool drawableCharacter(char32_t c);
// The general category's short name ("Cc", "Cf", ...).
QString categoryName(char32_t c);

// A block's name as Unicode's block list spells it, from ICU's long property value name:
// "Greek_And_Coptic" is "Greek and Coptic", "Latin_Extended_A" "Latin Extended-A". (Three
// names come out with a blank for Unicode's hyphen or the other way round: Phags Pa,
// Cypro Minoan, Linear-A.)
QString blockDisplayName(const char* icuName);

// The block heading: "Greek and Coptic  U+0370–U+03FF  127 of 135".
QString blockHeading(const ChartBlock& block, const QLocale& numbers = QLocale::system());
// A code point in hex, at least four digits: "03A9", "1F600".
QString codeHex(char32_t c);

}  // namespace tp
