#pragma once
// What a font file says of itself, face by face: every name record, the file's format and
// size, the OS/2 classes and embedding bits, the metrics, the glyphs and characters with
// the Unicode blocks and fontconfig languages they cover, the OpenType features of each
// script, the variable axes and named instances, the tables present. Read from the file's
// bytes with FreeType and HarfBuzz after the table directory and the naming table have
// been checked: a face whose tables lie about where they are, whose naming table is
// damaged or too large, gets an error of its own and no facts at all. No widget in here:
// the Font Information sheet and window, typarium --info and the fuzzer read the same.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tp {

struct NameFact {
  int nameId = 0;
  int platformId = 0, encodingId = 0, languageId = 0;
  QString language;  // a BCP 47 tag ("en-US", "de"), empty when the record names none
  QString text;      // the decoded text; empty with `undecoded` set when the encoding is unknown
  bool undecoded = false;
  int byteLength = 0;
};

struct FeatureFact {
  QString tag;   // "liga"
  QString name;  // the font's own name (stylistic sets, character variants), else the registered one
};

struct ScriptFact {
  QString table;  // "GSUB" or "GPOS"
  QString script;  // "latn"
  QStringList languages;  // its language systems besides the default one ("TRK ", ...)
  std::vector<FeatureFact> features;  // of every language system, in tag order
};

struct AxisFact {
  QString tag;
  QString name;
  double minimum = 0, defaultValue = 0, maximum = 0;
  bool hidden = false;
};

struct InstanceFact {
  QString name;            // its subfamily name ("Bold Condensed")
  QString postScriptName;  // empty when the font gives none
  std::vector<double> coordinates;  // one per axis
};

struct BlockFact {
  QString name;  // "Greek and Coptic"
  char32_t first = 0, last = 0;
  int mapped = 0, assigned = 0;
};

struct FaceFacts {
  QString path;
  qint64 fileSize = 0;
  int faceIndex = 0;
  int faceCount = 1;
  QString format;  // "TrueType", "OpenType (CFF)", "OpenType (CFF2)", "Type 1", "PCF", ...
  bool collection = false;
  bool variable = false;
  bool scalable = true;

  std::vector<NameFact> names;  // in the file's order

  bool hasOs2 = false;
  int os2Version = 0;
  int weightClass = 0, widthClass = 0;
  std::array<uint8_t, 10> panose{};
  uint16_t fsType = 0;
  QString vendorId;

  int unitsPerEm = 0;
  int ascender = 0, descender = 0, lineGap = 0;  // hhea (FreeType's, for other formats)
  int typoAscender = 0, typoDescender = 0, typoLineGap = 0, winAscent = 0, winDescent = 0;
  int xHeight = 0, capHeight = 0;  // 0 when the font does not say

  int glyphCount = 0;
  int characterCount = 0;
  std::vector<BlockFact> blocks;
  QStringList languages;  // fontconfig's language tags whose characters the face holds

  std::vector<ScriptFact> scripts;
  std::vector<AxisFact> axes;
  std::vector<InstanceFact> instances;
  QStringList tables;  // tags in the directory's order
};

struct FaceResult {
  int faceIndex = 0;
  std::optional<FaceFacts> facts;
  QString error;  // why there are no facts ("the table 'name' lies past the end of the file")
};

// The faces of the font file in `data` (one for a single font, each of a collection), in
// index order. `path` is only recorded. A file that is no font at all gives one result
// with its error.
std::vector<FaceResult> readFontFacts(const QByteArray& data, const QString& path = {});
// One face of it; an index the file does not hold is an error.
FaceResult readFaceFacts(const QByteArray& data, int faceIndex, const QString& path = {});

// The file at path, read whole (a regular file only, at most kMaxFontFileBytes). Its faces,
// or one result with the reason it could not be read.
std::vector<FaceResult> readFontFileFacts(const QString& path);
FaceResult readFontFileFaceFacts(const QString& path, int faceIndex);
inline constexpr qint64 kMaxFontFileBytes = qint64(256) << 20;
// A naming table larger than this is refused.
inline constexpr uint32_t kMaxNameTableBytes = uint32_t(2) << 20;

// What a name ID stands for ("Family", "Licence URL"); "Name 256" past the registered ones.
QString nameIdLabel(int nameId);
// The OS/2 weight class in words ("Bold"), width class ("Semi-condensed").
QString weightClassName(int weightClass);
QString widthClassName(int widthClass);
// The embedding bits in words: "Installable", "Restricted licence: no embedding", ...,
// with "no subsetting" and "bitmaps only" added.
QString embeddingText(uint16_t fsType);
// Whether the bits allow a document to embed the font (any form but restricted, and not
// bitmaps only).
bool embeddingAllowed(uint16_t fsType);
// The registered name of an OpenType feature tag ("Standard Ligatures"), empty when unknown.
QString featureRegisteredName(const QString& tag);
// The text of a name ID in the face's best language (English first, then the first
// given), or empty.
QString bestName(const FaceFacts& facts, int nameId);

}  // namespace tp
