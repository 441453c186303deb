#pragma once
// The fonts of a PDF part as Qt's writer made them, noted before the part ends: for each,
// the face's own file and the glyph of the file behind every code the page contents use,
// and the characters each code stands for. The join then puts the face's own font program
// into the file in place of the one Qt's writer rebuilt from glyph paths (see
// pdf/fontprograms.h), with a character map of its own.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace tp {

struct CanvasOp;

struct PartFont {
  int object = 0;          // the font's (Type0) object number in the part
  QByteArray file;         // the face's font file
  int index = 0;           // the face in the file; a named instance in the upper 16 bits
  bool embeddable = true;  // false: the face forbids embedding, and Qt drew its text as outlines
  std::vector<uint32_t> glyphs;       // by code: the glyph of the file
  std::vector<std::u32string> texts;  // by code: the characters it stands for (none: empty)
};

// Collects what the glyphs of a part's text stand for, document by document, and gives the
// part's fonts at its end.
class PartTexts {
public:
  PartTexts();
  ~PartTexts();
  PartTexts(const PartTexts&) = delete;
  PartTexts& operator=(const PartTexts&) = delete;

  // A document's text as the canvas recorded it.
  void add(const std::vector<CanvasOp>& ops);
  // The fonts Qt's PDF writer on painter holds now (before painter.end(), which drops them),
  // each code with its characters: those of the text it was shaped from where the glyph
  // stands for several (a ligature) or for one the font does not map to it (an alternate),
  // else the first character the face's character map gives it (one without a decomposition
  // of its own before one with). Empty when the painter
  // is not on Qt's PDF writer.
  std::vector<PartFont> fonts(QPainter& painter);
  void clear();

private:
  struct Face;
  Face* faceOf(const CanvasOp& op);
  static void shape(Face& face, QStringView text);
  std::map<std::pair<QString, unsigned>, Face*> byFont_;       // by the canvas's face name and style
  std::map<std::pair<QByteArray, int>, std::unique_ptr<Face>> faces_;  // by file and index
};

// A part's fonts kept in a file of their own until the join; false when it cannot be written.
bool writePartFonts(const QString& path, const std::vector<PartFont>& fonts);
// Nothing when the file is missing or not one of these.
std::vector<PartFont> readPartFonts(const QString& path);

}  // namespace tp
