#pragma once
// A sample box's text shown whole: the font made a little smaller, in whole pixels, until
// every line lies on one line of the box and (when asked) all of them within its height,
// laid out as the box lays out its text. The Main tab's sample and the Preview/Install
// tab's sample use the same rule.
#include <QFont>
#include <QSizeF>
#include <QStringList>

class QPlainTextEdit;

namespace tp {

// font itself when its lines fit room; else the same font made smaller, in whole pixels
// down to minimumPixels, until they fit. A font whose lines fit at no size in that range
// keeps its size: a long text wraps as the user typed it.
QFont fittedToBox(const QFont& font, int pixels, int minimumPixels, const QStringList& lines,
                  const QSizeF& room, bool wholeHeight);

// The room inside a memo's margins, without scroll bars (a fitted sample needs none).
QSizeF memoRoom(const QPlainTextEdit* memo);

// A sample's font at its chosen size in points: at 12 points and below, the memo's lines
// show whole, the font drawn down to three quarters of its size where it is wider or
// taller than the box was drawn for; above, as chosen.
QFont fittedSampleFont(const QFont& font, int points, const QPlainTextEdit* memo);

}  // namespace tp
