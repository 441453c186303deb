// The canvas: font state, line breaking, rectangle text drawing, single bytes, the trace.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include "platform/canvas.h"
#include "platform/fontmatch.h"
#include "platform/fonts.h"
#include "platform/round.h"
#include "platform/wordbreak.h"
#include "testenv.h"

namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},
                                          {-0.5, 0},  {-1.5, -2}, {2930.25, 2930},
                                          {12.5, 12}, {37.5, 38}, {87.49999999, 87}};
  for (auto [v, r] : cases) EXPECT_EQ(tp::Round(v), r) << v;
  // The double nearest 1/72, times 10.5 and 600, lies just below 87.5.
  EXPECT_EQ(tp::Round((7 + 3.5) * (1.0 / 72) * 600), 87);
}

TEST(CanvasFont, PointSizeBecomesACharacterHeightAtTheCanvasResolution) {
  struct Case {
    int ppi, points, height;
  };
  const Case cases[] = {{300, 12, 50}, {600, 12, 100}, {300, 7, 29},
                        {300, 9, 38},  {100, 9, 12},   {72, 10, 10}};
  for (const Case& c : cases) {
    tp::TRecordingCanvas canvas(c.ppi, c.ppi);
    EXPECT_EQ(canvas.Font().PixelsPerInch(), c.ppi);
    canvas.Font().SetSize(c.points);
    EXPECT_EQ(canvas.Font().Height(), c.height) << c.ppi << " " << c.points;
    EXPECT_EQ(canvas.Font().Size(), c.points);
  }
  // The vertical resolution is the font's.
  tp::TRecordingCanvas wide(600, 300);
  EXPECT_EQ(wide.Font().PixelsPerInch(), 300);
  wide.Font().SetHeight(31);
  EXPECT_EQ(wide.Font().Height(), 31);
  EXPECT_EQ(wide.Font().Size(), 7);
}

// Every character 10 wide.
int tens(QStringView s) {
  return int(s.size()) * 10;
}

TEST(WordBreak, Lines) {
  struct Case {
    const char* text;
    bool wordBreak;
    int width;
    QStringList lines;
  };
  const Case cases[] = {
      {"", true, 100, {}},
      {"one two three", true, 130, {"one two three"}},       // exactly the width fits
      {"one two three", true, 120, {"one two", "three"}},    // the word that would pass goes down
      {"one two   three", true, 100, {"one two", "three"}},  // blanks at the break are dropped
      {"  lead in", true, 100, {"  lead in"}},               // leading blanks of a line stay
      {"a verylongwordindeed b", true, 50, {"a", "verylongwordindeed", "b"}},  // never split
      {"line\r\nnext\rthird\nfourth", true, 1000, {"line", "next", "third", "fourth"}},
      {"ends with a break\r\n", true, 1000, {"ends with a break"}},
      {"\r\n\r\nafter two", true, 1000, {"", "", "after two"}},
      {"one two three", false, 20, {"one two three"}},  // format 0: no word breaks
      {"one\r\ntwo", false, 20, {"one", "two"}},        // but the text's own breaks
      {"trailing   ", true, 30, {"trailing"}},
      {"   ", true, 100, {"   "}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tp::breakTextLines(QString::fromLatin1(c.text), c.wordBreak, c.width, tens), c.lines) << c.text;
}

class CanvasTest : public ::testing::Test {
protected:
  QStringList trace;
  tp::TraceWriter writer{[this](const QString& l) { trace << l; }};
};

TEST_F(CanvasTest, RectangleTextReturnsTheHeightAndClips) {
  tp::TRecordingCanvas canvas(300, 300);
  canvas.setTrace(&writer);
  canvas.Font().SetName("DejaVu Sans");
  canvas.Font().SetSize(10);
  const int lh = canvas.LineHeight();
  ASSERT_GT(lh, canvas.Font().Height());  // ascent and descent: more than the em
  const QRect rect = tp::rectLTRB(180, 240, 2250, 240 + 2 * lh + 1);

  EXPECT_EQ(canvas.DrawText("", rect, tp::DT_WORDBREAK), 0);
  EXPECT_EQ(trace, (QStringList{"box\t180\t240\t2250\t" + QString::number(rect.bottom() + 1) + "\t16\t0"}));

  // Four lines formatted, three start inside the rectangle; the height counts all four.
  trace.clear();
  const int h = canvas.DrawText("one\r\ntwo\r\n\r\nfour", rect, tp::DT_LEFT);
  EXPECT_EQ(h, 4 * lh);
  ASSERT_EQ(trace.size(), 3);  // the box, "one", "two"; the empty third line draws nothing
  EXPECT_TRUE(trace[0].startsWith("box\t180\t240\t2250\t"));
  EXPECT_TRUE(trace[0].endsWith("\t0\t" + QString::number(4 * lh)));
  EXPECT_TRUE(trace[1].startsWith("text\t180\t240\t"));
  EXPECT_TRUE(trace[1].endsWith("\tDejaVu Sans\t42\tregular\tone"));
  EXPECT_TRUE(trace[2].startsWith("text\t180\t" + QString::number(240 + lh) + "\t"));

  // Word breaks at the right edge, measured as TextWidth measures.
  trace.clear();
  const QString para = "The quick brown fox jumps over the lazy dog again and again and again";
  const int w = canvas.TextWidth("The quick brown fox");
  const QRect narrow = tp::rectLTRB(100, 0, 100 + w, 10000);
  const int lines = canvas.DrawText(para, narrow, tp::DT_WORDBREAK) / lh;
  EXPECT_GE(lines, 3);
  ASSERT_EQ(trace.size(), 1 + lines);
  EXPECT_TRUE(trace[1].endsWith("\tThe quick brown fox"));
  for (int i = 1; i < trace.size(); ++i) EXPECT_LE(trace[i].split('\t')[3].toInt(), w);
}

TEST_F(CanvasTest, WidthsAreInHorizontalPixels) {
  tp::TRecordingCanvas square(600, 600);
  tp::TRecordingCanvas halfAcross(300, 600);
  for (tp::TCanvas* c : {static_cast<tp::TCanvas*>(&square), static_cast<tp::TCanvas*>(&halfAcross)}) {
    c->Font().SetName("Liberation Serif");
    c->Font().SetSize(24);
  }
  EXPECT_EQ(square.Font().Height(), halfAcross.Font().Height());
  const QString text = "Hamburgefonstiv";
  EXPECT_NEAR(halfAcross.TextWidth(text) * 2, square.TextWidth(text), 1);
  EXPECT_EQ(square.TextWidth(""), 0);
}

// A text is measured to place it and then drawn; the widths kept from the measuring (of
// the last two texts, here the text and "Ham") are the ones a fresh measuring gives,
// whatever changed in between.
TEST_F(CanvasTest, AWidthMeasuredBeforeDrawingFollowsEveryChangeOfFontAndResolution) {
  struct State {
    const char* face;
    int points;
    tp::TFontStyles style;
    int ppiX, ppiY;
  };
  const State states[] = {{"Liberation Serif", 24, 0, 600, 600},       {"Liberation Serif", 12, 0, 600, 600},
                          {"Liberation Serif", 12, tp::fsBold, 600, 600}, {"DejaVu Sans", 12, tp::fsBold, 600, 600},
                          {"DejaVu Sans", 12, tp::fsBold, 300, 600},     {"DejaVu Sans", 12, tp::fsBold, 300, 300},
                          {"Liberation Serif", 24, 0, 600, 600}};
  const QString text = "Hamburgefonstiv";
  tp::TRecordingCanvas canvas(600, 600);
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << s.face << " " << s.points << " " << s.style << " " << s.ppiX << "x" << s.ppiY);
    // The width of the text as the state before left it, then the new state.
    canvas.TextWidth(text);
    canvas.setResolution(s.ppiX, s.ppiY);
    canvas.Font().SetName(s.face);
    canvas.Font().SetSize(s.points);
    canvas.Font().SetStyle(s.style);
    tp::TRecordingCanvas fresh(s.ppiX, s.ppiY);
    fresh.Font().SetName(s.face);
    fresh.Font().SetSize(s.points);
    fresh.Font().SetStyle(s.style);
    const int width = fresh.TextWidth(text);
    EXPECT_EQ(canvas.TextWidth(text), width);
    canvas.TextOut(0, 0, text);
    EXPECT_EQ(canvas.Ops().back().width, width);
    canvas.TextOut(0, 0, "Ham");  // another text is measured anew
    EXPECT_EQ(canvas.Ops().back().width, fresh.TextWidth("Ham"));
  }
}

TEST_F(CanvasTest, SingleBytesAreWindows1252ForTextFontsAndSymbolsForSymbolFonts) {
  auto fonts = std::make_unique<tp::ListFontSource>();
  fonts->add("Symbolic", {tp::FamilyFont{"Regular", "", tp::TMPF_TRUETYPE, tp::SYMBOL_CHARSET, {}}});
  fonts->add("Texty", {tp::FamilyFont{"Regular", "", tp::TMPF_TRUETYPE, tp::ANSI_CHARSET, {}}});
  tp::setFontSource(std::move(fonts));
  tp::TRecordingCanvas canvas(300, 300);
  canvas.setTrace(&writer);
  const QByteArray bytes("\x41\x80\x9f\xe9", 4);
  canvas.Font().SetName("Texty");
  EXPECT_EQ(canvas.SingleByteText(bytes), QString::fromUtf8("A\u20ac\u0178\u00e9"));
  canvas.TextOutBytes(10, 20, bytes);
  canvas.Font().SetName("Symbolic");
  const QString symbols = QString::fromUtf8("\uf041\uf080\uf09f\uf0e9");  // where a symbol map holds them
  EXPECT_EQ(canvas.SingleByteText(bytes), symbols);
  canvas.TextOutBytes(10, 20, bytes);
  ASSERT_EQ(canvas.Ops().size(), 2u);
  EXPECT_EQ(canvas.Ops()[1].text, symbols);  // what is painted: the symbols
  // The trace shows the characters the bytes stand for, in either font.
  ASSERT_EQ(trace.size(), 2);
  EXPECT_TRUE(trace[0].endsWith(QString::fromUtf8("\tA\u20ac\u0178\u00e9")));
  EXPECT_TRUE(trace[1].endsWith(QString::fromUtf8("\tA\u20ac\u0178\u00e9")));
  // The bytes that Windows-1252 leaves unassigned are drawn as the control codes of their
  // number (the font's missing-character shape), never as the replacement character.
  canvas.Font().SetName("Texty");
  const QString unassigned = canvas.SingleByteText(QByteArray("\x81\x8d\x8f\x90\x9d\x7f", 6));
  EXPECT_EQ(unassigned, QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d\u007f"));
  tp::setFontSource(nullptr);
}

TEST_F(CanvasTest, TraceLines) {
  tp::TRecordingCanvas canvas(600, 600);
  canvas.setTrace(&writer);
  canvas.Font().SetName("Liberation Sans");
  canvas.Font().SetSize(12);
  canvas.Font().SetStyle(tp::fsBold | tp::fsItalic);
  canvas.TextOut(-5, 7, "a\tb\nc\\d");
  canvas.SetPenWidth(6);
  canvas.MoveTo(360, 360);
  canvas.LineTo(4500, 360);
  canvas.LineTo(4500, 400);  // from where the pen stopped
  ASSERT_EQ(trace.size(), 3);
  const QStringList t = trace[0].split('\t');
  ASSERT_EQ(t.size(), 8);
  EXPECT_EQ(t.mid(0, 3), (QStringList{"text", "-5", "7"}));
  EXPECT_EQ(t[3].toInt(), canvas.TextWidth("a\tb\nc\\d"));
  EXPECT_EQ(t.mid(4), (QStringList{"Liberation Sans", "100", "bold italic", "a\\tb\\nc\\\\d"}));
  EXPECT_EQ(trace[1], "line\t360\t360\t4500\t360\t6");
  EXPECT_EQ(trace[2], "line\t4500\t360\t4500\t400\t6");
  EXPECT_EQ(tp::styleName(tp::fsItalic), "italic");
  EXPECT_EQ(tp::styleName(tp::fsBold | tp::fsUnderline), "bold");
}

TEST_F(CanvasTest, APainterCanvasMeasuresAsTheRecordingOneDoes) {
  const QString path = tpt::freshFolder("canvas") + "m.pdf";
  QPdfWriter pdf(path);
  pdf.setResolution(600);
  QPainter painter(&pdf);
  tp::TPainterCanvas paper(painter, 300, 600);
  tp::TRecordingCanvas record(300, 600);
  for (tp::TCanvas* c : {static_cast<tp::TCanvas*>(&paper), static_cast<tp::TCanvas*>(&record)}) {
    c->Font().SetName("DejaVu Serif");
    c->Font().SetSize(11);
  }
  for (const char* text : {"Typarium", "The quick brown fox", "W"})
    EXPECT_EQ(paper.TextWidth(text), record.TextWidth(text)) << text;
  EXPECT_EQ(paper.LineHeight(), record.LineHeight());
  painter.end();
}

// Painting takes nothing from the device's font (here a style hint of the application's),
// so the text is drawn with the font engine that measured it: one engine set up per font.
TEST_F(CanvasTest, TextIsDrawnWithTheFontEngineThatMeasuredIt) {
  const QFont appFont = QGuiApplication::font();
  QFont hinted = appFont;
  hinted.setStyleHint(QFont::Serif);
  QGuiApplication::setFont(hinted);
  const QString path = tpt::freshFolder("canvas") + "e.pdf";
  {
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    QPainter painter(&pdf);
    tp::TPainterCanvas paper(painter, 600, 600);
    paper.Font().SetName("DejaVu Sans");
    for (int height : {77, 131}) {
      for (tp::TFontStyles style : {tp::TFontStyles(0), tp::fsBold | tp::fsItalic}) {
        paper.Font().SetHeight(height);
        paper.Font().SetStyle(style);
        const long before = tp::fileMatches();
        paper.TextOut(10, 10, QStringLiteral("Typarium"));
        EXPECT_EQ(tp::fileMatches() - before, 1) << height << " " << style;
      }
    }
    painter.end();
  }
  QGuiApplication::setFont(appFont);
}

}  // namespace
