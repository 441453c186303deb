#pragma once
// Small fonts for the Unicode Chart, built once per test process with fontTools (python3):
// each maps the code points it is given, every one to a box of its own. They are added
// to the process as application fonts, so fontconfig and Qt both have them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QMap>
#include <QProcess>
#include <QString>
#include <vector>

#include "testenv.h"

namespace chartfonts {

struct ChartFont {
  const char* family;
  std::vector<char32_t> codes;
  bool symbol = false;  // the codes go into a Microsoft symbol map (3, 0) instead of a Unicode one
};

inline const char* kBuilder = R"PY(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4, cmap_format_12
for arg in sys.argv[1:]:
    path, family, kind, codes = arg.split('|')
    codes = [int(c, 16) for c in codes.split(',') if c]
    names = ['.notdef'] + ['g%X' % c for c in codes]
    def box(w):
        pen = TTGlyphPen(None)
        pen.moveTo((50, 0)); pen.lineTo((50, 700)); pen.lineTo((w - 50, 700)); pen.lineTo((w - 50, 0))
        pen.closePath()
        return pen.glyph()
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({} if kind == 'symbol' else {c: 'g%X' % c for c in codes})
    if kind == 'symbol':
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = 3, 0, 0
        sub.cmap = {c: 'g%X' % c for c in codes}
        fb.font['cmap'].tables = [sub]
    fb.setupGlyf({n: box(600) for n in names})
    fb.setupHorizontalMetrics({n: (600, 50) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(path)
)PY";

// Builds the fonts (once per process) and adds them; returns each family's file path.
// The folder is emptied once per process too: the fonts built for one test stay added
// for the next, so their files must stay where they were.
inline QMap<QString, QString> build(const std::vector<ChartFont>& fonts) {
  static QMap<QString, QString> built;
  static const QString folder = tpt::freshFolder(QStringLiteral("chartfonts"));
  QStringList args{QStringLiteral("-c"), QString::fromLatin1(kBuilder)};
  std::vector<const ChartFont*> fresh;
  for (const ChartFont& s : fonts) {
    if (built.contains(QString::fromLatin1(s.family))) continue;
    QStringList hex;
    for (char32_t c : s.codes) hex << QString::number(uint(c), 16);
    const QString path = folder + QString::fromLatin1(s.family).remove(u' ') + QStringLiteral(".ttf");
    args << path + u'|' + QString::fromLatin1(s.family) + u'|' + (s.symbol ? "symbol" : "unicode") + u'|' +
                hex.join(u',');
    built.insert(QString::fromLatin1(s.family), path);
    fresh.push_back(&s);
  }
  if (fresh.empty()) return built;
  QProcess p;
  // Debian's python3, which has Debian's fontTools (python3-fonttools); not one of PATH's.
  p.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3"),
          args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "fontTools could not build the fonts: " << p.readAllStandardError().toStdString();
    return built;
  }
  for (const ChartFont* s : fresh)
    if (QFontDatabase::addApplicationFont(built.value(QString::fromLatin1(s->family))) < 0)
      ADD_FAILURE() << "not a font: " << s->family;
  return built;
}

}  // namespace chartfonts
