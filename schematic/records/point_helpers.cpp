#include "schematic/records/point_helpers.h"

#include <cmath>
#include <limits>

void ScalePoint(vel::Point& point, float factor) {
  point.x = vel::ScaleCoordinate(point.x, factor);
  point.y = vel::ScaleCoordinate(point.y, factor);
}

namespace {

int32_t Snap(int32_t value, int32_t grid) {
  // In 64 bits: a coordinate near the int32 limits must not overflow.
  const int64_t g = grid;
  return vel::SaturateToInt32(((int64_t(value) + g / 2) / g) * g);
}

// Half away from zero, with the slightly larger step below zero that keeps
// tiny negative products of sine and cosine at 0.
int32_t RoundForRotation(double value) {
  return vel::TruncToInt32(value >= 0.0 ? value + 0.5 : value - 0.50001);
}

}  // namespace

void SnapToGrid(vel::Point& out, int32_t x, int32_t y, int32_t grid) {
  if (grid == 0) {
    out = vel::Point(x, y);
    return;
  }
  out = vel::Point(Snap(x, grid), Snap(y, grid));
}

void RotatePoint(vel::Point& out, const vel::Point& point, double sine, double cosine,
                 const vel::Point& centre) {
  const double dx = double(point.x) - double(centre.x);
  const double dy = double(point.y) - double(centre.y);
  out = vel::Point(RoundForRotation(dx * cosine - dy * sine),
                   RoundForRotation(dx * sine + dy * cosine));
}

void MirrorPoint(vel::Point& out, const vel::Point& point, int32_t axis) {
  out = vel::Point(vel::SaturateToInt32(int64_t(axis) - point.x), point.y);
}

bool RectContainsRect(const vel::Rect& outer, const vel::Rect& inner) {
  return outer.PtInRect({inner.left, inner.top}) && outer.PtInRect({inner.right, inner.bottom}) &&
         outer.PtInRect({inner.left, inner.bottom}) && outer.PtInRect({inner.right, inner.top});
}

bool PointEquals(const vel::Point& point, int32_t x, int32_t y) {
  return point.x == x && point.y == y;
}
