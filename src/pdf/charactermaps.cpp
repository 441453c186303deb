#include "pdf/charactermaps.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <cctype>

namespace tp {

namespace {

// Whether a range's entry starts at at: two codes of hex digits in brackets, a blank
// between and after them.
bool rangeEntryAt(const std::string& map, size_t at) {
  for (int code = 0; code < 2; ++code) {
    if (at >= map.size() || map[at] != '<') return false;
    size_t digits = 0;
    while (at + 1 + digits < map.size() && std::isxdigit(static_cast<unsigned char>(map[at + 1 + digits]))) ++digits;
    at += 1 + digits;
    if (digits == 0 || at + 1 >= map.size() || map[at] != '>' || map[at + 1] != ' ') return false;
    at += 2;
  }
  return true;
}

}  // namespace

std::string mendedCharacterMap(const std::string& map) {
  static const std::string kBegin = " beginbfrange\n", kEnd = "endbfrange\n";
  std::string out;
  size_t copied = 0;  // what of map is in out, or still to be copied as it is
  bool mended = false;
  for (size_t at = map.find(kBegin); at != std::string::npos; at = map.find(kBegin, at + 1)) {
    // The count before the keyword, at the start of its line.
    size_t digits = at;
    while (digits > 0 && map[digits - 1] >= '0' && map[digits - 1] <= '9') --digits;
    if (digits == at || at - digits > 9 || (digits > 0 && map[digits - 1] != '\n')) continue;
    const size_t count = std::stoul(map.substr(digits, at - digits));
    const size_t body = at + kBegin.size();
    const size_t end = map.find("\n" + kEnd, body - 1);
    if (end == std::string::npos) break;
    // The section's last count lines, each ended by its newline; end is the last one's.
    size_t start = end + 1, lines = 0;
    while (lines < count && start > body) {
      const size_t above = start - 1 > body ? map.rfind('\n', start - 2) : std::string::npos;
      start = above == std::string::npos || above < body ? body : above + 1;
      ++lines;
    }
    // Leftovers without a newline stick to the front of the first line, and may end in a
    // bracket of their own: the entry starts where its two codes do ("<4C2B> <4C30> ").
    if (lines == count && start < end && !rangeEntryAt(map, start)) {
      const size_t eol = map.find('\n', start);
      for (size_t entry = map.find('<', start); entry < eol; entry = map.find('<', entry + 1))
        if (rangeEntryAt(map, entry)) {
          start = entry;
          break;
        }
    }
    if (lines == count && start > body) {
      out.append(map, copied, body - copied);
      copied = start;
      mended = true;
    }
    at = end;
  }
  if (!mended) return {};
  out.append(map, copied, std::string::npos);
  return out;
}

bool hasSplitCharacterMap(const QString& pdf) {
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  const uchar* data = size > 0 ? file.map(0, size) : nullptr;
  if (!data) return false;
  // A section that follows another at once: "endbfrange" then the next one's count.
  const QByteArrayView bytes(data, size);
  static const QByteArray kEnd = QByteArrayLiteral("endbfrange\n");
  for (qsizetype at = bytes.indexOf(kEnd); at >= 0; at = bytes.indexOf(kEnd, at + 1)) {
    const qsizetype next = at + kEnd.size();
    if (next < size && data[next] >= '0' && data[next] <= '9') return true;
  }
  return false;
}

}  // namespace tp
