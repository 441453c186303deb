/*
 * Turns a variable font into a static one at a chosen place on its axes, and renames feature tags
 * in a font so that a shaper applies or skips those features. For an instance, the axes are read
 * first, the same location is set in HarfBuzz and FreeType, outlines and advances are gathered
 * glyph by glyph, and the other tables are then patched or dropped before sfntOf joins them.
 * TrueType outlines stay TrueType points, while CFF2 outlines are written anew as a CFF table. The
 * helpers near the top write the big-endian numbers and the CFF structures this needs. Failure
 * comes back as an empty result, and the text parsers also fill in an error message.
 */
#include "platform/instances.h"

#include <hb-ot.h>
#include <hb.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "platform/freetype.h"
#include "platform/ownfaces.h"
#include FT_MULTIPLE_MASTERS_H

namespace tp {

namespace {

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using Font = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;

// The blob points into the bytes of `file` without copying them, so `file` must outlive the face
// and stay unchanged. The face holds its own reference to the blob, which is why the local one may
// go at return. The mask removes the named instance in the high bits.
Face faceOf(const QByteArray& file, int faceIndex) {
  Blob blob(hb_blob_create(file.constData(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
            &hb_blob_destroy);
  return Face(hb_face_create(blob.get(), unsigned(faceIndex & 0xFFFF)), &hb_face_destroy);
}

// Copies the table, so that the caller can patch the result without touching the font. A missing
// table gives an empty array.
QByteArray tableOf(hb_face_t* face, hb_tag_t tag) {
  Blob blob(hb_face_reference_table(face, tag), &hb_blob_destroy);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.get(), &length);
  return QByteArray(data, qsizetype(length));
}

// HarfBuzz answers for a missing table with its one shared empty blob, so comparing pointers is
// enough.
bool hasTable(hb_face_t* face, hb_tag_t tag) {
  const Blob blob(hb_face_reference_table(face, tag), &hb_blob_destroy);
  return blob.get() != hb_blob_get_empty();
}

QString nameOf(hb_face_t* face, hb_ot_name_id_t id) {
  // HarfBuzz gives this id where a font has no such name, for example an instance without a
  // PostScript name. The empty string lets callers fall back to another name.
  if (id == HB_OT_NAME_ID_INVALID) return {};
  const hb_language_t english = hb_language_from_string("en", -1);
  // The first call measures the text without its closing zero, the second fills the buffer and
  // sets `size` to what was written. For "Bold" that is 4, a buffer of 5, and 4 again.
  unsigned size = hb_ot_name_get_utf16(face, id, english, nullptr, nullptr) + 1;
  std::vector<std::uint16_t> text(size);
  hb_ot_name_get_utf16(face, id, english, &size, text.data());
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.data()), qsizetype(size)).trimmed();
}

// The result has four characters, trailing spaces included. Tags are compared as text later, so
// parseAxisLocation pads its tags to the same form.
QString tagText(hb_tag_t tag) {
  char t[5] = {};
  hb_tag_to_string(tag, t);
  return QString::fromLatin1(t, 4);
}

hb_tag_t tagOf(const QString& text) {
  const QByteArray t = text.toLatin1();
  return hb_tag_from_string(t.constData(), int(t.size()));
}

// PostScript names keep printable ASCII but for the characters PostScript reserves.
QString postscriptSafe(const QString& text) {
  // "Demo Sans (Bold)" becomes "DemoSansBold". A name wholly outside ASCII becomes empty, which
  // callers must expect.
  QString out;
  for (QChar c : text)
    if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%").contains(c)) out += c;
  return out;
}

// Fonts store numbers with the high byte first. Bits above the low 16 are dropped, so callers cast
// a negative value through int16_t to get its two's complement form.
void put16(QByteArray& b, std::uint32_t v) {
  b.append(char(v >> 8));
  b.append(char(v));
}
void put32(QByteArray& b, std::uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}
// Overwrites in place and never lengthens the table: a write that would pass the end is left out.
void set16(QByteArray& b, qsizetype at, std::uint32_t v) {
  if (at + 2 > b.size()) return;
  b[at] = char(v >> 8);
  b[at + 1] = char(v);
}
void set32(QByteArray& b, qsizetype at, std::uint32_t v) {
  set16(b, at, v >> 16);
  set16(b, at + 2, v & 0xFFFF);
}
// Reads 0 where the table is too short, so a count that is not there means no entries.
std::uint16_t get16(const QByteArray& b, qsizetype at) {
  return at + 2 <= b.size() ? std::uint16_t(std::uint8_t(b[at]) << 8 | std::uint8_t(b[at + 1])) : 0;
}

// One glyph's outline as HarfBuzz draws it: contours of segments, in font units.
struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
// One entry of p is used for a line, two for a quadratic and three for a cubic. The start point is
// not stored: it is the end of the segment before, or the contour's start.
struct Segment {
  char kind;  // 'L' line, 'Q' quadratic, 'C' cubic: to p[count-1] through the others
  Point p[3];
};
struct Contour {
  Point start;
  std::vector<Segment> segments;
};
using Outline = std::vector<Contour>;

// These callbacks get the Outline through `data`. This one opens a contour and the others add to
// the last one, so a segment that arrives before any contour is dropped.
void moveTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  static_cast<Outline*>(data)->push_back({{x, y}, {}});
}
void lineTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  auto* o = static_cast<Outline*>(data);
  if (!o->empty()) o->back().segments.push_back({'L', {{x, y}}});
}
void quadTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
  auto* o = static_cast<Outline*>(data);
  if (!o->empty()) o->back().segments.push_back({'Q', {{cx, cy}, {x, y}}});
}
void cubicTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
             float y, void*) {
  auto* o = static_cast<Outline*>(data);
  if (!o->empty()) o->back().segments.push_back({'C', {{c1x, c1y}, {c2x, c2y}, {x, y}}});
}
void closePath(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) {
  // HarfBuzz closes a contour with a line back to its start: the font has no such line.
  auto* o = static_cast<Outline*>(data);
  if (!o->empty() && !o->back().segments.empty()) {
    const Segment& last = o->back().segments.back();
    // The comparison is exact because the closing line repeats the start's own values. For a
    // triangle from (0,0) through (100,0) and (100,50), the line back to (0,0) is removed, and the
    // charstring's implied closing draws it.
    if (last.kind == 'L' && last.p[0] == o->back().start) o->back().segments.pop_back();
  }
}

hb_draw_funcs_t* drawFuncs() {
  // Made once, then immutable and kept for the life of the program, so that all glyphs share it.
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

// The `empty` flag keeps the origin out of the box: points from x 50 to 200 give xMin 50, not 0.
// It also tells a glyph without outline from one whose box happens to be all zeros.
struct Box {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
  void add(int x, int y) {
    if (empty) {
      xMin = xMax = x;
      yMin = yMax = y;
      empty = false;
      return;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
};

// A simple glyf glyph of a FreeType outline loaded unscaled: the glyph's own points and
// on-curve flags, moved by the variations (composites decomposed).
QByteArray glyfGlyph(const FT_Outline& outline, Box& box, int& points) {
  points = outline.n_points;
  // A glyph such as a space takes no bytes, so its two loca offsets are equal, which is how the
  // format marks it. The box stays empty.
  if (outline.n_contours <= 0 || outline.n_points <= 0) return {};
  QByteArray flags, xs, ys, ends;
  long px = 0, py = 0;
  for (int i = 0; i < outline.n_points; ++i) {
    const long x = outline.points[i].x, y = outline.points[i].y;
    box.add(int(x), int(y));
    // Points are stored as differences from the one before, the first from (0,0). Bit 0 of
    // FreeType's tag says that the point is on the curve; the other tag bits are not carried over.
    std::uint8_t flag = (outline.tags[i] & 1) ? 1 : 0;
    const long dx = x - px, dy = y - py;
    if (dx == 0) {
      // The meaning of 0x10 depends on 0x02. Without 0x02 it says x is unchanged and no byte
      // follows; with it, that the single byte is positive. So dx 0 gives 0x10, dx -20 gives 0x02
      // and the byte 20, and dx 300 sets neither and takes two bytes. For y the bits are 0x20 and
      // 0x04.
      flag |= 0x10;
    } else if (std::abs(dx) <= 255) {
      flag |= 0x02 | (dx > 0 ? 0x10 : 0);
      xs.append(char(std::abs(dx)));
    } else {
      put16(xs, std::uint16_t(std::int16_t(dx)));
    }
    if (dy == 0) {
      flag |= 0x20;
    } else if (std::abs(dy) <= 255) {
      flag |= 0x04 | (dy > 0 ? 0x20 : 0);
      ys.append(char(std::abs(dy)));
    } else {
      put16(ys, std::uint16_t(std::int16_t(dy)));
    }
    flags.append(char(flag));
    px = x;
    py = y;
  }
  // Both FreeType and glyf describe a contour by the index of its last point, so the values carry
  // over as they are.
  for (int c = 0; c < outline.n_contours; ++c) put16(ends, std::uint16_t(outline.contours[c]));
  QByteArray g;
  put16(g, std::uint16_t(outline.n_contours));
  put16(g, std::uint16_t(std::int16_t(box.xMin)));
  put16(g, std::uint16_t(std::int16_t(box.yMin)));
  put16(g, std::uint16_t(std::int16_t(box.xMax)));
  put16(g, std::uint16_t(std::int16_t(box.yMax)));
  g += ends;
  put16(g, 0);  // no instructions
  // The format wants all flags, then all x, then all y, hence the three arrays. The zeros added
  // after them make the length a multiple of four, so the next glyph starts aligned.
  g += flags + xs + ys;
  while (g.size() % 4) g.append('\0');
  return g;
}

// Numbers of CFF DICTs and Type 2 charstrings.
void cffInt(QByteArray& b, int v) {
  // The first byte tells the length. Values from -107 to 107 take one byte, up to 1131 either way
  // two. For 500, 500 - 108 = 392 = 256 + 136, so the bytes are 248 and 136; for -500 they are 252
  // and 136.
  if (v >= -107 && v <= 107) {
    b.append(char(v + 139));
  } else if (v >= 108 && v <= 1131) {
    v -= 108;
    b.append(char((v >> 8) + 247));
    b.append(char(v & 0xFF));
  } else if (v >= -1131 && v <= -108) {
    v = -v - 108;
    b.append(char((v >> 8) + 251));
    b.append(char(v & 0xFF));
  } else {
    b.append(char(28));
    // Longer numbers are held to 16 bits: a value beyond is clamped, since cutting its high bits
    // could turn it into one of the other sign.
    put16(b, std::uint16_t(std::int16_t(std::clamp(v, -32768, 32767))));
  }
}
// A DICT number of five bytes whatever its value: offsets known only once laid out.
void dictOffset(QByteArray& b, std::uint32_t v) {
  b.append(char(29));
  put32(b, v);
}
// Writes a real as packed decimal digits, two to a byte, with codes for point, sign and exponent.
// For 1/2048 the text is 0.00048828125 and the bytes after the leading 30 are 0A 00 04 88 28 12
// 5F.
void dictReal(QByteArray& b, double v) {
  const QByteArray text = QByteArray::number(v, 'g', 10);
  QByteArray nibbles;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') nibbles.append(char(c - '0'));
    else if (c == '.') nibbles.append(char(0xA));
    else if (c == '-') nibbles.append(char(0xE));
    else if (c == 'e' || c == 'E') {
      if (i + 1 < text.size() && text[i + 1] == '-') {
        // One code stands for "E-" as a whole, so the minus after the e must be skipped or it
        // would be written a second time.
        nibbles.append(char(0xC));
        ++i;
      } else {
        nibbles.append(char(0xB));
        if (i + 1 < text.size() && text[i + 1] == '+') ++i;
      }
    }
  }
  nibbles.append(char(0xF));
  // The closing F may leave half a byte over; a second F fills it, so the loop below can read the
  // digits in pairs.
  if (nibbles.size() % 2) nibbles.append(char(0xF));
  b.append(char(30));
  for (qsizetype i = 0; i < nibbles.size(); i += 2) b.append(char(nibbles[i] << 4 | nibbles[i + 1]));
}
// A charstring operand of 1/65536 units: whole ones as integers, the rest as 16.16.
void charstringFixed(QByteArray& b, std::int64_t v) {
  // 20 units arrive as 1310720 and take one byte. One and a half units arrive as 98304, which is
  // no whole number, and take five: 255, then 00 01 80 00.
  if (v % 65536 == 0 && std::abs(v / 65536) <= 32767) {
    cffInt(b, int(v / 65536));
    return;
  }
  b.append(char(255));
  put32(b, std::uint32_t(std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX))));
}

QByteArray cffIndex(const std::vector<QByteArray>& items) {
  QByteArray b;
  put16(b, std::uint16_t(items.size()));
  // An empty INDEX is its count of zero and nothing more, without an offset size or offsets.
  if (items.empty()) return b;
  // Offsets count from 1, so this sum is the last and largest offset and decides how many bytes
  // they all need. The items "Adobe" and "Identity" give offsets 1, 6 and 14, one byte apiece;
  // with 255 bytes of data the last offset is 256 and two bytes are needed.
  std::uint32_t total = 1;
  for (const QByteArray& i : items) total += std::uint32_t(i.size());
  const int offSize = total < 0x100 ? 1 : total < 0x10000 ? 2 : total < 0x1000000 ? 3 : 4;
  b.append(char(offSize));
  std::uint32_t offset = 1;
  auto putOffset = [&](std::uint32_t v) {
    for (int k = offSize - 1; k >= 0; --k) b.append(char(v >> (8 * k)));
  };
  putOffset(offset);
  for (const QByteArray& i : items) {
    offset += std::uint32_t(i.size());
    putOffset(offset);
  }
  for (const QByteArray& i : items) b += i;
  return b;
}

// Writes the moves and curves of one glyph and widens `box` by its points. No width is written, so
// a reader takes defaultWidthX. An outline without contours gives the endchar alone, and the box
// stays empty.
QByteArray charstring(const Outline& outline, Box& box) {
  QByteArray b;
  std::int64_t cx = 0, cy = 0;
  auto fixed = [](float v) { return std::int64_t(std::llround(double(v) * 65536.0)); };
  auto to = [&](const Point& p) {
    const std::int64_t x = fixed(p.x), y = fixed(p.y);
    // The difference is taken between rounded absolute positions, not between the floats, so that
    // rounding errors do not add up along a contour.
    charstringFixed(b, x - cx);
    charstringFixed(b, y - cy);
    cx = x;
    cy = y;
    // Rounded outwards, so the box covers fractions: 10.4 adds both 10 and 11. Control points are
    // counted too, so the box can be larger than the ink.
    box.add(int(std::floor(p.x)), int(std::floor(p.y)));
    box.add(int(std::ceil(p.x)), int(std::ceil(p.y)));
  };
  for (const Contour& c : outline) {
    to(c.start);
    b.append(char(21));  // rmoveto
    for (const Segment& s : c.segments) {
      if (s.kind == 'L') {
        to(s.p[0]);
        b.append(char(5));  // rlineto
      } else if (s.kind == 'C') {
        to(s.p[0]);
        to(s.p[1]);
        to(s.p[2]);
        b.append(char(8));  // rrcurveto
      } else {
        // A quadratic curve is the cubic with control points two thirds of the way.
        const Point from{float(cx / 65536.0), float(cy / 65536.0)};
        // For a curve from x 0 to 60 with its control point at 30, the cubic's control points are
        // at 20 and 40.
        const Point c1{from.x + (s.p[0].x - from.x) * 2 / 3, from.y + (s.p[0].y - from.y) * 2 / 3};
        const Point c2{s.p[1].x + (s.p[0].x - s.p[1].x) * 2 / 3, s.p[1].y + (s.p[0].y - s.p[1].y) * 2 / 3};
        to(c1);
        to(c2);
        to(s.p[1]);
        b.append(char(8));
      }
    }
  }
  b.append(char(14));  // endchar
  return b;
}

// A CID-keyed CFF table (one FD, CIDs equal to glyph ids) of the charstrings.
QByteArray cffTable(const QString& postscriptName, const std::vector<QByteArray>& charstrings, const Box& bbox,
                    unsigned upem) {
  // The glyph count gives the CID count and the ends of the charset and FDSelect ranges, so there
  // must be one charstring for each glyph of the font, in glyph order.
  const std::uint32_t n = std::uint32_t(charstrings.size());
  const QByteArray header = QByteArray::fromHex("01000404");
  const QByteArray names = cffIndex({postscriptName.toLatin1()});
  const QByteArray strings = cffIndex({QByteArrayLiteral("Adobe"), QByteArrayLiteral("Identity")});
  const QByteArray globalSubrs = cffIndex({});
  QByteArray charset;
  if (n > 1) {
    // One range, from CID 1 with n - 2 more after it: 100 glyphs give 1 and 98, which is 1 to 99.
    // Glyph 0 is implied. With a single glyph n - 2 would wrap around, hence the other form, with
    // no entries.
    charset.append(char(2));
    put16(charset, 1);
    put16(charset, n - 2);
  } else {
    charset.append(char(0));
  }
  QByteArray fdSelect;
  // One range that starts at glyph 0 and uses font DICT 0, closed by the glyph count as the end
  // mark.
  fdSelect.append(char(3));
  put16(fdSelect, 1);
  put16(fdSelect, 0);
  fdSelect.append(char(0));
  put16(fdSelect, n);
  const QByteArray charStrings = cffIndex(charstrings);
  QByteArray priv;
  cffInt(priv, 0);
  priv.append(char(20));  // defaultWidthX: the advances are hmtx's
  cffInt(priv, 0);
  priv.append(char(21));  // nominalWidthX

  auto topDict = [&](std::uint32_t charsetAt, std::uint32_t fdSelectAt, std::uint32_t charStringsAt,
                     std::uint32_t fdArrayAt) {
    QByteArray d;
    // CFF has 391 standard strings, numbered from 0, so 391 and 392 are the first two of the
    // font's own: "Adobe" and "Identity" in `strings`. Their order there must not change. This
    // operator has to come first in the DICT, as it marks the font as CID-keyed.
    cffInt(d, 391);
    cffInt(d, 392);
    cffInt(d, 0);
    d.append(char(12));
    d.append(char(30));  // ROS Adobe-Identity-0
    dictOffset(d, n);
    d.append(char(12));
    d.append(char(34));  // CIDCount
    cffInt(d, bbox.xMin);
    cffInt(d, bbox.yMin);
    cffInt(d, bbox.xMax);
    cffInt(d, bbox.yMax);
    d.append(char(5));  // FontBBox
    // The format's default matrix is for 1000 units per em, so it is written just for other sizes.
    if (upem != 1000) {
      dictReal(d, 1.0 / upem);
      cffInt(d, 0);
      cffInt(d, 0);
      dictReal(d, 1.0 / upem);
      cffInt(d, 0);
      cffInt(d, 0);
      d.append(char(12));
      d.append(char(7));  // FontMatrix
    }
    dictOffset(d, charsetAt);
    d.append(char(15));
    dictOffset(d, fdSelectAt);
    d.append(char(12));
    d.append(char(37));
    dictOffset(d, charStringsAt);
    d.append(char(17));
    dictOffset(d, fdArrayAt);
    d.append(char(12));
    d.append(char(36));
    return d;
  };
  // The offsets depend on the size of this DICT, which holds the offsets. As dictOffset takes five
  // bytes for any value, a DICT with zeros has the final size and can be measured first.
  const std::uint32_t topSize = std::uint32_t(cffIndex({topDict(0, 0, 0, 0)}).size());
  // Offsets count from the start of the CFF table. The chain of sums from here to privateAt has to
  // follow the order in which the pieces are joined in the return statement.
  const std::uint32_t charsetAt =
      std::uint32_t(header.size() + names.size()) + topSize + std::uint32_t(strings.size() + globalSubrs.size());
  const std::uint32_t fdSelectAt = charsetAt + std::uint32_t(charset.size());
  const std::uint32_t charStringsAt = fdSelectAt + std::uint32_t(fdSelect.size());
  const std::uint32_t fdArrayAt = charStringsAt + std::uint32_t(charStrings.size());
  auto fontDict = [&](std::uint32_t privateAt) {
    QByteArray d;
    dictOffset(d, std::uint32_t(priv.size()));
    dictOffset(d, privateAt);
    d.append(char(18));  // Private
    return d;
  };
  // Measured with a zero offset, as the top DICT was: the Private data lies behind this INDEX, so
  // its place depends on the INDEX's size.
  const std::uint32_t fdArraySize = std::uint32_t(cffIndex({fontDict(0)}).size());
  const std::uint32_t privateAt = fdArrayAt + fdArraySize;
  return header + names + cffIndex({topDict(charsetAt, fdSelectAt, charStringsAt, fdArrayAt)}) + strings +
         globalSubrs + charset + fdSelect + charStrings + cffIndex({fontDict(privateAt)}) + priv;
}

int widthClass(double percent) {
  // The nearest of the nine width classes: 80 is 5 away from 75 and 7.5 away from 87.5, so it
  // gives class 3. Halfway between two, the strict comparison keeps the narrower.
  static const double kPercents[] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};
  int best = 1;
  for (int i = 0; i < 9; ++i)
    if (std::abs(kPercents[i] - percent) < std::abs(kPercents[best - 1] - percent)) best = i + 1;
  return best;
}

hb_tag_t tag(const char* t) {
  // Reads four characters, so shorter names need their trailing space, as in "CFF " and "cvt ".
  return hb_tag_from_string(t, 4);
}

}  // namespace

FaceVariations readVariations(const QByteArray& file, int faceIndex) {
  FaceVariations v;
  const Face face = faceOf(file, faceIndex);
  // Zero for a font without variations. The result then has no axes, by which makeInstance knows
  // to refuse it, but the family name is still filled in.
  unsigned count = hb_ot_var_get_axis_count(face.get());
  std::vector<hb_ot_var_axis_info_t> axes(count);
  hb_ot_var_get_axis_infos(face.get(), 0, &count, axes.data());
  for (unsigned i = 0; i < count; ++i) {
    VariationAxis a;
    a.tag = tagText(axes[i].tag);
    a.name = nameOf(face.get(), axes[i].name_id);
    if (a.name.isEmpty()) a.name = a.tag;
    a.minimum = axes[i].min_value;
    a.defaultValue = axes[i].default_value;
    a.maximum = axes[i].max_value;
    a.hidden = axes[i].flags & HB_OT_VAR_AXIS_FLAG_HIDDEN;
    v.axes.push_back(a);
  }
  // ID 16 is the typographic family. Where it is missing, ID 1 serves, which may carry part of the
  // style as well.
  v.family = nameOf(face.get(), 16);
  if (v.family.isEmpty()) v.family = nameOf(face.get(), 1);
  v.cff2 = hasTable(face.get(), tag("CFF2"));
  // ID 25 is the font's prefix for the PostScript names of its instances; the family name stands
  // in for it.
  QString prefix = postscriptSafe(nameOf(face.get(), 25));
  if (prefix.isEmpty()) prefix = postscriptSafe(v.family);
  const unsigned instances = v.axes.empty() ? 0 : hb_ot_var_get_named_instance_count(face.get());
  for (unsigned i = 0; i < instances; ++i) {
    NamedInstance n;
    n.subfamily = nameOf(face.get(), hb_ot_var_named_instance_get_subfamily_name_id(face.get(), i));
    n.postscriptName = postscriptSafe(nameOf(face.get(), hb_ot_var_named_instance_get_postscript_name_id(face.get(), i)));
    // With the prefix "Demo" and the subfamily "Semi Bold" this gives "Demo-SemiBold".
    if (n.postscriptName.isEmpty()) n.postscriptName = prefix + '-' + postscriptSafe(n.subfamily);
    std::vector<float> coords(v.axes.size());
    unsigned length = unsigned(coords.size());
    hb_ot_var_named_instance_get_design_coords(face.get(), i, &length, coords.data());
    // HarfBuzz sets `length` to the number of values it wrote, and no more than those are kept.
    // They stand in the order of the axes.
    n.coordinates.assign(coords.begin(), coords.begin() + length);
    v.instances.push_back(n);
  }
  return v;
}

QByteArray makeInstance(const QByteArray& file, int faceIndex, const AxisLocation& location,
                        const InstanceNames& given) {
  // The face reads straight from `file`, which the caller must keep until this returns. The result
  // is empty when there are no axes, no outlines of either kind, or a later step fails.
  const Face face = faceOf(file, faceIndex);
  const FaceVariations variations = readVariations(file, faceIndex);
  if (variations.axes.empty()) return {};
  const bool cff2 = variations.cff2;
  const bool glyf = hasTable(face.get(), tag("glyf"));
  if (!cff2 && !glyf) return {};

  // Every axis at its value, clamped to the axis.
  std::vector<hb_variation_t> settings;
  std::map<QString, double> at;
  for (const VariationAxis& a : variations.axes) {
    // An axis that the location does not name stays at its default, and a tag the font does not
    // have is passed over. If a tag is given twice, the last value counts. A weight of 1200 on an
    // axis from 100 to 900 becomes 900.
    double value = a.defaultValue;
    for (const AxisValue& l : location)
      if (l.tag == a.tag) value = std::clamp(l.value, a.minimum, a.maximum);
    at[a.tag] = value;
    settings.push_back({tagOf(a.tag), float(value)});
  }
  Font font(hb_font_create(face.get()), &hb_font_destroy);
  const unsigned upem = hb_face_get_upem(face.get());
  // With the scale equal to the units per em, HarfBuzz gives outlines and advances in font units,
  // as the tables need them.
  hb_font_set_scale(font.get(), int(upem), int(upem));
  hb_font_set_variations(font.get(), settings.data(), unsigned(settings.size()));

  // Names: the caller's, else made of the values that differ from the defaults.
  InstanceNames names = given;
  if (names.subfamily.isEmpty()) {
    QStringList parts, ps;
    for (const VariationAxis& a : variations.axes) {
      // With weight alone moved to 650, the subfamily becomes "Weight 650" and the PostScript name
      // "Demo_650wght". With all axes at their defaults they are "Regular" and the bare family
      // name.
      if (at[a.tag] == a.defaultValue) continue;
      parts << QStringLiteral("%1 %2").arg(a.name).arg(at[a.tag]);
      ps << QStringLiteral("%1%2").arg(at[a.tag]).arg(a.tag);
    }
    names.subfamily = parts.isEmpty() ? QStringLiteral("Regular") : parts.join(' ');
    if (names.postscriptName.isEmpty())
      names.postscriptName = postscriptSafe(variations.family) + (ps.isEmpty() ? QString() : '_' + ps.join('_'));
  }
  if (names.fullName.isEmpty()) names.fullName = variations.family + ' ' + names.subfamily;
  if (names.postscriptName.isEmpty())
    names.postscriptName = postscriptSafe(variations.family) + '-' + postscriptSafe(names.subfamily);
  // Cleaned once more because the caller's own name arrives here unchecked. 63 characters is the
  // longest PostScript name the name table allows.
  names.postscriptName = postscriptSafe(names.postscriptName).left(63);

  // The outlines and advances at the location.
  const unsigned glyphs = hb_face_get_glyph_count(face.get());
  QByteArray glyfData, loca, hmtx, cff;
  std::vector<QByteArray> charstrings;
  Box fontBox;
  int maxPoints = 0, maxContours = 0, advanceMax = 0, minLsb = 0, minRsb = 0, maxExtent = 0;
  bool first = true;
  // The loca table has one entry more than there are glyphs: this zero, then the end of each glyph
  // as it is added.
  if (glyf) put32(loca, 0);
  // TrueType points through FreeType, which keeps each point and its flag (HarfBuzz draws
  // curves, where a stored on-curve point midway between two off-curve ones cannot be told
  // from an implied one); CFF2 curves through HarfBuzz, in floating point.
  FreeTypeFace ft;
  if (glyf) {
    ft = openFreeTypeFace(file, faceIndex);
    FT_MM_Var* mm = nullptr;
    if (!ft || FT_Get_MM_Var(ft.get(), &mm) != 0) return {};
    std::vector<FT_Fixed> coords;
    for (FT_UInt i = 0; i < mm->num_axis; ++i) {
      char t[5] = {};
      hb_tag_to_string(hb_tag_t(mm->axis[i].tag), t);
      const auto it = at.find(QString::fromLatin1(t, 4));
      // FreeType wants the values in its own axis order and as 16.16 numbers: 650 becomes
      // 42598400. An axis not found in `at` keeps its default.
      coords.push_back(it != at.end() ? FT_Fixed(std::llround(it->second * 65536)) : mm->axis[i].def);
    }
    // The list must be freed with the library that made it. That library is private to
    // freetype.cpp, so it is taken from the face's glyph slot.
    FT_Done_MM_Var(ft->glyph->library, mm);
    // Must come before the first glyph is loaded, or the outlines would be those of the default
    // location.
    if (FT_Set_Var_Design_Coordinates(ft.get(), FT_UInt(coords.size()), coords.data()) != 0) return {};
  }
  Outline outline;
  for (hb_codepoint_t g = 0; g < glyphs; ++g) {
    Box box;
    int advance = 0;
    if (glyf) {
      // Unscaled loading gives whole font units. One glyph that fails ends the job, as a gap would
      // go unnoticed in the finished font.
      if (FT_Load_Glyph(ft.get(), g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
      int points = 0;
      glyfData += glyfGlyph(ft->glyph->outline, box, points);
      put32(loca, std::uint32_t(glyfData.size()));
      maxPoints = std::max(maxPoints, points);
      maxContours = std::max(maxContours, int(ft->glyph->outline.n_contours));
    } else {
      // The drawing callbacks append, so without this the glyph would also contain those before
      // it.
      outline.clear();
      hb_font_get_glyph_shape(font.get(), g, drawFuncs(), &outline);
      charstrings.push_back(charstring(outline, box));
    }
    // HVAR's advance, or the phantom points' (FreeType's unscaled ones leave HVAR out).
    advance = hb_font_get_glyph_h_advance(font.get(), g);
    const int lsb = box.empty ? 0 : box.xMin;
    // Each glyph gets a full record of advance and left bearing, even where advances repeat. The
    // metric count in hhea is therefore set to the glyph count below.
    put16(hmtx, std::uint16_t(std::max(advance, 0)));
    put16(hmtx, std::uint16_t(std::int16_t(lsb)));
    advanceMax = std::max(advanceMax, advance);
    if (!box.empty) {
      // Glyphs without outline are left out here, so that a space does not pull the font's box or
      // its smallest bearings to zero.
      fontBox.add(box.xMin, box.yMin);
      fontBox.add(box.xMax, box.yMax);
      // An advance of 600 and an xMax of 560 leave 40 on the right; a glyph that reaches past its
      // advance gives a negative number. The extent is left bearing plus width, which comes to
      // xMax because the bearing is xMin.
      const int rsb = advance - box.xMax, extent = box.xMax;
      // The first glyph with an outline sets the starting values. From a start of 0, a smallest
      // bearing above zero could not be found.
      if (first) {
        minLsb = lsb;
        minRsb = rsb;
        maxExtent = extent;
        first = false;
      }
      minLsb = std::min(minLsb, lsb);
      minRsb = std::min(minRsb, rsb);
      maxExtent = std::max(maxExtent, extent);
    }
  }
  // Has to wait for the end of the loop, as the top DICT holds the box of the whole font.
  if (cff2) cff = cffTable(names.postscriptName, charstrings, fontBox, upem);

  // The tables: the new outlines and metrics, the face's others as they are but for its
  // variations and hinting, and its names, weight, width and style for the instance.
  static const char* const kDropped[] = {"fvar", "gvar", "avar", "HVAR", "VVAR", "MVAR", "STAT", "cvar", "CFF2",
                                         "DSIG", "hdmx", "LTSH", "VDMX", "cvt ", "fpgm", "prep", "glyf", "loca",
                                         "hmtx"};
  // Asked without a buffer, HarfBuzz returns the number of tables; the second call fills in the
  // tags.
  unsigned tableCount = hb_face_get_table_tags(face.get(), 0, nullptr, nullptr);
  std::vector<hb_tag_t> tags(tableCount);
  hb_face_get_table_tags(face.get(), 0, &tableCount, tags.data());
  std::vector<std::pair<std::uint32_t, QByteArray>> tables;
  // -1 stands for a font without a weight axis, whose weight is then read from its own OS/2 table.
  const double weight = at.count("wght") ? at["wght"] : -1;
  bool bold = false, italic = false;
  for (hb_tag_t t : tags) {
    if (std::any_of(std::begin(kDropped), std::end(kDropped), [&](const char* d) { return tag(d) == t; })) continue;
    QByteArray data = tableOf(face.get(), t);
    if (t == tag("head")) {
      // Offsets 36 to 42 are the four sides of the font's box.
      set16(data, 36, std::uint16_t(std::int16_t(fontBox.xMin)));
      set16(data, 38, std::uint16_t(std::int16_t(fontBox.yMin)));
      set16(data, 40, std::uint16_t(std::int16_t(fontBox.xMax)));
      set16(data, 42, std::uint16_t(std::int16_t(fontBox.yMax)));
      // The new loca has 32-bit offsets whatever the old one had, and a reader learns that from
      // this field.
      if (glyf) set16(data, 50, 1);  // long loca offsets
      set32(data, 8, 0);             // checksum adjustment: not kept
    } else if (t == tag("hhea")) {
      set16(data, 10, std::uint16_t(advanceMax));
      set16(data, 12, std::uint16_t(std::int16_t(minLsb)));
      set16(data, 14, std::uint16_t(std::int16_t(minRsb)));
      set16(data, 16, std::uint16_t(std::int16_t(maxExtent)));
      set16(data, 34, std::uint16_t(glyphs));
    } else if (t == tag("maxp") && glyf && data.size() >= 32) {
      // The length check picks the full maxp of TrueType fonts; the short one that goes with CFF
      // outlines has none of these fields. The composite limits become 0 because glyfGlyph writes
      // simple glyphs alone.
      set16(data, 6, std::uint16_t(maxPoints));
      set16(data, 8, std::uint16_t(maxContours));
      set16(data, 10, 0);  // composites: decomposed
      set16(data, 12, 0);
      set16(data, 28, 0);
      set16(data, 30, 0);
    } else if (t == tag("OS/2") && data.size() >= 64) {
      const double w = weight >= 0 ? weight : get16(data, 4);
      set16(data, 4, std::uint16_t(std::clamp(int(std::lround(w)), 1, 1000)));
      if (at.count("wdth")) set16(data, 6, std::uint16_t(widthClass(at["wdth"])));
      bold = w >= 700;
      const std::uint16_t selection = get16(data, 62);
      // An italic axis decides where there is one, from 0.5 up. Failing that, any slant other than
      // 0 counts as italic, and failing that the font's own italic bit stays.
      italic = at.count("ital") ? at["ital"] >= 0.5 : at.count("slnt") ? at["slnt"] != 0 : (selection & 1);
      // Clears the italic (0x01), bold (0x20) and regular (0x40) bits and sets those that fit,
      // leaving the others alone. Weight 700 with italic gives 0x21; regular is set when neither
      // applies.
      set16(data, 62, std::uint16_t((selection & ~0x61) | (italic ? 1 : 0) | (bold ? 0x20 : 0) |
                                    (!bold && !italic ? 0x40 : 0)));
    } else if (t == tag("name")) {
      data = nameTableWith(data,
                           {{2, names.subfamily},
                            {4, names.fullName},
                            {6, names.postscriptName},
                            {17, names.subfamily}},
                           {25});
      // Without a new name table the instance would carry the names of the font it came from, so
      // none is made.
      if (data.isEmpty()) return {};
    }
    tables.push_back({t, data});
  }
  // Done after the loop because bold and italic are known once OS/2 has been handled, wherever it
  // stands among the tags. These two bits have to agree with the ones set there.
  for (auto& [t, data] : tables)
    if (t == tag("head")) set16(data, 44, std::uint16_t((get16(data, 44) & ~3) | (bold ? 1 : 0) | (italic ? 2 : 0)));
  if (glyf) {
    tables.push_back({tag("glyf"), glyfData});
    tables.push_back({tag("loca"), loca});
  } else {
    tables.push_back({tag("CFF "), cff});
  }
  tables.push_back({tag("hmtx"), hmtx});
  // The table directory of a font must be in order of tags, because readers may search it by
  // halves.
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The version tells readers which outlines to expect: 0x00010000 for glyf, OTTO for CFF.
  return sfntOf(glyf ? 0x00010000u : tag("OTTO"), tables);
}

// `instance` counts from 0, unlike the high bits of the index that instanceName takes, which count
// from 1. A number out of range gives an empty result.
QByteArray makeNamedInstance(const QByteArray& file, int faceIndex, int instance, const QString& fullName) {
  const FaceVariations v = readVariations(file, faceIndex);
  if (instance < 0 || std::size_t(instance) >= v.instances.size()) return {};
  const NamedInstance& n = v.instances[std::size_t(instance)];
  AxisLocation location;
  // An instance stores bare values, matched to the axes by position. An axis without a value is
  // left out here and so gets its default in makeInstance.
  for (std::size_t i = 0; i < v.axes.size() && i < n.coordinates.size(); ++i)
    location.push_back({v.axes[i].tag, n.coordinates[i]});
  return makeInstance(file, faceIndex, location,
                      {n.subfamily, fullName.isEmpty() ? v.family + ' ' + n.subfamily : fullName, n.postscriptName});
}

QString instanceName(const QString& path, int index) {
  if (path.isEmpty()) return {};
  Blob blob(hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData()), &hb_blob_destroy);
  if (!blob) return {};
  const Face face(hb_face_create(blob.get(), unsigned(index & 0xFFFF)), &hb_face_destroy);
  if (!hb_ot_var_has_data(face.get())) return {};
  // The high 16 bits hold the instance counted from 1: index 196608 is 3 times 65536, so instance
  // 2 here. Zero there gives -1, which means the face itself.
  int instance = (index >> 16) - 1;
  const unsigned count = hb_ot_var_get_named_instance_count(face.get());
  if (instance < 0) {
    // The face itself, at its defaults: the named instance there, as fontconfig names it.
    unsigned axisCount = hb_ot_var_get_axis_count(face.get());
    std::vector<hb_ot_var_axis_info_t> axes(axisCount);
    hb_ot_var_get_axis_infos(face.get(), 0, &axisCount, axes.data());
    for (unsigned i = 0; i < count && instance < 0; ++i) {
      std::vector<float> coords(axisCount);
      unsigned n = axisCount;
      hb_ot_var_named_instance_get_design_coords(face.get(), i, &n, coords.data());
      bool same = n == axisCount;
      // Every axis must be exactly at its default, and the first such instance is taken. If there
      // is none, the name is "Default".
      for (unsigned a = 0; same && a < axisCount; ++a) same = coords[a] == axes[a].default_value;
      if (same) instance = int(i);
    }
    if (instance < 0) return QStringLiteral("Default");
  }
  if (unsigned(instance) >= count) return {};
  return nameOf(face.get(), hb_ot_var_named_instance_get_subfamily_name_id(face.get(), unsigned(instance)));
}

// Reads text such as "wght=650, wdth=87.5". One bad item discards the whole list, and `error` may
// be null. Limits are not checked here, as the axes are not known; makeInstance clamps the values.
AxisLocation parseAxisLocation(const QString& text, QString* error) {
  AxisLocation location;
  static const QRegularExpression kItem(QStringLiteral("^([\\x21-\\x7E]{1,4})=(-?[0-9]+(\\.[0-9]+)?)$"));
  for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = kItem.match(item.trimmed());
    if (!m.hasMatch()) {
      if (error) *error = QStringLiteral("'%1' is not an axis value such as wght=650").arg(item.trimmed());
      return {};
    }
    // Padded to four characters so that a short tag equals the one tagText gives for the font's
    // axis.
    location.push_back({m.captured(1).leftJustified(4, ' '), m.captured(2).toDouble()});
  }
  // Reached with an empty text or with nothing but commas, since empty items are skipped.
  if (location.empty() && error) *error = QStringLiteral("no axis values in '%1'").arg(text);
  return location;
}

// "smcp,-liga" switches smcp on and liga off; a plus sign means the same as no sign. The tag must
// have exactly four characters after the outer spaces are trimmed.
FeatureSettings parseFeatureSettings(const QString& text, QString* error) {
  FeatureSettings settings;
  static const QRegularExpression kItem(QStringLiteral("^([-+]?)([A-Za-z0-9 ]{4})$"));
  for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = kItem.match(item.trimmed());
    if (!m.hasMatch()) {
      if (error) *error = QStringLiteral("'%1' is not a feature such as smcp or -liga").arg(item.trimmed());
      return {};
    }
    settings.push_back({m.captured(2), m.captured(1) != QLatin1String("-")});
  }
  if (settings.empty() && error) *error = QStringLiteral("no features in '%1'").arg(text);
  return settings;
}

// Changes which features apply by renaming them. A feature to be switched on gets a tag that
// shapers apply unasked and that the table does not use yet; one to be switched off gets a tag
// that no shaper asks for. With no features given, or nothing to rename or drop, the font comes
// back as it was.
QByteArray withFeatures(const QByteArray& font, const FeatureSettings& features) {
  if (features.empty()) return font;
  const Face face = faceOf(font, 0);
  unsigned tableCount = hb_face_get_table_tags(face.get(), 0, nullptr, nullptr);
  if (tableCount == 0) return font;
  std::vector<hb_tag_t> tags(tableCount);
  hb_face_get_table_tags(face.get(), 0, &tableCount, tags.data());
  // What HarfBuzz (and so Qt) applies to every run without being asked.
  static const char* const kApplied[] = {"rlig", "rclt", "calt", "clig", "liga", "ccmp", "locl", "kern",
                                         "mark", "mkmk", "abvm", "blwm", "curs", "dist"};
  std::vector<std::pair<std::uint32_t, QByteArray>> tables;
  bool changed = false;
  const bool kerningOff = std::any_of(features.begin(), features.end(),
                                      [](const FeatureSetting& f) { return f.tag == QLatin1String("kern") && !f.on; });
  for (hb_tag_t t : tags) {
    // Without GPOS kerning a shaper falls back to the old kerning table.
    if (kerningOff && t == tag("kern")) {
      changed = true;
      continue;
    }
    QByteArray data = tableOf(face.get(), t);
    if ((t == tag("GSUB") || t == tag("GPOS")) && data.size() >= 10) {
      // Offset 6 of GSUB and GPOS leads to the feature list: a count, then records of six bytes,
      // four for the tag and two for an offset.
      const std::uint16_t list = get16(data, 6);
      const std::uint16_t count = get16(data, list);
      // The whole list must lie within the table before any record is read or written: 12 features
      // need 74 bytes from its start. Otherwise the table is passed on unchanged.
      if (list + 2 + 6 * qsizetype(count) <= data.size()) {
        auto recordTag = [&](int i) { return QString::fromLatin1(data.mid(list + 2 + 6 * i, 4)); };
        // Collected before any renaming, and separately for GSUB and GPOS, so a tag that is taken
        // in one may still be free in the other.
        QStringList used;
        for (int i = 0; i < count; ++i) used << recordTag(i);
        QStringList free;
        for (const char* a : kApplied)
          if (!used.contains(QLatin1String(a))) free << QLatin1String(a);
        for (const FeatureSetting& f : features) {
          // Each feature switched on gets a free tag of its own; off, the same unknown one.
          QString to;
          if (!f.on) to = QStringLiteral("zzzz");
          else if (!free.isEmpty() && used.contains(f.tag)) to = free.takeFirst();
          // Nothing happens for a feature that is to be on but is not in this table, or when no
          // free tag is left.
          if (to.isEmpty()) continue;
          // All records with the tag are renamed, not just the first, because scripts and
          // languages can have records of their own for one feature.
          for (int i = 0; i < count; ++i)
            if (recordTag(i) == f.tag) {
              // Four bytes replace four, so every offset in the table still holds.
              data.replace(list + 2 + 6 * i, 4, to.toLatin1());
              changed = true;
            }
        }
      }
    }
    tables.push_back({t, data});
  }
  if (!changed) return font;
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The version is carried over from the font's first four bytes, so that a font with CFF outlines
  // is still marked as one.
  const std::uint32_t version = font.size() >= 4 ? std::uint32_t(get16(font, 0)) << 16 | get16(font, 2) : 0x00010000u;
  return sfntOf(version, tables);
}

}  // namespace tp
