// The catalogue's rules as plain functions (catalogue.h): what the family enumeration tells
// of a face, the Styles line, the printer's font list and the list's own order. The window's
// catalogue (catalogue.cpp) and typarium --print use them alike.
#include <QByteArray>
#include <QSet>
#include <algorithm>

#include "mainform/catalogue.h"
#include "platform/controls.h"
#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/foldcase.h"
#include "platform/printer.h"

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
