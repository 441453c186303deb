#pragma once
// Small builders for the program's windows, all taking positions of the 120-ppi design.
#include <QColor>
#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStyle;
class QWidget;

namespace tp {

// The design's colours.
inline const QColor clSilver{0xC0, 0xC0, 0xC0};
inline const QColor clNavy{0x00, 0x00, 0x80};
inline const QColor clPurple{0x80, 0x00, 0x80};
inline const QColor clBlue{0x00, 0x00, 0xFF};
inline const QColor clAqua{0x00, 0xFF, 0xFF};

// The application's style with the design's room around captions: a tab leaves
// kTabCaptionPadding beside its caption and a check box kCheckBoxCaptionSpacing between
// its box and caption (the style's own rooms are wider than the ones the layouts were
// drawn for), and a check box's square is kCheckBoxSize. The tabs and the check boxes of
// the windows draw with it.
QStyle* designStyle();

void setTextColor(QWidget* w, const QColor& c);
void setBackground(QWidget* w, const QColor& c);

// A label sized to its caption, at (left, top).
QLabel* autoLabel(QWidget* parent, const QString& caption, int left, int top);
// Runs f when w is first shown (its tab first comes to the front).
void onFirstShow(QWidget* w, std::function<void()> f);
// Sizes w to its contents when it is first shown (its tab first comes to the front), not
// now: a label in a large font on a hidden tab would load that font at the start.
void sizeOnFirstShow(QWidget* w);
// A fixed-size label with its text centred, in the given interface-font height.
QLabel* centredLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                     int fontHeight);
QCheckBox* checkBox(QWidget* parent, const QString& caption, int left, int top, int width, int height);
// A Bold or Italic box of a sample: purple, in the bold interface font.
QCheckBox* styleCheckBox(QWidget* parent, const QString& caption, int left, int top, int width, int height);
QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height);
// A panel with a lowered bevel of 2 design pixels.
QFrame* loweredPanel(QWidget* parent, int left, int top, int width, int height);
// Moves a top-level window to the middle of the screen.
void centreOnScreen(QWidget* window);

}  // namespace tp
