// The Main tab's font side: the details and sample of the current font.
#include "mainform/mainform.h"
#include "platform/faces.h"

namespace {
const QString kNoScreenFont =
    QStringLiteral("This font does not have an equivalent screen font\r\nand cannot be displayed.");
}

void TfrmMain::lstFontsClick() {
  const int index = lstFonts->ItemIndex();
  CurrentFontName = index >= 0 ? lstFonts->Item(index) : QString();

  QFont f = memDispFont->font();
  if (index >= 0 && IsScreenFont(CurrentFontName)) {
    NoScreenFont = false;
    f.setFamilies({tp::realFamily(CurrentFontName)});
    memDispFont->setFont(f);
    memDispFont->setPlainText(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz1234567890\r\n") +
        txtSample->text());
  } else {
    NoScreenFont = true;
    f.setFamilies({tp::interfaceFamily()});  // the design's "System"
    memDispFont->setFont(f);
    // An empty list has no font to speak of.
    memDispFont->setPlainText(index >= 0 ? kNoScreenFont : QString());
  }

  lblSample->setText(QStringLiteral("Sample: ") + CurrentFontName);

  SelectedCount = lstFonts->SelCount();
  lblSelected->setText(QStringLiteral("Selected: %1").arg(SelectedCount));

  lblStyles->setText(QStringLiteral("Styles: "));
  if (index >= 0)
    tp::EnumFontFamilies(
        CurrentFontName,
        [this](const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int type, intptr_t data) {
          return StyleEnumProc(elf, ntm, type, data);
        },
        0);

  // "Styles: A, B, " loses its last comma; with no style at all the line goes.
  QString styles = lblStyles->text();
  if (styles.size() >= 2) styles.remove(styles.size() - 2, 1);
  if (styles.size() < 10) styles.clear();
  lblStyles->setText(styles);
  lblStyles->setToolTip(styles);  // the whole list, when the two lines cannot hold it

  if (NoScreenFont) FontTypeText = QStringLiteral("Printer Resident");
  lblFontType->setText(QStringLiteral("Font Type: ") + FontTypeText);
}

void TfrmMain::chkSampleBoldClick() {
  QFont f = memDispFont->font();
  f.setBold(chkSampleBold->isChecked());
  memDispFont->setFont(f);
}

void TfrmMain::chkSampleItalicClick() {
  QFont f = memDispFont->font();
  f.setItalic(chkSampleItalic->isChecked());
  memDispFont->setFont(f);
}

void TfrmMain::spnPointSizeChange() {
  const int size = spnPointSize->Value();
  if (size < spnPointSize->MinValue || size > spnPointSize->MaxValue) return;
  QFont f = memDispFont->font();
  f.setPointSize(size);
  memDispFont->setFont(f);
}

void TfrmMain::cmdSelectAllClick() {
  // Hidden while selecting, so the list is drawn once, not once per entry.
  lstFonts->hide();
  lstFonts->SelectAll();
  lstFonts->show();
  SelectedCount = FontCount;
  lblSelected->setText(QStringLiteral("Selected: %1").arg(SelectedCount));
}
