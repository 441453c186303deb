#pragma once
// Variable fonts: their axes and named instances, and a static font made of one instance,
// so that the instance is shown and printed as a font of its own (its own outlines, never
// the default's with a synthesised bold or slant). No widget here.
//
// The instance is made from HarfBuzz's outlines at the location (gvar with its IUP, CFF2
// blends, avar, all in floating point): TrueType outlines become a glyf table of their
// points (composites decomposed), rounded to whole units; CFF2 outlines become a CFF table
// (CID-keyed, one FD) of cubic curves kept to 1/65536 of a unit. Advances come from HVAR
// or the phantom points. Hinting goes (instructions refer to points that moved), and so do
// the variation tables; layout tables stay as they are (their variations at the default).
// HarfBuzz 6.0's subsetter would do the TrueType half, but its pinning of an axis to a
// value puts every axis at its minimum (only the default pins right), and it leaves CFF2
// as it is.
#include <QByteArray>
#include <QString>
#include <vector>

namespace tp {

struct VariationAxis {
  QString tag;   // "wght"
  QString name;  // its name in the font ("Weight"), else the tag
  double minimum = 0, defaultValue = 0, maximum = 0;
  bool hidden = false;  // the font asks that it not be offered to users
};

struct NamedInstance {
  QString subfamily;       // "Semi Bold"
  QString postscriptName;  // the font's own for it, else made as Adobe's rule for instances makes it
  std::vector<double> coordinates;  // one per axis, in the order of the axes
};

struct FaceVariations {
  std::vector<VariationAxis> axes;  // empty: no variable font
  std::vector<NamedInstance> instances;
  QString family;  // the typographic family (name ID 16), else the family (1)
  bool cff2 = false;
};

// Face `faceIndex` (low 16 bits) of a font file's bytes.
FaceVariations readVariations(const QByteArray& file, int faceIndex);

// A place on the axes: a value for some of them, by tag; the others at their defaults.
struct AxisValue {
  QString tag;
  double value = 0;
  // Spelt out: headers of this program are also read by a file built as C++17.
  bool operator==(const AxisValue& o) const { return tag == o.tag && value == o.value; }
};
using AxisLocation = std::vector<AxisValue>;

// The names the instance's font carries: subfamily (name IDs 2 and 17), full name (4) and
// PostScript name (6). Empty ones are made from the location.
struct InstanceNames {
  QString subfamily, fullName, postscriptName;
};

// A static single font of face `faceIndex` of the file at `location` (values outside an
// axis are clamped to it), with its weight and width classes and style bits set from the
// location. Empty when the bytes are no variable font HarfBuzz reads or the outlines are
// neither TrueType nor CFF2.
QByteArray makeInstance(const QByteArray& file, int faceIndex, const AxisLocation& location,
                        const InstanceNames& names = {});

// The static font of named instance `instance` (from 0) of the face.
QByteArray makeNamedInstance(const QByteArray& file, int faceIndex, int instance, const QString& fullName = {});

// The name of what face `index` of the file at `path` shows: its named instance's (the
// instance's number plus one in the index's high half; for the face itself the one at its
// defaults, as fontconfig names it, else "Default"); empty for a face with no axes. Reads only the tables it needs (the file mapped).
QString instanceName(const QString& path, int index);

// "wght=650,wdth=80": the values by tag; nothing and `error` set when the text is not that.
AxisLocation parseAxisLocation(const QString& text, QString* error);

// A feature switched on (value 1) or off (0), as "smcp" and "-liga" say.
struct FeatureSetting {
  QString tag;
  bool on = true;
  bool operator==(const FeatureSetting& o) const { return tag == o.tag && on == o.on; }
};
using FeatureSettings = std::vector<FeatureSetting>;

// "smcp,onum,-liga": nothing and `error` set when an item is not a tag with an optional "-".
FeatureSettings parseFeatureSettings(const QString& text, QString* error);

// A single font whose layout tables apply the features as set for any shaper that applies
// only its default ones (Qt 6.4's has no way to be told others): a feature switched on is
// renamed to a default feature's tag the table does not use, one switched off to a tag no
// shaper knows. Features the font lacks are passed over; the font as it was when nothing
// is to change, or when it is no font.
QByteArray withFeatures(const QByteArray& font, const FeatureSettings& features);

}  // namespace tp
