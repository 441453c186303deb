// FreeType's FT_Load_Glyph, with hollow glyphs for Qt's PDF writer.
//
// Qt 6.4's PDF writer rebuilds every font it embeds from glyph paths when its document ends:
// each glyph loaded at the em size (hinted: a TrueType font's instructions run for every
// glyph) and its outline written into a TrueType program, which is then compressed. The PDF
// printer puts each face's own font program in place of that one when it joins the parts
// (pdf/fontprograms.h), so for those faces the rebuild is thrown away, and it was about half
// of a Unicode Chart's time. For the faces a HollowGlyphs names, such a load (the writer's
// alone asks for a face at its em size without bitmaps) is made without hinting and gives
// the glyph without its outline: its advance, from which the writer takes the widths it
// keeps, is the same (at the em size a hinted advance is the unhinted one rounded to whole
// font units, which it already is). Every other load is FreeType's own.
//
// The program defines the function, so Qt's calls reach this one; it calls FreeType's.
#include "platform/hollowglyphs.h"

#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

using LoadGlyph = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);

LoadGlyph freetypeLoadGlyph() {
  static const LoadGlyph real = reinterpret_cast<LoadGlyph>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
  return real;
}

std::mutex g_mutex;
std::vector<std::pair<QByteArray, int>> g_faces;  // while a HollowGlyphs lives
std::atomic<bool> g_active{false};
std::atomic<long> g_hollow{0};

bool hollowFace(FT_Face face) {
  if (!face->stream || !face->stream->pathname.pointer || !face->size) return false;
  if (face->size->metrics.x_ppem != face->units_per_EM || face->size->metrics.y_ppem != face->units_per_EM)
    return false;
  const char* path = static_cast<const char*>(face->stream->pathname.pointer);
  const int index = int(face->face_index & 0x7FFFFFFF);
  const std::lock_guard lock(g_mutex);
  return std::any_of(g_faces.begin(), g_faces.end(), [&](const std::pair<QByteArray, int>& f) {
    return f.second == index && std::strcmp(f.first.constData(), path) == 0;
  });
}

}  // namespace

extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
  const LoadGlyph real = freetypeLoadGlyph();
  if (!real) return FT_Err_Unimplemented_Feature;
  if (!g_active.load(std::memory_order_acquire) || !face || load_flags != FT_LOAD_NO_BITMAP || !hollowFace(face))
    return real(face, glyph_index, load_flags);
  const FT_Error error = real(face, glyph_index, load_flags | FT_LOAD_NO_HINTING);
  if (!error && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    face->glyph->outline.n_points = 0;
    face->glyph->outline.n_contours = 0;
    g_hollow.fetch_add(1, std::memory_order_relaxed);
  }
  return error;
}

namespace tp {

HollowGlyphs::HollowGlyphs(std::vector<std::pair<QByteArray, int>> faces) {
  const std::lock_guard lock(g_mutex);
  g_faces = std::move(faces);
  g_active.store(!g_faces.empty(), std::memory_order_release);
}

HollowGlyphs::~HollowGlyphs() {
  const std::lock_guard lock(g_mutex);
  g_active.store(false, std::memory_order_release);
  g_faces.clear();
}

long hollowGlyphs() {
  return g_hollow.load(std::memory_order_relaxed);
}

}  // namespace tp
