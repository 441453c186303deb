#pragma once
// The two-way choice of the catalogue and the installation's summary.

// Returns a copy of the first value when the condition holds, else of the second.
template <typename T>
T IIf(bool condition, const T& a, const T& b) {
  return condition ? a : b;
}
