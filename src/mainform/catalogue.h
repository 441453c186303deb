#pragma once
// The catalogue's rules for what the Main tab tells of a face (its type and its styles),
// as plain functions: the font list's click and typarium --print --list use the same.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/fonts.h"

namespace tp {
class TPrinter;
}

namespace catalogue {

// The style one record of the family enumeration adds to the Styles line ("Bold"), or
// empty when its name is not listed.
QString ListedStyle(const tp::ENUMLOGFONT& elf);
// The font type one record tells: "TrueType", "OpenType" (CFF outlines), "Adobe Type 1"
// or "Raster".
QString FontTypeOf(const tp::NEWTEXTMETRIC& ntm);
// The Styles line from "Styles: " and the listed styles each followed by ", ": its last
// comma gone, and empty when no style is listed.
QString StylesLine(QString line);

// One entry of the font list as typarium --print --list prints it.
struct ListedFont {
  QString name;
  QString type;    // as the Font Type line tells it
  QString styles;  // the Styles line without its caption
};

// The entries of the font list (see SortedFontList) with what a click on each shows,
// without a window: the rows named in only (none: all), in list order, after a click on
// the first entry, as the window has at its start. The type of a face whose enumeration
// makes no call is the one shown before it, as in the window.
std::vector<ListedFont> ListFonts(const QStringList& names, const QStringList& screenFonts,
                                  const std::vector<int>* only = nullptr);
// A face of a font file in the same form: its full name, the type and the style the
// family enumeration would report for it (its one style, when listed).
ListedFont ListFileFace(const QString& fullName, const tp::FamilyFont& font);
// Face names of the fonts the printer offers: every scalable family of the system plus the
// current printer's resident fonts, one entry per name (without regard to case).
QStringList PrinterFonts(tp::TPrinter& printer);
// The list's own order: without regard to case, equal names as given.
QStringList SortedFontList(QStringList printerFonts);

}  // namespace catalogue
