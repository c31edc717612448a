// The column builder against the plain walk that joins every point to the
// next: the same pixels for every kind of signal, at most two segments a
// column, and a trace appended in pieces ends as one built whole.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "schematic/records/line_data.h"
#include "waveforms/column_trace.h"

namespace {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;
using PixelFn = std::function<vel::Point(size_t)>;

// The plain walk: every point joined to the next, each segment clipped and
// rasterised by the drawing's own line code.
PixelSet ReferencePixels(const PixelFn& pixelOf, size_t n, const vel::TraceClip& clip) {
  PixelSet pixels;
  if (n == 0) return pixels;
  vel::Point previous = pixelOf(0);
  for (size_t i = 1; i < n; ++i) {
    const vel::Point p = pixelOf(i);
    if (p == previous) continue;
    TCLineData line = TCLineData::Line(previous, p);
    if (line.ClipToRectangle(clip.left, clip.top, clip.width, clip.height)) {
      EXPECT_EQ(line.Rasterise(), 0);
      for (const TCDrawLineData& d : line.points) pixels.emplace(d.x, d.y);
    }
    previous = p;
  }
  return pixels;
}

PixelSet PixelsOf(const vel::ColumnTrace& trace) {
  PixelSet pixels;
  for (const TCDrawLineData& d : trace.points) pixels.emplace(d.x, d.y);
  return pixels;
}

struct TraceCase {
  const char* why;
  size_t n;
  std::function<double(size_t)> x;  // in columns
  std::function<double(size_t)> y;  // in rows
  bool monotonic;
};

constexpr int32_t kColumnWidth = 400;
constexpr int32_t kColumnHeight = 200;

std::vector<TraceCase> TraceCases() {
  const double w = kColumnWidth, h = kColumnHeight;
  return {
      {"1e5-point sine: thousands of points a column", 100000,
       [=](size_t i) { return w * double(i) / 99999.0; },
       [=](size_t i) { return h / 2 + 0.45 * h * std::sin(double(i) * 0.002); }, true},
      {"square wave: tall edges inside one column", 20000,
       [=](size_t i) { return w * double(i) / 19999.0; },
       [=](size_t i) { return (i / 1500) % 2 ? 0.1 * h : 0.9 * h; }, true},
      {"fewer points than columns: long links", 37,
       [=](size_t i) { return w * double(i) / 36.0; },
       [=](size_t i) { return h * (0.5 + 0.4 * std::cos(double(i))); }, true},
      {"values off both axes: clipped spans and links", 5000,
       [=](size_t i) { return -50.0 + (w + 100.0) * double(i) / 4999.0; },
       [=](size_t i) { return h / 2 + 1.5 * h * std::sin(double(i) * 0.01); }, true},
      {"log x: points crowd at the right", 3000,
       [=](size_t i) { return w / 3.0 * std::log10(1.0 + double(i)); },
       [=](size_t i) { return h * (0.5 + 0.3 * std::sin(double(i) * 0.05)); }, true},
      {"zoomed: only the middle tenth is inside", 50000,
       [=](size_t i) { return -4.5 * w + 10.0 * w * double(i) / 49999.0; },
       [=](size_t i) { return h * (0.5 + 0.45 * std::sin(double(i) * 0.003)); }, true},
      {"descending x", 30000,
       [=](size_t i) { return w - w * double(i) / 29999.0; },
       [=](size_t i) { return h * (0.5 + 0.4 * std::sin(double(i) * 0.004)); }, true},
      {"a NaN now and then (a point the engine could not compute)", 40000,
       [=](size_t i) { return w * double(i) / 39999.0; },
       [=](size_t i) {
         return i % 997 == 5 ? std::nan("") : h * (0.5 + 0.4 * std::sin(double(i) * 0.004));
       },
       true},
      {"non-monotonic x (a signal used as x axis)", 8000,
       [=](size_t i) { return w / 2 + 0.45 * w * std::cos(double(i) * 0.01); },
       [=](size_t i) { return h / 2 + 0.45 * h * std::sin(double(i) * 0.013); }, false},
  };
}

// A value's row; a NaN lands on the bottom row, as the signal's own
// mapping puts it.
int32_t RowOfColumnValue(double v) { return std::isnan(v) ? kColumnHeight : kColumnHeight - int32_t(v + 0.5); }

TEST(ColumnTraceTest, MatchesThePointByPointWalk) {
  const vel::TraceClip clip{0, 0, kColumnWidth, kColumnHeight};
  for (const TraceCase& c : TraceCases()) {
    SCOPED_TRACE(c.why);
    PixelFn pixelOf = [&](size_t i) {
      return vel::Point(int32_t(c.x(i) + 0.5), RowOfColumnValue(c.y(i)));
    };
    std::vector<int32_t> table(kColumnWidth + 1, -1);
    const bool ascending = pixelOf(c.n - 1).x >= pixelOf(0).x;
    const vel::ColumnTrace trace =
        c.monotonic ? vel::BuildMonotonicTrace(pixelOf, 0, c.n, ascending, clip, &table)
                    : vel::BuildWanderingTrace(pixelOf, 0, c.n, clip, &table);
    EXPECT_EQ(PixelsOf(trace), ReferencePixels(pixelOf, c.n, clip));
    if (c.monotonic) {
      EXPECT_LE(trace.segments, 2u * size_t(kColumnWidth + 1));
      // Only the extremes of each column's values mapped: the same pixels
      // and the same last point per column.
      std::vector<double> ys(c.n);
      for (size_t i = 0; i < c.n; ++i) ys[i] = c.y(i);
      std::vector<int32_t> columnsTable(kColumnWidth + 1, -1);
      const vel::ColumnTrace columns = vel::BuildMonotonicColumns(
          [&](size_t i) { return int32_t(c.x(i) + 0.5); }, ys.data(), RowOfColumnValue, 0, c.n,
          ascending, clip, &columnsTable);
      EXPECT_EQ(PixelsOf(columns), PixelsOf(trace));
      EXPECT_EQ(columnsTable, table);
      EXPECT_EQ(columns.mostInAColumn, trace.mostInAColumn);
      EXPECT_EQ(columns.lastPoint, trace.lastPoint);
    } else {
      // No pixel twice: the trace never holds more than the plot.
      EXPECT_EQ(trace.points.size(), PixelsOf(trace).size());
    }
    EXPECT_GE(trace.firstColumn, 0);
  }
}

TEST(ColumnTraceTest, AllPointsOnOnePixelDrawNothing) {
  const vel::TraceClip clip{0, 0, 100, 100};
  auto same = [](size_t) { return vel::Point(40, 60); };
  const vel::ColumnTrace trace = vel::BuildMonotonicTrace(same, 0, 1000, true, clip, nullptr);
  EXPECT_TRUE(trace.points.empty());
  EXPECT_EQ(trace.segments, 0u);
}

TEST(ColumnTraceTest, TallEdgeBeyondTheLineLimitIsDrawn) {
  // At a high zoom a plot is taller than a drawing line may be long; the
  // edge must still be there.
  const int32_t tall = 3 * TCLineData::kMaxLineSteps;
  const vel::TraceClip clip{0, 0, 10, tall};
  auto edge = [tall](size_t i) { return i < 2 ? vel::Point(int32_t(i), tall) : vel::Point(int32_t(i), 0); };
  const vel::ColumnTrace trace = vel::BuildMonotonicTrace(edge, 0, 5, true, clip, nullptr);
  EXPECT_GE(trace.points.size(), size_t(tall));
}

TEST(ColumnTraceTest, AppendingInRandomChunksEndsAsOneFullBuild) {
  const vel::TraceClip clip{0, 0, kColumnWidth, kColumnHeight};
  const size_t n = 20000;
  PixelFn pixelOf = [&](size_t i) {
    return vel::Point(int32_t(double(kColumnWidth) * double(i) / double(n - 1) + 0.5),
                      int32_t(kColumnHeight * (0.5 + 0.4 * std::sin(double(i) * 0.01))));
  };
  const PixelSet whole = PixelsOf(vel::BuildMonotonicTrace(pixelOf, 0, n, true, clip, nullptr));
  std::mt19937 random(7);
  PixelSet appended;
  size_t resume = 0;
  while (resume + 1 < n) {
    const size_t next = std::min(n, resume + 2 + random() % 900);
    // Each piece starts at the last point the previous one drew.
    const vel::ColumnTrace piece = vel::BuildMonotonicTrace(pixelOf, resume, next, true, clip, nullptr);
    for (const TCDrawLineData& d : piece.points) appended.emplace(d.x, d.y);
    resume = next - 1;
  }
  EXPECT_EQ(appended, whole);
}

}  // namespace

namespace {

TEST(ColumnTraceScratchTest, AHugeNoisyTraceLeavesNoHugeBufferBehind) {
  // Every column spans the whole height: about 1500 x 1000 pixels.
  const vel::TraceClip clip{0, 0, 1500, 1000};
  auto noisy = [](size_t i) {
    return vel::Point(int32_t(i / 2), (i % 2) == 0 ? 0 : 1000);
  };
  const vel::ColumnTrace built = vel::BuildMonotonicTrace(noisy, 0, 3002, true, clip, nullptr);
  ASSERT_GT(built.points.size() * sizeof(TCDrawLineData), size_t(8) << 20);
  EXPECT_EQ(built.points.capacity(), built.points.size()) << "handed out at its exact size";
  EXPECT_LE(vel::TraceScratchKeptBytes(), size_t(4) << 20);
  // A small trace after it still builds.
  const vel::ColumnTrace small = vel::BuildMonotonicTrace(noisy, 0, 40, true, clip, nullptr);
  EXPECT_FALSE(small.points.empty());
}

}  // namespace
