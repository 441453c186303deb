#include "printing/unicodeblocks.h"

#include <unicode/uchar.h>
#include <unicode/ucpmap.h>
#include <QStringList>
#include <algorithm>

namespace tp {

namespace {

struct BlockRange {
  char32_t first, last;
  int code;
};

// Unicode's blocks in code order, with their ranges, read once from ICU's block map.
const std::vector<BlockRange>& blockRanges() {
  static const std::vector<BlockRange> ranges = [] {
    std::vector<BlockRange> out;
    UErrorCode error = U_ZERO_ERROR;
    const UCPMap* map = u_getIntPropertyMap(UCHAR_BLOCK, &error);
    if (U_FAILURE(error) || !map) return out;
    UChar32 start = 0;
    uint32_t value = 0;
    for (UChar32 end; (end = ucpmap_getRange(map, start, UCPMAP_RANGE_NORMAL, 0, nullptr, nullptr, &value)) >= 0;
         start = end + 1)
      if (value != UBLOCK_NO_BLOCK) out.push_back(BlockRange{char32_t(start), char32_t(end), int(value)});
    return out;
  }();
  return ranges;
}

}  // namespace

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
  std::vector<ChartBlock> out;
  for (const BlockRange& r : blockRanges()) {
    const auto begin = std::lower_bound(mapped.begin(), mapped.end(), r.first);
    const auto end = std::upper_bound(begin, mapped.end(), r.last);
    if (begin == end) continue;
    ChartBlock b;
    b.name = blockDisplayName(u_getPropertyValueName(UCHAR_BLOCK, r.code, U_LONG_PROPERTY_NAME));
    b.first = r.first;
    b.last = r.last;
    for (char32_t c = r.first; c <= r.last; ++c)
      if (u_isdefined(UChar32(c))) ++b.assigned;
    for (auto it = begin; it != end; ++it) {
      if (u_isdefined(UChar32(*it))) ++b.mapped;
      const char32_t row = *it & ~char32_t(0xF);
      if (b.rows.empty() || b.rows.back() != row) b.rows.push_back(row);
    }
    out.push_back(std::move(b));
  }
  return out;
}

QString blockHeading(const ChartBlock& b) {
  return QStringLiteral("%1  U+%2\u2013U+%3  %4 of %5")
      .arg(b.name, codeHex(b.first), codeHex(b.last))
      .arg(b.mapped)
      .arg(b.assigned);
}

}  // namespace tp
