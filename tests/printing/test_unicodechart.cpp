// The Unicode Chart sheet: which characters it draws in the font's face and which cells it
// shades, its layout over pages at several resolutions, the PDF's outline, cancelling,
// and the block names and ranges it takes from ICU. (The join of the PDF's parts has its
// own tests, in tests/pdf/.)
#define POINTERHOLDER_TRANSITION 4  // qpdf 11: no PointerHolder here
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <map>
#include <numeric>
#include <set>

#include "chartfonts.h"
#include "readoutline.h"
#include "printwindows/preview.h"
#include "printing/unicodeblocks.h"
#include "sheets_fixture.h"
#include "tmpfs.h"

namespace {

const std::vector<chartfonts::ChartFont>& testFonts() {
  static const std::vector<chartfonts::ChartFont> s = [] {
    std::vector<chartfonts::ChartFont> out;
    std::vector<char32_t> latin;
    for (char32_t c = 0x20; c <= 0x7E; ++c) latin.push_back(c);
    out.push_back({"Chart Latin", latin});
    // Greek capitals with a gap (no Epsilon), the unassigned U+03A2 and U+0378 mapped all
    // the same, a control (tab) and a format character (soft hyphen).
    std::vector<char32_t> gap = {0x09, 0x41, 0xAD, 0x378};
    for (char32_t c = 0x391; c <= 0x3A9; ++c)
      if (c != 0x395) gap.push_back(c);
    out.push_back({"Chart Gap", gap});
    out.push_back({"Chart Astral", {0x41, 0x10400, 0x1F600}});
    std::vector<char32_t> symbol;
    for (char32_t c = 0xF041; c <= 0xF05A; ++c) symbol.push_back(c);
    out.push_back({"Chart Symbol", symbol, true});
    out.push_back({"Chart Nowhere", {0x2FE0}});  // a code point of no block
    out.push_back({"Chart Empty", {}});
    // One character in each row from U+0400 to U+0FFF: a chart of many blocks and pages.
    std::vector<char32_t> rows;
    for (char32_t c = 0x401; c < 0x1000; c += 16) rows.push_back(c);
    out.push_back({"Chart Rows", rows});
    return out;
  }();
  return s;
}

// The page heading's rule, a text in the heading font, a cell's code label.
bool isCodeLabel(const TextOp& t, int labelPx) {
  static const QRegularExpression hex("^[0-9A-F]{4,6}$");
  return t.face == "Arial" && t.px == labelPx && hex.match(t.text).hasMatch();
}

struct Fill {
  QRect rect;
  int grey;
};

class UnicodeChartTest : public SheetTest {
protected:
  void SetUp() override {
    SheetTest::SetUp();
    paths = chartfonts::build(testFonts());
  }
  std::unique_ptr<FakeFonts> chartFonts() {
    auto f = std::make_unique<FakeFonts>();
    for (const auto& s : testFonts()) f->add(s.family, {trueType("Regular", s.symbol ? tp::SYMBOL_CHARSET : 0)});
    f->screen.sort(Qt::CaseInsensitive);
    return f;
  }
  void printUnicode() { printOnly(form->chkUnicode); }
  // The documents of the trace, each as its pages (split at "page" lines).
  std::vector<std::vector<std::vector<TraceLine>>> documentPages() const {
    std::vector<std::vector<std::vector<TraceLine>>> out;
    for (const auto& doc : pages()) {
      out.emplace_back(1);
      for (const TraceLine& l : doc) {
        if (l.kind() == "page")
          out.back().emplace_back();
        else
          out.back().back().push_back(l);
      }
    }
    return out;
  }
  static std::vector<Fill> fills(const std::vector<TraceLine>& page) {
    std::vector<Fill> out;
    for (const TraceLine& l : page)
      if (l.kind() == "fill") out.push_back(Fill{tp::rectLTRB(l.num(1), l.num(2), l.num(3), l.num(4)), l.num(5)});
    return out;
  }
  QMap<QString, QString> paths;
};

// Per font: the characters drawn in its face are exactly its mapped, assigned, drawable
// ones; the blocks are those it maps into; unmapped cells are light grey, unassigned ones
// darker, mapped controls and format characters white with their category.
TEST_F(UnicodeChartTest, CoverageOfEachFont) {
  struct Case {
    const char* family;
    std::vector<char32_t> drawn;
    QStringList blocks;
    std::map<char32_t, int> grey;  // cells and their grey (-1: none)
    std::map<char32_t, QString> category;
  };
  std::vector<char32_t> latin;
  for (char32_t c = 0x20; c <= 0x7E; ++c) latin.push_back(c);
  std::vector<char32_t> greek = {0x41};
  for (char32_t c = 0x391; c <= 0x3A9; ++c)
    if (c != 0x395 && c != 0x3A2) greek.push_back(c);
  std::vector<char32_t> symbols;
  for (char32_t c = 0xF041; c <= 0xF05A; ++c) symbols.push_back(c);
  const Case cases[] = {
      {"Chart Latin",
       latin,
       {"Basic Latin  U+0000\u2013U+007F  95 of 128"},
       {{0x20, -1}, {0x7E, -1}, {0x7F, 222}},
       {{0x7F, "Cc"}}},
      {"Chart Gap",
       greek,
       {"Basic Latin  U+0000\u2013U+007F  2 of 128", "Latin-1 Supplement  U+0080\u2013U+00FF  1 of 128",
        "Greek and Coptic  U+0370\u2013U+03FF  23 of 135"},
       {{0x09, -1}, {0x08, 222}, {0x41, -1}, {0x42, 222}, {0xA0, 222}, {0xAD, -1}, {0x378, 150},
        {0x379, 150}, {0x37A, 222}, {0x394, -1}, {0x395, 222}, {0x3A2, 150}, {0x3A9, -1}},
       {{0x09, "Cc"}, {0xAD, "Cf"}}},
      {"Chart Astral",
       {0x41, 0x10400, 0x1F600},
       {"Basic Latin  U+0000\u2013U+007F  1 of 128", "Deseret  U+10400\u2013U+1044F  1 of 80",
        "Emoticons  U+1F600\u2013U+1F64F  1 of 80"},
       {{0x10400, -1}, {0x10401, 222}, {0x1F600, -1}, {0x1F60F, 222}},
       {}},
      {"Chart Symbol", symbols, {"Private Use Area  U+E000\u2013U+F8FF  26 of 6400"}, {{0xF040, 222}}, {}},
      {"Chart Nowhere", {}, {}, {}, {}},
      {"Chart Empty", {}, {}, {}, {}},
  };
  TfrmMain& f = startPrinting(chartFonts(), 300, 300);
  (void)f;
  const int labelPx = int(std::nearbyint(6 * 300 / 72.0));
  const int blockPx = int(std::nearbyint(10 * 300 / 72.0));
  const int charPx = int(std::nearbyint(16 * 300 / 72.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    select({c.family});
    printUnicode();
    const auto docs = documentPages();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].size(), 1u);  // each chart here fits on a page
    const auto& page = docs[0][0];
    const std::vector<TextOp> t = texts(page);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, c.family);  // the page heading

    std::vector<char32_t> drawn;
    QStringList blocks;
    std::map<char32_t, QPoint> labelAt;
    std::map<QPoint, QString, bool (*)(const QPoint&, const QPoint&)> categoryAt(
        [](const QPoint& a, const QPoint& b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    for (const TextOp& op : t) {
      if (op.face == c.family) {
        EXPECT_EQ(op.px, charPx);
        const QList<uint> ucs = op.text.toUcs4();
        ASSERT_EQ(ucs.size(), 1) << op.text.toStdString();
        drawn.push_back(ucs[0]);
      } else if (op.px == blockPx) {
        blocks << op.text;
      } else if (isCodeLabel(op, labelPx)) {
        labelAt[char32_t(op.text.toUInt(nullptr, 16))] = QPoint(op.x, op.y);
      } else if (op.px == labelPx) {
        categoryAt[QPoint(op.x, op.y)] = op.text;
      }
    }
    EXPECT_EQ(drawn, c.drawn);
    if (c.blocks.isEmpty()) {
      EXPECT_EQ(blocks, QStringList{"This font maps no character of a Unicode block."});
      continue;
    }
    EXPECT_EQ(blocks, c.blocks);

    // Each cell's grey: the fill that holds its label.
    const std::vector<Fill> fs = fills(page);
    for (const auto& [code, grey] : c.grey) {
      ASSERT_TRUE(labelAt.count(code)) << std::hex << code;
      const QPoint at = labelAt[code];
      int found = -1;
      for (const Fill& fill : fs)
        if (fill.rect.contains(at)) found = fill.grey;
      EXPECT_EQ(found, grey) << std::hex << code;
    }
    // A character not drawn says its category, above its label.
    for (const auto& [code, name] : c.category) {
      bool seen = false;
      for (const auto& [at, text] : categoryAt)
        if (text == name && std::abs(at.x() - labelAt[code].x()) < 30 && at.y() < labelAt[code].y()) seen = true;
      EXPECT_TRUE(seen) << std::hex << code;
    }
  }
}

// A chart over several pages: the page heading on each, blocks going on under their
// name and "(continued)", rows in code order and inside the page, cells at their columns;
// the same pages at every resolution, across and down on their own.
TEST_F(UnicodeChartTest, LayoutOverPagesAtThreeResolutions) {
  struct Seen {
    std::vector<QString> pageTexts;  // "page: text" for every heading and label
    std::vector<QPoint> positions;   // of the same texts
  };
  std::map<std::pair<int, int>, Seen> seen;
  for (auto [ppiX, ppiY] : {std::pair{300, 300}, std::pair{600, 600}, std::pair{300, 600}}) {
    SCOPED_TRACE(ppiX * 10000 + ppiY);
    TfrmMain& f = startPrinting(chartFonts(), ppiX, ppiY);
    (void)f;
    select({"Chart Rows"});
    printUnicode();
    const auto docs = documentPages();
    ASSERT_EQ(docs.size(), 1u);
    const auto& pagesOfChart = docs[0];
    ASSERT_GT(pagesOfChart.size(), 3u);
    const int labelPx = int(std::nearbyint(6 * ppiY / 72.0));
    const int blockPx = int(std::nearbyint(10 * ppiY / 72.0));
    QString lastBlock;
    uint lastRow = 0;
    int continued = 0;
    Seen& s = seen[{ppiX, ppiY}];
    for (size_t p = 0; p < pagesOfChart.size(); ++p) {
      const auto& page = pagesOfChart[p];
      const std::vector<TextOp> t = texts(page);
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t[0].text, "Chart Rows");
      EXPECT_EQ(t[0].y, inch(0.3, ppiY));
      ASSERT_EQ(page[1].kind(), "line");
      EXPECT_EQ(page[1].num(2), inch(0.6, ppiY));
      // The first text under the heading is a block heading at 0.8 in; after the first
      // page it goes on with the block the page before ended in, when that one was cut.
      ASSERT_GT(t.size(), 1u);
      EXPECT_EQ(t[1].px, blockPx);
      EXPECT_EQ(t[1].y, inch(0.8, ppiY));
      EXPECT_EQ(t[1].x, inch(0.6, ppiX));
      if (t[1].text.endsWith(" (continued)")) {
        ++continued;
        EXPECT_EQ(t[1].text, lastBlock + " (continued)");
      }
      for (const TextOp& op : t) {
        if (op.px == blockPx && !op.text.endsWith(" (continued)")) lastBlock = op.text.section("  ", 0, 0);
        if (op.px == labelPx && op.x == inch(0.6, ppiX)) {  // a row's first code point
          const uint row = op.text.toUInt(nullptr, 16);
          EXPECT_GT(row, lastRow) << op.text.toStdString();
          EXPECT_EQ(row % 16, 0u);
          lastRow = row;
        }
        if (isCodeLabel(op, labelPx) && op.x != inch(0.6, ppiX)) {
          const int col = int(op.text.toUInt(nullptr, 16) % 16);
          const int left = inch(1.2 + col * 0.39, ppiX), right = inch(1.2 + (col + 1) * 0.39, ppiX);
          EXPECT_EQ(op.x, left + (right - left - op.w) / 2) << op.text.toStdString();
        }
        if (op.px == blockPx || (op.px == labelPx && op.x == inch(0.6, ppiX)) || p == 0) {
          s.pageTexts.push_back(QString::number(p) + ": " + op.text);
          s.positions.push_back(QPoint(op.x, op.y));
        }
      }
      // Nothing of the grid below 10.4 in.
      for (const TraceLine& l : page) {
        if (l.kind() == "line" && l.num(2) != inch(0.6, ppiY)) {
          EXPECT_LE(std::max(l.num(2), l.num(4)), inch(10.4, ppiY));
        }
        if (l.kind() == "fill") {
          EXPECT_LE(l.num(4), inch(10.4, ppiY));
        }
      }
    }
    EXPECT_GT(continued, 0);
  }
  // The same texts on the same pages; positions follow each direction's resolution.
  const Seen& a = seen[{300, 300}];
  const Seen& b = seen[{600, 600}];
  const Seen& c = seen[{300, 600}];
  ASSERT_EQ(a.pageTexts, b.pageTexts);
  ASSERT_EQ(a.pageTexts, c.pageTexts);
  for (size_t i = 0; i < a.positions.size(); ++i) {
    EXPECT_NEAR(c.positions[i].x(), a.positions[i].x(), 1) << a.pageTexts[i].toStdString();
    EXPECT_EQ(c.positions[i].y(), b.positions[i].y()) << a.pageTexts[i].toStdString();
    EXPECT_NEAR(b.positions[i].x(), 2 * a.positions[i].x(), 2) << a.pageTexts[i].toStdString();
  }
}

// The PDF's outline: a font's entry points at its chart's first page, each block's entry
// at the page its heading is on; the characters are text in the file.
TEST_F(UnicodeChartTest, OutlineReadBackFromThePdf) {
  TfrmMain& f = startPrinting(chartFonts(), 300, 300);
  (void)f;
  select({"Chart Gap", "Chart Rows", "Chart Astral"});
  printUnicode();

  // Where the trace put each font and block heading: the job's page, from 0.
  std::vector<std::pair<QString, int>> wantFonts;
  std::vector<std::vector<std::pair<QString, int>>> wantBlocks;
  int pageNo = 0;
  const int blockPx = int(std::nearbyint(10 * 300 / 72.0));
  for (const auto& doc : documentPages()) {
    wantBlocks.emplace_back();
    for (size_t p = 0; p < doc.size(); ++p, ++pageNo) {
      const std::vector<TextOp> t = texts(doc[p]);
      if (p == 0) wantFonts.push_back({t[0].text, pageNo});
      for (const TextOp& op : t)
        if (op.px == blockPx && !op.text.endsWith(" (continued)"))
          wantBlocks.back().push_back({op.text.section("  ", 0, 0), pageNo});
    }
  }
  ASSERT_EQ(wantFonts.size(), 3u);

  QPDF pdf;
  pdf.processFile(pdfPath.toLocal8Bit().constData());
  std::map<QPDFObjGen, int> pageIndex;
  const auto all = QPDFPageDocumentHelper(pdf).getAllPages();
  EXPECT_EQ(int(all.size()), pageNo);
  for (size_t i = 0; i < all.size(); ++i) pageIndex[all[i].getObjectHandle().getObjGen()] = int(i);
  QPDFOutlineDocumentHelper outline(pdf);
  auto top = outline.getTopLevelOutlines();
  ASSERT_EQ(top.size(), wantFonts.size());
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(QString::fromStdString(top[i].getTitle()), wantFonts[i].first);
    EXPECT_EQ(pageIndex[top[i].getDestPage().getObjGen()], wantFonts[i].second);
    auto kids = top[i].getKids();
    ASSERT_EQ(kids.size(), wantBlocks[i].size()) << i;
    for (size_t k = 0; k < kids.size(); ++k) {
      EXPECT_EQ(QString::fromStdString(kids[k].getTitle()), wantBlocks[i][k].first);
      EXPECT_EQ(pageIndex[kids[k].getDestPage().getObjGen()], wantBlocks[i][k].second) << k;
    }
  }
  EXPECT_EQ(QString::fromStdString(top[1].getTitle()), "Chart Gap");
  EXPECT_EQ(QString::fromStdString(top[1].getKids()[2].getTitle()), "Greek and Coptic");
  EXPECT_GT(top[2].getKids().size(), 10u);

  // Text stays text: a search of the file's text finds the characters.
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    QProcess p;
    p.start("pdftotext", {pdfPath, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u03A9")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u0401")));  // from the chart over pages
  }
}

// Print from the print preview gives what Print gives: each font's chart one document of
// all its pages (the same trace), and the same outline in the PDF.
TEST_F(UnicodeChartTest, PrintFromThePreviewKeepsEachChartOneDocumentAndTheOutline) {
  TfrmMain& f = startPrinting(chartFonts(), 300, 600);
  select({"Chart Gap", "Chart Rows", "Chart Astral"});
  printUnicode();
  const QStringList byPrint = trace;
  int pages = 0;
  const std::vector<ReadEntry> outline = readOutline(pdfPath, &pages);
  ASSERT_EQ(documents(), "begin end begin end begin end");
  ASSERT_GT(pages, 3);
  ASSERT_GT(outline.size(), 6u);

  f.PrintPreview1->trigger();
  TfrmPreview* p = f.Preview();
  ASSERT_TRUE(p);
  struct Close {
    TfrmMain& f;
    ~Close() {
      if (f.Preview()) delete f.Preview();
    }
  } close{f};
  EXPECT_EQ(p->PageCount(), pages);  // shown page by page
  QFile::remove(pdfPath);
  trace.clear();
  p->cmdPrint->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(f.Preview(), nullptr);
  EXPECT_EQ(trace, byPrint);
  int printed = 0;
  EXPECT_EQ(readOutline(pdfPath, &printed), outline);
  EXPECT_EQ(printed, pages);
}

// The PDF printer's bound on the fonts of a part of its file, for one test.
struct PartFonts {
  int old = tp::TPrinter::PdfPartFonts;
  explicit PartFonts(int n) { tp::TPrinter::PdfPartFonts = n; }
  ~PartFonts() { tp::TPrinter::PdfPartFonts = old; }
};

// What a reader finds in a PDF: its pages (their sizes, text and fonts by name), its
// outline (depth, title, page, height), and its document information.
struct PdfReading {
  std::vector<std::string> mediaBoxes;
  QStringList pageTexts;
  std::vector<std::set<std::string>> pageFonts;
  std::vector<ReadEntry> outline;
  std::map<std::string, std::string> info;
  std::set<QPDFObjGen> fontObjects;  // the fonts embedded, each once
};

PdfReading readPdf(const QString& path) {
  PdfReading r;
  QPDF pdf;
  pdf.processFile(path.toLocal8Bit().constData());
  for (const QPDFPageObjectHelper& p : QPDFPageDocumentHelper(pdf).getAllPages()) {
    QPDFObjectHandle page = p.getObjectHandle();
    r.mediaBoxes.push_back(page.getKey("/MediaBox").unparse());
    r.pageFonts.emplace_back();
    QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
    for (const std::string& key : fonts.getKeys()) {
      r.pageFonts.back().insert(fonts.getKey(key).getKey("/BaseFont").getName());
      r.fontObjects.insert(fonts.getKey(key).getObjGen());
    }
  }
  r.outline = readOutline(path);
  QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
  if (info.isDictionary())
    for (const std::string& key : info.getKeys())
      if (key != "/CreationDate" && key != "/ModDate") r.info[key] = info.getKey(key).unparse();
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    QProcess p;
    p.start("pdftotext", {path, "-"});
    p.waitForFinished(30000);
    r.pageTexts = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  }
  return r;
}

// A job's file written in parts (a part for every chart, or ending after the chart that
// brings three fonts into it) and joined when the job ends: for a reader it is the file of
// the job in one part, with the outline's entries on the same pages of the whole; nothing
// of the parts is left beside it.
TEST_F(UnicodeChartTest, AJobInPartsIsTheFileOfAJobInOnePart) {
  startPrinting(chartFonts(), 300, 300);
  select({"Chart Latin", "Chart Gap", "Chart Rows", "Chart Astral"});
  printUnicode();
  const PdfReading whole = readPdf(pdfPath);
  ASSERT_GT(whole.mediaBoxes.size(), 6u);
  ASSERT_GT(whole.outline.size(), 10u);
  for (const int bound : {1, 3}) {
    SCOPED_TRACE(bound);
    QFile::remove(pdfPath);
    {
      const PartFonts parts(bound);
      printUnicode();
    }
    EXPECT_EQ(documents(), "begin end begin end begin end begin end");
    const PdfReading joined = readPdf(pdfPath);
    // The heading's font is embedded once in every part.
    EXPECT_GE(joined.fontObjects.size(), whole.fontObjects.size() + (bound == 1 ? 3 : 1));
    EXPECT_EQ(joined.mediaBoxes, whole.mediaBoxes);
    EXPECT_EQ(joined.pageTexts, whole.pageTexts);
    EXPECT_EQ(joined.pageFonts, whole.pageFonts);
    EXPECT_EQ(joined.outline, whole.outline);
    EXPECT_EQ(joined.info, whole.info);
    EXPECT_EQ(QDir(QFileInfo(pdfPath).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.pdf"});
  }
}

// A job in parts that fails when they are joined (the disk is full once every part is
// written) or part way (the third chart cannot start, after two parts): one message, the
// old file as it was, and nothing of the job left beside it.
TEST_F(UnicodeChartTest, AJobInPartsThatFailsKeepsTheOldFileAndLeavesNothing) {
  const PartFonts parts(1);
  startPrinting(chartFonts(), 300, 300);
  select({"Chart Latin", "Chart Gap", "Chart Rows"});
  for (const bool atJoin : {true, false}) {
    SCOPED_TRACE(atJoin ? "at the join" : "part way");
    const QString folder = tpt::freshFolder("parts-disk");
    tpt::Tmpfs disk(folder, "8m");
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString pdf = folder + "sheets.pdf";
    tp::Printer().Pdf().file = pdf;
    {
      QFile old(pdf);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the old file");
    }
    tpt::messages().clear();
    int begins = 0;
    tp::TraceWriter failing([&](const QString& line) {
      trace << line;
      if (!atJoin && line == "begin" && ++begins == 3) throw tp::Exception("The printer Test cannot print: jammed");
    });
    tp::Printer().setTrace(&failing);
    int delivered = 0;
    tp::Printer().setDocumentObserver([&](const tp::PageDevice&, const std::vector<tp::CanvasOp>&) {
      if (atJoin && ++delivered == 3) disk.fill();  // the third part is written
    });
    printUnicode();
    tp::Printer().setDocumentObserver({});
    tp::Printer().setTrace(writer.get());
    EXPECT_EQ(documents(), atJoin ? "begin end begin end begin end" : "begin end begin end begin abort");
    ASSERT_EQ(tpt::messages().shown.size(), 1u);
    EXPECT_EQ(tpt::messages().shown[0].text,
              atJoin ? "The PDF file " + pdf + " cannot be written: No space left on device"
                     : QString("The printer Test cannot print: jammed"));
    EXPECT_EQ(fileBytes(pdf), "the old file");
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(".filler");
    EXPECT_EQ(left, QStringList{"sheets.pdf"});
    EXPECT_FALSE(tp::Printer().InJob());
  }
}

// Cancel while the second chart is under way: it is printed whole, every page of it, and
// the job stops. No font selected: no chart.
TEST_F(UnicodeChartTest, CancelBetweenFontsAndNoFont) {
  TfrmMain& f = startPrinting(chartFonts(), 300, 300);
  (void)f;
  select({"Chart Gap", "Chart Rows", "Chart Symbol"});
  const QMetaObject::Connection click =
      QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
        if (t == "Unicode Charts Printed: 2") dialog->cmdCancel->click();
      });
  printUnicode();
  QObject::disconnect(click);
  EXPECT_EQ(documents(), "begin end begin end");
  EXPECT_EQ(progress.last(), "Unicode Charts Printed: 2");
  const auto docs = documentPages();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_GT(docs[1].size(), 3u);
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), int(docs[0].size() + docs[1].size()));

  select({});
  printUnicode();
  EXPECT_EQ(progress, QStringList{"Unicode Charts Printed: 0"});
  EXPECT_TRUE(texts(lines()).empty());
}

// The box in the print options: in the panel, clear of every other control, its mnemonic
// letter used by nothing else on the Main tab, the tab bar or the menus; in the tab order
// after Text Paragraphs. Checked alone it is a print option; it prints after the others.
TEST_F(UnicodeChartTest, CheckBoxInThePrintOptions) {
  TfrmMain& f = startPrinting(chartFonts(), 300, 300);
  QCheckBox* box = f.chkUnicode;
  EXPECT_EQ(box->text(), "U&nicode Chart");
  EXPECT_EQ(box->parentWidget(), f.Panel3);
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(f.Panel3->contentsRect().contains(box->geometry()));
  for (QWidget* w : f.Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const bool bevel = qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w);
    if (w == box || bevel || !w->isVisibleTo(f.Panel3)) continue;
    EXPECT_FALSE(w->geometry().intersects(box->geometry())) << w->metaObject()->className();
  }
  QStringList captions;
  for (QAbstractButton* b : f.tabMain->findChildren<QAbstractButton*>()) captions << b->text();
  for (QGroupBox* g : f.tabMain->findChildren<QGroupBox*>()) captions << g->title();
  for (QLabel* l : f.tabMain->findChildren<QLabel*>()) captions << l->text();
  for (int i = 0; i < f.PageControl1->count(); ++i) captions << f.PageControl1->tabText(i);
  captions << f.File2->title() << f.Help1->title();
  int withN = 0;
  for (const QString& c : captions) {
    const qsizetype amp = c.indexOf(QRegularExpression("&[^&]"));
    if (amp >= 0 && c[amp + 1].toLower() == u'n') ++withN;
  }
  EXPECT_EQ(withN, 1);
  // The next control Tab goes to (a group box between takes no focus).
  auto nextStop = [](QWidget* w) {
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
  };
  EXPECT_EQ(nextStop(f.chkPara), box);
  EXPECT_EQ(nextStop(box), f.chkFontInfo);  // the sixth sheet beside it
  EXPECT_EQ(nextStop(f.chkFontInfo), f.chkPara7);

  select({"Chart Latin"});
  for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) b->setChecked(true);
  for (QCheckBox* b : f.ParaBoxes()) b->setChecked(b == f.chkPara10);
  box->setChecked(true);
  progress.clear();
  tpt::messages().clear();
  f.cmdPrintClick();
  EXPECT_TRUE(tpt::messages().shown.empty());
  EXPECT_EQ(progress.mid(progress.size() - 2),
            (QStringList{"Unicode Charts Printed: 0", "Unicode Charts Printed: 1"}));
  EXPECT_EQ(progress[progress.size() - 3], "Text Paragraphs Printed: 1");

  printUnicode();
  EXPECT_TRUE(tpt::messages().shown.empty());
  EXPECT_EQ(progress, (QStringList{"Unicode Charts Printed: 0", "Unicode Charts Printed: 1"}));
}

// Unicode's blocks as ICU has them, checked against Unicode's own block list: the same
// ranges in the same order, and names that match under Unicode's loose rule.
TEST(UnicodeBlocks, AgreeWithUnicodesBlockList) {
  QFile blocksTxt("/usr/share/unicode/Blocks.txt");
  if (!blocksTxt.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no Blocks.txt (unicode-data)";
  std::vector<char32_t> every;
  struct Block {
    uint first, last;
    QString name;
  };
  std::vector<Block> listed;
  static const QRegularExpression line("^([0-9A-F]+)\\.\\.([0-9A-F]+); (.+)$");
  while (!blocksTxt.atEnd()) {
    const auto m = line.match(QString::fromUtf8(blocksTxt.readLine()).trimmed());
    if (!m.hasMatch()) continue;
    listed.push_back(Block{m.captured(1).toUInt(nullptr, 16), m.captured(2).toUInt(nullptr, 16), m.captured(3)});
    every.push_back(char32_t(listed.back().first));
  }
  const std::vector<tp::ChartBlock> blocks = tp::chartBlocks(every);
  ASSERT_EQ(blocks.size(), listed.size());
  auto loose = [](QString s) {
    s = s.toLower();
    s.remove(QRegularExpression("[ _-]"));
    return s;
  };
  int exact = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(uint(blocks[i].first), listed[i].first);
    EXPECT_EQ(uint(blocks[i].last), listed[i].last);
    EXPECT_EQ(loose(blocks[i].name), loose(listed[i].name));
    exact += blocks[i].name == listed[i].name;
  }
  // All but three, whose hyphens no rule of the names gives (Phags-pa, Cypro-Minoan, Linear A).
  EXPECT_GE(exact, int(listed.size()) - 3);
  const struct {
    const char* icu;
    const char* shown;
  } names[] = {{"Greek_And_Coptic", "Greek and Coptic"},
               {"Latin_1_Supplement", "Latin-1 Supplement"},
               {"Latin_Extended_A", "Latin Extended-A"},
               {"Combining_Diacritical_Marks_For_Symbols", "Combining Diacritical Marks for Symbols"},
               {"Supplementary_Private_Use_Area_B", "Supplementary Private Use Area-B"},
               {"CJK_Unified_Ideographs_Extension_A", "CJK Unified Ideographs Extension A"},
               {"NKo", "NKo"}};
  for (const auto& n : names) EXPECT_EQ(tp::blockDisplayName(n.icu), n.shown) << n.icu;
}

// The pass that joins a job's parts and adds the outline: the embedded fonts lose their
// 'name' table and nothing else (every other table byte for byte), the pages' drawing stays
// as it was, the streams Qt left uncompressed are compressed, and the file is sound.
}  // namespace

// The heading's counts in the digit groups of the user's number format, as the paragraph
// labels take its decimal separator; the C locale groups nothing.
TEST(UnicodeBlocks, HeadingCountsFollowTheNumberFormat) {
  tp::ChartBlock block;
  block.name = QStringLiteral("CJK Unified Ideographs Extension B");
  block.first = 0x20000;
  block.last = 0x2A6DF;
  block.mapped = 42711;
  block.assigned = 42720;
  const struct {
    const char* locale;
    const char* heading;
  } cases[] = {
      {"C", "CJK Unified Ideographs Extension B  U+20000\u2013U+2A6DF  42711 of 42720"},
      {"en_US", "CJK Unified Ideographs Extension B  U+20000\u2013U+2A6DF  42,711 of 42,720"},
      {"de_DE", "CJK Unified Ideographs Extension B  U+20000\u2013U+2A6DF  42.711 of 42.720"},
      {"fr_FR", "CJK Unified Ideographs Extension B  U+20000\u2013U+2A6DF  42\u202f711 of 42\u202f720"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tp::blockHeading(block, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.heading))
        << c.locale;
  block.mapped = 95;
  block.assigned = 128;
  EXPECT_EQ(tp::blockHeading(block, QLocale(QStringLiteral("de_DE"))),
            QString::fromUtf8("CJK Unified Ideographs Extension B  U+20000\u2013U+2A6DF  95 of 128"));
}
