// The paragraphs' word breaking through the canvas, with a real font's measures: the
// line that fits to the pixel, one word too many, a word longer than the line, line
// breaks, an empty text, trailing blanks.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "testenv.h"

namespace {

TEST(ParagraphWordBreak, ByMeasuredWidths) {
  tp::TRecordingCanvas canvas(300, 300);
  canvas.Font().SetName("DejaVu Sans");
  canvas.Font().SetHeight(31);  // 7.5 points at 300
  const int lh = canvas.LineHeight();
  auto w = [&](const char* s) { return canvas.TextWidth(QString::fromLatin1(s)); };
  const struct {
    const char* name;
    const char* text;
    int width;
    QStringList lines;
  } cases[] = {
      {"fits to the pixel", "The quick brown", w("The quick brown"), {"The quick brown"}},
      {"one pixel short", "The quick brown", w("The quick brown") - 1, {"The quick", "brown"}},
      {"one word too many", "The quick brown fox", w("The quick brown"), {"The quick brown", "fox"}},
      {"a word longer than the line", "Thequickbrownfox jumps", w("Thequick"), {"Thequickbrownfox", "jumps"}},
      {"a long word after a short one",
       "The quickbrownfoxjumps over",
       w("The quick"),
       {"The", "quickbrownfoxjumps", "over"}},
      {"line breaks", "The\r\nquick\nbrown\rfox", 10000, {"The", "quick", "brown", "fox"}},
      {"an empty line kept", "The\r\n\r\nquick", 10000, {"The", "", "quick"}},
      {"an empty text", "", 10000, {}},
      {"trailing blanks not counted", "The quick     ", w("The quick"), {"The quick"}},
      {"blanks at a break dropped", "The quick     brown", w("The quick"), {"The quick", "brown"}},
      {"a break after wrapped words",
       "The quick brown\r\nfox",
       w("The quick"),
       {"The quick", "brown", "fox"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.clear();
    const int h = canvas.DrawText(QString::fromLatin1(c.text), tp::rectLTRB(180, 240, 180 + c.width, 3150),
                                  tp::DT_WORDBREAK);
    EXPECT_EQ(h, int(c.lines.size()) * lh);
    QStringList drawn;
    int y = 240;
    for (const tp::CanvasOp& op : canvas.Ops()) {
      if (op.kind != tp::CanvasOp::Text) continue;
      while (y < op.a.y()) {  // empty lines draw nothing but take their place
        drawn << QString();
        y += lh;
      }
      EXPECT_EQ(op.a.x(), 180);
      EXPECT_EQ(op.a.y(), y);
      EXPECT_TRUE(op.clipped);
      drawn << op.text;
      y += lh;
    }
    EXPECT_EQ(drawn, c.lines);
  }
}

}  // namespace
