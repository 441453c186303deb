/*
 * Measures text and turns drawing calls into device-pixel operations. The public calls of TCanvas
 * work out widths, line breaks and heights, then hand the result to the virtual draw functions,
 * which TPainterCanvas paints at once and TRecordingCanvas stores as CanvasOp values for play() to
 * paint later. The font's serial number ties the caches together: a changed font raises it,
 * metrics() then rebuilds the Qt font and its metrics on the next use, and widths remembered under
 * another serial no longer match. Vertical pixels are the unit of measuring, and horizontal values
 * are scaled from or to them.
 */
#include "platform/canvas.h"

#include "platform/ownfaces.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/colourglyphs.h"
#include "platform/cp1252.h"
#include "platform/faces.h"
#include "platform/fontengines.h"
#include "platform/missingglyph.h"
#include "platform/round.h"
#include "platform/wordbreak.h"

namespace tp {

QString styleName(TFontStyles style) {
  const bool bold = style & fsBold;
  const bool italic = style & fsItalic;
  if (bold && italic) return QStringLiteral("bold italic");
  if (bold) return QStringLiteral("bold");
  if (italic) return QStringLiteral("italic");
  return QStringLiteral("regular");
}

// --- TCanvasFont ---

void TCanvasFont::SetName(const QString& name) {
  // An unchanged value leaves the serial alone, so setting the same font before each call does not
  // throw away the cached metrics and widths.
  if (name == name_) return;
  name_ = name;
  ++serial_;
}

int TCanvasFont::Size() const {
  // The height is what is stored, so a size may come back rounded: 13 pixels at 96 per inch is
  // 9.75 points, told as 10.
  return Round(height_ * 72.0 / ppi_);
}

void TCanvasFont::SetSize(int points) {
  // Uses the resolution of this moment: 10 points give 83 pixels at 600 per inch and 13 at 96. A
  // later change of resolution does not recompute the height.
  SetHeight(Round(points * double(ppi_) / 72.0));
}

void TCanvasFont::SetHeight(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  ++serial_;
}

void TCanvasFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  ++serial_;
}

// --- TraceWriter ---

QString TraceWriter::escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    // The backslash is escaped too, so that a backslash followed by a t in the text stays distinct
    // from an escaped tab.
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\t')
      out += QStringLiteral("\\t");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else
      out += c;
  }
  return out;
}

QString TraceWriter::format(const CanvasOp& op) {
  const QChar tab = u'\t';
  switch (op.kind) {
    case CanvasOp::Text:
      return QStringLiteral("text") + tab + QString::number(op.a.x()) + tab + QString::number(op.a.y()) +
             tab + QString::number(op.width) + tab + escape(shownFaceName(op.face)) + tab + QString::number(op.height) +
             tab + styleName(op.style) + tab + escape(op.traceText);
    case CanvasOp::Line:
      return QStringLiteral("line") + tab + QString::number(op.a.x()) + tab + QString::number(op.a.y()) +
             tab + QString::number(op.b.x()) + tab + QString::number(op.b.y()) + tab +
             QString::number(op.width);
    case CanvasOp::Box:
      // Left plus width gives the edge just outside the rectangle; QRect::right() would be one
      // less. A box at 10 with width 5 is written as 10 and 15.
      return QStringLiteral("box") + tab + QString::number(op.rect.left()) + tab +
             QString::number(op.rect.top()) + tab + QString::number(op.rect.left() + op.rect.width()) + tab +
             QString::number(op.rect.top() + op.rect.height()) + tab + QString::number(op.format) + tab +
             QString::number(op.height);
    case CanvasOp::Fill:
      return QStringLiteral("fill") + tab + QString::number(op.rect.left()) + tab +
             QString::number(op.rect.top()) + tab + QString::number(op.rect.left() + op.rect.width()) + tab +
             QString::number(op.rect.top() + op.rect.height()) + tab + QString::number(op.width);
    case CanvasOp::Page:
      return QStringLiteral("page");
  }
  return {};
}

void TraceWriter::op(const CanvasOp& o) {
  sink_(format(o));
}

// --- TCanvas ---

TCanvas::TCanvas(int ppiX, int ppiY) : ppiX_(1), ppiY_(1), metricsImage_(1, 1, QImage::Format_RGB32) {
  // The resolution comes first, because SetSize derives the height from the font's pixels per
  // inch.
  setResolution(ppiX, ppiY);
  font_.SetSize(10);
}

void TCanvas::setResolution(int ppiX, int ppiY) {
  // At least 1, since both values serve as divisors when sizes, widths and the painter's scale are
  // worked out.
  ppiX_ = std::max(1, ppiX);
  ppiY_ = std::max(1, ppiY);
  if (font_.ppi_ != ppiY_) {
    font_.ppi_ = ppiY_;
    ++font_.serial_;
  }
  // Metrics are asked of a device of the canvas's (vertical) resolution.
  const int dpm = Round(ppiY_ / 0.0254);
  // Both directions get the vertical resolution, which makes the measuring grid square; 600 per
  // inch becomes 23622 dots per metre.
  metricsImage_.setDotsPerMeterX(dpm);
  metricsImage_.setDotsPerMeterY(dpm);
  // The font's serial starts at 1 and counts up, so 0 forces metrics() to rebuild even where the
  // font itself did not change, as when only the horizontal resolution did.
  metricsSerial_ = 0;
  forgetMeasured();
}

void TCanvas::setHinting(QFont::HintingPreference hinting) {
  hinting_ = hinting;
  // Hinting is no part of the font's serial, so the caches have to be dropped by hand here.
  metricsSerial_ = 0;
  forgetMeasured();
}

QPaintDevice* TCanvas::metricsDevice() {
  return &metricsImage_;
}

QFont TCanvas::makeQtFont(const QString& name, int height, TFontStyles style,
                          QFont::HintingPreference hinting) {
  // The family alone: whether it is a symbol font matters to single-byte text only.
  QFont f(realFamily(name));
  // The style hint stated too, so that a painter does not take its device's: the text is
  // then drawn with the very font engine that measured it, not a second one set up for it.
  f.setStyleHint(QFont::AnyStyle, QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
  f.setHintingPreference(hinting);
  // Qt accepts only pixel sizes above 0, so a height of 0 or less becomes 1.
  f.setPixelSize(std::max(1, height));
  f.setBold(style & fsBold);
  f.setItalic(style & fsItalic);
  f.setUnderline(style & fsUnderline);
  f.setStrikeOut(style & fsStrikeOut);
  return f;
}

QFont TCanvas::qtFont() {
  // Called for its effect: it brings qfont_ up to date with the font state.
  metrics();
  return qfont_;
}

const QFontMetricsF& TCanvas::metrics() {
  if (metricsSerial_ != font_.serial_ || !metrics_) {
    qfont_ = makeQtFont(font_.name_, font_.height_, font_.style_, hinting_);
    prepareFontEngine(qfont_, metricsDevice());
    metrics_.emplace(qfont_, metricsDevice());
    metricsSerial_ = font_.serial_;
  }
  return *metrics_;
}

int TCanvas::widthOf(QStringView text) {
  if (text.isEmpty()) return 0;
  // Must come before the search below, because it brings metricsSerial_ up to the current font;
  // otherwise a width from the previous font could match.
  const QFontMetricsF& m = metrics();
  for (const Measured& w : measured_)
    if (w.serial == metricsSerial_ && w.serial != 0 && text == w.text) return w.width;
  // Measured in vertical pixels (the font's own square grid), told in horizontal ones.
  lastMeasured_ ^= 1;
  // The index flips between 0 and 1, so a new text overwrites the entry measured before the latest
  // one. A hit does not change that order.
  Measured& w = measured_[lastMeasured_];
  w.text = text.toString();
  // On a 300 x 600 device an advance of 200 vertical pixels is told as 200 * 300 / 600 = 100.
  w.width = Round(m.horizontalAdvance(w.text) * ppiX_ / ppiY_);
  w.serial = metricsSerial_;
  return w.width;
}

int TCanvas::TextWidth(const QString& text) {
  return widthOf(text);
}

int TCanvas::LineHeight() {
  const QFontMetricsF& m = metrics();
  // Each part is rounded by itself, in step with paintText, which puts the baseline at the rounded
  // ascent. With 10.4 and 2.4 the result is 12, where rounding the sum would give 13.
  return Round(m.ascent()) + Round(m.descent());
}

void TCanvas::textCall(int x, int y, const QString& text, const QString& traceText, const QRect* clip) {
  CanvasOp op;
  op.kind = CanvasOp::Text;
  op.a = QPoint(x, y);
  op.width = widthOf(text);
  op.text = text;
  op.traceText = traceText;
  op.face = font_.name_;
  op.height = font_.height_;
  op.style = font_.style_;
  if (clip) {
    op.rect = *clip;
    op.clipped = true;
  }
  drawText(op);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  textCall(x, y, text, text, nullptr);
}

QString singleByteText(const QByteArray& bytes, bool symbolFont) {
  // Windows-1252's five unassigned bytes come back as the control codes of the same
  // number, so the font shows what it has there (as a rule its missing-character shape, as
  // for 127), never the replacement character, which would look like a glyph of the font.
  if (!symbolFont) return fromCp1252(bytes);
  QString text(bytes.size(), Qt::Uninitialized);
  // The cast matters where char is signed: byte 0xE9 must give U+F0E9, not a value below U+F000.
  for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = QChar(char16_t(0xF000 + uint8_t(bytes[i])));
  return text;
}

QString TCanvas::SingleByteText(const QByteArray& bytes) {
  return singleByteText(bytes, matchFace(font_.name_).symbol);
}

int TCanvas::TextWidthBytes(const QByteArray& bytes) {
  return widthOf(SingleByteText(bytes));
}

void TCanvas::TextOutBytes(int x, int y, const QByteArray& bytes) {
  // For a symbol font the two texts differ: byte 0x41 is painted as U+F041 but traced as the
  // letter A.
  textCall(x, y, SingleByteText(bytes), fromCp1252(bytes), nullptr);
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  drawLine(penPos_, to, penWidth_);
  penPos_ = to;
}

void TCanvas::FillRect(const QRect& rect, int grey) {
  drawFill(rect, std::clamp(grey, 0, 255));
}

// Nothing to do by default, since the lines of a box reach drawText one by one.
void TCanvas::drawBox(const QRect&, unsigned, int) {}

void TCanvas::drawFill(const QRect&, int) {}

int TCanvas::DrawText(const QString& text, const QRect& rect, unsigned format) {
  const QStringList lines =
      breakTextLines(text, format & DT_WORDBREAK, rect.width(), [this](QStringView s) { return widthOf(s); });
  const int lineHeight = LineHeight();
  // Counts every line, including those the loop below leaves out.
  const int height = int(lines.size()) * lineHeight;
  // Announced before its lines, so that a recording has the box ahead of the text that belongs to
  // it.
  drawBox(rect, format, height);
  int y = rect.top();
  for (const QString& line : lines) {
    // With a height of 25 and lines of 10, those at 0, 10 and 20 are drawn, the third cut by the
    // clip, and the one at 30 ends the loop.
    if (y >= rect.top() + rect.height()) break;  // the rest is below the rectangle
    // An empty line makes no call but still takes up its height.
    if (!line.isEmpty()) textCall(rect.left(), y, line, line, &rect);
    y += lineHeight;
  }
  return height;
}

// --- TPainterCanvas ---

TPainterCanvas::TPainterCanvas(QPainter& painter, int ppiX, int ppiY)
    : TCanvas(ppiX, ppiY), painter_(painter), scaleX_(double(PpiY()) / PpiX()) {}

QPaintDevice* TPainterCanvas::metricsDevice() {
  // A painter that is not active has no device; the canvas's own image then does the measuring.
  return painter_.device() ? painter_.device() : TCanvas::metricsDevice();
}

void TPainterCanvas::paintText(const CanvasOp& op, const QFont& font) {
  if (op.text.isEmpty()) return;
  // Keeps the clip, font and pen set here from reaching the next operation.
  painter_.save();
  if (op.clipped)
    painter_.setClipRect(
        QRectF(mapX(op.rect.left()), op.rect.top(), op.rect.width() * scaleX_, op.rect.height()),
        Qt::IntersectClip);
  painter_.setFont(font);
  painter_.setPen(QPen(Qt::black));
  const QFontMetricsF m(font, painter_.device());
  // Operations hold the text's top-left corner while Qt draws from the baseline, so the ascent is
  // added: a top of 100 and an ascent of 18.6 give 119.
  const QPointF origin(mapX(op.a.x()), op.a.y() + Round(m.ascent()));
  // A character the face lacks as its missing-glyph box; a colour face's glyphs in their
  // colours, at the places Qt would draw them.
  if (!drawMissingCharacter(painter_, font, origin, op.text) && !drawColourText(painter_, font, origin, op.text))
    painter_.drawText(origin, op.text);
  painter_.restore();
}

void TPainterCanvas::drawText(const CanvasOp& op) {
  paintText(op, qtFont());
}

void TPainterCanvas::drawLine(QPoint from, QPoint to, int penWidth) {
  // A pen of width 0 is the device's thinnest line.
  QPen pen(Qt::black, std::max(0, penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(mapX(from.x()), from.y()), QPointF(mapX(to.x()), to.y()));
}

void TPainterCanvas::drawFill(const QRect& rect, int grey) {
  painter_.fillRect(QRectF(mapX(rect.left()), rect.top(), rect.width() * scaleX_, rect.height()),
                    QColor(grey, grey, grey));
}

// Paints in recorded order with this canvas's horizontal scale, so the operations should come from
// a canvas of the same resolution. The canvas's own font state is neither used nor changed.
void TPainterCanvas::play(const std::vector<CanvasOp>& ops, const std::function<void()>& newPage) {
  QString face;
  int height = -1;
  TFontStyles style = ~0u;
  QFont font;
  for (const CanvasOp& op : ops) {
    switch (op.kind) {
      case CanvasOp::Text:
        // The Qt font is kept over a run of texts in the same face, height and style, and built
        // anew when one of them differs.
        if (op.face != face || op.height != height || op.style != style) {
          face = op.face;
          height = op.height;
          style = op.style;
          font = makeQtFont(face, height, style, QFont::PreferNoHinting);
        }
        paintText(op, font);
        break;
      case CanvasOp::Line:
        drawLine(op.a, op.b, op.width);
        break;
      case CanvasOp::Fill:
        drawFill(op.rect, op.width);
        break;
      case CanvasOp::Page:
        if (newPage) newPage();
        break;
      // Paints nothing itself: the lines of the box follow as text operations of their own.
      case CanvasOp::Box:
        break;
    }
  }
}

// --- TRecordingCanvas ---

void TRecordingCanvas::keep(CanvasOp op) {
  // The trace comes first, because the next line moves the contents out of op.
  if (trace_) trace_->op(op);
  ops_.push_back(std::move(op));
}

void TRecordingCanvas::drawText(const CanvasOp& op) {
  const QFontMetricsF& m = metrics();
  // A page's fonts, a few dozen at most: a recording of many pages keeps no more.
  if (fonts_.size() >= kKeptFonts) fonts_.clear();
  // Compared with the last entry only, so fonts used in turn are stored again at each change; the
  // limit above keeps the list from growing without end.
  if (fonts_.empty() || !(fonts_.back() == m)) fonts_.push_back(m);
  keep(op);
}

void TRecordingCanvas::drawLine(QPoint from, QPoint to, int penWidth) {
  CanvasOp op;
  op.kind = CanvasOp::Line;
  op.a = from;
  op.b = to;
  op.width = penWidth;
  keep(std::move(op));
}

void TRecordingCanvas::drawFill(const QRect& rect, int grey) {
  CanvasOp op;
  op.kind = CanvasOp::Fill;
  op.rect = rect;
  op.width = grey;
  keep(std::move(op));
}

void TRecordingCanvas::newPage() {
  fonts_.clear();
  CanvasOp op;
  op.kind = CanvasOp::Page;
  keep(std::move(op));
}

void TRecordingCanvas::drawBox(const QRect& rect, unsigned format, int height) {
  CanvasOp op;
  op.kind = CanvasOp::Box;
  op.rect = rect;
  op.format = format;
  op.height = height;
  keep(std::move(op));
}

}  // namespace tp
