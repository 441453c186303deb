#include "platform/colourglyphs.h"

#include <hb-ot.h>
#include <hb.h>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <memory>

namespace tp {

namespace {

// A face's colour tables, read once: its palette and whether it has layers or bitmaps.
struct ColourFace {
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  bool layers = false, bitmaps = false;
  std::vector<hb_color_t> palette;  // the first one
  ~ColourFace() {
    if (font) hb_font_destroy(font);
    if (face) hb_face_destroy(face);
  }
};

QFontEngine* engineOf(const QFont& font) {
  QFontEngine* e = QFontPrivate::get(font)->engineForScript(QChar::Script_Common);
  if (e && e->type() == QFontEngine::Multi) e = static_cast<QFontEngineMulti*>(e)->engine(0);
  return e;
}

// The colour tables of the font's face; null when it has none. Faces without colour keep
// no more than their entry.
const ColourFace* colourFace(const QFont& font) {
  static QHash<QPair<QByteArray, int>, std::shared_ptr<ColourFace>> faces;
  QFontEngine* e = engineOf(font);
  if (!e) return nullptr;
  const QFontEngine::FaceId id = e->faceId();
  if (id.filename.isEmpty()) return nullptr;
  const auto key = qMakePair(id.filename, id.index);
  auto it = faces.find(key);
  if (it != faces.end()) return it->get();
  std::shared_ptr<ColourFace> found;
  if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(id.filename.constData())) {
    hb_face_t* face = hb_face_create(blob, unsigned(id.index) & 0xFFFF);
    hb_blob_destroy(blob);
    const bool layers = hb_ot_color_has_layers(face) && hb_ot_color_has_palettes(face);
    const bool bitmaps = hb_ot_color_has_png(face);
    if (layers || bitmaps) {
      found = std::make_shared<ColourFace>();
      found->face = face;
      found->font = hb_font_create(face);
      found->layers = layers;
      found->bitmaps = bitmaps;
      unsigned count = hb_ot_color_palette_get_colors(face, 0, 0, nullptr, nullptr);
      found->palette.resize(count);
      hb_ot_color_palette_get_colors(face, 0, 0, &count, found->palette.data());
    } else {
      hb_face_destroy(face);
    }
  }
  faces.insert(key, found);
  return found.get();
}

// Draws the glyphs of runs, each at its place moved by shift, in colour where they have it.
void drawColourRuns(QPainter& painter, const ColourFace* colour, const QList<QGlyphRun>& runs, const QPointF& shift) {
  const QColor foreground = painter.pen().color();
  for (const QGlyphRun& run : runs) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QList<quint32> plainGlyphs;
    QList<QPointF> plainPositions;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      const QPointF at = positions[i] + shift;
      const hb_codepoint_t g = glyphs[i];
      if (colour->bitmaps) {
        hb_blob_t* png = nullptr;
        const int ppem = qRound(raw.pixelSize());
        hb_font_set_ppem(colour->font, unsigned(ppem), unsigned(ppem));
        png = hb_ot_color_glyph_reference_png(colour->font, g);
        unsigned length = 0;
        const char* data = hb_blob_get_data(png, &length);
        QImage image;
        if (length) image.loadFromData(reinterpret_cast<const uchar*>(data), int(length), "PNG");
        hb_blob_destroy(png);
        hb_glyph_extents_t box;
        const int upem = int(hb_face_get_upem(colour->face));
        const bool gotBox = hb_font_get_glyph_extents(colour->font, g, &box);
        if (!image.isNull() && gotBox && upem > 0) {
          // The image fills the glyph's box (font units scaled to the text's size).
          const double scale = raw.pixelSize() / upem;
          const QRectF target(at.x() + box.x_bearing * scale, at.y() - box.y_bearing * scale, box.width * scale,
                              -box.height * scale);
          painter.save();
          painter.setRenderHint(QPainter::SmoothPixmapTransform);
          painter.drawImage(target, image);
          painter.restore();
          continue;
        }
      }
      unsigned count = colour->layers ? hb_ot_color_glyph_get_layers(colour->face, g, 0, nullptr, nullptr) : 0;
      if (count > 0) {
        std::vector<hb_ot_color_layer_t> layers(count);
        hb_ot_color_glyph_get_layers(colour->face, g, 0, &count, layers.data());
        for (unsigned l = 0; l < count; ++l) {
          QColor c = foreground;  // the text's colour where the layer asks for it (0xFFFF)
          if (layers[l].color_index < colour->palette.size()) {
            const hb_color_t p = colour->palette[layers[l].color_index];
            c = QColor(hb_color_get_red(p), hb_color_get_green(p), hb_color_get_blue(p), hb_color_get_alpha(p));
          }
          painter.fillPath(raw.pathForGlyph(layers[l].glyph).translated(at), c);
        }
        continue;
      }
      plainGlyphs.append(quint32(g));
      plainPositions.append(positions[i]);
    }
    if (!plainGlyphs.isEmpty()) {
      QGlyphRun plain = run;
      plain.setGlyphIndexes(plainGlyphs);
      plain.setPositions(plainPositions);
      painter.drawGlyphRun(shift, plain);
    }
  }
}

}  // namespace

bool hasColourGlyphs(const QFont& font) {
  return colourFace(font) != nullptr;
}

bool hasColourLayers(const QFont& font) {
  const ColourFace* colour = colourFace(font);
  return colour && colour->layers;
}

bool drawColourText(QPainter& painter, const QFont& font, const QPointF& origin, const QString& text) {
  const ColourFace* colour = colourFace(font);
  if (!colour) return false;
  // The glyphs and places Qt's own drawing of the text gives them (a layout of one line,
  // its baseline at the line's ascent).
  QTextLayout layout(text, font, painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return true;
  const QPointF shift = origin - QPointF(0, line.ascent());
  const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
  drawColourRuns(painter, colour, layout.glyphRuns(), shift);
  if (pdf) {
    // The characters, to be found: the same text at the same place, without ink. (A bitmap
    // face's font goes into the file without a program, its text invisible: pdf/fontprograms.h.)
    painter.save();
    painter.setPen(QColor(0, 0, 0, 0));
    painter.setFont(font);
    painter.drawText(origin, text);
    painter.restore();
  }
  return true;
}

bool drawColourLayout(QPainter& painter, const QFont& font, const QTextLayout& layout, const QPointF& position) {
  const ColourFace* colour = colourFace(font);
  if (!colour) return false;
  // Line by line: a memo's block keeps its text in the document, so that asked for the
  // whole layout's runs, it has none.
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    drawColourRuns(painter, colour, line.glyphRuns(line.textStart(), line.textLength()), position + layout.position());
  }
  return true;
}

bool drawColourTextCentred(QPainter& painter, const QFont& font, const QRectF& box, const QString& text) {
  if (!hasColourGlyphs(font)) return false;
  const QFontMetricsF m(font, painter.device());
  const QPointF origin(box.center().x() - m.horizontalAdvance(text) / 2,
                       box.center().y() - (m.ascent() + m.descent()) / 2 + m.ascent());
  return drawColourText(painter, font, origin, text);
}

}  // namespace tp
