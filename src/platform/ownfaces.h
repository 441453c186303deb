#pragma once
// Faces of font files that are not installed, added to this program alone (never to the
// user's font folder or to fontconfig's cache; Qt reads a private copy in a temporary
// folder of this process) for as long as something holds them: the preview's sample, a
// print job's faces.
//
// Qt's matching goes by family name, and nothing in it promises a file's own face when the
// file's family is also an installed one (a newer version of an installed font is the
// common case). So the face is registered under a family name of our own that no other
// font has: its bytes (a collection's face taken out as a font of its own) with every
// family name record replaced by that name. Its PostScript name, full name and style stay,
// so a printed PDF embeds it under its own PostScript name. Draw it by asking for that
// family (OwnFace::family) through the usual fonts: faces.h knows it, with its symbol map.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/instances.h"

namespace tp {

struct OwnFace {
  QString family;          // the family it is registered under, this program's own
  QString fullName;        // the name it is shown by (the caller's; a print trace's face)
  QString postscriptName;  // as the font has it (name ID 6)
  bool bold = false;       // the font's own flags (OS/2 and head), nothing synthesised
  bool italic = false;
  bool symbol = false;     // drawn through a Microsoft symbol map alone
  int qtId = -1;           // the application font's id
  QString file;            // the private copy Qt reads it from
  QString source;          // the font file it was made from, and its index there
  int sourceIndex = 0;
};

// Registers face `index` of the font file at `path` (an index with a named instance's
// number plus one in its high 16 bits, as FreeType numbers them: that instance, made a
// static font of its own by instances.h); removed again when the last holder
// lets go. Nothing when the file or face cannot be read or Qt refuses it (with the reason
// in `why`, when given: "FreeType cannot read the face", ...). The same (path, index) held
// twice is registered once.
std::shared_ptr<const OwnFace> loadOwnFace(const QString& path, int index, const QString& fullName = {},
                                           QString* why = nullptr);

// Face `index` of the file as loadOwnFace makes it, at the place on the axes (those given
// at their values, clamped; the others where the face or its named instance has them) and
// with the features switched as given (instances.h); loadOwnFace's face when neither is.
std::shared_ptr<const OwnFace> loadDerivedFace(const QString& path, int index, const AxisLocation& axes,
                                               const FeatureSettings& features, const QString& fullName = {});

// The face registered under this family, if one is (for faces.h and the canvas).
const OwnFace* ownFaceByFamily(const QString& family);
// The name a canvas font's face is told by: a file's face's full name, else the name.
QString shownFaceName(const QString& faceName);

// The font data of face `index` of a file's bytes as a single font whose family names are
// all `family` (exposed for tests). Empty when the bytes are no font or have no such face.
QByteArray singleFaceWithFamily(const QByteArray& file, int index, const QString& family);

// A naming table with the records of `names` (a Microsoft English and a Macintosh one for
// each) in place of those the table has of the same IDs, and none of the IDs `dropped`.
// Empty when the table is unreadable.
QByteArray nameTableWith(const QByteArray& table, const std::vector<std::pair<std::uint16_t, QString>>& names,
                         const std::vector<std::uint16_t>& dropped = {});
// A single font of these tables (tag, data), in the order given.
QByteArray sfntOf(std::uint32_t version, const std::vector<std::pair<std::uint32_t, QByteArray>>& tables);

}  // namespace tp
