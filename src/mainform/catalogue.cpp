// The catalogue of the printer's fonts, the screen's font list, and what the family
// enumeration tells of one face name.
#include "mainform/mainform.h"
#include "platform/cursor.h"
#include "platform/printer.h"

void TfrmMain::FillFontList() {
  tp::HourglassCursor hourglass;
  lstFonts->Clear();
  lstFonts->setSorted(true);
  lstFonts->SetItems(tp::Printer().Fonts());
  FontCount = lstFonts->Count();
  if (FontCount > 0) {
    lstFonts->SetItemIndex(0);
    lstFonts->SetSelected(0, true);
  }
  lblFonts->setText(QStringLiteral("Fonts: %1").arg(FontCount));
}

const QSet<QString>& TfrmMain::ScreenFontSet() const {
  if (screenFontsIndexed_ != ScreenFonts) {
    screenFontSet_.clear();
    screenFontSet_.reserve(ScreenFonts.size());
    for (const QString& name : ScreenFonts) screenFontSet_.insert(name.toCaseFolded());
    screenFontsIndexed_ = ScreenFonts;
  }
  return screenFontSet_;
}

bool TfrmMain::IsScreenFont(const QString& faceName) const {
  // A set of the folded names: with thousands of fonts a walk over the list for every
  // click costs more than the rest of the click.
  return ScreenFontSet().contains(faceName.toCaseFolded());
}

namespace {

// A style name is listed only when every character is a blank or lies from 'A' to 'z'.
bool isListableStyle(const QByteArray& style) {
  for (char ch : style) {
    const auto c = static_cast<unsigned char>(ch);
    if (c != 32 && (c < 65 || c > 122)) return false;
  }
  return true;
}

}  // namespace

int TfrmMain::StyleEnumProc(const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int, intptr_t) {
  const char* field = elf.elfStyle;
  const QByteArray style(field, int(qstrnlen(field, sizeof elf.elfStyle)));
  if (!style.isEmpty() && isListableStyle(style))
    lblStyles->setText(lblStyles->text() + QString::fromLatin1(style) + QStringLiteral(", "));

  if (ntm.tmPitchAndFamily & tp::TMPF_TRUETYPE)
    FontTypeText = QStringLiteral("TrueType");
  else if (ntm.tmPitchAndFamily & tp::TMPF_VECTOR)
    FontTypeText = QStringLiteral("Adobe Type 1");
  else
    // Neither outline kind: a bitmap font, whatever character set it reports, so that
    // the line never shows the type of the font looked at before.
    FontTypeText = QStringLiteral("Raster");

  QFont f = pnlCurrChar->font();
  f.setPointSize(IIf(ntm.tmCharSet == tp::SYMBOL_CHARSET, 20, 30));
  pnlCurrChar->setFont(f);
  return 1;
}
