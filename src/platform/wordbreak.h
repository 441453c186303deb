#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace tp {

// The lines of a rectangle text drawing. A line break (CR LF, CR or LF) always ends a
// line; a text ending in one gets no empty line after it, and an empty text has no line.
// With wordBreak, a line is also broken between words before the first word that would
// pass maxWidth (measured by width, blanks at the end of a line not counted); the blanks
// at such a break are dropped, and a word wider than the line stands alone, unsplit.
QStringList breakTextLines(const QString& text, bool wordBreak, int maxWidth,
                           const std::function<int(QStringView)>& width);

}  // namespace tp
