#pragma once
// Hollow glyphs for Qt's PDF writer (see hollowglyphs.cpp): while a HollowGlyphs lives, the
// glyphs that Qt's writer loads at the em size to rebuild a face's font program come without
// outlines (their metrics as ever) for the faces it names, whose programs are replaced anyway.
#include <QByteArray>
#include <utility>
#include <vector>

namespace tp {

class HollowGlyphs {
public:
  // The faces by file and index in it (a named instance in the upper 16 bits).
  explicit HollowGlyphs(std::vector<std::pair<QByteArray, int>> faces);
  ~HollowGlyphs();
  HollowGlyphs(const HollowGlyphs&) = delete;
  HollowGlyphs& operator=(const HollowGlyphs&) = delete;
};

// How many glyphs were loaded hollow so far.
long hollowGlyphs();

}  // namespace tp
