// The catalogue of the printer's fonts, the screen's font list, and what the family
// enumeration tells of one face name.
#include "mainform/catalogue.h"

#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/cp1252.h"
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

namespace catalogue {

QString ListedStyle(const tp::ENUMLOGFONT& elf) {
  const char* field = elf.elfStyle;
  const QByteArray style(field, int(qstrnlen(field, sizeof elf.elfStyle)));
  if (!style.isEmpty() && isListableStyle(style)) return QString::fromLatin1(style);
  return {};
}

QString FontTypeOf(const tp::NEWTEXTMETRIC& ntm) {
  if (ntm.tmPitchAndFamily & tp::TMPF_TRUETYPE) return QStringLiteral("TrueType");
  // An OpenType font with CFF outlines is no Type 1 font, though its outlines are the
  // same kind: it has a type of its own.
  if (ntm.ntmFlags & tp::NTM_PS_OPENTYPE) return QStringLiteral("OpenType");
  if (ntm.tmPitchAndFamily & tp::TMPF_VECTOR) return QStringLiteral("Adobe Type 1");
  // Neither outline kind: a bitmap font, whatever character set it reports, so that
  // the line never shows the type of the font looked at before.
  return QStringLiteral("Raster");
}

QString StylesLine(QString line) {
  // "Styles: A, B, " loses its last comma; with no style at all the line goes.
  if (line.size() >= 2) line.remove(line.size() - 2, 1);
  if (line.size() < 10) line.clear();
  return line;
}

QStringList PrinterFonts(tp::TPrinter& printer) {
  // The system's families come one entry per name, alphabetical without regard to case;
  // a printer's own names join them unless the system has them already (found by
  // halving: with thousands of families a set of them all costs more than the rest).
  QStringList fonts = tp::fontSource().scalableFaceNames();
  fonts.removeAll(QString());
  const auto less = [](const QString& a, const QString& b) { return tp::compareFolded(a, b) < 0; };
  const bool sorted = std::is_sorted(fonts.cbegin(), fonts.cend(), less);
  const qsizetype systemCount = fonts.size();
  for (const QString& n : printer.ResidentFonts()) {
    if (n.isEmpty()) continue;
    const auto systemEnd = fonts.cbegin() + systemCount;
    const bool inSystem = sorted ? std::binary_search(fonts.cbegin(), systemEnd, n, less)
                                 : std::any_of(fonts.cbegin(), systemEnd,
                                               [&](const QString& f) { return !less(f, n) && !less(n, f); });
    const bool added =
        std::any_of(systemEnd, fonts.cend(), [&](const QString& f) { return !less(f, n) && !less(n, f); });
    if (!inSystem && !added) fonts.append(n);
  }
  return fonts;
}

QStringList SortedFontList(QStringList printerFonts) {
  // As the list box sorts: the list comes mostly sorted (the system's families, then a
  // printer's few own fonts), so what follows the sorted run is sorted and merged in.
  const auto less = [](const QString& a, const QString& b) { return tp::TListBox::compareNames(a, b) < 0; };
  const auto run = std::is_sorted_until(printerFonts.begin(), printerFonts.end(), less);
  std::stable_sort(run, printerFonts.end(), less);
  std::inplace_merge(printerFonts.begin(), run, printerFonts.end(), less);
  return printerFonts;
}

std::vector<ListedFont> ListFonts(const QStringList& names, const QStringList& screenFonts,
                                  const std::vector<int>* only) {
  QSet<QString> screen;
  screen.reserve(screenFonts.size());
  for (const QString& n : screenFonts) screen.insert(n.toCaseFolded());
  QString type;  // the window's FontTypeText, kept from one click to the next
  auto describe = [&](const QString& name) {
    QString styles = QStringLiteral("Styles: ");
    // The list needs no character sets, so the font files are not opened for them.
    tp::EnumFontStyles(
        name,
        [&](const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int, intptr_t) {
          const QString style = ListedStyle(elf);
          if (!style.isEmpty()) styles += style + QStringLiteral(", ");
          type = FontTypeOf(ntm);
          return 1;
        },
        0);
    const QString shownType =
        screen.contains(name.toCaseFolded()) ? type : QStringLiteral("Printer Resident");
    QString line = StylesLine(styles);
    if (line.startsWith(QLatin1String("Styles: "))) line = line.mid(8);
    return ListedFont{name, shownType, line.trimmed()};
  };
  std::vector<ListedFont> out;
  if (names.isEmpty()) return out;
  describe(names.first());  // the window's first click, at its start
  if (only) {
    std::vector<int> rows = *only;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int i : rows)
      if (i >= 0 && i < names.size()) out.push_back(describe(names[i]));
  } else {
    out.reserve(size_t(names.size()));
    for (const QString& n : names) out.push_back(describe(n));
  }
  return out;
}

ListedFont ListFileFace(const QString& fullName, const tp::FamilyFont& font) {
  // The record the enumeration would hand over: the style as its 32 single-byte characters.
  tp::ENUMLOGFONT elf;
  const QByteArray style = tp::toCp1252(font.style);
  std::memcpy(elf.elfStyle, style.constData(), std::min(sizeof elf.elfStyle, size_t(style.size())));
  tp::NEWTEXTMETRIC ntm;
  ntm.tmPitchAndFamily = font.pitchAndFamily;
  ntm.tmCharSet = font.charSet;
  ntm.ntmFlags = font.ntmFlags;
  return ListedFont{fullName, FontTypeOf(ntm), ListedStyle(elf)};
}

}  // namespace catalogue

int TfrmMain::StyleEnumProc(const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int, intptr_t) {
  const QString style = catalogue::ListedStyle(elf);
  if (!style.isEmpty()) lblStyles->setText(lblStyles->text() + style + QStringLiteral(", "));

  FontTypeText = catalogue::FontTypeOf(ntm);

  QFont f = pnlCurrChar->font();
  f.setPointSize(IIf(ntm.tmCharSet == tp::SYMBOL_CHARSET, 20, 30));
  pnlCurrChar->setFont(f);
  return 1;
}
