/*
 * Turns point sizes into whole-pixel advances, whose sum is the constant row step that gives the
 * list's height and the rows to paint.
 */
#include "views/showall_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace views {

namespace {

// Extended precision and the nearest whole number, halves to even (the default rounding
// mode), as the advances have always been worked out.
int32_t roundAdvance(long double pixels) {
  const long double r = std::nearbyintl(pixels);
  // Clamped first, as converting an out-of-range value is undefined.
  return int32_t(
      std::clamp<long double>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // Plain division gives 0 for -3 / 35; -1 keeps a band above the list from selecting row 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

int32_t headingAdvance(int ppi) {
  return roundAdvance((long double)ppi * 10.5L * (1.0L / 72.0L));
}

int32_t sampleAdvance(int ppi, int32_t size) {
  return roundAdvance((long double)ppi * ((long double)size * 1.3L) * (1.0L / 72.0L));
}

int32_t listHeight(int64_t fonts, int32_t a, int32_t b) {
  const int64_t h = kListTop + fonts * (int64_t(a) + b) + a;
  // One below the maximum, so height + 1 still fits.
  return int32_t(std::clamp<int64_t>(h, 0, std::numeric_limits<int32_t>::max() - 1));
}

RowSpan rowsMeeting(int64_t top, int64_t bottom, int32_t a, int32_t b, int64_t fonts, int64_t reach) {
  const int64_t step = int64_t(a) + b;
  if (fonts <= 0 || bottom < top) return {};
  // No step to divide by: every row counts.
  if (step <= 0) return {0, fonts - 1};
  RowSpan span;
  // With a 14, b 21, reach 46 and top 100: 49 / 35 gives row 1.
  span.first = std::max<int64_t>(0, floorDiv(top - reach - kListTop, step));
  span.last = std::min<int64_t>(fonts - 1, floorDiv(bottom + reach - kListTop, step));
  return span;
}

}  // namespace views
