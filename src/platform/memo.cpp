/*
 * Holds a text box to a length limit by trimming after the fact: each document change reaches
 * enforce, which deletes the excess. textAsShown applies the same limit to a temporary document,
 * without a widget. Separately, an event filter turns Ctrl+Tab into a typed tab.
 */
#include "platform/memo.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tp {

namespace {

class CtrlTabTypesTab : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Tab || k->modifiers() != Qt::ControlModifier) return false;
    auto* box = qobject_cast<QPlainTextEdit*>(watched);
    if (!box || box->isReadOnly()) return false;
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which then types
    // the tab.
    if (e->type() == QEvent::ShortcutOverride) {  // the box's, before any shortcut's
      e->accept();
      return true;
    }
    box->insertPlainText(QStringLiteral("\t"));
    return true;
  }
};

}  // namespace

void tabLeavesBox(QPlainTextEdit* box) {
  box->setTabChangesFocus(true);
  // The box is the filter's parent, so both are deleted together.
  box->installEventFilter(new CtrlTabTypesTab(box));
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { enforce(position, added); });
}

void TMemo::setMaxLength(int n) {
  maxLength_ = n;
  enforce(0, document()->characterCount());
}

QString TMemo::textAsShown(const QString& text, int maxLength) {
  QTextDocument document;
  document.setPlainText(text);
  const int length = document.characterCount() - 1;  // without the final paragraph mark
  if (maxLength > 0 && length > maxLength) {
    QTextCursor c(&document);
    c.setPosition(maxLength);
    c.setPosition(length, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  return document.toPlainText();
}

// With a limit of 10 and 8 characters present, pasting 5 at position 2 gives an excess of 3:
// positions 4 to 7 are removed and the first two pasted characters stay.
void TMemo::enforce(int position, int added) {
  if (maxLength_ <= 0 || enforcing_) return;
  const int length = document()->characterCount() - 1;  // without the final paragraph mark
  const int excess = length - maxLength_;
  if (excess <= 0) return;
  // Drop the end of what was just inserted, so the earlier text stays whole.
  const int cut = std::min(excess, std::max(added, 0));
  // Removing text raises contentsChange again; the flag makes that nested call return at once.
  enforcing_ = true;
  QTextCursor c(document());
  if (cut > 0) {
    // added can count the final paragraph mark, as it does from setMaxLength, so the end is capped
    // at length.
    const int end = std::min(position + added, length);
    c.setPosition(end - cut);
    c.setPosition(end, QTextCursor::KeepAnchor);
  } else {  // a limit lowered below the present text
    c.setPosition(maxLength_);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  c.removeSelectedText();
  enforcing_ = false;
}

}  // namespace tp
