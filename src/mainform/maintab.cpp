// The Main tab's font side: the details and sample of the current font.
#include "mainform/catalogue.h"
#include "mainform/mainform.h"
#include "platform/instances.h"
#include "platform/faces.h"
#include "platform/fitbox.h"
#include "platform/fontengines.h"

#include <QFontInfo>

namespace {

const char* const kNoScreenFont =
    QT_TRANSLATE_NOOP("TfrmMain", "This font does not have an equivalent screen font\r\nand cannot be displayed.");
// The font types as the window shows them; FontTypeText keeps the English one.
[[maybe_unused]] const char* const kFontTypes[] = {
    QT_TRANSLATE_NOOP("TfrmMain", "TrueType"), QT_TRANSLATE_NOOP("TfrmMain", "OpenType"),
    QT_TRANSLATE_NOOP("TfrmMain", "Adobe Type 1"), QT_TRANSLATE_NOOP("TfrmMain", "Raster"),
    QT_TRANSLATE_NOOP("TfrmMain", "Printer Resident")};

}  // namespace

void TfrmMain::ShowSampleFont() {
  const QFont current = memDispFont->font();
  QFont f;
  if (!NoScreenFont) {
    f = tp::sampleFont(CurrentFontName, SampleSize);
    f.setBold(current.bold());
    f.setItalic(current.italic());
    // At the chosen size and below, the three lines show whole: a font wider or taller
    // than the box was drawn for is drawn a little smaller (down to three quarters).
    f = tp::fittedSampleFont(f, SampleSize, memDispFont);
  } else {
    // The design's "System" font: the interface's face, at the sample's default size or
    // as much smaller as the message needs to take its two lines, whatever the size
    // chosen for the samples (the screen font it stands for has one size).
    f = tp::sampleFont(tp::interfaceFamily(), 12);
    f.setBold(current.bold());
    f.setItalic(current.italic());
    const int px = QFontInfo(f).pixelSize();
    if (px > 0)
      f = tp::fittedToBox(f, px, 1, memDispFont->toPlainText().split(QLatin1Char('\n')), tp::memoRoom(memDispFont),
                          false);
  }
  memDispFont->setFont(f);
  ShowSampleInstance();
}

void TfrmMain::ShowSampleInstance() {
  // A variable face: which of its instances the sample shows, after the name.
  QString text = tr("Sample: ") + CurrentFontName;
  if (!NoScreenFont && !CurrentFontName.isEmpty()) {
    const QFont shown = memDispFont->font();
    const tp::FaceFile file = tp::faceFile(CurrentFontName, shown.bold(), shown.italic());
    const QString instance = tp::instanceName(file.path, file.index);
    if (!instance.isEmpty()) text += tr(" (instance %1)").arg(instance);
  }
  lblSample->setText(text);
}

void TfrmMain::lstFontsClick() {
  const int index = lstFonts->ItemIndex();
  CurrentFontName = index >= 0 ? lstFonts->Item(index) : QString();
  if (PrintOnly()) {
    // The job reads the count of the selection alone.
    SelectedCount = lstFonts->SelCount();
    return;
  }

  NoScreenFont = !(index >= 0 && IsScreenFont(CurrentFontName));
  if (!NoScreenFont)
    memDispFont->setPlainText(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz1234567890\r\n") +
        txtSample->text());
  else
    // An empty list has no font to speak of.
    memDispFont->setPlainText(index >= 0 ? tr(kNoScreenFont) : QString());
  ShowSampleFont();  // and the caption above it

  SelectedCount = lstFonts->SelCount();
  lblSelected->setText(tr("Selected: %1").arg(SelectedCount));

  lblStyles->setText(QStringLiteral("Styles: "));
  if (index >= 0)
    tp::EnumFontFamilies(
        CurrentFontName,
        [this](const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int type, intptr_t data) {
          return StyleEnumProc(elf, ntm, type, data);
        },
        0);

  QString styles = catalogue::StylesLine(lblStyles->text());
  // Tidied by the English rule, then said in the user's language.
  if (styles.startsWith(QLatin1String("Styles: "))) styles = tr("Styles: ") + styles.mid(8);
  lblStyles->setText(styles);
  lblStyles->setToolTip(styles);  // the whole list, when the two lines cannot hold it

  if (NoScreenFont) FontTypeText = QStringLiteral("Printer Resident");
  lblFontType->setText(tr("Font Type: ") + tr(FontTypeText.toUtf8().constData()));
}

void TfrmMain::chkSampleBoldClick() {
  QFont f = memDispFont->font();
  f.setBold(chkSampleBold->isChecked());
  memDispFont->setFont(f);
  ShowSampleFont();
}

void TfrmMain::chkSampleItalicClick() {
  QFont f = memDispFont->font();
  f.setItalic(chkSampleItalic->isChecked());
  memDispFont->setFont(f);
  ShowSampleFont();
}

void TfrmMain::spnPointSizeChange() {
  if (!spnPointSize->ValueInRange()) return;
  SampleSize = spnPointSize->Value();
  ShowSampleFont();
}

void TfrmMain::cmdSelectAllClick() {
  // Hidden while selecting, so the list is drawn once, not once per entry.
  lstFonts->hide();
  lstFonts->SelectAll();
  lstFonts->show();
  SelectedCount = FontCount;
  lblSelected->setText(tr("Selected: %1").arg(SelectedCount));
}
