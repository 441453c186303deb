#pragma once
// A sample memo that shows a layered colour face in colour. Qt 6.4 draws a COLR glyph as its
// base glyph in the text's colour; here, while the memo's font has such glyphs, the memo lays
// out, edits, selects and draws its cursor as ever, but its glyphs are inked clear and
// drawn again over it by tp::drawColourLayout, at the places of the memo's own layout.
#include <QPlainTextEdit>

namespace tp {

class ColourMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit ColourMemo(QWidget* parent = nullptr);
  // Whether the glyphs are drawn in colour now (the font has COLR layers; a bitmap face is
  // left to Qt's own drawing).
  bool inColour() const { return colour_; }

protected:
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void refreshInk();
  bool colour_ = false;
};

}  // namespace tp
