#pragma once
// The layout of the Show All Selected list: each font takes a heading line of a fixed
// advance and a sample line of an advance that follows the size, so every row's place
// is known from its number, and the rows that meet a rectangle from its edges.
#include <cstdint>

namespace views {

// The list starts 5 pixels down; the names and samples start 5 pixels in.
constexpr int kListTop = 5;
constexpr int kListLeft = 5;
// Sizes beyond this paint nothing: rows of such a size would soon make the list taller
// than any height can hold.
constexpr int32_t kMaxSampleSize = 1000;

// 10.5 points and 1.3 times the size, in pixels at ppi pixels per inch, each rounded to
// the nearest whole number, halves to even.
int32_t headingAdvance(int ppi);
int32_t sampleAdvance(int ppi, int32_t size);

// 5 + n x (a + b) + a: the list's height with n fonts, kept within a 32-bit height.
int32_t listHeight(int64_t fonts, int32_t a, int32_t b);

// The rows, first to last, whose drawing may reach into the band top..bottom (inclusive
// pixel rows). A row draws from its top down to its sample line and, with a tall font, a
// little beyond; reach is how far, in pixels, beyond its own band a row may draw.
struct RowSpan {
  int64_t first = 0;
  int64_t last = -1;  // empty when last < first
};
RowSpan rowsMeeting(int64_t top, int64_t bottom, int32_t a, int32_t b, int64_t fonts, int64_t reach);

}  // namespace views
