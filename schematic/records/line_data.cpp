#include "schematic/records/line_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <type_traits>
#include <utility>

#include "schematic/records/point_helpers.h"

VEL_IMPLEMENT_SERIAL(TCLineData, 100)
VEL_IMPLEMENT_SERIAL(TCWaveFormDrawData, 100)

namespace {

// Degrees to radians by the divisor the stored drawings were made with.
constexpr double kDegreesPerRadian = 57.29577951308;

int32_t Sign(int64_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// An angle turned to the other side of the vertical axis.
int64_t MirrorAngle(int64_t angle) { return angle > 0 ? 180 - angle : -angle - 180; }

bool WithinTolerance(int64_t value, int64_t target, int64_t tolerance) {
  return value >= target - tolerance && value <= target + tolerance;
}

// A whole degree's cosine and sine, as the arc walk computes them.
struct Direction {
  double cosine;
  double sine;
};

Direction DirectionOf(int64_t degree) {
  const double angle = double(degree) / kDegreesPerRadian;
  return {std::cos(angle), std::sin(angle)};
}

// The walk takes whole degrees, and every start walks the thousands of
// arcs of the built-in symbols: a cosine and a sine per degree was most of
// that. The degrees arcs use are answered from a table made once, with the
// very same expression, so every point stays what it was; other degrees
// are computed as before.
class DirectionTable {
 public:
  static constexpr int64_t kLowest = -720;
  static constexpr int64_t kHighest = 1080;

  DirectionTable() {
    for (int64_t degree = kLowest; degree <= kHighest; ++degree) {
      directions_[size_t(degree - kLowest)] = DirectionOf(degree);
    }
  }

  Direction At(int64_t degree) const {
    if (degree < kLowest || degree > kHighest) return DirectionOf(degree);
    return directions_[size_t(degree - kLowest)];
  }

 private:
  std::array<Direction, size_t(kHighest - kLowest + 1)> directions_{};
};

const DirectionTable& Directions() {
  static const DirectionTable table;
  return table;
}

}  // namespace

TCLineData TCLineData::Line(vel::Point from, vel::Point to) {
  TCLineData line;
  line.first = from;
  line.second = to;
  return line;
}

TCLineData TCLineData::Arc(vel::Point centre, int32_t radius, int32_t startAngle, int32_t endAngle) {
  TCLineData arc;
  arc.kind = kArc;
  arc.first = centre;
  arc.radius = radius;
  arc.startAngle = startAngle;
  arc.endAngle = endAngle;
  return arc;
}

void TCLineData::Serialize(vel::Archive& ar) {
  ar.Transfer(kind);
  ar.Transfer(scale);
  ar.Transfer(first);
  ar.Transfer(second);
  ar.Transfer(radius);
  ar.Transfer(startAngle);
  ar.Transfer(endAngle);
  if (ar.IsStoring()) return;
  if (IsArc()) {
    SetSweep(vel::SaturateToInt32(std::llabs(int64_t(endAngle) - int64_t(startAngle))));
  }
  Rasterise();
}

int32_t TCLineData::Rasterise() { return IsArc() ? RasteriseArc() : RasteriseLine(); }

int32_t TCLineData::RasteriseArc() {
  int64_t sweep = Sweep();
  if (sweep == 0) {
    sweep = int64_t(endAngle) - int64_t(startAngle);
    SetSweep(vel::SaturateToInt32(sweep));
  }
  sweep = std::min<int64_t>(std::llabs(sweep), kMaxSweep);

  // One point a degree, fewer where a small radius repeats a pixel: the
  // walk gathers them in a buffer kept for the next arc, and the arc keeps
  // only what it uses (a tabled symbol holds hundreds of small arcs).
  static thread_local std::vector<TCDrawLineData> arc;
  arc.clear();
  arc.reserve(size_t(sweep));
  const DirectionTable& directions = Directions();
  for (int64_t j = 0; j < sweep; ++j) {
    const Direction direction = directions.At(int64_t(startAngle) + j);
    TCDrawLineData point;
    point.x = vel::SaturateToInt32(int64_t(first.x) + vel::TruncToInt32(direction.cosine * radius));
    point.y = vel::SaturateToInt32(int64_t(first.y) + vel::TruncToInt32(direction.sine * radius));
    if (!arc.empty() && arc.back().x == point.x && arc.back().y == point.y) continue;
    arc.push_back(point);
  }
  points = std::vector<TCDrawLineData>(arc.begin(), arc.end());
  return int32_t(sweep);
}

int32_t TCLineData::RasteriseLine() {
  const int64_t steps = std::max(std::llabs(int64_t(second.x) - first.x), std::llabs(int64_t(second.y) - first.y));
  if (steps > kMaxLineSteps) return -vel::SaturateToInt32(steps);
  // The walk fills the old points' buffer: lines made again at every
  // mouse move allocate nothing.
  points.clear();
  points.reserve(size_t(steps + 2));
  AppendLinePixels(first, second, points);
  return 0;
}

void TCLineData::AppendLinePixels(vel::Point from, vel::Point to, std::vector<TCDrawLineData>& out) {
  const int64_t dx = int64_t(to.x) - from.x;
  const int64_t dy = int64_t(to.y) - from.y;
  const int64_t adx = std::llabs(dx);
  const int64_t ady = std::llabs(dy);
  const int64_t steps = std::max(adx, ady);
  // A counting walk: each counter gathers its axis's share of a step and
  // moves one pixel whenever it passes the step count. The first round
  // never moves, so the second point repeats the first and is dropped.
  int64_t x = from.x;
  int64_t y = from.y;
  int64_t xCounter = 0;
  int64_t yCounter = 0;
  for (int64_t round = 0; round < steps + 2; ++round) {
    if (out.empty() || out.back().x != x || out.back().y != y) {
      TCDrawLineData point;
      point.x = int32_t(x);
      point.y = int32_t(y);
      out.push_back(point);
    }
    xCounter += adx;
    yCounter += ady;
    if (xCounter > steps) {
      x += Sign(dx);
      xCounter -= steps;
    }
    if (yCounter > steps) {
      y += Sign(dy);
      yCounter -= steps;
    }
  }
}

namespace {

// Every field of a line but its points. CopyGeometry copies exactly these
// and SameGeometryAs compares exactly these: a field added to the line is
// added here once, and both follow.
template <class Line>
auto GeometryFields(Line& line) {
  return std::tie(line.kind, line.first, line.second, line.startAngle, line.endAngle, line.radius,
                  line.scale, line.firstShown, line.shownCount);
}

// Floats by their bits, so a NaN read from a damaged table still matches
// itself; everything else by its own ==.
template <class T>
bool SameField(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else {
    return a == b;
  }
}

}  // namespace

void TCLineData::CopyGeometry(const TCLineData& source) {
  points.clear();
  GeometryFields(*this) = GeometryFields(source);
}

bool TCLineData::SameGeometryAs(const TCLineData& other) const {
  const auto mine = GeometryFields(*this);
  const auto theirs = GeometryFields(other);
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (SameField(std::get<I>(mine), std::get<I>(theirs)) && ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(mine)>>{});
}

void TCLineData::Scale(float factor) {
  ScaleEnds(factor);
  Rasterise();
}

void TCLineData::ScaleEnds(float factor) {
  ScalePoint(first, factor);
  if (IsArc()) {
    radius = vel::ScaleCoordinate(radius, factor);
  } else {
    ScalePoint(second, factor);
  }
}

void TCLineData::Rotate(const vel::Point& centre, double sine, double cosine) {
  RotatePoint(first, first, sine, cosine, centre);
  if (!IsArc()) RotatePoint(second, second, sine, cosine, centre);
}

void TCLineData::AddToAngles(int32_t degrees) {
  startAngle = vel::SaturateToInt32(int64_t(startAngle) + degrees);
  endAngle = vel::SaturateToInt32(int64_t(endAngle) + degrees);
}

void TCLineData::Mirror(int32_t axis) {
  MirrorPoint(first, first, axis);
  if (!IsArc()) {
    MirrorPoint(second, second, axis);
    return;
  }
  // Mirroring reverses the direction of travel, so the ends swap too.
  const int32_t mirroredStart = vel::SaturateToInt32(MirrorAngle(startAngle));
  const int32_t mirroredEnd = vel::SaturateToInt32(MirrorAngle(endAngle));
  startAngle = mirroredEnd;
  endAngle = mirroredStart;
  if (startAngle == endAngle) endAngle = vel::SaturateToInt32(int64_t(startAngle) + 360);
}

bool TCLineData::ClipToRectangle(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width < 0 || height < 0) return false;
  struct End {
    int64_t x;
    int64_t y;
  };
  End a{int64_t(first.x) - left, int64_t(first.y) - top};
  End b{int64_t(second.x) - left, int64_t(second.y) - top};
  const int64_t w = width;
  const int64_t h = height;
  if ((a.x > w && b.x > w) || (a.x < 0 && b.x < 0) || (a.y > h && b.y > h) ||
      (a.y < 0 && b.y < 0)) {
    return false;
  }

  if (a.x == b.x) {
    a.y = std::clamp<int64_t>(a.y, 0, h);
    b.y = std::clamp<int64_t>(b.y, 0, h);
  } else if (a.y == b.y) {
    a.x = std::clamp<int64_t>(a.x, 0, w);
    b.x = std::clamp<int64_t>(b.x, 0, w);
  } else {
    if (b.x < a.x) std::swap(a, b);
    // Both ends slide along the original line; the product is formed
    // before the truncating division, as the stored traces were clipped.
    const End p = a;
    const End q = b;
    bool overflow = false;
    auto along = [&overflow](int64_t from, int64_t offset, int64_t rise, int64_t run) {
      int64_t product = 0;
      if (__builtin_mul_overflow(offset, rise, &product)) {
        overflow = true;
        return from;
      }
      return from + product / run;
    };
    auto yAt = [&](int64_t x) { return along(p.y, x - p.x, q.y - p.y, q.x - p.x); };
    auto xAt = [&](int64_t y) { return along(p.x, y - p.y, q.x - p.x, q.y - p.y); };
    auto pullInside = [&](End& e) {
      if (e.x < 0) {
        e = {0, yAt(0)};
      } else if (e.x > w) {
        e = {w, yAt(w)};
      }
      if (e.y < 0) {
        e = {xAt(0), 0};
      } else if (e.y > h) {
        e = {xAt(h), h};
      }
    };
    pullInside(a);
    pullInside(b);
    if (overflow) return false;
  }

  auto inside = [&](const End& e) { return e.x >= 0 && e.x <= w && e.y >= 0 && e.y <= h; };
  if (!inside(a) || !inside(b)) return false;
  first = vel::Point(int32_t(a.x + left), int32_t(a.y + top));
  second = vel::Point(int32_t(b.x + left), int32_t(b.y + top));
  return true;
}

void TCLineData::Merge(TCLineData& other) {
  second = other.second;
  const size_t n = points.size();
  const size_t m = other.points.size();
  if (m == 0) return;
  // A shown count beyond the other record's points would copy past its end.
  if (other.shownCount < 0) other.shownCount = 0;
  if (size_t(other.shownCount) > m) other.shownCount = int32_t(m);
  const size_t t = size_t(other.shownCount);
  const size_t s = size_t(std::max(shownCount, 0));
  auto copyAt = [&](size_t at, size_t count) {
    std::copy_n(other.points.begin(), count, points.begin() + ptrdiff_t(at));
  };

  if (n == 0) {
    firstShown = other.firstShown;
    shownCount = other.shownCount;
    points.assign(m, TCDrawLineData());
    // A shown count of 0 means all points, here as everywhere else.
    copyAt(0, t == 0 ? m : t);
  } else if (s == 0 && t == 0) {
    points.insert(points.end(), other.points.begin(), other.points.end());
  } else if (s == 0) {
    points.resize(2 * (n + t));
    copyAt(n, t);
    firstShown = 0;
    shownCount = int32_t(n + t);
  } else {
    const size_t take = t == 0 ? m : t;
    // Room to spare so that a growing trace does not reallocate every time.
    if (s + take >= n) points.resize(2 * (s + take));
    copyAt(s, take);
    firstShown = int32_t(s);
    shownCount = int32_t(s + take);
  }
}

int32_t TCLineData::FindPointByX(int32_t x, int32_t tolerance) const {
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].x == x || WithinTolerance(points[i].x, x, tolerance)) return int32_t(i);
  }
  return -1;
}

bool TCLineData::IsPointXNear(int32_t index, int32_t& coordinate, int32_t tolerance) const {
  if (index < 0 || size_t(index) >= points.size()) return false;
  const int32_t wanted = coordinate;
  coordinate = points[size_t(index)].x;
  return WithinTolerance(coordinate, wanted, tolerance);
}

bool TCLineData::IsPointYNear(int32_t index, int32_t& coordinate, int32_t tolerance) const {
  if (index < 0 || size_t(index) >= points.size()) return false;
  const int32_t wanted = coordinate;
  coordinate = points[size_t(index)].y;
  return WithinTolerance(coordinate, wanted, tolerance);
}

int32_t TCLineData::FindPointNear(int32_t x, int32_t y, int32_t tolerance) const {
  const auto exact = std::find_if(points.begin(), points.end(),
                                  [x](const TCDrawLineData& p) { return p.x == x; });
  if (exact == points.end()) return -1;
  const int32_t x0 = exact->x;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].y == y && WithinTolerance(points[i].x, x0, tolerance)) return int32_t(i);
  }
  return -1;
}

void TCWaveFormDrawData::Serialize(vel::Archive&) {}
