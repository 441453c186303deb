#pragma once
#include <QPlainTextEdit>

namespace tp {

// A multi-line edit box that accepts at most MaxLength characters (a line break counts as
// one): typing or pasting past the limit keeps only what fits.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TMemo(QWidget* parent = nullptr);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);  // 0: no limit
  // What a box with this limit gives back (toPlainText) once given text (setPlainText):
  // the first maxLength characters of its document, as plain text.
  static QString textAsShown(const QString& text, int maxLength);

private:
  void enforce(int position, int added);
  int maxLength_ = 0;
  bool enforcing_ = false;
};

// Tab and Shift+Tab leave the box for the next or the previous control, as from any other
// box of the window; Ctrl+Tab types a tab character, for the rare text that wants one. (A
// plain text edit keeps Tab to itself, so a keyboard alone could never get out of it, and
// Ctrl+Tab would go on to the page control and switch tabs.)
void tabLeavesBox(QPlainTextEdit* box);

}  // namespace tp
