#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace tp {

// Window layouts are designed at 120 pixels per inch; this is the one place that scales
// them to the screen (logical dots per inch / 120, taken once).
double designScale();
void setDesignScaleForTesting(double scale);  // 0: measure the screen again
int S(int designPixels);
QRect designRect(int left, int top, int width, int height);
void place(QWidget* w, int left, int top, int width, int height);

// Design pixels a tab leaves beside its caption (both sides together), and a check box
// between its box and its caption.
constexpr int kTabCaptionPadding = 12;
constexpr int kCheckBoxCaptionSpacing = 4;
// The class library's check box square, and the height of its row of tabs (a page
// control 520 high holds a page 489 high below its tabs, with a border of 4 around the page).
constexpr int kCheckBoxSize = 13;
constexpr int kTabHeight = 23;
// The room the Main and Preview/Install tabs keep between their controls and the page's
// right edge (761 of 769).
constexpr int kPageRightMargin = 8;

// The program's interface font (the design's "MS Sans Serif") at a design character
// height in pixels, e.g. 13 for the design's height -13: the family of
// tp::interfaceFamily() (faces.h), font merging off.
QFont uiFont(int designHeight, bool bold = false);

}  // namespace tp
