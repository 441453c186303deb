#pragma once
// The drawing surface of the printouts (and of the screen views that paint the same way):
// the font state, text measured on the canvas's own device and resolution, text, lines
// and rectangle text drawing in device pixels. The kinds differ only in where the calls
// go: TPainterCanvas paints them at once, TRecordingCanvas keeps them (for a printer
// document, for the tests and for the drawing trace).
//
// Device pixels may differ across and down (a 300 x 600 printer). A font's character
// height is in vertical pixels, and its widths come out in horizontal pixels, so text
// keeps its shape on paper.
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace tp {

// Font styles, a set of bits.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;
// "regular", "bold", "italic" or "bold italic" (underline and strike-out not named).
QString styleName(TFontStyles style);

// Single-byte text as a font shows it: a text font's byte b is the Windows-1252 character
// b; a symbol font's is its symbol b, which its map holds at U+F000 + b (asked for at
// U+00b, Qt draws some of those characters its own way: U+009C with no width, U+00A0 as
// the font's space).
QString singleByteText(const QByteArray& bytes, bool symbolFont);

// Formats of the rectangle text drawing: 0 draws the lines as they are, left-aligned from
// the top; DT_WORDBREAK also breaks them between words at the right edge. Both clip to
// the rectangle.
constexpr unsigned DT_LEFT = 0;
constexpr unsigned DT_WORDBREAK = 16;
// A rectangle from its left, top, right and bottom edges (right and bottom outside it).
inline QRect rectLTRB(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// The font of a canvas.
class TCanvasFont {
public:
  const QString& Name() const { return name_; }
  void SetName(const QString& name);
  // The point size, kept as a character height: Round(points x PixelsPerInch / 72).
  int Size() const;
  void SetSize(int points);
  // The character height in pixels: the em, without internal leading.
  int Height() const { return height_; }
  void SetHeight(int pixels);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  // The resolution with which the point size becomes a height: the canvas's vertical
  // pixels per inch.
  int PixelsPerInch() const { return ppi_; }

private:
  friend class TCanvas;
  QString name_ = QStringLiteral("Arial");
  int height_ = 0;
  TFontStyles style_ = 0;
  int ppi_ = 96;
  unsigned serial_ = 1;  // changes with every change of the font
};

// One drawing call with its device coordinates, as a recording canvas keeps it.
struct CanvasOp {
  enum Kind { Text, Line, Box, Fill, Page };
  Kind kind = Text;   // Page: a new page of the document starts here
  QPoint a;           // Text: the top-left corner; Line: from; Box, Fill: unused
  QPoint b;           // Line: to
  int width = 0;      // Text: its TextWidth; Line: the pen width; Fill: the grey, 0 black to 255 white
  QString text;       // Text: what is painted
  QString traceText;  // Text: what the trace shows (single bytes as Windows-1252 characters)
  QString face;       // Text: the font name set on the canvas
  int height = 0;     // Text: character height; Box: the height it returned
  TFontStyles style = 0;
  QRect rect;  // Box, Fill, and Text drawn by one: the rectangle (the clip)
  bool clipped = false;
  unsigned format = 0;  // Box
};

// The drawing trace: one call a line, fields separated by a tab, UTF-8.
//   begin | end | abort
//   text X Y W FACE PX STYLE TEXT
//   line X1 Y1 X2 Y2 PEN
//   box L T R B FORMAT H   (the lines it drew follow as text lines)
//   fill L T R B GREY
//   page                   (a new page of the open document)
class TraceWriter {
public:
  explicit TraceWriter(std::function<void(const QString& line)> sink) : sink_(std::move(sink)) {}
  void begin() { sink_(QStringLiteral("begin")); }
  void end() { sink_(QStringLiteral("end")); }
  void abort() { sink_(QStringLiteral("abort")); }
  void op(const CanvasOp& op);
  // A tab, a line break and a backslash become \t, \n and \\ (backslash, backslash).
  static QString escape(const QString& text);
  static QString format(const CanvasOp& op);

private:
  std::function<void(const QString&)> sink_;
};

class TCanvas {
public:
  TCanvas(int ppiX, int ppiY);
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  int PpiX() const { return ppiX_; }
  int PpiY() const { return ppiY_; }

  TCanvasFont& Font() { return font_; }
  const TCanvasFont& Font() const { return font_; }

  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width) { penWidth_ = width; }
  QPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y);  // a line in the pen's width from the pen position; the pen moves
  // A rectangle filled with a grey (0 black to 255 white), without an outline.
  void FillRect(const QRect& rect, int grey);

  int TextWidth(const QString& text);
  void TextOut(int x, int y, const QString& text);  // (x, y) is the text's top-left corner

  // Single-byte text (character charts, extended characters): a text font shows byte b
  // as the Windows-1252 character b, a symbol font as its symbol b.
  QString SingleByteText(const QByteArray& bytes);
  int TextWidthBytes(const QByteArray& bytes);
  void TextOutBytes(int x, int y, const QByteArray& bytes);

  // Rectangle text drawing (see DT_WORDBREAK); returns the height of the text drawn, its
  // number of lines times the font's line height, whatever the clipping hides.
  int DrawText(const QString& text, const QRect& rect, unsigned format);
  int LineHeight();  // ascent plus descent of the current font, in vertical pixels

  // The Qt font for the current state (font merging off, a family the system has).
  QFont qtFont();
  static QFont makeQtFont(const QString& name, int height, TFontStyles style,
                          QFont::HintingPreference hinting);
  // Printers draw outlines as designed (the default); a screen canvas may ask for hinting.
  void setHinting(QFont::HintingPreference hinting);

protected:
  // A new resolution; the font's PixelsPerInch follows the vertical one (its height stays).
  void setResolution(int ppiX, int ppiY);
  // The device whose metrics measure text; by default an image of the canvas's resolution.
  virtual QPaintDevice* metricsDevice();

  // Where the calls go. The font is Font() / qtFont().
  virtual void drawText(const CanvasOp& op) = 0;  // op.text at op.a; op.clipped: within op.rect
  virtual void drawLine(QPoint from, QPoint to, int penWidth) = 0;
  virtual void drawBox(const QRect& rect, unsigned format, int height);
  virtual void drawFill(const QRect& rect, int grey);

  // The metrics of the current font on the metrics device.
  const QFontMetricsF& metrics();

private:
  int widthOf(QStringView text);
  void textCall(int x, int y, const QString& text, const QString& traceText, const QRect* clip);

  int ppiX_;
  int ppiY_;
  TCanvasFont font_;
  int penWidth_ = 1;
  QPoint penPos_;
  QFont::HintingPreference hinting_ = QFont::PreferNoHinting;
  QImage metricsImage_;
  unsigned metricsSerial_ = 0;  // the font serial the cached font and metrics belong to
  QFont qfont_;
  std::optional<QFontMetricsF> metrics_;
  // The last two texts measured and their widths: a text is as a rule measured to place it
  // and then drawn, which measures it again; a line broken between words is the text
  // measured before the one that no longer fitted.
  struct Measured {
    QString text;
    int width = 0;
    unsigned serial = 0;  // the font serial it was measured in; 0: none
  };
  Measured measured_[2];
  int lastMeasured_ = 0;  // the entry of the latest
  void forgetMeasured() {
    for (Measured& m : measured_) m.serial = 0;
  }
};

// Paints at once on a painter whose units are vertical device pixels in both directions
// (1/ppiY inch): horizontal positions are mapped from 1/ppiX inch.
class TPainterCanvas : public TCanvas {
public:
  TPainterCanvas(QPainter& painter, int ppiX, int ppiY);
  // Paints what a recording canvas kept; a page mark calls newPage (none: it is skipped).
  void play(const std::vector<CanvasOp>& ops, const std::function<void()>& newPage = {});

protected:
  QPaintDevice* metricsDevice() override;
  void drawText(const CanvasOp& op) override;
  void drawLine(QPoint from, QPoint to, int penWidth) override;
  void drawFill(const QRect& rect, int grey) override;

private:
  void paintText(const CanvasOp& op, const QFont& font);
  double mapX(int x) const { return x * scaleX_; }
  QPainter& painter_;
  double scaleX_;
};

// Keeps every call with its device coordinates, and writes it to a trace when one is set.
class TRecordingCanvas : public TCanvas {
public:
  explicit TRecordingCanvas(int ppiX = 600, int ppiY = 600) : TCanvas(ppiX, ppiY) {}
  using TCanvas::setResolution;
  void setTrace(TraceWriter* trace) { trace_ = trace; }
  const std::vector<CanvasOp>& Ops() const { return ops_; }
  void clear() {
    ops_.clear();
    fonts_.clear();
  }
  // Marks the start of a new page: what is drawn after it goes on the next page.
  void newPage();

protected:
  void drawText(const CanvasOp& op) override;
  void drawLine(QPoint from, QPoint to, int penWidth) override;
  void drawBox(const QRect& rect, unsigned format, int height) override;
  void drawFill(const QRect& rect, int grey) override;

private:
  void keep(CanvasOp op);
  std::vector<CanvasOp> ops_;
  // The fonts the current page's text was measured in, until the calls are cleared or a
  // page begins: their font engines stay loaded for the page's painting, which asks for
  // the same fonts.
  std::vector<QFontMetricsF> fonts_;
  static constexpr size_t kKeptFonts = 64;
  TraceWriter* trace_ = nullptr;
};

}  // namespace tp
