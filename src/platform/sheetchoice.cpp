/*
 * Asks which of five sheets to print, through a modal dialog or through an answerer set in its
 * place. AskSheetChoice() works on a copy of the caller's choice and writes it back only after a
 * confirmed answer with a sheet checked. The captions, the check boxes and the choice share one
 * order, so an index means the same sheet in all three.
 */
#include "platform/sheetchoice.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tp {

namespace {

SheetChoiceAnswerer& answerer() {
  static SheetChoiceAnswerer a;
  return a;
}

bool anyChecked(const SheetChoice& choice) {
  return std::find(choice.begin(), choice.end(), true) != choice.end();
}

bool runDialog(QWidget* parent, SheetChoice& choice) {
  QDialog dlg(parent);
  dlg.setObjectName(QStringLiteral("dlgSheetChoice"));
  dlg.setWindowTitle(QCoreApplication::translate("tp::SheetChoice", "Print Options"));
  auto* top = new QVBoxLayout(&dlg);
  top->addWidget(new QLabel(QCoreApplication::translate("tp::SheetChoice", "No sheet is checked in the print options.\nPrint these sheets:")));
  std::array<QCheckBox*, 5> boxes{};
  for (size_t i = 0; i < boxes.size(); ++i) {
    // The captions are stored untranslated and translated here, when the dialog is built, in the
    // context they were marked with.
    boxes[i] = new QCheckBox(QCoreApplication::translate("TfrmMain", sheetChoiceCaptions()[i]));
    boxes[i]->setChecked(choice[i]);
    top->addWidget(boxes[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("tp::SheetChoice", "&Print"));
  top->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  // Print needs a sheet to print.
  auto update = [&] {
    bool any = false;
    for (QCheckBox* b : boxes) any = any || b->isChecked();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(any);
  };
  for (QCheckBox* b : boxes) QObject::connect(b, &QCheckBox::toggled, &dlg, update);
  // The toggled signal comes only with a change, so the starting state of the Print button has to
  // be set once by hand.
  update();
  boxes[0]->setFocus();
  if (dlg.exec() != QDialog::Accepted) return false;
  // Reached only after acceptance; Cancel or closing the dialog leaves `choice` as it was.
  for (size_t i = 0; i < boxes.size(); ++i) choice[i] = boxes[i]->isChecked();
  return true;
}

}  // namespace

void setSheetChoiceAnswerer(SheetChoiceAnswerer a) {
  answerer() = std::move(a);
}

const std::array<const char*, 5>& sheetChoiceCaptions() {
  static const std::array<const char*, 5> captions = {
      QT_TRANSLATE_NOOP("TfrmMain", "&Sample Text"), QT_TRANSLATE_NOOP("TfrmMain", "&Character Chart"),
      QT_TRANSLATE_NOOP("TfrmMain", "F&ull Page Sample"), QT_TRANSLATE_NOOP("TfrmMain", "&Text Paragraphs"),
      QT_TRANSLATE_NOOP("TfrmMain", "U&nicode Chart")};
  return captions;
}

bool AskSheetChoice(QWidget* parent, SheetChoice& choice) {
  SheetChoice asked = choice;
  const bool ok = answerer() ? answerer()(asked) : runDialog(parent, asked);
  // An answerer does not pass through the dialog's disabled button, so a confirmed choice with no
  // sheet is turned down here as well.
  if (!ok || !anyChecked(asked)) return false;
  choice = asked;
  return true;
}

}  // namespace tp
