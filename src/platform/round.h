#pragma once
#include <cmath>

namespace tp {

// The rounding of every printout: to the nearest whole number, a value exactly halfway
// going to the even neighbour (the floating-point unit's default mode). The screen's
// layout scaling rounds halves away from zero and is a different helper.
inline int Round(double v) {
  return int(std::nearbyint(v));
}

}  // namespace tp
