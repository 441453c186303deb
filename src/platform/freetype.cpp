/*
 * Opens font faces from a path or from bytes in memory and asks a face about its character maps.
 * The FreeType library is made on first use, and both ways of opening return an owning pointer,
 * null on failure.
 */
#include "platform/freetype.h"
#include "platform/pathbytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tp {

namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    // A failed start is kept as null, so later calls do not try again and both open functions
    // return null.
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

}  // namespace

FreeTypeFace openFreeTypeFace(const QString& path, int faceIndex) {
  FT_Face face = nullptr;
  if (!library() || FT_New_Face(library(), tp::pathBytes(path).constData(), faceIndex & 0xFFFF, &face) != 0)
    return nullptr;
  return FreeTypeFace(face);
}

FreeTypeFace openFreeTypeFace(const QByteArray& data, int faceIndex) {
  FT_Face face = nullptr;
  if (!library() || FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(data.constData()),
                                       FT_Long(data.size()), faceIndex & 0xFFFF, &face) != 0)
    return nullptr;
  return FreeTypeFace(face);
}

bool hasSymbolMapAlone(FT_Face face) {
  bool symbol = false, unicode = false;
  for (int i = 0; i < face->num_charmaps; ++i) {
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) symbol = true;
    if (face->charmaps[i]->encoding == FT_ENCODING_UNICODE) unicode = true;
  }
  return symbol && !unicode;
}

}  // namespace tp
