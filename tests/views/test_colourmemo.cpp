// The sample memos of the Main tab and the Large Sample show a colour face (COLR layers with
// a palette) in its colours, laid out and edited as any other face.
#include <QImage>
#include <QTest>
#include <QTextBlock>

#include "platform/colourmemo.h"
#include "platform/faces.h"
#include "fontset.h"
#include "pixels.h"
#include "views_fixture.h"

namespace {

using tpt::shareOf;

const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);

// Where the memo puts each character: the cursor's place before it, and after the last.
std::vector<QRect> places(QPlainTextEdit* memo) {
  std::vector<QRect> out;
  for (int i = 0; i <= memo->document()->characterCount() - 1; ++i) {
    QTextCursor c(memo->document());
    c.setPosition(i);
    out.push_back(memo->cursorRect(c));
  }
  return out;
}

class ColourMemoTest : public ViewsTest {};

// Each memo, for a layered colour face, one without colour and a bitmap colour face (left
// to Qt's drawing as before): the layer colours (red square, blue bar) show where the face
// has them, and only there; the characters stand where a plain memo of the same font,
// width and text puts them; typing still goes into the memo.
TEST_F(ColourMemoTest, ASampleMemoShowsAColourFaceInItsColoursAndLaysItOutAsEver) {
  // The fixtures installed, and known to Qt's own font database (which draws the memos).
  const tpt::ScopedFontSet installed(tpt::pinnedFontFolders() << kFiles);
  auto fonts = standardFonts();
  fonts->add("Tpfile Colr", {trueType("Regular")});
  fonts->add("Tpvar Static", {trueType("Regular")});
  fonts->add("Tpfile Sbix", {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  struct Case {
    const char* family;
    bool colour;
  };
  for (const Case& c : {Case{"Tpfile Colr", true}, Case{"Tpvar Static", false}, Case{"Tpfile Sbix", false}}) {
    clickFont(c.family);
    for (QWidget* page : {f.tabMain, f.tabLargeSample}) {
      enter(page);
      QPlainTextEdit* memo = page == f.tabMain ? f.memDispFont : f.memLargeSample;
      SCOPED_TRACE(std::string(c.family) + (page == f.tabMain ? " main" : " large"));
      memo->setPlainText(QStringLiteral("Abc Def Ghi Jkl Mno Pqr Stu Vwx Yz\nABC"));
      QFont large = memo->font();  // large enough for the bars to show whole
      large.setPointSize(30);
      memo->setFont(large);
      QApplication::processEvents();
      ASSERT_NE(dynamic_cast<tp::ColourMemo*>(memo), nullptr);
      EXPECT_EQ(static_cast<tp::ColourMemo*>(memo)->inColour(), c.colour);
      const QImage shown = memo->viewport()->grab().toImage();
      EXPECT_EQ(shareOf(shown, QColor(255, 0, 0)) > 0.0002, c.colour);
      EXPECT_EQ(shareOf(shown, QColor(0, 0, 255)) > 0.0002, c.colour);

      QPlainTextEdit plain;
      plain.setFrameShape(memo->frameShape());
      plain.setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
      plain.setHorizontalScrollBarPolicy(memo->horizontalScrollBarPolicy());
      plain.document()->setDocumentMargin(memo->document()->documentMargin());
      plain.setFont(memo->font());
      plain.resize(memo->size());
      plain.setPlainText(memo->toPlainText());
      plain.show();
      QApplication::processEvents();
      EXPECT_EQ(places(memo), places(&plain));

      // Typed at the end, a red letter more; the memo stays editable.
      memo->setFocus();
      memo->moveCursor(QTextCursor::End);
      const double before = shareOf(memo->viewport()->grab().toImage(), QColor(255, 0, 0));
      QTest::keyClicks(memo, QStringLiteral("QQQ"));
      EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("ABCQQQ")));
      const double after = shareOf(memo->viewport()->grab().toImage(), QColor(255, 0, 0));
      EXPECT_EQ(after > before, c.colour);
    }
  }
}

}  // namespace
