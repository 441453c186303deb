#pragma once
// Text drawn as a font file's face draws it at a place on its axes and with the OpenType
// features chosen: shaped by HarfBuzz and painted from HarfBuzz's outlines of the glyphs
// at that place. Qt 6.4 sets neither axes nor features, so a sample that shows them is
// drawn here. No widget: a view paints it with its own painter.
#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/instances.h"

class QPainter;
struct hb_face_t;
struct hb_font_t;
struct hb_blob_t;

namespace tp {

// One OpenType feature of a face for a script: its tag, its name (the font's own for a
// stylistic set or character variant, else the registered one), and whether shaping
// applies it unless told otherwise.
struct FontFeature {
  QString tag;
  QString name;
  bool onByDefault = false;
  bool operator==(const FontFeature& o) const {
    return tag == o.tag && name == o.name && onByDefault == o.onByDefault;
  }
};

class ShapedText {
public:
  // Face `index` (low 16 bits) of the file; invalid when HarfBuzz cannot read it.
  ShapedText(const QString& path, int index);
  ~ShapedText();
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;
  bool isValid() const { return font_ != nullptr; }

  const FaceVariations& variations() const { return variations_; }
  // The named instance the face's index names (its number plus one in the high half), or -1.
  int initialInstance() const { return initialInstance_; }
  // The place on the axes drawn (every axis, in the face's order).
  const AxisLocation& location() const { return location_; }
  void setLocation(const AxisLocation& location);
  void setFeatures(const FeatureSettings& features);
  // The features of the face's layout tables for the script of `text` (else the default
  // script), in tag order.
  std::vector<FontFeature> features(const QString& text) const;

  // Lays the text out in lines broken between words at `width` pixels (at line breaks
  // always; a word longer than the line where it meets the edge, as the memo breaks it) at `pixelSize`, and paints it from
  // `origin` (the top left of the first line) in `color`; the height of the text.
  qreal paint(QPainter* painter, const QString& text, QPointF origin, qreal width, qreal pixelSize,
              const QColor& color);
  qreal height(const QString& text, qreal width, qreal pixelSize);

private:
  qreal layout(QPainter* painter, const QString& text, QPointF origin, qreal width, qreal pixelSize,
               const QColor& color);
  const QPainterPath& glyphPath(unsigned glyph);

  QByteArray data_;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  FaceVariations variations_;
  int initialInstance_ = -1;
  AxisLocation location_;
  FeatureSettings features_;
  QHash<unsigned, QPainterPath> paths_;  // in font units, y up; for the location drawn
  unsigned upem_ = 1000;
};

}  // namespace tp
