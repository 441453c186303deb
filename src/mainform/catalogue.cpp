// The catalogue of the printer's fonts, the screen's font list, and what the family
// enumeration tells of one face name.
#include "mainform/catalogue.h"

#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/fontscan.h"
#include "platform/fontschanged.h"
#include "platform/dialogs.h"
#include "platform/foldcase.h"
#include "platform/printer.h"

void TfrmMain::FillFontList() {
  tp::HourglassCursor hourglass;
  lstFonts->Clear();
  lstFonts->setSorted(true);
  listedPrinterFonts_ = catalogue::PrinterFonts(tp::Printer());
  lstFonts->SetItems(listedPrinterFonts_);
  FontCount = lstFonts->Count();
  if (FontCount > 0) {
    lstFonts->SetItemIndex(0);
    lstFonts->SetSelected(0, true);
  }
  lblFonts->setText(tr("Fonts: %1").arg(FontCount));
}

void TfrmMain::FollowFontChanges() {
  // A named pipe left out of a scan, or a scan given up, is told in the window, once.
  tp::setFontScanReporter([](const QString& line) {
    tp::MessageDlg(line + '.', tp::TMsgDlgType::mtWarning, tp::mbOK, 0);
  });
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

// Names without regard to case, for looking up many names in a long list.
QSet<QString> foldedNames(const QStringList& names) {
  QSet<QString> set;
  set.reserve(names.size());
  for (const QString& n : names) set.insert(tp::foldedName(n));
  return set;
}

}  // namespace

void TfrmMain::UpdateFontLists() {
  // The screen's list as fontconfig has it now, and the names an installation added that
  // fontconfig lists under another spelling; a name fontconfig no longer lists is gone.
  const QStringList screen = tp::ScreenFonts();
  const QSet<QString> screenNow = foldedNames(screen), screenBefore = foldedNames(listedScreenFonts_);
  QStringList screenFonts = screen;
  for (const QString& name : std::as_const(ScreenFonts)) {
    const QString folded = name.toCaseFolded();
    if (!screenNow.contains(folded) && !screenBefore.contains(folded)) screenFonts.append(name);
  }
  ScreenFonts = screenFonts;
  listedScreenFonts_ = screen;
  selectedDirty_ = true;

  // The catalogue loses the printer's fonts that went and gains those that came; entries
  // that an installation added stay.
  const QStringList printer = catalogue::PrinterFonts(tp::Printer());
  const QSet<QString> printerNow = foldedNames(printer), printerBefore = foldedNames(listedPrinterFonts_);
  QSet<QString> gone;
  QStringList came;
  for (const QString& name : std::as_const(listedPrinterFonts_))
    if (!printerNow.contains(name.toCaseFolded())) gone.insert(name.toCaseFolded());
  for (const QString& name : printer)
    if (!printerBefore.contains(name.toCaseFolded())) came.append(name);
  listedPrinterFonts_ = printer;
  if (gone.isEmpty() && came.isEmpty()) {
    pbxSelected->update();
    return;
  }
  const QString current = lstFonts->Item(lstFonts->ItemIndex());
  for (int i = lstFonts->Count() - 1; i >= 0; --i)
    if (gone.contains(lstFonts->Item(i).toCaseFolded())) lstFonts->Delete(i);
  QSet<QString> listed;
  for (int i = 0; i < lstFonts->Count(); ++i) listed.insert(lstFonts->Item(i).toCaseFolded());
  for (const QString& name : std::as_const(came))
    if (!listed.contains(name.toCaseFolded())) {
      lstFonts->AddItem(name);
      listed.insert(name.toCaseFolded());
    }
  FontCount = lstFonts->Count();
  lblFonts->setText(tr("Fonts: %1").arg(FontCount));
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

const QSet<QString>& TfrmMain::ScreenFontSet() const {
  if (screenFontsIndexed_ != ScreenFonts) {
    // The system's list as the font source gave it has its folded names at hand there.
    screenFontSet_ = tp::fontSource().foldedNameSet(ScreenFonts);
    screenFontsIndexed_ = ScreenFonts;
  }
  return screenFontSet_;
}

bool TfrmMain::IsScreenFont(const QString& faceName) const {
  // A set of the folded names: with thousands of fonts a walk over the list for every
  // click costs more than the rest of the click.
  return ScreenFontSet().contains(tp::foldedName(faceName));
}


int TfrmMain::StyleEnumProc(const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int, intptr_t) {
  const QString style = catalogue::ListedStyle(elf);
  if (!style.isEmpty()) lblStyles->setText(lblStyles->text() + style + QStringLiteral(", "));

  FontTypeText = catalogue::FontTypeOf(ntm);

  QFont f = pnlCurrChar->font();
  f.setPointSize(IIf(ntm.tmCharSet == tp::SYMBOL_CHARSET, 20, 30));
  pnlCurrChar->setFont(f);
  return 1;
}
