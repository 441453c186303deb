/*
 * Strips accelerator marks in a single pass and gives the label the result.
 */
#include "platform/caption.h"

#include <QLabel>

namespace tp {

QString captionText(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "&&&Open" becomes "&Open"; a lone '&' at the end is dropped.
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') shown.append(u'&');
      ++i;  // the marked character follows, or the doubled ampersand is done
      if (i < caption.size() && caption[i] != u'&') shown.append(caption[i]);
      continue;
    }
    shown.append(caption[i]);
  }
  return shown;
}

void setCaption(QLabel* label, const QString& caption) {
  // Under QLabel's default AutoText, a caption resembling HTML would be rendered as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(captionText(caption));
}

}  // namespace tp
