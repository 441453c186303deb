#pragma once

namespace tp {

// Shows the hourglass for as long as it lives, so that an error cannot leave it on.
class HourglassCursor {
public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace tp
