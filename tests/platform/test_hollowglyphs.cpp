// The program's FT_Load_Glyph: while a HollowGlyphs names a face, a load of it at its em size
// without bitmaps (Qt's PDF writer's, to rebuild its program) gives the glyph without its
// outline and with the advance of an ordinary load; any other load is FreeType's own.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <QByteArray>

#include "platform/hollowglyphs.h"

namespace {

struct Load {
  int points = 0;
  FT_Pos advance = 0;
};

Load load(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
  EXPECT_EQ(FT_Load_Glyph(face, glyph, flags), 0);
  return {face->glyph->outline.n_points, face->glyph->advance.x};
}

TEST(HollowGlyphs, OnlyTheNamedFacesAtTheirEmSizeForTheWritersLoad) {
  FT_Library ft = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  const QByteArray named = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const QByteArray other = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  FT_Face face = nullptr, otherFace = nullptr;
  ASSERT_EQ(FT_New_Face(ft, named.constData(), 0, &face), 0);
  ASSERT_EQ(FT_New_Face(ft, other.constData(), 0, &otherFace), 0);
  for (FT_Face f : {face, otherFace}) ASSERT_EQ(FT_Set_Char_Size(f, f->units_per_EM << 6, 0, 0, 0), 0);
  const FT_UInt glyph = FT_Get_Char_Index(face, 'g');
  const FT_UInt otherGlyph = FT_Get_Char_Index(otherFace, 'g');
  const Load plain = load(face, glyph, FT_LOAD_NO_BITMAP);
  const Load otherPlain = load(otherFace, otherGlyph, FT_LOAD_NO_BITMAP);
  ASSERT_GT(plain.points, 0);
  const long before = tp::hollowGlyphs();
  {
    const tp::HollowGlyphs hollow({{named, 0}});
    const Load h = load(face, glyph, FT_LOAD_NO_BITMAP);
    EXPECT_EQ(h.points, 0);
    EXPECT_EQ(h.advance, plain.advance);  // the widths the writer keeps
    EXPECT_EQ(load(face, glyph, FT_LOAD_DEFAULT).points, plain.points);  // another load
    EXPECT_EQ(load(otherFace, otherGlyph, FT_LOAD_NO_BITMAP).points, otherPlain.points);  // another face
    ASSERT_EQ(FT_Set_Char_Size(face, 40 << 6, 0, 72, 72), 0);  // another size
    EXPECT_GT(load(face, glyph, FT_LOAD_NO_BITMAP).points, 0);
    ASSERT_EQ(FT_Set_Char_Size(face, face->units_per_EM << 6, 0, 0, 0), 0);
  }
  EXPECT_EQ(tp::hollowGlyphs() - before, 1);
  EXPECT_EQ(load(face, glyph, FT_LOAD_NO_BITMAP).points, plain.points);  // gone with it
  FT_Done_Face(face);
  FT_Done_Face(otherFace);
  FT_Done_FreeType(ft);
}

}  // namespace
