#include "platform/wordbreak.h"

namespace tp {

namespace {

// One hard line broken between words.
void breakOneLine(QStringView line, int maxWidth, const std::function<int(QStringView)>& width,
                  QStringList& out) {
  qsizetype start = 0;  // where the line being built begins
  qsizetype end = -1;   // end of its last whole word (-1: no word yet)
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    qsizetype wordStart = i;
    while (wordStart < n && line[wordStart] == u' ') ++wordStart;
    if (wordStart == n) break;  // blanks at the end of the line
    qsizetype wordEnd = wordStart;
    while (wordEnd < n && line[wordEnd] != u' ') ++wordEnd;
    if (end >= 0 && width(line.mid(start, wordEnd - start)) > maxWidth) {
      out.append(line.mid(start, end - start).toString());
      start = wordStart;  // the blanks at the break are dropped
    }
    end = wordEnd;
    i = wordEnd;
  }
  out.append(line.mid(start, (end >= 0 ? end : n) - start).toString());
}

}  // namespace

QStringList breakTextLines(const QString& text, bool wordBreak, int maxWidth,
                           const std::function<int(QStringView)>& width) {
  QStringList out;
  const qsizetype n = text.size();
  qsizetype start = 0;
  while (start < n) {
    qsizetype stop = start;
    while (stop < n && text[stop] != u'\r' && text[stop] != u'\n') ++stop;
    const QStringView line = QStringView(text).mid(start, stop - start);
    if (wordBreak)
      breakOneLine(line, maxWidth, width, out);
    else
      out.append(line.toString());
    if (stop < n && text[stop] == u'\r' && stop + 1 < n && text[stop + 1] == u'\n') ++stop;
    start = stop + 1;
  }
  return out;
}

}  // namespace tp
