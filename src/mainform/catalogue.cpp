// The catalogue of the printer's fonts, the screen's font list, and what the family
// enumeration tells of one face name.
#include <QTimer>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/fontschanged.h"
#include "platform/printer.h"

void TfrmMain::FillFontList() {
  tp::HourglassCursor hourglass;
  lstFonts->Clear();
  lstFonts->setSorted(true);
  listedPrinterFonts_ = tp::Printer().Fonts();
  lstFonts->SetItems(listedPrinterFonts_);
  FontCount = lstFonts->Count();
  if (FontCount > 0) {
    lstFonts->SetItemIndex(0);
    lstFonts->SetSelected(0, true);
  }
  lblFonts->setText(QStringLiteral("Fonts: %1").arg(FontCount));
}

void TfrmMain::FollowFontChanges() {
  tp::onEvent(tp::FontEvents::instance(), &tp::FontEvents::FontsChanged, this, [this] { UpdateFontLists(); });
  if (FontsFolder.isEmpty()) return;
  auto* watch = new tp::FontFolderWatch(FontsFolder.chopped(1), 300, this);
  tp::onEvent(watch, &tp::FontFolderWatch::Changed, this, [this] { FontFolderChanged(); });
}

void TfrmMain::FontFolderChanged() {
  if (PrintJobRunning() || RunInProgress()) {
    // A job walks the font list: the step comes when it has ended.
    if (!std::exchange(fontStepWaiting_, true))
      QTimer::singleShot(300, this, [this] {
        fontStepWaiting_ = false;
        tp::guarded([this] { FontFolderChanged(); });
      });
    return;
  }
  tp::fontsChanged(FontsFolder.chopped(1));
}

namespace {

bool containsName(const QStringList& names, const QString& name) {
  return names.contains(name, Qt::CaseInsensitive);
}

}  // namespace

void TfrmMain::UpdateFontLists() {
  // The screen's list as fontconfig has it now, and the names an installation added that
  // fontconfig lists under another spelling; a name fontconfig no longer lists is gone.
  const QStringList screen = tp::ScreenFonts();
  QStringList screenFonts = screen;
  for (const QString& name : std::as_const(ScreenFonts))
    if (!containsName(screen, name) && !containsName(listedScreenFonts_, name)) screenFonts.append(name);
  ScreenFonts = screenFonts;
  listedScreenFonts_ = screen;
  selectedDirty_ = true;

  // The catalogue loses the printer's fonts that went and gains those that came; entries
  // that an installation added stay.
  const QStringList printer = tp::Printer().Fonts();
  QStringList gone, came;
  for (const QString& name : std::as_const(listedPrinterFonts_))
    if (!containsName(printer, name)) gone.append(name);
  for (const QString& name : printer)
    if (!containsName(listedPrinterFonts_, name)) came.append(name);
  listedPrinterFonts_ = printer;
  if (gone.isEmpty() && came.isEmpty()) {
    pbxSelected->update();
    return;
  }
  const QString current = lstFonts->Item(lstFonts->ItemIndex());
  for (int i = lstFonts->Count() - 1; i >= 0; --i)
    if (containsName(gone, lstFonts->Item(i))) lstFonts->Delete(i);
  for (const QString& name : std::as_const(came)) {
    bool listed = false;
    for (int i = 0; i < lstFonts->Count() && !listed; ++i)
      listed = lstFonts->Item(i).compare(name, Qt::CaseInsensitive) == 0;
    if (!listed) lstFonts->AddItem(name);
  }
  FontCount = lstFonts->Count();
  lblFonts->setText(QStringLiteral("Fonts: %1").arg(FontCount));
  // The current font where it still is; else the first selected font, else the first.
  int index = -1;
  for (int i = 0; i < lstFonts->Count() && index < 0; ++i)
    if (lstFonts->Item(i) == current) index = i;
  for (int i = 0; i < lstFonts->Count() && index < 0; ++i)
    if (lstFonts->Selected(i)) index = i;
  if (index < 0 && lstFonts->Count() > 0) index = 0;
  if (index >= 0) lstFonts->SetItemIndex(index);
  lstFontsClick();  // the details, and the count of the selection, of what the list has now
  pbxSelected->update();
}

bool TfrmMain::IsScreenFont(const QString& faceName) const {
  for (const QString& screenFont : ScreenFonts)
    if (faceName.compare(screenFont, Qt::CaseInsensitive) == 0) return true;
  return false;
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
