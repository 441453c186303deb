#pragma once
// Fonts opened with FreeType, for what fontconfig does not tell: a face's character maps
// and style flags. One FreeType library for the program, used from the main thread.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <memory>

class QByteArray;
class QString;

namespace tp {

struct FreeTypeFaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// An open FreeType face, closed when it goes.
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceCloser>;

// The face of the font file at path. The low 16 bits of faceIndex select the face in a
// collection; the high ones a named instance, which has the character maps of its font,
// so they are left out. Null when FreeType cannot open it.
FreeTypeFace openFreeTypeFace(const QString& path, int faceIndex);
// Face `faceIndex` (low 16 bits) of a font in memory, which must outlive the face. Null
// when FreeType cannot open it.
FreeTypeFace openFreeTypeFace(const QByteArray& data, int faceIndex = 0);

// Whether the face draws through a Microsoft symbol character map alone: it has one, and
// no Unicode map.
bool hasSymbolMapAlone(FT_Face face);

}  // namespace tp
