#pragma once
// The plain-value pixel mappings of a signal, one value at a time: the
// signal's own index mappings and the graph's trace builder (which maps
// only a column's extremes) share them, so both put a value on the same
// pixel.

#include <climits>
#include <cmath>

#include "results/model/signal.h"

namespace vel {

// Truncation toward zero, kept inside the int range (a value far off the
// axis must not turn into an arbitrary pixel); NaN gives 0.
inline int PixelOfMappedValue(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(INT_MAX)) return INT_MAX;
  if (value <= double(INT_MIN)) return INT_MIN;
  return int(value);
}

// `value` as an x-axis signal maps it on scale `s` (plain values, linear
// axis), with the y signal's gain and offset.
inline int XPixelOfValue(const TCSignal::PixelScale& s, double value, double gain, double offset) {
  return PixelOfMappedValue((value * gain + offset) * s.pixelsPerUnit + s.origin + 0.5);
}

// `value` on a signal's own magnitude scale `s` (plain values, linear axis).
inline int MagnitudePixelOfValue(const TCSignal::PixelScale& s, double value) {
  return PixelOfMappedValue((value * s.gain + s.offset) * s.pixelsPerUnit + s.origin + 0.5);
}

}  // namespace vel
