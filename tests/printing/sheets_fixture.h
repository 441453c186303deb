#pragma once
// The chart, full page and paragraphs sheets printed through the job, read back from the
// drawing trace.
#include <cmath>
#include <sstream>

#include "print_fixture.h"

// A text line of the trace.
struct TextOp {
  int x = 0, y = 0, w = 0;
  QString face;
  int px = 0;
  QString style;
  QString text;
  bool operator==(const TextOp& o) const {
    return x == o.x && y == o.y && face == o.face && px == o.px && style == o.style && text == o.text;
  }
};
inline void PrintTo(const TextOp& t, std::ostream* os) {
  *os << "(" << t.x << "," << t.y << " " << t.face.toStdString() << " " << t.px << " "
      << t.style.toStdString() << " \"" << t.text.toStdString() << "\")";
}

// Compares two lists of texts, naming the first that differs.
inline testing::AssertionResult sameTexts(const std::vector<TextOp>& got, const std::vector<TextOp>& want) {
  for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    if (!(got[i] == want[i])) {
      std::ostringstream os;
      os << "text " << i << ": got ";
      PrintTo(got[i], &os);
      os << ", want ";
      PrintTo(want[i], &os);
      return testing::AssertionFailure() << os.str();
    }
  if (got.size() != want.size())
    return testing::AssertionFailure() << got.size() << " texts, want " << want.size();
  return testing::AssertionSuccess();
}

// A box line of the trace: a rectangle text drawing and the height it returned.
struct BoxOp {
  int left = 0, top = 0, right = 0, bottom = 0, format = 0, height = 0;
};

// Inches to pixels, computed here on their own: the nearest whole number, halves to even.
inline int inch(double a, int ppi) {
  return int(std::nearbyint(a * ppi));
}

// A trace field as it was drawn: \t, \n and \\ undone.
inline QString unescape(const QString& field) {
  QString out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == u'\\' && i + 1 < field.size()) {
      const QChar c = field[++i];
      out += c == u't' ? QChar(u'\t') : c == u'n' ? QChar(u'\n') : c;
    } else {
      out += field[i];
    }
  }
  return out;
}

class SheetTest : public PrintTest {
protected:
  // Prints with this one of the sheets checked, the others not.
  void printOnly(QCheckBox* sheet) {
    for (QCheckBox* b : {form->chkSample, form->chkCharChart, form->chkFullPage, form->chkPara, form->chkUnicode})
      b->setChecked(b == sheet);
    trace.clear();
    progress.clear();
    form->cmdPrintClick();
  }

  static std::vector<TextOp> texts(const std::vector<TraceLine>& page) {
    std::vector<TextOp> out;
    for (const TraceLine& l : page)
      if (l.kind() == "text")
        out.push_back(TextOp{l.num(1), l.num(2), l.num(3), l.f.value(4), l.num(5), l.f.value(6), unescape(l.text())});
    return out;
  }
  static std::vector<BoxOp> boxes(const std::vector<TraceLine>& page) {
    std::vector<BoxOp> out;
    for (const TraceLine& l : page)
      if (l.kind() == "box") out.push_back(BoxOp{l.num(1), l.num(2), l.num(3), l.num(4), l.num(5), l.num(6)});
    return out;
  }
  // The texts after the page heading (the heading is the first text of every page).
  static std::vector<TextOp> body(const std::vector<TraceLine>& page) {
    std::vector<TextOp> t = texts(page);
    if (!t.empty()) t.erase(t.begin());
    return t;
  }
};
