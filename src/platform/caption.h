#pragma once
// Captions of labels and panels: a single '&' marks the next character as the control's
// accelerator and is not shown, "&&" shows one ampersand. QLabel shows an ampersand as it
// is unless it has a buddy, so captions written this way go through here. A text that
// must show exactly as it is (a font's name) is set on the label directly.
#include <QString>

class QLabel;

namespace tp {

QString captionText(const QString& caption);  // what the caption shows
void setCaption(QLabel* label, const QString& caption);

}  // namespace tp
