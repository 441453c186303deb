/*
 * Reads one face of a font file into HarfBuzz, then shapes, breaks into lines and paints text with
 * it. The constructor loads the file and sets the starting place on the axes; setLocation() and
 * setFeatures() change state that the next paint() or height() uses. Both of those run the same
 * layout(), with or without a painter, so a measured height agrees with what is painted. Layout
 * works in font units scaled to pixels and takes outlines from glyphPath(), whose cache holds for
 * one location and is emptied when that changes. features() reads the face's layout tables and
 * needs no layout first.
 */
#include "platform/shapedtext.h"

#include <hb-ot.h>
#include <hb.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace tp {

namespace {

// HarfBuzz pads a tag shorter than four characters with blanks and ignores what follows the
// fourth.
hb_tag_t tagOf(const QString& text) {
  const QByteArray t = text.toLatin1();
  return hb_tag_from_string(t.constData(), int(t.size()));
}

QString tagText(hb_tag_t tag) {
  char t[5] = {};
  hb_tag_to_string(tag, t);
  return QString::fromLatin1(t, 4);
}

// The registered names of the features a sample is likely to offer.
const std::map<QString, const char*>& registeredNames() {
  static const std::map<QString, const char*> names = {
      {"aalt", "Access All Alternates"}, {"afrc", "Alternative Fractions"},  {"c2pc", "Petite Capitals From Capitals"},
      {"c2sc", "Small Capitals From Capitals"}, {"calt", "Contextual Alternates"}, {"case", "Case-Sensitive Forms"},
      {"ccmp", "Glyph Composition / Decomposition"}, {"clig", "Contextual Ligatures"}, {"cpsp", "Capital Spacing"},
      {"cswh", "Contextual Swash"}, {"curs", "Cursive Positioning"}, {"dlig", "Discretionary Ligatures"},
      {"dnom", "Denominators"}, {"frac", "Fractions"}, {"hist", "Historical Forms"}, {"hlig", "Historical Ligatures"},
      {"kern", "Kerning"}, {"liga", "Standard Ligatures"}, {"lnum", "Lining Figures"}, {"locl", "Localized Forms"},
      {"mark", "Mark Positioning"}, {"mkmk", "Mark to Mark Positioning"}, {"numr", "Numerators"},
      {"onum", "Oldstyle Figures"}, {"ordn", "Ordinals"}, {"ornm", "Ornaments"}, {"pcap", "Petite Capitals"},
      {"pnum", "Proportional Figures"}, {"rlig", "Required Ligatures"}, {"salt", "Stylistic Alternates"},
      {"sinf", "Scientific Inferiors"}, {"smcp", "Small Capitals"}, {"subs", "Subscript"}, {"sups", "Superscript"},
      {"swsh", "Swash"}, {"titl", "Titling"}, {"tnum", "Tabular Figures"}, {"unic", "Unicase"},
      {"zero", "Slashed Zero"}, {"dist", "Distances"}, {"rclt", "Required Contextual Alternates"},
  };
  return names;
}

// What HarfBuzz applies to horizontal text without being asked.
bool onByDefault(const QString& tag) {
  static const QStringList kDefault = {"abvm", "blwm", "calt", "ccmp", "clig", "curs", "dist", "kern", "liga",
                                       "locl", "mark", "mkmk", "rclt", "rlig"};
  return kDefault.contains(tag);
}

// The first call returns the length without the closing zero, hence the + 1; the second takes the
// buffer's size in `size` and leaves the length written there. A name the font lacks comes out
// empty, and features() then falls back to the registered names.
QString nameOf(hb_face_t* face, hb_ot_name_id_t id) {
  if (id == HB_OT_NAME_ID_INVALID) return {};
  unsigned size = hb_ot_name_get_utf8(face, id, hb_language_from_string("en", -1), nullptr, nullptr) + 1;
  QByteArray text(qsizetype(size), '\0');
  hb_ot_name_get_utf8(face, id, hb_language_from_string("en", -1), &size, text.data());
  return QString::fromUtf8(text.constData(), qsizetype(size)).trimmed();
}

// This and the next four callbacks receive as `p` the QPainterPath that glyphPath() hands to
// HarfBuzz. They copy the coordinates unchanged, so the path stays in font units with y upward.
void moveTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float x, float y, void*) {
  static_cast<QPainterPath*>(p)->moveTo(x, y);
}
void lineTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float x, float y, void*) {
  static_cast<QPainterPath*>(p)->lineTo(x, y);
}
void quadTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
  static_cast<QPainterPath*>(p)->quadTo(cx, cy, x, y);
}
void cubicTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float ax, float ay, float bx, float by, float x, float y,
             void*) {
  static_cast<QPainterPath*>(p)->cubicTo(ax, ay, bx, by, x, y);
}
void closePath(hb_draw_funcs_t*, void* p, hb_draw_state_t*, void*) {
  static_cast<QPainterPath*>(p)->closeSubpath();
}

// Built at the first call and shared by all ShapedText objects for the rest of the run, so nobody
// destroys it. It can be shared because it is made immutable and holds no path of its own.
hb_draw_funcs_t* pathFuncs() {
  static hb_draw_funcs_t* funcs = [] {
    hb_draw_funcs_t* f = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(f, moveTo, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(f, lineTo, nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(f, quadTo, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(f, cubicTo, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(f, closePath, nullptr, nullptr);
    hb_draw_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

}  // namespace

// The low half of `index` picks the face, the high half a named instance counted from 1. So
// 0x00020001 is face 1 with instance 1, the second in the list, and a high half of 0 gives -1, no
// instance. An early return leaves font_ null, which is what isValid() reports.
ShapedText::ShapedText(const QString& path, int index) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  data_ = f.readAll();
  // The blob reads data_ in place without copying it, so data_ must not be changed while the blob
  // and the face made from it live.
  blob_ = hb_blob_create(data_.constData(), unsigned(data_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  face_ = hb_face_create(blob_, unsigned(index & 0xFFFF));
  // HarfBuzz returns an empty face rather than null for data it cannot use, so the glyph count
  // tells the failure. The face and blob are still released by the destructor.
  if (hb_face_get_glyph_count(face_) == 0) return;
  upem_ = hb_face_get_upem(face_);
  font_ = hb_font_create(face_);
  // With the scale equal to the units per em, advances, extents and outlines all come back in font
  // units, and layout() needs a single factor for any pixel size.
  hb_font_set_scale(font_, int(upem_), int(upem_));
  variations_ = readVariations(data_, index);
  const int instance = (index >> 16) - 1;
  if (instance >= 0 && std::size_t(instance) < variations_.instances.size()) initialInstance_ = instance;
  AxisLocation at;
  for (std::size_t i = 0; i < variations_.axes.size(); ++i) {
    double v = variations_.axes[i].defaultValue;
    // An instance with fewer coordinates than the face has axes leaves the remaining axes at their
    // defaults.
    if (initialInstance_ >= 0 && i < variations_.instances[std::size_t(initialInstance_)].coordinates.size())
      v = variations_.instances[std::size_t(initialInstance_)].coordinates[i];
    at.push_back({variations_.axes[i].tag, v});
  }
  setLocation(at);
}

ShapedText::~ShapedText() {
  if (font_) hb_font_destroy(font_);
  if (face_) hb_face_destroy(face_);
  if (blob_) hb_blob_destroy(blob_);
}

// Builds a full location in the face's order: an axis not named in `location` gets its default, a
// value outside the range is clamped (1000 on an axis of 100 to 900 becomes 900), a tag the face
// lacks is ignored, and of two values for one axis the last counts.
void ShapedText::setLocation(const AxisLocation& location) {
  AxisLocation every;
  std::vector<hb_variation_t> settings;
  for (const VariationAxis& a : variations_.axes) {
    double v = a.defaultValue;
    for (const AxisValue& l : location)
      if (l.tag == a.tag) v = std::clamp(l.value, a.minimum, a.maximum);
    every.push_back({a.tag, v});
    settings.push_back({tagOf(a.tag), float(v)});
  }
  // Cached outlines show that this location is already in use, so they can be kept. While the
  // cache is empty the settings are passed on even if equal, which covers the constructor's first
  // call.
  if (every == location_ && !paths_.isEmpty()) return;
  location_ = every;
  // The outlines belong to the old location; keeping them would mix shapes of the old place with
  // advances of the new one.
  paths_.clear();
  if (font_) hb_font_set_variations(font_, settings.data(), unsigned(settings.size()));
}

// The outline cache stays: features decide which glyphs are chosen and where they stand, not the
// outline of a given glyph.
void ShapedText::setFeatures(const FeatureSettings& features) {
  features_ = features;
}

std::vector<FontFeature> ShapedText::features(const QString& text) const {
  std::vector<FontFeature> out;
  if (!face_) return out;
  // This buffer is never shaped; it serves to find the script of the text.
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  const hb_script_t script = hb_buffer_get_script(buffer);
  hb_buffer_destroy(buffer);
  // Two places beyond HarfBuzz's maximum are kept for the tags added below. scriptCount goes in as
  // the room and comes back as the number of tags written.
  hb_tag_t scripts[HB_OT_MAX_TAGS_PER_SCRIPT + 2];
  unsigned scriptCount = HB_OT_MAX_TAGS_PER_SCRIPT;
  unsigned languageCount = 0;
  hb_ot_tags_from_script_and_language(script, HB_LANGUAGE_INVALID, &scriptCount, scripts, &languageCount, nullptr);
  // The order is the order of preference. HarfBuzz reports false when it falls back to a script
  // that was not asked for, so the default script and Latin are listed here to count as found.
  scripts[scriptCount++] = HB_OT_TAG_DEFAULT_SCRIPT;
  scripts[scriptCount++] = HB_TAG('l', 'a', 't', 'n');
  std::map<QString, FontFeature> found;
  for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    unsigned scriptIndex = 0;
    hb_tag_t chosen = 0;
    if (!hb_ot_layout_table_select_script(face_, table, scriptCount, scripts, &scriptIndex, &chosen)) continue;
    // Each list is read in two calls, first for its size and then for its contents. The language
    // system gives positions in the table's whole feature list, and the tags are looked up there.
    unsigned count = hb_ot_layout_language_get_feature_indexes(face_, table, scriptIndex,
                                                               HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX, 0, nullptr, nullptr);
    std::vector<unsigned> indexes(count);
    hb_ot_layout_language_get_feature_indexes(face_, table, scriptIndex, HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX, 0,
                                              &count, indexes.data());
    std::vector<hb_tag_t> all(hb_ot_layout_table_get_feature_tags(face_, table, 0, nullptr, nullptr));
    unsigned allCount = unsigned(all.size());
    hb_ot_layout_table_get_feature_tags(face_, table, 0, &allCount, all.data());
    for (unsigned i = 0; i < count; ++i) {
      if (indexes[i] >= allCount) continue;
      const QString tag = tagText(all[indexes[i]]);
      // A tag may occur several times in a table and in both tables; the map joins these into one
      // entry and puts the result in tag order. A name once found is kept.
      FontFeature& f = found[tag];
      f.tag = tag;
      f.onByDefault = onByDefault(tag);
      hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
      if (f.name.isEmpty() &&
          hb_ot_layout_feature_get_name_ids(face_, table, indexes[i], &label, nullptr, nullptr, nullptr, nullptr))
        f.name = nameOf(face_, label);
      if (f.name.isEmpty()) {
        const auto it = registeredNames().find(tag);
        if (it != registeredNames().end()) f.name = QString::fromLatin1(it->second);
        else if (tag.startsWith(QLatin1String("ss")) && tag.mid(2).toInt() > 0)
          f.name = QStringLiteral("Stylistic Set %1").arg(tag.mid(2).toInt());
        else if (tag.startsWith(QLatin1String("cv")) && tag.mid(2).toInt() > 0)
          f.name = QStringLiteral("Character Variant %1").arg(tag.mid(2).toInt());
      }
    }
  }
  for (auto& [tag, f] : found) out.push_back(f);
  return out;
}

// `glyph` is a glyph number from shaping, not a character code. The reference points into the hash
// and may be lost at the next insertion, so use it before asking for another glyph.
const QPainterPath& ShapedText::glyphPath(unsigned glyph) {
  auto it = paths_.find(glyph);
  if (it != paths_.end()) return *it;
  QPainterPath path;
  hb_font_get_glyph_shape(font_, glyph, pathFuncs(), &path);
  // Winding fill keeps overlapping contours of one glyph solid, where Qt's default odd-even rule
  // would leave holes.
  path.setFillRule(Qt::WindingFill);
  return *paths_.insert(glyph, path);
}

qreal ShapedText::paint(QPainter* painter, const QString& text, QPointF origin, qreal width, qreal pixelSize,
                        const QColor& color) {
  return layout(painter, text, origin, width, pixelSize, color);
}

qreal ShapedText::height(const QString& text, qreal width, qreal pixelSize) {
  return layout(nullptr, text, {}, width, pixelSize, {});
}

qreal ShapedText::layout(QPainter* painter, const QString& text, QPointF origin, qreal width, qreal pixelSize,
                         const QColor& color) {
  if (!font_) return 0;
  // With 1000 units per em and 20 pixels the scale is 0.02, so an advance of 500 units is 10
  // pixels. The descender is normally negative, so subtracting it below adds to the line height:
  // 800, -200 and no gap give 20 pixels.
  const qreal scale = pixelSize / upem_;
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font_, &extents);
  const qreal ascent = extents.ascender * scale;
  const qreal lineHeight = (extents.ascender - extents.descender + extents.line_gap) * scale;
  std::vector<hb_feature_t> features;
  // Features not listed here keep HarfBuzz's own defaults.
  for (const FeatureSetting& f : features_)
    features.push_back({tagOf(f.tag), f.on ? 1u : 0u, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  if (painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
  }
  qreal y = origin.y();
  const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
  hb_buffer_t* buffer = hb_buffer_create();
  for (const QString& paragraph : paragraphs) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(paragraph.utf16()), int(paragraph.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font_, buffer, features.data(), unsigned(features.size()));
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    // Lines broken after blanks: [start, end) of the glyphs.
    unsigned start = 0;
    // The body runs at least once, so an empty paragraph still takes a line's height.
    do {
      qreal x = 0;
      unsigned end = start, lastBreak = start;
      for (; end < n; ++end) {
        const qreal advance = pos[end].x_advance * scale;
        // The text went in as UTF-16, so a cluster is an index into the paragraph.
        const bool blank = info[end].cluster < unsigned(paragraph.size()) && paragraph[int(info[end].cluster)] == u' ';
        // A blank never starts a new line but may hang over the edge, and `end > start` puts at
        // least one glyph on a line, without which a very narrow width would loop forever. With
        // glyphs 10 wide and a width of 45, "ab cd" overflows at d; lastBreak is 3, so the next
        // line starts at c.
        if (!blank && x + advance > width && end > start) {
          // Between words; a word longer than the line, as the memo does, where it ends.
          if (lastBreak > start) end = lastBreak;
          break;
        }
        x += advance;
        if (blank) lastBreak = end + 1;
      }
      // Only the lines that meet the painter's clip are drawn.
      const bool shown = painter && (!painter->hasClipping() ||
                                     (y < painter->clipBoundingRect().bottom() &&
                                      y + lineHeight > painter->clipBoundingRect().top()));
      if (shown) {
        qreal px = origin.x();
        for (unsigned g = start; g < end; ++g) {
          const QPainterPath& path = glyphPath(info[g].codepoint);
          if (!path.isEmpty()) {
            // The negative scale turns the font's upward y into the painter's downward one, around
            // the baseline at y + ascent; the glyph's y offset is subtracted for the same reason.
            QTransform t(scale, 0, 0, -scale, px + pos[g].x_offset * scale, y + ascent - pos[g].y_offset * scale);
            painter->drawPath(t.map(path));
          }
          px += pos[g].x_advance * scale;
        }
      }
      // Counted for lines outside the clip too, so the returned height is that of the whole text.
      y += lineHeight;
      start = end;
    } while (start < n);
  }
  hb_buffer_destroy(buffer);
  if (painter) painter->restore();
  return y - origin.y();
}

}  // namespace tp
