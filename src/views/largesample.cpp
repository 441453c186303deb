// The Large Sample tab: the current font large in an editable memo, at a size and style
// of the user's choosing.
#include <QTextCursor>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/faces.h"
#include "platform/layout.h"
#include "platform/colourmemo.h"
#include "platform/memo.h"
#include "platform/scale.h"

using tp::place;

void TfrmMain::buildLargeSampleTab() {
  QWidget* p = tabLargeSample;
  lblLargeSample = tp::autoLabel(p, tr("Font Name"), 8, 10);
  lblLargeSample->setTextFormat(Qt::PlainText);
  lblLargeSample->setFont(tp::uiFont(20, true));
  tp::sizeOnFirstShow(lblLargeSample);  // and to the font's name on each visit
  tp::setTextColor(lblLargeSample, Qt::black);

  // The size box and its label left of their design places by the margin the other tabs
  // keep at the page's right edge: there, the box ended on the window's edge.
  Label2 = new QLabel(tr("Point Size"), p);
  place(Label2, 556 - tp::kPageRightMargin, 17, 146, 23);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label2->setFont(tp::uiFont(13, true));

  chkLargeBold = tp::styleCheckBox(p, tr("&Bold"), 548, 5, 57, 17);
  chkLargeItalic = tp::styleCheckBox(p, tr("I&talic"), 548, 23, 57, 17);
  // toggled, not clicked: the handlers run whoever changes the box.
  tp::onEvent(chkLargeBold, &QCheckBox::toggled, this, [this] { chkLargeBoldClick(); });
  tp::onEvent(chkLargeItalic, &QCheckBox::toggled, this, [this] { chkLargeItalicClick(); });

  spnLargeSample = new tp::TSpinEdit(p);
  place(spnLargeSample, 712 - tp::kPageRightMargin, 12, 57, 26);
  spnLargeSample->MinValue = 4;
  spnLargeSample->MaxValue = 60;
  spnLargeSample->setValue(24);
  {
    QPalette pal = spnLargeSample->editor()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    spnLargeSample->editor()->setPalette(pal);
  }
  spnLargeSample->setLabel(Label2);
  tp::onEvent(spnLargeSample, &tp::TSpinEdit::Change, this, [this] { spnLargeSampleChange(); });

  // Aligned to the bottom of the page, which is 489 design pixels high.
  Panel4 = tp::loweredPanel(p, 0, 489 - 441, 769, 441);
  tp::setBackground(Panel4, Qt::white);
  memLargeSample = new tp::ColourMemo(Panel4);
  memLargeSample->setGeometry(Panel4->contentsRect());
  memLargeSample->setFrameShape(QFrame::NoFrame);
  memLargeSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memLargeSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memLargeSample->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  tp::tabLeavesBox(memLargeSample);
  memLargeSample->setAccessibleName(tr("Large Sample"));
  memLargeSample->setAccessibleDescription(tr("The current font large; you may type in it"));
  // Its own font comes with the first visit (see PageControl1Change): laid out before,
  // its text would load a font the start does not show.
  {
    QPalette pal = memLargeSample->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    memLargeSample->setPalette(pal);
  }

  QWidget::setTabOrder(chkLargeBold, chkLargeItalic);
  // The size box as a whole (it hands its focus to its edit), so that it is one stop.
  QWidget::setTabOrder(chkLargeItalic, spnLargeSample);
  QWidget::setTabOrder(spnLargeSample, memLargeSample);
}

void TfrmMain::FillLargeSampleText() {
  QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
  text += QStringLiteral("abcdefghijklmnopqrstuvwxyz") + QStringLiteral("\r\n");
  text += QStringLiteral("1234567890!@#$%^&*()-=+{}[];:'\",.?") + QStringLiteral("\r\n");
  memLargeSample->setPlainText(text);
}

void TfrmMain::AppendLargeSampleText() {
  // The memo ends with a line break, so the sample text becomes its fourth line.
  QTextCursor c(memLargeSample->document());
  c.movePosition(QTextCursor::End);
  c.insertText(txtSample->text());
  memLargeSample->moveCursor(QTextCursor::Start);
}

void TfrmMain::spnLargeSampleChange() {
  if (!spnLargeSample->ValueInRange()) return;
  QFont f = memLargeSample->font();
  f.setPointSize(spnLargeSample->Value());
  memLargeSample->setFont(f);
  if (pbxLargeShaped) pbxLargeShaped->update();
}

void TfrmMain::chkLargeBoldClick() {
  QFont f = memLargeSample->font();
  f.setBold(chkLargeBold->isChecked());
  memLargeSample->setFont(f);
  if (largeSampleStyled_) ShowLargeShaping();  // another face of the family, with its own axes
}

void TfrmMain::chkLargeItalicClick() {
  QFont f = memLargeSample->font();
  f.setItalic(chkLargeItalic->isChecked());
  memLargeSample->setFont(f);
  if (largeSampleStyled_) ShowLargeShaping();
}
