// The Font Map tab: characters 32 to 255 of the current font in a grid, and the chosen
// one large with its code.
#include "mainform/mainform.h"
#include "platform/canvas.h"
#include "platform/caption.h"
#include "platform/connect.h"
#include "platform/cp1252.h"
#include "platform/faces.h"
#include "platform/layout.h"
#include "platform/scale.h"

using tp::place;

namespace {

constexpr int kMapCols = 32;
constexpr int kMapRows = 7;

// A cell holds one byte of the single-byte character set, kept as the character of that
// code; a text font shows what Windows-1252 makes of it, a symbol font its own symbol
// for that byte.
QString byteAsShown(const QString& cell, bool symbolFont) {
  if (cell.isEmpty()) return cell;
  return tp::singleByteText(QByteArray(1, char(uint8_t(cell[0].unicode()))), symbolFont);
}

}  // namespace

void TfrmMain::buildFontMapTab() {
  QWidget* p = tabFontMap;
  lblGridHeading = new QLabel(tr("Font Name"), p);
  place(lblGridHeading, 20, 16, 737, 25);
  lblGridHeading->setTextFormat(Qt::PlainText);
  lblGridHeading->setAlignment(Qt::AlignCenter);
  lblGridHeading->setFont(tp::uiFont(20, true));
  tp::setTextColor(lblGridHeading, Qt::black);

  Panel6 = tp::loweredPanel(p, 12, 52, 745, 225);
  tp::setBackground(Panel6, Qt::white);
  grdFontMap = new tp::TStringGrid(Panel6);
  grdFontMap->setGeometry(Panel6->contentsRect());
  grdFontMap->setFrameShape(QFrame::NoFrame);
  {
    QPalette pal = grdFontMap->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    grdFontMap->setPalette(pal);
  }
  // 22 design pixels a column, as long as 32 of them with their lines fit the grid.
  grdFontMap->setDefaultColWidth(std::min(tp::S(22), (grdFontMap->width() - 1) / kMapCols - 1));
  grdFontMap->setDefaultRowHeight(tp::S(30));
  grdFontMap->setColCount(kMapCols);
  grdFontMap->setRowCount(kMapRows);
  tp::onEvent(grdFontMap, &tp::TStringGrid::Click, this, [this] { grdFontMapClick(); });
  grdFontMap->setAccessibleName(tr("Font Map"));
  grdFontMap->setAccessibleDescription(tr("The characters 32 to 255 of the current font"));
  // A cell is read out with its code, and its character where it shows one.
  grdFontMap->setCellName([](const QString& text, const QString& shown) {
    const int code = text.isEmpty() ? 0 : text[0].unicode();
    return shown.trimmed().isEmpty() ? tr("Character %1").arg(code) : tr("Character %1: %2").arg(code).arg(shown);
  });

  lblCurrChar = tp::autoLabel(p, tr("Current Character"), 300, 290);
  lblCurrChar->setTextFormat(Qt::PlainText);
  lblCurrChar->setFont(tp::uiFont(13, true));
  lblCurrChar->adjustSize();
  tp::setTextColor(lblCurrChar, Qt::black);

  pnlCurrChar = new TPanel(p);
  place(pnlCurrChar, 344, 312, 93, 83);
  pnlCurrChar->setTextFormat(Qt::PlainText);
  pnlCurrChar->setText(QStringLiteral("A"));
  pnlCurrChar->setFont(tp::uiFont(50, false));
  pnlCurrChar->setAutoFillBackground(true);
  {
    QPalette pal = pnlCurrChar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pnlCurrChar->setPalette(pal);
  }

  Bevel3 = new QFrame(p);
  Bevel3->setFrameStyle(QFrame::Box | QFrame::Sunken);
  place(Bevel3, 684, 288, 73, 50);
  chkGridBold = tp::styleCheckBox(p, tr("&Bold"), 688, 296, 61, 17);
  chkGridItalic = tp::styleCheckBox(p, tr("I&talic"), 688, 316, 61, 17);
  // toggled, not clicked: ShowFontMap's own unchecking must reach the handlers too.
  tp::onEvent(chkGridBold, &QCheckBox::toggled, this, [this] { chkGridBoldClick(); });
  tp::onEvent(chkGridItalic, &QCheckBox::toggled, this, [this] { chkGridItalicClick(); });

  QWidget::setTabOrder(grdFontMap, chkGridBold);
  QWidget::setTabOrder(chkGridBold, chkGridItalic);
}

void TfrmMain::FillFontMapGrid() {
  QFont f = grdFontMap->font();
  f.setPointSize(12);
  f.setBold(false);
  f.setItalic(false);
  f.setStyleStrategy(QFont::NoFontMerging);
  grdFontMap->setFont(f);
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapCols; ++c) grdFontMap->setCells(c, r, QString(QChar(char16_t(32 + 32 * r + c))));
}

void TfrmMain::ShowFontMap() {
  lblGridHeading->setText(CurrentFontName);  // as it is: an ampersand in a name is shown
  lblGridHeading->setAlignment(Qt::AlignCenter);

  chkGridBold->setChecked(false);
  chkGridItalic->setChecked(false);

  const bool symbol = tp::matchFace(CurrentFontName).symbol;
  grdFontMap->setDisplayText([symbol](const QString& cell) { return byteAsShown(cell, symbol); });
  pnlCurrChar->setFont(tp::withFace(pnlCurrChar->font(), CurrentFontName));
  grdFontMap->setFont(tp::withFace(grdFontMap->font(), CurrentFontName));

  grdFontMap->setCol(1);
  grdFontMap->setRow(1);
}

void TfrmMain::grdFontMapClick() {
  const QString s = grdFontMap->Cells(grdFontMap->Col(), grdFontMap->Row());
  if (s == QStringLiteral("&")) {
    tp::setCaption(lblCurrChar, tr("Current Character:  ") + QStringLiteral("38  &&"));
    tp::setCaption(pnlCurrChar, QStringLiteral("&&"));
  } else {
    // The label is in a text font and shows the byte as Windows-1252 has it; the panel
    // shows it as the grid does, in the current font.
    tp::setCaption(pnlCurrChar, grdFontMap->shownText(grdFontMap->Col(), grdFontMap->Row()));
    tp::setCaption(lblCurrChar, tr("Current Character:  ") +
                                    QString::number(s.isEmpty() ? 0 : s[0].unicode()) + QStringLiteral("  ") +
                                    byteAsShown(s, false));
  }
  lblCurrChar->adjustSize();
}

void TfrmMain::chkGridBoldClick() {
  const bool on = chkGridBold->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(grdFontMap), static_cast<QWidget*>(pnlCurrChar)}) {
    QFont f = w->font();
    f.setBold(on);
    w->setFont(f);
  }
}

void TfrmMain::chkGridItalicClick() {
  const bool on = chkGridItalic->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(grdFontMap), static_cast<QWidget*>(pnlCurrChar)}) {
    QFont f = w->font();
    f.setItalic(on);
    w->setFont(f);
  }
}
