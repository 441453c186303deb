#pragma once
// The character maps (/ToUnicode) of Qt's PDF writer, mended: it makes the map of a font of
// more than 100 ranges in sections of 100, and starts each later section with bytes left
// over in its buffer (stale ranges, and memory never written). PDF readers then find the
// wrong characters, or none, for much of such a font, and the file's bytes differ from run
// to run.
#include <QString>
#include <string>

namespace tp {

// A section holds its count's last lines; this is the map with every section cut to them,
// or empty when no section needs it.
std::string mendedCharacterMap(const std::string& map);
// Whether the PDF file holds such a map (Qt's writer leaves character maps uncompressed):
// then it goes through the join, which mends it.
bool hasSplitCharacterMap(const QString& pdf);

}  // namespace tp
