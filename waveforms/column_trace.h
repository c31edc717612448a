#pragma once
// A trace's pixels built column by column. For an x mapping that only
// grows (or only shrinks) the visible points are found by binary search,
// and each pixel column keeps its first, least, greatest and last row: a
// column then costs at most two segments (the link from the previous
// column's last point, and its own vertical span), whatever the number of
// points behind it, and the pixels are those of joining every point to the
// next. An x mapping that turns back draws point to point but keeps no
// pixel twice, so no trace outgrows its plot.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "schematic/records/line_data.h"
#include "waveforms/trace_raster.h"

namespace vel {

struct ColumnTrace {
  std::vector<TCDrawLineData> points;
  size_t segments = 0;      // segments rasterised
  int32_t firstColumn = -1;  // first and last column (from the clip's left) drawn at
  int32_t lastColumn = -1;
  size_t lastPoint = 0;     // last point index walked
  size_t mostInAColumn = 0;  // most segments any one column took
};

// Pixels are gathered in a buffer kept for the thread's next trace and
// then copied out at their exact size by Finish(): a fresh buffer grown by
// doubling touches twice the memory, and every new page costs a fault. A
// buffer grown past a few megabytes is freed, not kept.
class TraceScratchLease {
 public:
  explicit TraceScratchLease(std::vector<TCDrawLineData>& points);
  // Without Finish() (a build that threw) the points are dropped.
  ~TraceScratchLease();
  TraceScratchLease(const TraceScratchLease&) = delete;
  TraceScratchLease& operator=(const TraceScratchLease&) = delete;

  // The gathered points into the caller's vector at their exact size.
  void Finish();

 private:
  std::vector<TCDrawLineData>& points_;
  bool finished_ = false;
};

// The bytes the calling thread keeps for its next trace.
size_t TraceScratchKeptBytes();

// Where one column stands while the walk is inside it.
class ColumnWalk {
 public:
  ColumnWalk(const TraceClip& clip, std::vector<int32_t>* pointIndex, ColumnTrace& out)
      : clip_(clip), pointIndex_(pointIndex), out_(out) {}

  void Start(Point p, size_t index);
  // The next point; a new column closes the one before.
  void Add(Point p, size_t index) {
    if (p.x == x_) {
      if (p.y < low_) low_ = p.y;
      if (p.y > high_) high_ = p.y;
      last_ = p.y;
      index_ = index;
      return;
    }
    NextColumn(p, index);
  }
  // A whole run of points in column `x` at once: the first at row `first`
  // (index `firstIndex`), the least and greatest rows among them, the last
  // at row `last` (index `lastIndex`). The same as adding them one by one.
  void AddColumn(int32_t x, int32_t first, size_t firstIndex, int32_t low, int32_t high,
                 int32_t last, size_t lastIndex) {
    if (x != x_) NextColumn(Point(x, first), firstIndex);
    if (low < low_) low_ = low;
    if (high > high_) high_ = high;
    last_ = last;
    index_ = lastIndex;
  }
  void Finish();

 private:
  void NextColumn(Point p, size_t index);
  void CloseColumn();
  void Record(int32_t x, size_t index);

  TraceClip clip_;
  std::vector<int32_t>* pointIndex_;
  ColumnTrace& out_;
  int32_t x_ = 0;
  int32_t low_ = 0;
  int32_t high_ = 0;
  int32_t last_ = 0;
  size_t index_ = 0;
  bool seen_ = false;  // something of the column was drawn
  size_t columnSegments_ = 0;
};

// The points `begin` .. `end` - 1 worth walking for a monotonic x mapping
// (`columnOf`: index -> pixel column): those inside the plot's columns and
// one either side, the links into and out of the plot.
struct VisiblePoints {
  size_t from = 0;
  size_t to = 0;
};
template <class ColumnOf>
VisiblePoints FindVisiblePoints(ColumnOf&& columnOf, size_t begin, size_t end, bool ascending,
                                const TraceClip& clip) {
  const int64_t left = clip.left;
  const int64_t right = int64_t(clip.left) + clip.width;
  // Points before the plot's left (right, when descending) and after it.
  auto before = [&](size_t i) {
    const int64_t x = columnOf(i);
    return ascending ? x < left : x > right;
  };
  auto within = [&](size_t i) {
    const int64_t x = columnOf(i);
    return ascending ? x <= right : x >= left;
  };
  size_t a = begin, b = end;  // first point not before the plot
  while (a < b) {
    const size_t m = a + (b - a) / 2;
    if (before(m)) a = m + 1; else b = m;
  }
  const size_t lo = a;
  b = end;  // first point past the plot
  while (a < b) {
    const size_t m = a + (b - a) / 2;
    if (within(m)) a = m + 1; else b = m;
  }
  const size_t hi = a;
  return VisiblePoints{lo > begin ? lo - 1 : begin, hi < end ? hi + 1 : end};
}

// The least and greatest of `v[from .. to)`, and whether any is NaN (whose
// place no extreme tells).
struct ValueSpan {
  double low;
  double high;
  bool nan;
};
ValueSpan SpanOfValues(const double* v, size_t from, size_t to);

// One column of a monotonic trace as the first pass finds it: where its
// points are and the rows of its first, least, greatest and last values.
struct ColumnSummary {
  int32_t x = 0;
  int32_t first = 0;
  int32_t low = 0;
  int32_t high = 0;
  int32_t last = 0;
  size_t firstIndex = 0;
  size_t lastIndex = 0;
  bool nan = false;  // a NaN among its values: walked point by point
};

// An upper bound of the pixels a segment of `steps` steps leaves inside a
// plot whose longer side is `side`: clipping never lengthens it (but for
// the rounding of the clipped ends).
inline size_t SegmentPixelBound(int64_t steps, int64_t side) { return size_t(std::min(steps, side)) + 3; }

// Plain values on linear axes with a monotonic x: each column's points are
// found by a galloping search on `columnOf` (index -> pixel column) and
// only the column's first, least, greatest and last values go through
// `rowOf` (value -> pixel row, monotonic in the value). The pixels are
// those BuildMonotonicTrace gives; the values in between are only compared.
// A first pass sums the columns up (O(width) memory) and bounds the pixel
// count, so the pixels land in one buffer allocated once.
template <class ColumnOf, class RowOf>
ColumnTrace BuildMonotonicColumns(ColumnOf&& columnOf, const double* ys, RowOf&& rowOf, size_t begin,
                                  size_t end, bool ascending, const TraceClip& clip,
                                  std::vector<int32_t>* pointIndex) {
  ColumnTrace out;
  if (end <= begin) return out;
  const VisiblePoints visible = FindVisiblePoints(columnOf, begin, end, ascending, clip);
  const size_t to = visible.to;
  const int64_t side = std::max<int64_t>(clip.width, clip.height) + 1;
  std::vector<ColumnSummary> columns;
  columns.reserve(std::min<size_t>(to - visible.from, size_t(clip.width) + 4));
  const Point start(columnOf(visible.from), rowOf(ys[visible.from]));
  size_t bound = 1;
  bool anyNaN = false;
  Point previous = start;
  for (size_t i = visible.from + 1; i < to;) {
    ColumnSummary column;
    column.x = columnOf(i);
    // The column's last point: gallop out, then halve back in.
    size_t inside = i, step = 1;
    size_t outside = to;
    while (inside + step < to) {
      if (columnOf(inside + step) != column.x) {
        outside = inside + step;
        break;
      }
      inside += step;
      step *= 2;
    }
    while (outside - inside > 1) {
      const size_t m = inside + (outside - inside) / 2;
      if (columnOf(m) == column.x) inside = m; else outside = m;
    }
    column.firstIndex = i;
    column.lastIndex = inside;
    const ValueSpan span = SpanOfValues(ys, i, inside + 1);
    column.nan = span.nan;
    anyNaN = anyNaN || span.nan;
    if (!span.nan) {
      const int32_t a = rowOf(span.low), b = rowOf(span.high);
      column.first = rowOf(ys[i]);
      column.low = std::min(a, b);
      column.high = std::max(a, b);
      column.last = rowOf(ys[inside]);
      const int64_t link = std::max(std::llabs(int64_t(column.x) - previous.x),
                                    std::llabs(int64_t(column.first) - previous.y));
      const int64_t height = int64_t(std::max(column.high, previous.y)) - std::min(column.low, previous.y);
      bound += SegmentPixelBound(link, side) + SegmentPixelBound(height, side);
      previous = Point(column.x, column.last);
    }
    columns.push_back(column);
    i = inside + 1;
  }
  // A NaN's row is not between the extremes' rows: such a trace gathers
  // its pixels as the point walk does.
  std::optional<TraceScratchLease> lease;
  if (anyNaN) lease.emplace(out.points);
  else out.points.reserve(bound);
  ColumnWalk walk(clip, pointIndex, out);
  walk.Start(start, visible.from);
  for (const ColumnSummary& column : columns) {
    if (column.nan) {
      for (size_t k = column.firstIndex; k <= column.lastIndex; ++k) walk.Add(Point(column.x, rowOf(ys[k])), k);
    } else {
      walk.AddColumn(column.x, column.first, column.firstIndex, column.low, column.high, column.last,
                     column.lastIndex);
    }
  }
  walk.Finish();
  if (lease) lease->Finish();
  out.lastPoint = to - 1;
  return out;
}

// Points `begin` .. `end` - 1 through `pixelOf` (index -> Point, absolute
// pixels); `ascending` says which way the x mapping runs. `pointIndex`, when
// given, receives per column the last point drawn there.
template <class PixelOf>
ColumnTrace BuildMonotonicTrace(PixelOf&& pixelOf, size_t begin, size_t end, bool ascending,
                                const TraceClip& clip, std::vector<int32_t>* pointIndex) {
  ColumnTrace out;
  if (end <= begin) return out;
  const VisiblePoints visible =
      FindVisiblePoints([&](size_t i) { return pixelOf(i).x; }, begin, end, ascending, clip);
  const size_t from = visible.from;
  const size_t to = visible.to;
  {
    TraceScratchLease lease(out.points);
    ColumnWalk walk(clip, pointIndex, out);
    walk.Start(pixelOf(from), from);
    for (size_t i = from + 1; i < to; ++i) walk.Add(pixelOf(i), i);
    walk.Finish();
    lease.Finish();
  }
  out.lastPoint = to - 1;
  return out;
}

// The same for an x mapping that turns back: point to point, no pixel kept
// twice (a mask of the plot).
template <class PixelOf>
ColumnTrace BuildWanderingTrace(PixelOf&& pixelOf, size_t begin, size_t end, const TraceClip& clip,
                                std::vector<int32_t>* pointIndex);

void AppendUnseenPixels(const std::vector<TCDrawLineData>& segment, const TraceClip& clip,
                        std::vector<uint8_t>& mask, ColumnTrace& out);

template <class PixelOf>
ColumnTrace BuildWanderingTrace(PixelOf&& pixelOf, size_t begin, size_t end, const TraceClip& clip,
                                std::vector<int32_t>* pointIndex) {
  ColumnTrace out;
  if (end <= begin) return out;
  std::vector<uint8_t> mask(size_t(clip.width + 1) * size_t(clip.height + 1), 0);
  std::vector<TCDrawLineData> segment;
  Point previous = pixelOf(begin);
  for (size_t i = begin + 1; i < end; ++i) {
    const Point p = pixelOf(i);
    if (p == previous) continue;
    segment.clear();
    if (AppendClippedSegment(previous, p, clip, segment)) {
      ++out.segments;
      AppendUnseenPixels(segment, clip, mask, out);
      const int64_t c = int64_t(p.x) - clip.left;
      if (c >= 0 && c <= clip.width) {
        if (out.firstColumn < 0) out.firstColumn = int32_t(c);
        out.lastColumn = int32_t(c);
        if (pointIndex != nullptr && size_t(c) < pointIndex->size()) (*pointIndex)[size_t(c)] = int32_t(i);
      }
    }
    previous = p;
  }
  out.lastPoint = end - 1;
  return out;
}

}  // namespace vel
