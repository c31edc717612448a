#pragma once
// Point arithmetic shared by every drawable object: scaling by the zoom,
// snapping to the grid, quarter turns and mirroring about an axis.
//
// Coordinates come from files as well as from the mouse, so every result is
// clamped into the int32 range instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/geometry.h"

namespace vel {

// Inline: every point of every drawing moved or placed goes through these.

// Truncates toward zero; NaN gives 0 and values beyond the int32 range give
// its nearest end.
inline int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = double(std::numeric_limits<int32_t>::min());
  constexpr double kHigh = double(std::numeric_limits<int32_t>::max());
  if (value <= kLow) return std::numeric_limits<int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

// A screen coordinate from a page coordinate: trunc(value x zoom), the
// product formed in single precision as the stored zoom is.
inline int32_t ScaleCoordinate(int32_t value, float factor) {
  const float product = float(value) * factor;
  return TruncToInt32(double(product));
}

}  // namespace vel

// x = trunc(x * factor), y = trunc(y * factor).
void ScalePoint(vel::Point& point, float factor);

// out = (g * ((x + g/2) / g), likewise y) with truncating integer division,
// so negative coordinates round toward zero more often than away from it
// (-6 with grid 10 gives 0, -16 gives -10). Grid 0 leaves (x, y).
void SnapToGrid(vel::Point& out, int32_t x, int32_t y, int32_t grid);

// The offset of `point` from `centre`, turned by the angle whose sine and
// cosine are given, rounded half away from zero (below zero 0.50001 is
// taken off, so -0.5 stays 0). The centre is NOT added back.
void RotatePoint(vel::Point& out, const vel::Point& point, double sine, double cosine,
                 const vel::Point& centre);

// out = (axis - x, y).
void MirrorPoint(vel::Point& out, const vel::Point& point, int32_t axis);

// TRUE when the four corners of `inner` (left-top, right-bottom, left-bottom,
// right-top) lie in `outer` by the half-open point test: an inner rectangle
// that shares the outer one's right or bottom edge is not contained.
bool RectContainsRect(const vel::Rect& outer, const vel::Rect& inner);

bool PointEquals(const vel::Point& point, int32_t x, int32_t y);
