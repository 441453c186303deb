#include "platform/profile.h"

#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/regularfile.h"
#include "platform/pathbytes.h"

namespace tp {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. A Windows-1252
// file with any byte above 0x7F almost never passes.
bool isValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i <= more) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (int k = 2; k <= more; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

QString trimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Line {
  QString text;
  QByteArray ending;  // "\n", "\r\n"; for the last line also "\r" or nothing
};

struct Content {
  bool bom = false;
  std::vector<Line> lines;
  QByteArray newline = "\n";  // for lines we add
};

// What a line means. For a key line, valueStart is where the value begins (after '='
// and the blanks that follow it).
struct Parsed {
  enum Kind { Other, Section, Key } kind = Other;
  QString name;
  qsizetype valueStart = 0;
};

Parsed parseLine(const QString& text) {
  Parsed r;
  qsizetype s = 0;
  while (s < text.size() && isBlank(text[s])) ++s;
  if (s == text.size() || text[s] == u';') return r;
  if (text[s] == u'[') {
    qsizetype close = text.indexOf(u']', s + 1);
    if (close < 0) close = text.size();
    r.kind = Parsed::Section;
    r.name = trimBlanks(text.mid(s + 1, close - s - 1));
    return r;
  }
  const qsizetype eq = text.indexOf(u'=', s);
  if (eq < 0) return r;
  r.kind = Parsed::Key;
  r.name = trimBlanks(text.mid(s, eq - s));
  r.valueStart = eq + 1;
  while (r.valueStart < text.size() && isBlank(text[r.valueStart])) ++r.valueStart;
  return r;
}

Content decode(QByteArray bytes) {
  Content c;
  if (bytes.startsWith(kBom)) {
    c.bom = true;
    bytes.remove(0, kBom.size());
  }
  const QString text = isValidUtf8(bytes) ? QString::fromUtf8(bytes) : fromCp1252(bytes);
  bool newlineKnown = false;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype lf = text.indexOf(u'\n', start);
    Line line;
    if (lf < 0) {
      line.text = text.mid(start);
      start = text.size();
      if (line.text.endsWith(u'\r')) {  // a CRLF file cut short
        line.text.chop(1);
        line.ending = "\r";
      }
    } else {
      qsizetype end = lf;
      line.ending = "\n";
      if (end > start && text[end - 1] == u'\r') {
        --end;
        line.ending = "\r\n";
      }
      line.text = text.mid(start, end - start);
      start = lf + 1;
      if (!newlineKnown) {
        c.newline = line.ending;
        newlineKnown = true;
      }
    }
    c.lines.push_back(std::move(line));
  }
  return c;
}

QString writeError(const QString& path) {
  return QCoreApplication::translate("tp", "Unable to write to %1").arg(QFileInfo(path).absoluteFilePath());
}

// The whole file; nullopt when it cannot be opened, a read fails, or fewer bytes arrive
// than the file holds (what comes up short must never be written back as the file).
std::optional<QByteArray> readWhole(const QString& path) {
  // Never waits for a FIFO or a device in the file's place; only a regular file is read.
  const OpenedFile f = openRegularFile(tp::pathBytes(path).constData());
  if (!f.ok()) return std::nullopt;
  const int fd = f.fd;
  QByteArray bytes;
  bytes.reserve(qsizetype(f.st.st_size));
  bool ok = true;
  char buffer[65536];
  while (ok) {
    const ssize_t n = detail::profileRead(fd, buffer, sizeof buffer);
    if (n > 0)
      bytes.append(buffer, qsizetype(n));
    else if (n == 0)
      break;
    else if (errno != EINTR)
      ok = false;
  }
  ::close(fd);
  if (ok && bytes.size() != qsizetype(f.st.st_size)) ok = false;
  if (!ok) return std::nullopt;
  return bytes;
}

// The file's lines; nullopt when it does not exist or (for reading) cannot be read whole.
std::optional<Content> load(const QString& path, bool forWrite) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  std::optional<QByteArray> bytes = readWhole(path);
  if (!bytes) {
    if (forWrite) throw Exception(writeError(path));
    return std::nullopt;
  }
  return decode(std::move(*bytes));
}

// A value as a plain line gives it: the blanks around it and one pair of enclosing quotes
// dropped.
QString plainValue(const QString& text) {
  QString v = trimBlanks(text);
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
  return v;
}

QString encodeValue(const QString& value) {
  // Escaped too: a value with blanks or quotes before the marker, which reading would
  // otherwise take for an escaped one and give back without them and the marker.
  const bool escape = value.contains(u'\r') || value.contains(u'\n') ||
                      plainValue(value).startsWith(QChar(TIniFile::EscapeMarker));
  if (!escape) return value;
  QString out{QChar(TIniFile::EscapeMarker)};
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    const bool last = i + 1 == value.size();
    if (c == u'\\')
      out += u"\\\\";
    else if (c == u'\r')
      out += u"\\r";
    else if (c == u'\n')
      out += u"\\n";
    else if (last && c == u' ')
      out += u"\\s";
    else if (last && c == u'\t')
      out += u"\\t";
    else
      out += c;
  }
  return out;
}

QString decodeEscaped(const QString& text) {  // text after the marker
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\' && i + 1 < text.size()) {
      const QChar n = text[i + 1];
      QChar d;
      if (n == u'\\')
        d = u'\\';
      else if (n == u'r')
        d = u'\r';
      else if (n == u'n')
        d = u'\n';
      else if (n == u's')
        d = u' ';
      else if (n == u't')
        d = u'\t';
      if (!d.isNull()) {
        out += d;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString valueOf(const QString& line, qsizetype valueStart) {
  QString v = plainValue(line.mid(valueStart));
  if (v.startsWith(QChar(TIniFile::EscapeMarker))) v = decodeEscaped(v.mid(1));
  if (v.size() > TIniFile::MaxValueLength) {
    qsizetype n = TIniFile::MaxValueLength;
    if (v[n - 1].isHighSurrogate()) --n;
    v.truncate(n);
  }
  return v;
}

bool validSectionName(const QString& s) {
  return !s.contains(u']') && !s.contains(u'\r') && !s.contains(u'\n');
}

bool validKeyName(const QString& k) {
  return !k.isEmpty() && !k.contains(u'=') && !k.contains(u'\r') && !k.contains(u'\n') &&
         !k.startsWith(u'[') && !k.startsWith(u';');
}

}  // namespace

namespace detail {
ssize_t (*profileRead)(int fd, void* buffer, size_t count) = ::read;
}  // namespace detail

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const std::optional<Content> content = load(path_, false);
  if (!content) return defaultValue;
  const QString wantSection = trimBlanks(section), wantKey = trimBlanks(key);
  bool inSection = false;
  for (const Line& line : content->lines) {
    const Parsed p = parseLine(line.text);
    if (p.kind == Parsed::Section) {
      if (inSection) break;  // only the first section of the name counts
      inSection = sameName(p.name, wantSection);
    } else if (inSection && p.kind == Parsed::Key && sameName(p.name, wantKey)) {
      return valueOf(line.text, p.valueStart);
    }
  }
  return defaultValue;
}

namespace {

// Sets key in section of c by the writing rules (see the header).
void applyWrite(Content& c, const QString& wantSection, const QString& wantKey, const QString& value) {
  std::vector<Line>& lines = c.lines;
  const QString encoded = encodeValue(value);

  qsizetype sectionLine = -1, lastNonBlank = -1, keyLine = -1, keyValueStart = 0;
  for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
    const Parsed p = parseLine(lines[i].text);
    if (p.kind == Parsed::Section) {
      if (sectionLine >= 0) break;
      if (sameName(p.name, wantSection)) sectionLine = lastNonBlank = i;
      continue;
    }
    if (sectionLine < 0) continue;
    if (p.kind == Parsed::Key && sameName(p.name, wantKey)) {
      keyLine = i;
      keyValueStart = p.valueStart;
      break;
    }
    if (!trimBlanks(lines[i].text).isEmpty()) lastNonBlank = i;
  }

  // The line before an added one must end, even if it was the file's unterminated last line;
  // a CRLF cut after its CR is completed, so that a CR of the line's own text stays its own.
  auto insertAfter = [&](qsizetype at, QString text) {
    if (at >= 0 && lines[at].ending.isEmpty()) lines[at].ending = c.newline;
    if (at >= 0 && lines[at].ending == "\r") lines[at].ending = "\r\n";
    lines.insert(lines.begin() + (at + 1), Line{std::move(text), c.newline});
  };

  if (keyLine >= 0) {
    lines[keyLine].text = lines[keyLine].text.left(keyValueStart) + encoded;
  } else if (sectionLine >= 0) {
    insertAfter(lastNonBlank, wantKey + u'=' + encoded);
  } else {
    qsizetype last = qsizetype(lines.size()) - 1;
    if (last >= 0 && !trimBlanks(lines[last].text).isEmpty()) insertAfter(last++, QString());
    insertAfter(last++, u'[' + wantSection + u']');
    insertAfter(last, wantKey + u'=' + encoded);
  }
}

QByteArray encode(const Content& c) {
  QByteArray bytes;
  if (c.bom) bytes += kBom;
  for (const Line& line : c.lines) bytes += line.text.toUtf8() + line.ending;
  return bytes;
}

// The settings file's lock file, hidden beside it.
QString lockPathOf(const QString& path) {
  const QFileInfo info(path);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

}  // namespace

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  WriteStrings(section, {{key, value}});
}

bool TIniFile::write(const QString& section, const QList<QPair<QString, QString>>& values, bool onlyWhenMissing) {
  const QString wantSection = trimBlanks(section);
  if (!validSectionName(wantSection)) throw Exception(writeError(path_));
  for (const auto& kv : values)
    if (!validKeyName(trimBlanks(kv.first))) throw Exception(writeError(path_));

  // One change at a time, so that writers in other copies of the program lose nothing.
  const FileLock lock(lockPathOf(path_));
  if (!lock.locked()) throw Exception(writeError(path_));
  removeLeftovers(path_, TempPlace::hidden());  // what killed writers left
  if (onlyWhenMissing && QFileInfo(path_).exists()) return false;

  Content c = load(path_, true).value_or(Content{});
  for (const auto& [k, v] : values) applyWrite(c, wantSection, trimBlanks(k), v);
  if (!replaceFile(path_, encode(c), TempPlace::hidden())) throw Exception(writeError(path_));
  return true;
}

void TIniFile::WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values) {
  write(section, values, false);
}

bool TIniFile::CreateWithStrings(const QString& section, const QList<QPair<QString, QString>>& values) {
  return write(section, values, true);
}

}  // namespace tp
