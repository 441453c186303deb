// Each face's own font program in the PDF: a part of Qt's writer joined with its fonts' notes
// carries a subset of the face's own file (TrueType outlines as TrueType, CFF as CFF), every
// character drawn is found (beyond U+FFFF, a ligature's characters all), a face that forbids
// embedding has no program in the file, and the text sits and looks as Qt's own file has it.
#define POINTERHOLDER_TRANSITION 4  // qpdf 11: no PointerHolder here
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <memory>
#include <set>

#include "fontset.h"
#include "pdf/fontprograms.h"
#include "pdf/join.h"
#include "pdf/partfonts.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/recording.h"
#include "platform/stringgrid.h"
#include "pixels.h"
#include "testenv.h"

namespace {

using tpt::shareOf;

const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);

QString run(const QString& program, const QStringList& args, QString* err = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  if (err) *err = QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler() {
  return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
         !QStandardPaths::findExecutable("pdffonts").isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

// Lines of text in a family, drawn as the PDF printer draws a document, into one part; the
// part joined as Qt wrote it and with its fonts' notes.
struct Joined {
  QString qt, own;  // the PDFs: Qt's fonts, the faces' own
};
Joined printLines(const QString& dir, const QString& family, const QStringList& lines, tp::TFontStyles style = 0) {
  tp::TRecordingCanvas canvas(300, 300);
  canvas.Font().SetName(family);
  canvas.Font().SetStyle(style);
  canvas.Font().SetSize(24);
  int y = 100;
  for (const QString& line : lines) {
    canvas.TextOut(100, y, line);
    y += 150;
  }
  const QString part = dir + "part.pdf", notes = dir + "part.fonts";
  {
    QPdfWriter writer(part);
    writer.setResolution(300);
    QPainter painter(&writer);
    tp::TPainterCanvas(painter, 300, 300).play(canvas.Ops());
    tp::PartTexts texts;
    texts.add(canvas.Ops());
    EXPECT_TRUE(tp::writePartFonts(notes, texts.fonts(painter)));
    painter.end();
  }
  Joined j{dir + "qt.pdf", dir + "own.pdf"};
  EXPECT_EQ(tp::writeJoinedPdf({part}, j.qt, {}, 300), QString());
  EXPECT_EQ(tp::writeJoinedPdf({part}, j.own, {}, 300, {notes}), QString());
  return j;
}

// The outlines of a face's glyphs in font units: contours, points and their kinds.
using Outline = std::vector<long>;
struct FreeType {
  FT_Library library = nullptr;
  FreeType() { FT_Init_FreeType(&library); }
  ~FreeType() { FT_Done_FreeType(library); }
  // Every glyph's; of a large face, those of glyph 0 and of the characters alone.
  std::vector<Outline> outlines(const std::string& data, const std::u32string& characters = {}, long index = 0) const {
    std::vector<Outline> out;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), index,
                           &face) != 0)
      return out;
    std::vector<FT_UInt> glyphs;
    for (FT_Long g = 0; g < face->num_glyphs; ++g) glyphs.push_back(FT_UInt(g));
    if (face->num_glyphs > 5000) {
      glyphs = {0};
      for (char32_t c : characters) glyphs.push_back(FT_Get_Char_Index(face, c));
    }
    for (FT_UInt g : glyphs) {
      Outline o;
      if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        const FT_Outline& ol = face->glyph->outline;
        for (int c = 0; c < ol.n_contours; ++c) o.push_back(ol.contours[c]);
        for (int p = 0; p < ol.n_points; ++p) {
          o.push_back(ol.points[p].x);
          o.push_back(ol.points[p].y);
          o.push_back(FT_CURVE_TAG(ol.tags[p]));
        }
      }
      out.push_back(o);
    }
    FT_Done_Face(face);
    return out;
  }
};

std::string fileBytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

// The programs embedded in a PDF: each FontFile2 and FontFile3 by its font's name.
std::map<std::string, std::pair<std::string, std::string>> programs(const QString& pdf) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  QPDF doc;
  doc.processFile(pdf.toLocal8Bit().constData());
  for (QPDFObjectHandle o : doc.getAllObjects()) {
    if (!o.isDictionary() || !o.getKey("/Type").isNameAndEquals("/FontDescriptor")) continue;
    std::string name = o.getKey("/FontName").getName();
    name = name.substr(name.find('+') + 1);
    for (const char* key : {"/FontFile2", "/FontFile3"}) {
      QPDFObjectHandle s = o.getKey(key);
      if (!s.isStream()) continue;
      const auto data = s.getStreamData(qpdf_dl_generalized);
      out[name] = {key, std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize())};
    }
  }
  return out;
}

// Pixels of one page image that differ by more than half the scale from every pixel of the
// other one a pixel away or less (a reader's hinting may move an edge by a pixel).
int differentPixels(const QString& a, const QString& b) {
  const QImage x = QImage(a).convertToFormat(QImage::Format_Grayscale8);
  const QImage y = QImage(b).convertToFormat(QImage::Format_Grayscale8);
  if (x.size() != y.size() || x.isNull()) return -1;
  int n = 0;
  for (int r = 1; r + 1 < x.height(); ++r)
    for (int c = 1; c + 1 < x.width(); ++c) {
      int nearest = 255;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          nearest = std::min(nearest, std::abs(int(x.scanLine(r)[c]) - int(y.scanLine(r + dr)[c + dc])));
      n += nearest > 128;
    }
  return n;
}

class FontProgramsTest : public ::testing::Test {
protected:
  void SetUp() override {
    fonts_ = std::make_unique<tpt::ScopedFontSet>(QStringList{kFiles, "/usr/share/fonts/truetype/dejavu",
                                                              "/usr/share/fonts/truetype/liberation2",
                                                              "/usr/share/fonts/type1/urw-base35",
                                                              "/usr/share/fonts/opentype/noto"});
    tp::setFontSource(tp::makeFontconfigSource());
  }
  void TearDown() override {
    tp::setFontSource(nullptr);
    fonts_.reset();
  }
  std::unique_ptr<tpt::ScopedFontSet> fonts_;
};

TEST_F(FontProgramsTest, EachFaceCarriesItsOwnOutlinesAndEveryCharacterIsFound) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const QString oldItalic = QString::fromUcs4(U"\U00010300\U00010301\U00010304");
  const struct Case {
    const char* family;
    const char* ps;       // its PostScript name
    const char* file;     // its file (the face's own outlines; the first face of a collection)
    const char* type;     // pdffonts's type
    const char* program;  // its program's key in the file; empty: none
    QStringList lines;
    tp::TFontStyles style = 0;
    long index = 0;  // the face in its file whose outlines are printed (a named instance's too)
  } cases[] = {
      {"Tpfile Curves", "TpfileCurves-Regular", "curves.ttf", "CID TrueType", "/FontFile2",
       {"The quick brown fox", "ABCDEF abcdef", oldItalic}},
      {"Tpfile Cubic", "TpfileCubic-Regular", "cubic.otf", "CID Type 0C (OT)", "/FontFile3",
       {"The quick brown fox", "ABCDEF abcdef", oldItalic}},
      {"Tpfile Locked", "TpfileLocked-Regular", "locked.ttf", "CID TrueType", "", {"The quick brown fox", oldItalic}},
      {"DejaVu Serif", "DejaVuSerif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "CID TrueType", "/FontFile2",
       {"Typarium fi ffl \u03A9\u0416", QString::fromUcs4(U"\U0001D434\U0001D435 \u2020")}},
      // CID-keyed CFF, its glyphs found by CID: a bare CFF program.
      {"Noto Sans CJK JP", "NotoSansCJKjp-Regular", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
       "CID Type 0C ", "/FontFile3", {"Typarium \u4E00\u4E01\u4E03\u9E70", "ABC abc"}},
      // A named instance of an installed variable face: the outlines of that instance (its
      // PostScript name is none: the test face's instances name none of their own).
      {"Tpvar Sans", "", "vartt.ttf", "CID TrueType", "/FontFile2", {"The quick brown fox"}, tp::fsBold,
       3 << 16},
  };
  const FreeType ft;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    if (QString(c.file).startsWith('/') && !QFile::exists(c.file)) {
      ADD_FAILURE() << c.file << " is missing (scripts/deps.sh test installs it)";
      continue;
    }
    const QString dir = tpt::freshFolder(QString("font-programs-%1").arg(c.file).remove('/'));
    const Joined j = printLines(dir, c.family, c.lines, c.style);

    // The font's kind, embedded or not, and no warning about any map.
    QString warnings;
    const QString fonts = run("pdffonts", {j.own}, &warnings);
    EXPECT_EQ(warnings, QString());
    const QString row = fonts.section('\n', 2).split('\n').filter(QString(c.ps) + ' ').value(0);
    EXPECT_TRUE(row.contains(c.type)) << fonts.toStdString();
    EXPECT_EQ(row.mid(row.indexOf("Identity-H") + 17, 3).trimmed(), *c.program ? "yes" : "no") << fonts.toStdString();

    // Every line is found as it was written: the ligature's characters, those beyond U+FFFF.
    const QString text = run("pdftotext", {j.own, "-"});
    for (const QString& line : c.lines) EXPECT_TRUE(text.contains(line)) << text.toStdString();

    // Every word Qt's own file lets a reader find ends where it ends there (where Qt's file
    // found "ick" of "quick", or the single character "\uFB01" for "fi", this one finds the
    // characters drawn).
    const QString ownWords = run("pdftotext", {"-bbox", j.own, "-"});
    const QRegularExpression word("<word xMin=\"([^\"]*)\" (yMin=\"[^\"]*\" xMax=\"[^\"]*\" yMax=\"[^\"]*\")>([^<]*)<");
    auto it = word.globalMatch(run("pdftotext", {"-bbox", j.qt, "-"}));
    int words = 0;
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      const QRegularExpression same("<word xMin=\"[^\"]*\" " + QRegularExpression::escape(m.captured(2)) + ">");
      EXPECT_TRUE(same.match(ownWords).hasMatch()) << m.captured(0).toStdString() << "\n" << ownWords.toStdString();
      ++words;
    }
    EXPECT_GT(words, 0);

    // The page looks as Qt's file has it (the outlines differ by Qt's rounding at most).
    run("pdftoppm", {"-r", "100", "-png", j.qt, dir + "qt"});
    run("pdftoppm", {"-r", "100", "-png", j.own, dir + "own"});
    const int differ = differentPixels(dir + "qt-1.png", dir + "own-1.png");
    EXPECT_GE(differ, 0);
    EXPECT_LT(differ, 40);

    // The program is the file's own glyphs, no others: each of its outlines is one of the file's.
    const auto progs = programs(j.own);
    const auto found = progs.find(c.ps);
    if (!*c.program) {
      EXPECT_TRUE(found == progs.end());
      continue;
    }
    ASSERT_TRUE(found != progs.end());
    EXPECT_EQ(found->second.first, c.program);
    if (found->second.second.rfind("OTTO", 0) != 0 && found->second.second.rfind(std::string("\0\1", 2), 0) != 0)
      continue;  // a bare CFF program: FreeType numbers its glyphs by CID, the page above shows them
    const QString path = QString(c.file).startsWith('/') ? c.file : kFiles + c.file;
    std::u32string characters;
    for (const QString& line : c.lines)
      for (uint ch : line.toUcs4()) characters += char32_t(ch);
    const std::vector<Outline> own = ft.outlines(fileBytes(path), characters, c.index);
    const std::vector<Outline> embedded = ft.outlines(found->second.second);
    const std::set<Outline> theFiles(own.begin(), own.end());
    int drawn = 0;
    for (const QString& line : c.lines) drawn += int(line.toUcs4().size());
    EXPECT_GT(embedded.size(), 1u);
    EXPECT_LE(int(embedded.size()), drawn + 1);
    for (size_t g = 0; g < embedded.size(); ++g) EXPECT_TRUE(theFiles.count(embedded[g])) << "glyph " << g;
  }
}

// Colour glyphs print in colour, in the PDF and in the page images (the preview's and
// --images's), at the places of the glyphs Qt draws: a COLR face's layers in its palette's
// colours and the text's own, a bitmap face's images (with outlines beside them or none);
// the text of each is found.
TEST_F(FontProgramsTest, ColourGlyphsPrintInTheirColours) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const struct Case {
    const char* family;
    std::vector<QColor> colours;  // each covers part of the page
    std::vector<QColor> absent;
    bool findable;
    bool asWords = true;  // the letters of a line read as one word
  } cases[] = {
      {"Tpfile Colr", {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0)}, {QColor(0, 160, 0)}, true},
      // A face of bitmaps beside outlines keeps the widths Qt's writer gives its own program.
      {"Tpfile Sbix", {QColor(0, 160, 0), QColor(255, 0, 255)}, {QColor(255, 0, 0)}, true, false},
      {"Tpfile Bitmaps", {QColor(0, 160, 0), QColor(255, 0, 255)}, {QColor(255, 0, 0)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const QString dir = tpt::freshFolder(QString("colour-%1").arg(c.family).remove(' '));
    const Joined j = printLines(dir, c.family, {"ABCDEFGH", "abcdefgh"});
    run("pdftoppm", {"-r", "150", "-png", j.own, dir + "own"});
    // The page as --images and the preview draw it, from the same drawing calls.
    tp::TRecordingCanvas canvas(150, 150);
    canvas.Font().SetName(c.family);
    canvas.Font().SetSize(24);
    canvas.TextOut(50, 50, "ABCDEFGH");
    tp::PageDevice device;
    device.ppiX = device.ppiY = 150;
    device.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const struct {
      const char* what;
      QImage page;
    } pages[] = {{"PDF", QImage(dir + "own-1.png")}, {"image", tp::recordedPageImage(device, canvas.Ops())}};
    for (const auto& p : pages) {
      ASSERT_FALSE(p.page.isNull()) << p.what;
      for (const QColor& colour : c.colours) EXPECT_GT(shareOf(p.page, colour), 0.00005) << p.what << " " << colour.name().toStdString();
      for (const QColor& colour : c.absent) EXPECT_EQ(shareOf(p.page, colour), 0.0) << p.what << " " << colour.name().toStdString();
    }
    if (c.findable) {
      const QString text = run("pdftotext", {j.own, "-"});
      if (c.asWords)
        EXPECT_TRUE(text.contains("ABCDEFGH")) << text.toStdString();
      else  // letters apart by more than a space's width read as words of their own
        EXPECT_TRUE(QString(text).remove(QRegularExpression("\\s")).contains("ABCDEFGHabcdefgh")) << text.toStdString();
    }
  }
}

// On screen too: the Font Map's grid shows a COLR face's glyphs in their colours, and the
// cells of any other face as before.
TEST_F(FontProgramsTest, TheGridShowsColourGlyphsInTheirColours) {
  for (const char* family : {"Tpfile Colr", "Tpfile Curves"}) {
    tp::TStringGrid grid;
    grid.setDefaultColWidth(60);
    grid.setDefaultRowHeight(60);
    grid.setColCount(3);
    grid.setRowCount(1);
    grid.resize(200, 80);
    grid.setFont(tp::TCanvas::makeQtFont(family, 40, 0, QFont::PreferDefaultHinting));
    for (int c = 0; c < 3; ++c) grid.setCells(c, 0, QString(QChar(u'A' + c)));
    const QImage shown = grid.grab().toImage();
    const bool colr = QString(family) == "Tpfile Colr";
    EXPECT_EQ(shareOf(shown, QColor(255, 0, 0)) > 0.002, colr) << family;
    EXPECT_EQ(shareOf(shown, QColor(0, 0, 255)) > 0.002, colr) << family;
  }
}

// A face HarfBuzz cannot read (Type 1) keeps Qt's program and the character map Qt gave
// it: its text is still found.
TEST_F(FontProgramsTest, ATypeOneFaceKeepsItsTextFound) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const QString dir = tpt::freshFolder("font-programs-type1");
  const Joined j = printLines(dir, "Nimbus Mono PS", {"The quick brown fox"});
  EXPECT_TRUE(run("pdftotext", {j.own, "-"}).contains("The quick brown fox"));
  EXPECT_EQ(run("pdftotext", {j.own, "-"}), run("pdftotext", {j.qt, "-"}));
}

// A character the face lacks shows the face's missing-glyph box, never the letter and the
// mark the shaper would make it of (the face has "S" and a combining caron, no "Š").
TEST_F(FontProgramsTest, ACharacterTheFaceLacksIsItsMissingGlyphBox) {
  auto paint = [](const std::function<void(QPainter&, const QFont&, QPointF)>& draw) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont font = tp::TCanvas::makeQtFont("Tpfile Curves", 100, 0, QFont::PreferNoHinting);
    draw(painter, font, QPointF(50, 150));
    return image;
  };
  auto text = [&](const QString& s) {
    return paint([&](QPainter& p, const QFont& font, QPointF) {
      tp::TRecordingCanvas canvas(96, 96);
      canvas.Font().SetName("Tpfile Curves");
      canvas.Font().SetHeight(100);
      canvas.TextOut(50, 150 - qRound(QFontMetricsF(font, p.device()).ascent()), s);
      tp::TPainterCanvas(p, 96, 96).play(canvas.Ops());
    });
  };
  const QImage box = paint([](QPainter& p, const QFont& font, QPointF at) {
    QGlyphRun run;
    run.setRawFont(QRawFont::fromFont(font));
    run.setGlyphIndexes({0});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(at, run);
  });
  EXPECT_EQ(text(QString::fromUtf8("\u0160")), box);
  EXPECT_NE(text("S"), box);
  EXPECT_NE(text("S\u030C"), box);  // as written: the letter and its mark
}

TEST(FontPrograms, CharacterMapsHoldEveryTextInRangesAndEntries) {
  const struct Case {
    const char* what;
    std::vector<std::u32string> texts;
    std::vector<std::string> has, hasNot;
  } cases[] = {
      {"a run of characters in a row is one range", {U"", U"A", U"B", U"C"}, {"1 beginbfrange\n<0001> <0003> <0041>\n"}, {"bfchar"}},
      {"beyond U+FFFF in surrogates", {U"", U"\U00010300"}, {"1 beginbfchar\n<0001> <D800DF00>\n"}, {}},
      {"a ligature maps to its characters all", {U"", U"ffl", U"x"}, {"<0001> <00660066006C>", "<0002> <0078>"}, {}},
      {"a code without characters is left out", {U"", U"", U"x"}, {"1 beginbfchar\n<0002> <0078>\n"}, {"<0001>"}},
      {"a range stops before its last byte would carry",
       [] {
         std::vector<std::u32string> t(0x102);
         for (size_t c = 0xFE; c < 0x102; ++c) t[c] = std::u32string(1, char32_t(0x4E00 + c));
         return t;
       }(),
       {"<00FE> <00FF> <4EFE>", "<0100> <0101> <4F00>"}, {}},
  };
  for (const Case& c : cases) {
    const std::string map = tp::characterMap(c.texts);
    for (const std::string& s : c.has) EXPECT_NE(map.find(s), std::string::npos) << c.what << "\n" << map;
    for (const std::string& s : c.hasNot) EXPECT_EQ(map.find(s), std::string::npos) << c.what << "\n" << map;
  }
  // Over a hundred entries go into sections of a hundred.
  std::vector<std::u32string> many(251);
  for (size_t c = 1; c < many.size(); ++c) many[c] = std::u32string(1, char32_t(c % 2 ? 0x41 : 0x61 + c % 20));
  const std::string map = tp::characterMap(many);
  EXPECT_NE(map.find("100 beginbfchar"), std::string::npos);
  EXPECT_NE(map.find("50 beginbfchar"), std::string::npos);
}

TEST(FontPrograms, ContentsChangeTheTextOfTheirFontsAlone) {
  const std::vector<uint32_t> codes = {0, 7, 9};
  const std::vector<tp::ContentsFont> fonts = {{"/F7", &codes, false}, {"/F9", nullptr, true}};
  const struct Case {
    const char* what;
    std::string in, want;
  } cases[] = {
      {"codes of the font renumbered", "BT\n/F7 83 Tf 1 0 0 -1 0 0 Tm\n3 -4 Td <0001> Tj\n5 0 Td <00010002> Tj\nET\n",
       "BT\n/F7 83 Tf 1 0 0 -1 0 0 Tm\n3 -4 Td <0007> Tj\n5 0 Td <00070009> Tj\nET\n"},
      {"another font's codes as they are", "BT /F5 12 Tf <0001> Tj ET /F7 12 Tf <0002> Tj",
       "BT /F5 12 Tf <0001> Tj ET /F7 12 Tf <0009> Tj"},
      {"Q restores the font set before q", "/F7 1 Tf q /F5 1 Tf <0001> Tj Q <0001> Tj",
       "/F7 1 Tf q /F5 1 Tf <0001> Tj Q <0007> Tj"},
      {"strings, dictionaries and comments left alone", "/F7 1 Tf (<0001>) Tj << /A <0001> >> % <0001>\n<0002> Tj",
       "/F7 1 Tf (<0001>) Tj << /A <0001> >> % <0001>\n<0009> Tj"},
      {"codes in an array of glyphs and shifts", "/F7 1 Tf [<0001> -120 <0002>] TJ", "/F7 1 Tf [<0007> -120 <0009>] TJ"},
      {"the text of a font without a program invisible, and visible again after it",
       "/F9 10 Tf <0001> Tj /F5 10 Tf <0001> Tj", "/F9 10 Tf 3 Tr <0001> Tj /F5 10 Tf 0 Tr <0001> Tj"},
  };
  for (const Case& c : cases) EXPECT_EQ(tp::editedContents(c.in, fonts), c.want) << c.what;
}

}  // namespace
