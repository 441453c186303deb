// The Preview/Install tab from the keyboard and for a screen reader: the list buttons take
// the focus and have keys of their own, Return or Insert in the available list adds its
// current font and Delete in the selected list removes one, the tab's boxes go in the order
// they stand in, and every control has a name that says what it holds.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "mainform/mainform.h"
#include "platform/filecontrols.h"
#include "platform/memo.h"

namespace {

// A key in a list that moves the list's current entry by a button, as long as the button
// may be clicked. The current entry is the one the keys moved to; it is selected first,
// since a list whose selected entry went away has a current entry and none selected.
class KeyClicks : public QObject {
public:
  KeyClicks(tp::TListBox* list, QList<int> keys, QAbstractButton* button)
      : QObject(list), keys_(std::move(keys)), button_(button) {
    list->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!keys_.contains(k->key()) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!button_->isEnabled()) return true;
    if (const int i = list_->ItemIndex(); i >= 0 && !list_->Selected(i)) list_->SetSelected(i, true);
    button_->click();
    return true;
  }

private:
  tp::TListBox* list_ = static_cast<tp::TListBox*>(parent());
  QList<int> keys_;
  QAbstractButton* button_;
};

}  // namespace

void TfrmMain::buildInstallKeys() {
  // The arrows' keys point as their captions do; Shift moves every font.
  struct Move {
    QPushButton* button;
    QKeyCombination key;
    const char* name;
  };
  const Move moves[] = {
      {cmdAdd, Qt::ALT | Qt::Key_Right, QT_TR_NOOP("Add")},
      {cmdAddAll, Qt::ALT | Qt::SHIFT | Qt::Key_Right, QT_TR_NOOP("Add All")},
      {cmdRemove, Qt::ALT | Qt::Key_Left, QT_TR_NOOP("Remove")},
      {cmdRemoveAll, Qt::ALT | Qt::SHIFT | Qt::Key_Left, QT_TR_NOOP("Remove All")},
  };
  for (const Move& m : moves) {
    m.button->setFocusPolicy(Qt::StrongFocus);
    m.button->setShortcut(QKeySequence(m.key));
    m.button->setAccessibleName(tr(m.name));
    m.button->setToolTip(QStringLiteral("%1 (%2)").arg(tr(m.name), m.button->shortcut().toString(QKeySequence::NativeText)));
  }
  new KeyClicks(lstPreview, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert}, cmdAdd);
  new KeyClicks(lstSelected, {Qt::Key_Delete}, cmdRemove);

  tp::tabLeavesBox(memDispPreview);
  Dir1->setAccessibleName(tr("Folders"));
  Dir1->setAccessibleDescription(tr("The path to the folder shown and its subfolders; Return opens one"));
  Drive1->setAccessibleName(tr("Volume"));
  File1->setAccessibleName(tr("Font Files"));
  File1->setAccessibleDescription(tr("The font files of the folder shown"));
  lstPreview->setAccessibleName(tr("Available Fonts"));
  lstPreview->setAccessibleDescription(tr("The fonts of the folder's files; Return or Insert adds the current one"));
  lstSelected->setAccessibleName(tr("Selected Fonts"));
  lstSelected->setAccessibleDescription(tr("The fonts to print or install; Delete removes the current one"));
  memDispPreview->setAccessibleName(tr("Sample"));
  memDispPreview->setAccessibleDescription(tr("The chosen font's sample; you may type in it"));
  gaugeLoading->setAccessibleName(tr("Loading fonts"));

  QWidget* order[] = {Dir1,         Drive1,    File1,        cmdPreview,
                      lstPreview,   cmdAdd,    cmdAddAll,    cmdRemove,
                      cmdRemoveAll, lstSelected, memDispPreview, spnPreviewSize,
                      cmdPrintPreviewFiles, cmdPrintFiles, cmdInstall, cmdPreviewCancel};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
