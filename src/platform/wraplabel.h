#pragma once
// A word-wrapped label of a fixed height that says when its text goes on past the lines it
// has room for: the last line it shows ends in "…" where the text is cut. QLabel cuts
// such a text at a line's end without any sign. The text itself stays as it was set.
#include <QLabel>
#include <QStringList>

namespace tp {

class TWrapLabel : public QLabel {
public:
  explicit TWrapLabel(QWidget* parent = nullptr);
  // The lines drawn: the text broken between words at the label's width, as many as its
  // height holds whole, the last of them elided when more of the text follows.
  QStringList shownLines() const;

protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace tp
