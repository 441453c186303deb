// The Font Information sheet: last of the sheets, one document per font, every line within
// the page whatever the font's texts, what does not fit on the next page of the same face.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "print_fixture.h"

namespace {

struct TextLine {
  int x, y, w;
  QString text;
};

struct Trace {
  std::vector<TextLine> texts;
  int begins = 0, ends = 0;
  std::vector<int> pageStarts;  // index into texts of each page's first line (its heading)
};

Trace readTrace(const QString& path) {
  Trace t;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QStringList p = QString::fromUtf8(raw).split(u'\t');
    if (p.value(0) == "begin") ++t.begins;
    if (p.value(0) == "end") ++t.ends;
    if (p.value(0) == "text" && p.size() >= 8)
      t.texts.push_back({p[1].toInt(), p[2].toInt(), p[3].toInt(), p.mid(7).join(u'\t')});
  }
  return t;
}

class FontInfoSheet : public PrintTest {
protected:
  QString out, err, tracePath;
  void SetUp() override {
    PrintTest::SetUp();
    tp::setFontSource(tp::makeFontconfigSource());
    tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);
    tracePath = tpt::freshFolder("info-trace") + "info.trace";
  }
};

TEST_F(FontInfoSheet, EveryLineWithinThePage) {
  for (const char* resolution : {"300", "600x300"}) {
    SCOPED_TRACE(resolution);
    ASSERT_EQ(runPrint({"--output", pdfPath, "--resolution", resolution, "--sheets", "info,unicode", "--trace",
                        tracePath, "DejaVu Sans", QStringLiteral(TYPARIUM_INFO_STATIC_FONT),
                        QStringLiteral(TYPARIUM_FONT_FILES "trio.otc")},
                       out, err),
              0)
        << err.toStdString();
    const Trace t = readTrace(tracePath);
    const int ppiX = QString(resolution).section(u'x', 0, 0).toInt();
    const int ppiY = QString(resolution).contains(u'x') ? QString(resolution).section(u'x', 1).toInt() : ppiX;
    // Five fonts: a Unicode Chart and then a Font Information document each.
    EXPECT_EQ(t.begins, 10);
    EXPECT_EQ(t.ends, 10);
    int lastInfo = -1;
    for (size_t i = 0; i < t.texts.size(); ++i) {
      const TextLine& l = t.texts[i];
      if (l.text == "File") lastInfo = int(i);
      EXPECT_LE(l.x + l.w, qRound(7.5 * ppiX) + 1) << l.text.toStdString();
      EXPECT_GE(l.x, qRound(0.6 * ppiX) - 1) << l.text.toStdString();
      EXPECT_LE(l.y, qRound(10.4 * ppiY)) << l.text.toStdString();
    }
    // After the charts: the sheets' order.
    ASSERT_GT(lastInfo, 0);
    auto has = [&](const QString& text) {
      return std::any_of(t.texts.begin(), t.texts.end(), [&](const TextLine& l) { return l.text == text; });
    };
    auto starting = [&](const QString& text) {
      return std::any_of(t.texts.begin(), t.texts.end(), [&](const TextLine& l) { return l.text.startsWith(text); });
    };
    // DejaVu's licence does not fit one page: the section goes on.
    EXPECT_TRUE(has("Names (continued)"));
    EXPECT_TRUE(has("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // The long address breaks inside, within the margin.
    EXPECT_TRUE(starting("https://example.org/xxxx"));
    // A collection's face is told as itself, from the file it was given in (its path may be
    // long enough to break across lines, as a checkout in a deep folder gives).
    QString allText;
    for (const TextLine& l : t.texts) allText += l.text;
    EXPECT_TRUE(allText.contains(QStringLiteral(TYPARIUM_FONT_FILES "trio.otc")));
    EXPECT_TRUE(has("2 of the collection's 3 faces (numbered from 0)"));
    EXPECT_TRUE(has("Preview and print embedding (fsType 0x0004)"));
  }
}

TEST_F(FontInfoSheet, AFaceOfMoreTextThanPagesSaysWhatIsLeft) {
  ASSERT_EQ(runPrint({"--output", pdfPath, "--resolution", "300", "--sheets", "info", "--trace", tracePath,
                      QStringLiteral(TYPARIUM_INFO_LONG_FONT)},
                     out, err),
            0)
      << err.toStdString();
  const Trace t = readTrace(tracePath);
  EXPECT_EQ(t.begins, 1);
  const auto headings = std::count_if(t.texts.begin(), t.texts.end(),
                                      [](const TextLine& l) { return l.text == "Tpinfo Long Regular" && l.y == 90; });
  EXPECT_EQ(headings, 20);  // one a page
  ASSERT_FALSE(t.texts.empty());
  EXPECT_TRUE(QRegularExpression("^About \\d+ more lines are not printed; typarium --info shows them all\\.$")
                  .match(t.texts.back().text)
                  .hasMatch())
      << t.texts.back().text.toStdString();
  for (const TextLine& l : t.texts) EXPECT_LE(l.y, qRound(10.4 * 300));
}

TEST_F(FontInfoSheet, TheCheckBoxBesideTheOthers) {
  TfrmMain& f = start(tp::makeFontconfigSource());
  ASSERT_TRUE(f.chkFontInfo);
  EXPECT_EQ(f.chkFontInfo->parentWidget(), f.chkUnicode->parentWidget());
  EXPECT_EQ(f.chkFontInfo->y(), f.chkUnicode->y());
  EXPECT_GE(f.chkFontInfo->x(), f.chkUnicode->geometry().right());
  EXPECT_LE(f.chkFontInfo->geometry().right(), f.chkFontInfo->parentWidget()->contentsRect().right());
  EXPECT_FALSE(f.chkFontInfo->accessibleName().isEmpty());
  f.chkSample->setChecked(false);
  f.chkFontInfo->setChecked(true);
  const TPrintJob job = f.TakePrintJob();
  EXPECT_EQ(job.Sheets, std::vector<TSheet>{TSheet::FontInformation});
}

}  // namespace

namespace {

// typarium --print --select: the entries of the font list that meet the criteria, listed
// with --list or printed as any named font is.
TEST_F(FontInfoSheet, SelectOnTheCommandLine) {
  ASSERT_EQ(runPrint({"--list", "--select", "mono"}, out, err), 0) << err.toStdString();
  QStringList listed;
  for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) listed << line.section(u'\t', 0, 0);
  EXPECT_TRUE(listed.contains("DejaVu Sans Mono"));
  EXPECT_TRUE(listed.contains("Liberation Mono"));
  EXPECT_FALSE(listed.contains("DejaVu Sans"));
  QStringList sorted = listed;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(listed, sorted);  // in list order

  // Named faces and the selection together, each once.
  ASSERT_EQ(runPrint({"--list", "--select=name=liberation,mono", "DejaVu Sans", "Liberation Mono"}, out, err), 0);
  QStringList both;
  for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) both << line.section(u'\t', 0, 0);
  EXPECT_EQ(both, QStringList({"DejaVu Sans", "Liberation Mono"}));

  // Printed: the selection's fonts are the job's.
  ASSERT_EQ(runPrint({"--output", pdfPath, "--sheets", "info", "--trace", tracePath, "--select",
                      "lang=ru,mono,weight=regular,name=dejavu"},
                     out, err),
            0)
      << err.toStdString();
  const Trace t = readTrace(tracePath);
  EXPECT_EQ(t.begins, 1);
  EXPECT_TRUE(std::any_of(t.texts.begin(), t.texts.end(),
                          [](const TextLine& l) { return l.text.endsWith("DejaVuSansMono.ttf"); }));

  // A term it does not know is a usage error; a selection no font meets prints nothing.
  EXPECT_EQ(runPrint({"--output", pdfPath, "--select", "lang=vi,wide"}, out, err), 2);
  EXPECT_TRUE(err.contains("--select: unknown selection term 'wide'")) << err.toStdString();
  const QString other = tpt::freshFolder("select-none") + "none.pdf";
  EXPECT_EQ(runPrint({"--output", other, "--select", "name=no such font anywhere"}, out, err), 1);
  EXPECT_TRUE(err.contains("no font of the font list meets --select name=no such font anywhere"));
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_EQ(runPrint({"--list", "--select", "name=no such font anywhere"}, out, err), 0);
  EXPECT_TRUE(out.isEmpty());
}

}  // namespace
