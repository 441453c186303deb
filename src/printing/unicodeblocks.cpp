#include "printing/unicodeblocks.h"

#include <unicode/uchar.h>
#include <QStringList>
#include <algorithm>

namespace tp {

QString codeHex(char32_t c) {
  return QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString blockDisplayName(const char* icuName) {
  if (!icuName) return {};
  QStringList words = QString::fromLatin1(icuName).split(u'_', Qt::SkipEmptyParts);
  QString out;
  for (qsizetype i = 0; i < words.size(); ++i) {
    QString w = words[i];
    if (w == QLatin1String("And") || w == QLatin1String("For")) w = w.toLower();
    // A one-letter last part or a digit hangs on by a hyphen (Extended-A, Latin-1), but
    // not the letter of an Extension (CJK Unified Ideographs Extension A).
    const bool hyphen = i > 0 && w.size() == 1 && (i == words.size() - 1 || w[0].isDigit()) &&
                        words[i - 1] != QLatin1String("Extension");
    if (i > 0) out += hyphen ? u'-' : u' ';
    out += w;
  }
  return out;
}

bool drawableCharacter(char32_t c) {
  if (!u_isdefined(UChar32(c))) return false;
  switch (u_charType(UChar32(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

QString categoryName(char32_t c) {
  const char* name =
      u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, u_charType(UChar32(c)), U_SHORT_PROPERTY_NAME);
  return name ? QString::fromLatin1(name) : QString();
}

ChartCell chartCell(char32_t c, bool mapped) {
  if (!u_isdefined(UChar32(c))) return ChartCell::Unassigned;
  if (!drawableCharacter(c)) return ChartCell::NotDrawn;
  return mapped ? ChartCell::Drawn : ChartCell::Unmapped;
}

std::vector<ChartBlock> chartBlocks(const std::vector<char32_t>& mapped) {
  // Only the blocks the font maps a character of are looked at: a block holds a multiple
  // of sixteen code points from one that is a multiple of sixteen, so its range is found in
  // steps of sixteen from the character, by ICU's block of each code point. (ICU's map of
  // every block costs a start of the program more than a small font's whole chart.)
  std::vector<ChartBlock> out;
  for (auto it = mapped.begin(); it != mapped.end();) {
    const UChar32 c = UChar32(*it);
    const int code = ublock_getCode(c);
    if (code == UBLOCK_NO_BLOCK || code == UBLOCK_INVALID_CODE) {
      ++it;
      continue;
    }
    UChar32 first = c & ~0xF, last = c | 0xF;
    while (first > 0 && ublock_getCode(first - 1) == code) first -= 16;
    while (last < UCHAR_MAX_VALUE && ublock_getCode(last + 1) == code) last += 16;
    const auto end = std::upper_bound(it, mapped.end(), char32_t(last));
    ChartBlock b;
    b.name = blockDisplayName(u_getPropertyValueName(UCHAR_BLOCK, code, U_LONG_PROPERTY_NAME));
    b.first = char32_t(first);
    b.last = char32_t(last);
    for (UChar32 d = first; d <= last; ++d)
      if (u_isdefined(d)) ++b.assigned;
    for (; it != end; ++it) {
      if (u_isdefined(UChar32(*it))) ++b.mapped;
      const char32_t row = *it & ~char32_t(0xF);
      if (b.rows.empty() || b.rows.back() != row) b.rows.push_back(row);
    }
    out.push_back(std::move(b));
  }
  return out;
}

QString blockHeading(const ChartBlock& b, const QLocale& numbers) {
  // The counts in the digit groups of the user's number format, as the paragraph labels
  // take its decimal separator. The C locale (Qt's system locale under LANG=C groups with
  // commas) groups nothing, as the C library's: "6582 of 6592".
  QLocale n = numbers;
  if (n.language() == QLocale::C) n.setNumberOptions(n.numberOptions() | QLocale::OmitGroupSeparator);
  return QStringLiteral("%1  U+%2\u2013U+%3  %4 of %5")
      .arg(b.name, codeHex(b.first), codeHex(b.last), n.toString(b.mapped), n.toString(b.assigned));
}

}  // namespace tp
