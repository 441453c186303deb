// The PDF files the program writes itself: a job's parts joined into one sound file, with
// its outline; the fonts without their naming tables and nothing else; Qt's split character
// maps mended, so that every character of a large subset is found.
#define POINTERHOLDER_TRANSITION 4  // qpdf 11: no PointerHolder here
#include <qpdf/QPDF.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <map>
#include <set>

#include "pdf/charactermaps.h"
#include "pdf/join.h"
#include "platform/recording.h"
#include "readoutline.h"
#include "testenv.h"
#include "tmpfs.h"

namespace {

TEST(PdfPass, EmbeddedFontsLoseTheirNamingTableAndNothingElse) {
  const QString dir = tpt::freshFolder("pdf-pass");
  const QStringList parts = {dir + "part-1.pdf", dir + "part-2.pdf"};
  const QString passed = dir + "passed.pdf";
  const char* families[] = {"DejaVu Sans", "Liberation Serif"};
  for (int i = 0; i < 2; ++i) {
    QPdfWriter writer(parts[i]);
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont f(families[i]);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setPixelSize(40);
    painter.setFont(f);
    painter.drawText(100, 200, QString::fromUtf8("Typarium \u03A9\u0416 fi"));
    ASSERT_TRUE(painter.end());
  }
  ASSERT_EQ(tp::writeJoinedPdf(parts, passed, {tp::OutlineEntry{0, "Text", 0, 0}}, 300), QString());

  struct Read {
    QPDF pdf;
    using Fonts = std::map<std::string, std::string>;
    Fonts fonts;  // by font name: the decoded font file
    std::vector<std::string> contents;         // each page's drawing
    int unfiltered = 0;                        // streams without a filter, but metadata
    explicit Read(const QString& path) {
      pdf.processFile(path.toLocal8Bit().constData());
      for (QPDFObjectHandle o : pdf.getAllObjects()) {
        if (o.isStream() && !o.getDict().hasKey("/Filter") &&
            !o.getDict().getKey("/Type").isNameAndEquals("/Metadata"))
          ++unfiltered;
        if (!o.isDictionary() || !o.getKey("/Type").isNameAndEquals("/FontDescriptor")) continue;
        QPDFObjectHandle file = o.getKey("/FontFile2");
        if (!file.isStream()) continue;
        const auto data = file.getStreamData(qpdf_dl_generalized);
        std::string bytes(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        EXPECT_EQ(file.getDict().getKey("/Length1").getIntValue(), static_cast<long long>(bytes.size()));
        fonts[o.getKey("/FontName").getName()] = std::move(bytes);
      }
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Pl_Buffer buffer("contents");
        page.pipeContents(&buffer);
        const auto b = buffer.getBufferSharedPointer();
        contents.emplace_back(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
      }
    }
  };
  const Read first(parts[0]), second(parts[1]), after(passed);
  Read::Fonts beforeFonts = first.fonts;
  beforeFonts.insert(second.fonts.begin(), second.fonts.end());
  std::vector<std::string> beforeContents = first.contents;
  beforeContents.insert(beforeContents.end(), second.contents.begin(), second.contents.end());
  EXPECT_EQ(after.contents, beforeContents);
  EXPECT_GT(first.unfiltered, 0);  // Qt's character maps
  EXPECT_EQ(after.unfiltered, 0);

  // Each font's tables, by tag.
  FT_Library ft = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  auto tables = [&](const std::string& font) {
    std::map<FT_ULong, std::string> out;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(ft, reinterpret_cast<const FT_Byte*>(font.data()), FT_Long(font.size()), 0, &face) != 0)
      return out;
    FT_ULong count = 0;
    FT_Sfnt_Table_Info(face, 0, nullptr, &count);
    for (FT_UInt i = 0; i < count; ++i) {
      FT_ULong tag = 0, length = 0;
      FT_Sfnt_Table_Info(face, i, &tag, &length);
      std::string bytes(length, '\0');
      FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length);
      out[tag] = bytes;
    }
    FT_Done_Face(face);
    return out;
  };
  ASSERT_EQ(beforeFonts.size(), 2u);
  ASSERT_EQ(after.fonts.size(), 2u);
  for (const auto& [name, font] : beforeFonts) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.fonts.count(name));
    std::map<FT_ULong, std::string> want = tables(font);
    ASSERT_TRUE(want.count(FT_MAKE_TAG('n', 'a', 'm', 'e')));
    ASSERT_TRUE(want.count(FT_MAKE_TAG('g', 'l', 'y', 'f')));
    want.erase(FT_MAKE_TAG('n', 'a', 'm', 'e'));
    std::map<FT_ULong, std::string> got = tables(after.fonts.at(name));
    // The file's checksum adjustment is the new file's.
    for (auto* t : {&want, &got}) (*t)[FT_MAKE_TAG('h', 'e', 'a', 'd')].replace(8, 4, 4, '\0');
    EXPECT_TRUE(got == want);
  }
  FT_Done_FreeType(ft);

  if (!QStandardPaths::findExecutable("qpdf").isEmpty()) {
    QProcess check;
    check.start("qpdf", {"--check", passed});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
  }
}

// What qpdf's own check says of a file (exit status 0: sound), when qpdf is installed.
void expectQpdfCheckClean(const QString& path) {
  if (QStandardPaths::findExecutable("qpdf").isEmpty()) return;
  QProcess check;
  check.start("qpdf", {"--check", path});
  ASSERT_TRUE(check.waitForFinished(30000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}

// The file read strictly (no repair of its cross-references), every object and every
// stream's data (decoded where qpdf can): no warning.
void expectReadsStrictly(const QString& path) {
  QPDF pdf;
  pdf.setAttemptRecovery(false);
  pdf.setSuppressWarnings(true);
  ASSERT_NO_THROW(pdf.processFile(path.toLocal8Bit().constData()));
  for (QPDFObjectHandle o : pdf.getAllObjects())
    if (o.isStream()) {
      Pl_Discard discard;
      bool filtered = false;
      EXPECT_NO_THROW(o.getRawStreamData()) << o.unparse();
      EXPECT_TRUE(o.pipeStreamData(&discard, &filtered, 0, qpdf_dl_specialized)) << o.unparse();
    }
  EXPECT_FALSE(pdf.anyWarnings());
}

// A page of Qt's writer for each entry (a family and its text), in parts of the given
// sizes, in folder dir.
QStringList qtParts(const QString& dir, const std::vector<std::pair<const char*, QString>>& pages,
                    const std::vector<int>& sizes) {
  QStringList parts;
  size_t next = 0;
  for (int size : sizes) {
    parts << dir + QString::asprintf("part-%02d.pdf", int(parts.size()) + 1);
    QPdfWriter writer(parts.back());
    writer.setResolution(300);
    QPainter painter(&writer);
    for (int i = 0; i < size; ++i, ++next) {
      if (i) writer.newPage();
      QFont f(pages[next].first);
      f.setStyleStrategy(QFont::NoFontMerging);
      f.setPixelSize(40);
      painter.setFont(f);
      painter.drawText(100, 200, pages[next].second);
    }
    painter.end();
  }
  return parts;
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A job of many parts of one and several pages joins into a sound file: qpdf's check and a
// strict reading find nothing, and its pages are the parts' pages in order, each with its
// own text and fonts, under one page tree. Onto a disk that fills part way, it says why.
TEST(PdfPass, ManyPartsJoinIntoOneSoundFile) {
  const QString dir = tpt::freshFolder("pdf-many-parts");
  const char* families[] = {"DejaVu Sans", "Liberation Serif", "DejaVu Serif", "Liberation Mono"};
  std::vector<std::pair<const char*, QString>> pages;
  for (int i = 0; i < 20; ++i) pages.emplace_back(families[i % 4], QString("Page %1 \u03A9\u0416 fi").arg(i + 1));
  const std::vector<int> sizes = {1, 3, 2, 1, 1, 4, 2, 1, 1, 2, 1, 1};
  const QStringList parts = qtParts(dir, pages, sizes);
  const QString joined = dir + "joined.pdf";
  ASSERT_EQ(tp::writeJoinedPdf(parts, joined, {}, 300), QString());
  expectQpdfCheckClean(joined);
  expectReadsStrictly(joined);

  QPDF pdf;
  pdf.processFile(joined.toLocal8Bit().constData());
  const auto all = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_EQ(all.size(), pages.size());
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
  EXPECT_EQ(tree.getKey("/Count").getIntValue(), static_cast<long long>(pages.size()));
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    QPDFObjectHandle page = all[i].getObjectHandle();
    EXPECT_EQ(page.getKey("/Parent").getObjGen(), tree.getObjGen());
    std::set<std::string> fonts;
    QPDFObjectHandle dict = page.getKey("/Resources").getKey("/Font");
    for (const std::string& key : dict.getKeys()) fonts.insert(dict.getKey(key).getKey("/BaseFont").getName());
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_NE(fonts.begin()->find(QString(pages[i].first).remove(' ').toStdString()), std::string::npos)
        << *fonts.begin();
  }
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    QStringList want;
    for (const QString& part : parts) {
      QStringList t = pdfText(part).split(u'\f');
      t.removeLast();  // after the last page's end
      want << t;
    }
    QStringList got = pdfText(joined).split(u'\f');
    got.removeLast();
    EXPECT_EQ(got, want);
    for (size_t i = 0; i < pages.size() && int(i) < got.size(); ++i)
      EXPECT_TRUE(got[int(i)].contains(QString("Page %1 ").arg(i + 1))) << got[int(i)].toStdString();
  }

  // Onto a disk that fills part way: the system's reason.
  tpt::Tmpfs disk(dir + "small", "16k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  ASSERT_GT(QFileInfo(joined).size(), 4 * 16384);
  EXPECT_EQ(tp::writeJoinedPdf(parts, dir + "small/joined.pdf", {}, 300), qt_error_string(ENOSPC));
}

// Qt's writer splits the character map of a font of more than 100 ranges into sections and
// starts each later one with leftover bytes; a section's own entries are its count's last
// lines. The pass cuts each section to them, and leaves a sound map alone.
TEST(PdfPass, SplitCharacterMapsAreCutToTheirOwnLines) {
  const std::string head = "/CIDInit /ProcSet findresource begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const std::string tail = "endcmap\nend\n";
  const std::string first = "3 beginbfrange\n<0000> <0000> <0000>\n<0001> <0001> <0041>\n<0002> <0002> <0043>\nendbfrange\n";
  const std::string leftover = std::string("\0\x8f\xd2\n\x01", 5) + "02> <0002> <0043>\n<0001> <0001> <0041>\n";
  const std::string second = "<0003> <0004> <0061>\n<0005> <0005> <0100>\n";
  struct Case {
    const char* what;
    std::string map, want;  // want empty: left alone
  } cases[] = {
      {"one section", head + first + tail, ""},
      {"a later section with leftovers before its lines",
       head + first + "2 beginbfrange\n" + leftover + second + "endbfrange\n" + tail,
       head + first + "2 beginbfrange\n" + second + "endbfrange\n" + tail},
      {"two such sections",
       head + first + "2 beginbfrange\n" + leftover + second + "endbfrange\n1 beginbfrange\n" + leftover +
           "<0006> <0006> <0416>\nendbfrange\n" + tail,
       head + first + "2 beginbfrange\n" + second + "endbfrange\n1 beginbfrange\n<0006> <0006> <0416>\nendbfrange\n" +
           tail},
      {"leftovers without a newline before the first line",
       head + first + "2 beginbfrange\n" + std::string("\0\xbe\xbe\xbe", 4) + second + "endbfrange\n" + tail,
       head + first + "2 beginbfrange\n" + second + "endbfrange\n" + tail},
      {"leftovers that end in a bracket of their own before the first line",
       head + first + "2 beginbfrange\n" + std::string("\0\xbe<", 3) + second + "endbfrange\n" + tail,
       head + first + "2 beginbfrange\n" + second + "endbfrange\n" + tail},
      {"leftovers that end in part of a code",
       head + first + "2 beginbfrange\n" + std::string("\x01<4C", 4) + second + "endbfrange\n" + tail,
       head + first + "2 beginbfrange\n" + second + "endbfrange\n" + tail},
      {"sections that hold just their lines", head + first + "2 beginbfrange\n" + second + "endbfrange\n" + tail, ""},
      {"a section shorter than its count", head + first + "5 beginbfrange\n" + second + "endbfrange\n" + tail, ""},
      {"no end to the section", head + "2 beginbfrange\n" + leftover + second, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tp::mendedCharacterMap(c.map), c.want) << c.what;
}

// More than a thousand characters of one font, in runs of ten in code order that follow one
// another in no order: each run is a range of its own in the character map of the font's
// subset, so the map has more ranges than Qt writes in one section. A search of the file,
// one part with an outline or many parts joined, finds every one of them.
TEST(PdfPass, EveryCharacterOfALargeSubsetIsFoundInTheFile) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QFont font("DejaVu Sans");
  font.setStyleStrategy(QFont::NoFontMerging);
  const QFontMetrics metrics(font);
  std::vector<QString> runs;
  // Scripts written left to right without joining forms, so a search finds each as drawn.
  for (char32_t c = 0xA0; c + 10 <= 0x2600 && runs.size() < 120; c += 10) {
    if (c + 10 > 0x590 && c < 0x1E00) continue;
    QString run;
    for (char32_t k = c; k < c + 10 && metrics.inFontUcs4(k) && QChar::isPrint(k) && !QChar::isSpace(k) && !QChar::isMark(k); ++k)
      run += QString::fromUcs4(&k, 1);
    if (run.size() == 10) runs.push_back(run);
  }
  ASSERT_GT(runs.size(), 100u) << "DejaVu Sans lacks characters it should have";
  std::vector<std::pair<const char*, QString>> pages;
  size_t step = 37;
  while (std::gcd(step, runs.size()) != 1) ++step;
  for (size_t i = 0; i < runs.size(); i += 5) {
    QString line;
    for (size_t k = i; k < std::min(i + 5, runs.size()); ++k) line += runs[(k * step) % runs.size()] + u' ';
    pages.emplace_back("DejaVu Sans", line);
  }
  const int perPart = int(pages.size());
  pages.insert(pages.end(), pages.begin(), pages.end());
  const QString dir = tpt::freshFolder("pdf-character-maps");
  const QStringList parts = qtParts(dir, pages, {perPart, perPart});
  // What the pass is for: Qt's own file of such a font splits its map.
  EXPECT_TRUE(tp::hasSplitCharacterMap(parts[0]));
  const std::vector<tp::OutlineEntry> outline = {{0, "Letters", 0, 0}};
  const struct {
    const char* what;
    QStringList parts;
  } joins[] = {{"one part", {parts[0]}}, {"two parts", parts}};
  for (const auto& j : joins) {
    SCOPED_TRACE(j.what);
    const QString out = dir + j.what + ".pdf";
    ASSERT_EQ(tp::writeJoinedPdf(j.parts, out, outline, 300), QString());
    expectQpdfCheckClean(out);
    const QString text = pdfText(out);
    QString missing;
    for (const QString& run : runs)
      for (QChar c : run)
        if (!text.contains(c)) missing += c;
    EXPECT_EQ(missing, QString());
  }
}

// A part not of Qt's writer, with what a reader has to get right: a page tree of two levels
// whose inner node gives its pages their media box, rotation and resources; a page's own
// media box over it; a content stream in hex and one uncompressed; an image in run-length
// code, a filter the join keeps; an object both pages share; a link to the other page; a name that
// needs escaping, a binary string and a reference to an object the file lacks. Joined
// between two parts of Qt's, each page reads as it did, the outline points at the pages of
// the whole, and the first part's information stays.
TEST(PdfPass, AnUnusualPartIsJoinedAsItReads) {
  const QString dir = tpt::freshFolder("pdf-odd-part");
  const QStringList qt = qtParts(dir, {{"DejaVu Sans", "First"}, {"Liberation Serif", "Last"}}, {1, 1});
  const QString odd = dir + "odd.pdf";
  const std::string hexDrawing = "q 1 0 0 RG 10 10 m 100 100 l S Q";
  const std::string plainDrawing = "q 0 0 1 rg 20 20 50 50 re f Q";
  const std::string image = std::string("\x03" "gray\xfd\x80", 7);  // run-length coded
  {
    QPDF pdf;
    pdf.emptyPDF();
    auto indirect = [&](const std::string& text) { return pdf.makeIndirectObject(QPDFObjectHandle::parse(text)); };
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle node = indirect("<< /Type /Pages /MediaBox [0 0 300 400] /Rotate 90 /Count 2 >>");
    QPDFObjectHandle shared = indirect("<< /Type /ExtGState /CA 0.5 >>");
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /ExtGState << >> >>");
    resources.getKey("/ExtGState").replaceKey("/G", shared);
    node.replaceKey("/Resources", resources);
    node.replaceKey("/Parent", tree);

    std::string hex;
    for (unsigned char c : hexDrawing) hex += QByteArray(1, char(c)).toHex().toStdString();
    QPDFObjectHandle hexContents = QPDFObjectHandle::newStream(&pdf);
    hexContents.replaceStreamData(hex + ">", QPDFObjectHandle::newName("/ASCIIHexDecode"), QPDFObjectHandle::newNull());
    QPDFObjectHandle plainContents = QPDFObjectHandle::newStream(&pdf, plainDrawing);
    QPDFObjectHandle jpeg = QPDFObjectHandle::newStream(&pdf);
    jpeg.replaceStreamData(image, QPDFObjectHandle::newName("/RunLengthDecode"), QPDFObjectHandle::newNull());
    for (const char* key : {"/Type /XObject", "/Subtype /Image", "/Width 7", "/Height 1", "/BitsPerComponent 8",
                            "/ColorSpace /DeviceGray"}) {
      const std::string k(key);
      jpeg.getDict().replaceKey(k.substr(0, k.find(' ')), QPDFObjectHandle::parse(k.substr(k.find(' ') + 1)));
    }

    QPDFObjectHandle first = indirect("<< /Type /Page /A#20B <00ff> >>");
    first.replaceKey("/Parent", node);
    first.replaceKey("/Contents", hexContents);
    first.replaceKey("/Missing", pdf.getObject(99, 0));
    QPDFObjectHandle second = indirect("<< /Type /Page /MediaBox [0 0 200 250] >>");
    second.replaceKey("/Parent", node);
    second.replaceKey("/Contents", plainContents);
    QPDFObjectHandle own = QPDFObjectHandle::parse("<< /ExtGState << >> /XObject << >> >>");
    own.getKey("/ExtGState").replaceKey("/G", shared);
    own.getKey("/XObject").replaceKey("/Im", jpeg);
    second.replaceKey("/Resources", own);
    QPDFObjectHandle link = indirect("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>");
    QPDFObjectHandle dest = QPDFObjectHandle::newArray();
    dest.appendItem(second);
    dest.appendItem(QPDFObjectHandle::newName("/Fit"));
    link.replaceKey("/Dest", dest);
    link.replaceKey("/P", first);
    first.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
    node.replaceKey("/Kids", QPDFObjectHandle::newArray({first, second}));
    tree.replaceKey("/Kids", QPDFObjectHandle::newArray({node}));
    tree.replaceKey("/Count", QPDFObjectHandle::newInteger(2));

    const QByteArray name = odd.toLocal8Bit();  // qpdf keeps the name until it has written
    QPDFWriter writer(pdf, name.constData());
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
  }
  const QString joined = dir + "joined.pdf";
  const std::vector<tp::OutlineEntry> entries = {{0, "First", 0, 0}, {1, "Odd", 2, 600}, {0, "Last", 3, 300}};
  ASSERT_EQ(tp::writeJoinedPdf({qt[0], odd, qt[1]}, joined, entries, 300), QString());
  expectQpdfCheckClean(joined);
  expectReadsStrictly(joined);

  QPDF pdf;
  pdf.processFile(joined.toLocal8Bit().constData());
  const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_EQ(pages.size(), 4u);
  QPDFPageObjectHelper first = pages[1], second = pages[2];
  EXPECT_EQ(first.getAttribute("/MediaBox", false).unparseResolved(), "[ 0 0 300 400 ]");
  EXPECT_EQ(second.getAttribute("/MediaBox", false).unparseResolved(), "[ 0 0 200 250 ]");
  for (QPDFPageObjectHelper& p : {std::ref(first), std::ref(second)}) {
    EXPECT_EQ(p.getAttribute("/Rotate", false).getIntValue(), 90);
    EXPECT_EQ(p.getObjectHandle().getKey("/Parent").getObjGen(), pdf.getRoot().getKey("/Pages").getObjGen());
  }
  auto drawing = [](QPDFPageObjectHelper& p) {
    Pl_Buffer buffer("contents");
    p.pipeContents(&buffer);
    const auto b = buffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
  };
  EXPECT_EQ(drawing(first), hexDrawing);
  EXPECT_EQ(drawing(second), plainDrawing);
  for (QPDFPageObjectHelper& p : {std::ref(first), std::ref(second)})
    EXPECT_EQ(p.getObjectHandle().getKey("/Contents").getDict().getKey("/Filter").unparse(), "/FlateDecode");
  QPDFObjectHandle g1 = first.getAttribute("/Resources", false).getKey("/ExtGState").getKey("/G");
  QPDFObjectHandle g2 = second.getAttribute("/Resources", false).getKey("/ExtGState").getKey("/G");
  EXPECT_TRUE(g1.isIndirect());
  EXPECT_EQ(g1.getObjGen(), g2.getObjGen());
  EXPECT_EQ(g1.getKey("/CA").getNumericValue(), 0.5);
  QPDFObjectHandle im = second.getAttribute("/Resources", false).getKey("/XObject").getKey("/Im");
  ASSERT_TRUE(im.isStream());
  EXPECT_EQ(im.getDict().getKey("/Filter").unparse(), "/RunLengthDecode");
  const auto raw = im.getRawStreamData();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()), image);
  QPDFObjectHandle page = first.getObjectHandle();
  EXPECT_EQ(page.getKey("/A B").getStringValue(), std::string("\0\xff", 2));
  EXPECT_TRUE(page.getKey("/Missing").isNull());
  QPDFObjectHandle link = page.getKey("/Annots").getArrayItem(0);
  EXPECT_EQ(link.getKey("/Dest").getArrayItem(0).getObjGen(), second.getObjectHandle().getObjGen());
  EXPECT_EQ(link.getKey("/P").getObjGen(), page.getObjGen());

  auto top = [](QPDFPageObjectHelper p) { return p.getAttribute("/MediaBox", false).getArrayItem(3).getNumericValue(); };
  const std::vector<ReadEntry> outline = {
      {0, "First", 0, top(pages[0])}, {1, "Odd", 2, 250 - 600 * 72.0 / 300}, {0, "Last", 3, top(pages[3]) - 72}};
  EXPECT_EQ(readOutline(joined), outline);

  QPDF firstPart;
  firstPart.processFile(qt[0].toLocal8Bit().constData());
  QPDFObjectHandle want = firstPart.getTrailer().getKey("/Info"), got = pdf.getTrailer().getKey("/Info");
  ASSERT_TRUE(want.isDictionary());
  EXPECT_EQ(got.getKeys(), want.getKeys());
  for (const std::string& key : want.getKeys()) EXPECT_EQ(got.getKey(key).unparse(), want.getKey(key).unparse()) << key;
}

}  // namespace
