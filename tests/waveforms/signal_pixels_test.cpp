// A signal's trace as the graph builds it, whichever builder its mappings
// choose, against the plain walk that joins every point, mapped by the
// signal's own index mappings, to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "schematic/records/line_data.h"
#include "waveforms/column_trace.h"
#include "waveforms/graph_traces.h"

namespace {

using SignalPixelSet = std::set<std::pair<int32_t, int32_t>>;

// Builds sampled signals and checks what the graph code makes of them against answers worked out
// sample by sample. The first test turns a table of cases into signals, lets the graph builder
// produce a trace and a per-column table, and compares the pixels with a reference walk through
// the signals' own mappings. Where x runs one way, it also compares the column table with that of
// the monotonic builder. The second test has its own small cases and compares a yes-or-no answer,
// whether points leave the plot, over several starting samples.
constexpr int32_t kSignalPlotWidth = 400;
constexpr int32_t kSignalPlotHeight = 200;
constexpr double kRunEnd = 1e-3;

// The NaN cases fill this struct by position through to orderedX, so a member inserted or moved
// before it would shift their values.
struct SignalPixelsCase {
  const char* why;
  size_t n;
  std::function<double(size_t)> x;  // seconds
  std::function<double(size_t)> y;
  double gain2 = 1.0, offset2 = 0.0;  // the y signal's x-axis gain and offset
  double xScale = kSignalPlotWidth / kRunEnd;
  int32_t xOrigin = 0;
  double magnitudeGain = 1.0, magnitudeOffset = 1.2, magnitudeScale = 80.0;
  int32_t magnitudeOrigin = 0;
  bool orderedX = true;  // whether x runs one way (then two segments a column at most)
};

// Needs n of at least 2, since n - 1 is the divisor. At the default x scale the ramp spans columns
// 0 to 400, so 60000 samples put about 150 in a column.
double Ramp(size_t i, size_t n) { return kRunEnd * double(i) / double(n - 1); }
// One cycle takes about 2094 samples, so a column's samples cover only part of a cycle even in the
// longest case.
double Wave(size_t i) { return std::sin(double(i) * 0.003); }

std::vector<SignalPixelsCase> SignalPixelsCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<SignalPixelsCase> cases;
  auto add = [&cases](SignalPixelsCase c) { cases.push_back(std::move(c)); };
  add({"plain values on linear axes", 60000, [](size_t i) { return Ramp(i, 60000); }, Wave});
  {
    SignalPixelsCase c{"a negative x gain turns the axis round", 30000,
                       [](size_t i) { return Ramp(i, 30000); }, Wave};
    // x becomes kRunEnd - x, so rising values run from column 400 down to 0.
    c.gain2 = -1.0;
    c.offset2 = kRunEnd;
    add(c);
  }
  {
    SignalPixelsCase c{"x and y offsets shift the trace partly off the plot", 30000,
                       [](size_t i) { return Ramp(i, 30000); }, Wave};
    // The offset moves the trace 100 pixels left and the origin 30 right, so it runs from column
    // -70 to 330 and is cut at the left edge.
    c.offset2 = -0.25e-3;
    c.xOrigin = 30;
    // Peaks reach (1 + 1.9) * 80 - 20 = 212, above the plot's height of 200, so the tops are cut
    // as well.
    c.magnitudeOffset = 1.9;
    c.magnitudeOrigin = -20;
    add(c);
  }
  add({"descending x values", 20000, [](size_t i) { return kRunEnd - Ramp(i, 20000); }, Wave});
  {
    SignalPixelsCase c{"magnitude factor 0: every value on one row", 5000,
                       [](size_t i) { return Ramp(i, 5000); }, Wave};
    c.magnitudeGain = 0.0;
    add(c);
  }
  {
    SignalPixelsCase c{"an infinite pixel scale", 5000, [](size_t i) { return Ramp(i, 5000); },
                       Wave};
    c.magnitudeScale = inf;
    add(c);
  }
  add({"huge and infinite values now and then", 20000, [](size_t i) { return Ramp(i, 20000); },
       [=](size_t i) {
         if (i % 1001 == 7) return 1e300;
         if (i % 1777 == 9) return -inf;
         return Wave(i);
       }});
  // NaN breaks the one-way order, so orderedX is false. The arguments between repeat the defaults,
  // only to reach that last member.
  add({"NaN in x now and then", 20000,
       [=](size_t i) { return i % 997 == 5 ? nan : Ramp(i, 20000); }, Wave, 1.0, 0.0,
       kSignalPlotWidth / kRunEnd, 0, 1.0, 1.2, 80.0, 0, false});
  add({"NaN as the first x", 3000, [=](size_t i) { return i == 0 ? nan : Ramp(i, 3000); }, Wave,
       1.0, 0.0, kSignalPlotWidth / kRunEnd, 0, 1.0, 1.2, 80.0, 0, false});
  add({"NaN as the last x", 3000, [=](size_t i) { return i == 2999 ? nan : Ramp(i, 3000); }, Wave,
       1.0, 0.0, kSignalPlotWidth / kRunEnd, 0, 1.0, 1.2, 80.0, 0, false});
  return cases;
}

// The plain walk, each segment clipped and rasterised by the drawing's own
// line code.
SignalPixelSet WalkedPixels(const std::function<vel::Point(size_t)>& pixelOf, size_t n) {
  SignalPixelSet pixels;
  vel::Point previous = pixelOf(0);
  for (size_t i = 1; i < n; ++i) {
    const vel::Point p = pixelOf(i);
    if (p == previous) continue;
    TCLineData line = TCLineData::Line(previous, p);
    if (line.ClipToRectangle(0, 0, kSignalPlotWidth, kSignalPlotHeight)) {
      EXPECT_EQ(line.Rasterise(), 0);
      for (const TCDrawLineData& d : line.points) pixels.emplace(d.x, d.y);
    }
    // The unclipped point is kept even when its segment missed the plot, so a segment coming back
    // in starts from its true position and crosses the edge at the right place.
    previous = p;
  }
  return pixels;
}

TEST(SignalPixelsTest, EveryBuilderChoiceDrawsThePointByPointWalk) {
  const TCOutputWaveformDataHeader header;  // linear axes
  for (const SignalPixelsCase& c : SignalPixelsCases()) {
    SCOPED_TRACE(c.why);
    TCSignal x, y;
    x.Values.values.resize(c.n);
    y.Values.values.resize(c.n);
    for (size_t i = 0; i < c.n; ++i) {
      x.Values.values[i] = c.x(i);
      y.Values.values[i] = c.y(i);
    }
    // The horizontal mapping is split between the signals: x holds the pixel scale and origin, y
    // the gain and offset applied to x values.
    x.MagnitudePixelScale = c.xScale;
    x.MagnitudePixelOrigin = c.xOrigin;
    y.Gain2 = c.gain2;
    y.Offset2 = c.offset2;
    y.MagnitudeGain = c.magnitudeGain;
    y.MagnitudeOffset = c.magnitudeOffset;
    y.MagnitudePixelScale = c.magnitudeScale;
    y.MagnitudePixelOrigin = c.magnitudeOrigin;
    const auto pixelOf = [&](size_t i) {
      const int ii = int(i);
      // Rows count down from the top, hence the subtraction. It is done in 64 bits because an
      // extreme pixel value would overflow: 200 - INT32_MIN is 2147483848, which the clamp brings
      // back to INT32_MAX.
      const int64_t row = int64_t(kSignalPlotHeight) - y.ToPixelLinearOwnScale(ii, TCSignal::kValue);
      return vel::Point(x.ToPixelLinear(ii, TCSignal::kValue, &y.Gain2, &y.Offset2),
                        int32_t(std::clamp<int64_t>(row, INT32_MIN, INT32_MAX)));
    };
    // Columns 0 to 400 inclusive need 401 entries. Both tables start at -1, so columns that
    // neither builder writes compare equal.
    std::vector<int32_t> table(kSignalPlotWidth + 1, -1);
    const vel::ColumnTrace trace = vel::BuildSignalPixels(
        header, x, y, TCSignal::kValue, kSignalPlotWidth, kSignalPlotHeight, 0, &table);
    SignalPixelSet built;
    for (const TCDrawLineData& d : trace.points) built.emplace(d.x, d.y);
    EXPECT_EQ(built, WalkedPixels(pixelOf, c.n));
    // An infinite scale puts every row off the plot; every other case draws.
    EXPECT_EQ(built.empty(), std::isinf(c.magnitudeScale));
    if (c.orderedX) {
      EXPECT_LE(trace.mostInAColumn, 2u);
      // The same last point per column as the point-by-point column build.
      std::vector<int32_t> walkedTable(kSignalPlotWidth + 1, -1);
      // Pixels run the values' way, or the other way under a negative gain.
      const bool ascending = (c.x(c.n - 1) >= c.x(0)) != (c.gain2 < 0.0);
      vel::BuildMonotonicTrace(pixelOf, 0, c.n, ascending,
                               vel::TraceClip{0, 0, kSignalPlotWidth, kSignalPlotHeight},
                               &walkedTable);
      EXPECT_EQ(table, walkedTable);
    } else {
      // The set drops repeats, so equal sizes mean the builder emitted no pixel more than once.
      EXPECT_EQ(trace.points.size(), built.size()) << "no pixel twice";
    }
  }
}

}  // namespace

namespace {

// Whether points leave the plot, told from the extremes of plain values,
// against the same question asked point by point through SignalPointPixel:
// gains of either sign, values that are no number or infinite, a manual x
// axis, and mappings that are not plain.
TEST(SignalPixelsTest, PointsOutsideThePlotAreFoundAsPointByPoint) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* why;
    std::vector<double> y;
    double xGain = 1.0;          // the y signal's x-axis gain
    double yGain = 1.0;          // the magnitude scale's gain
    int32_t yLogarithmic = 0;
    int32_t kind = TCSignal::kValue;
  };
  // At 50 pixels per unit these lie between 5 and 45 in a plot 50 high. The twelve x values run
  // from 0 to 11/12, ending near pixel 92 of 100, so a case leaves the plot only through what it
  // changes.
  const std::vector<double> inside = {0.1, 0.5, 0.9, 0.3, 0.7, 0.2, 0.8, 0.4, 0.6, 0.5, 0.1, 0.9};
  auto with = [&](size_t at, double v) {
    std::vector<double> y = inside;
    y[at] = v;
    return y;
  };
  // For example, 1.5 lands at 75, past 50, and an x gain of 3 takes the last sample to 275, past
  // 100.
  const Case cases[] = {
      {"every point inside", inside},
      {"one point above", with(7, 1.5)},
      {"one point below", with(3, -0.5)},
      {"no number inside", with(9, nan)},
      {"an infinite value", with(2, inf)},
      {"a reversing gain", with(5, -0.5), 1.0, -1.0},
      {"a reversing gain, inside", inside, 1.0, -0.5},
      {"an x gain that leaves the plot", inside, 3.0},
      {"a reversing x gain", inside, -1.0},
      {"a logarithmic axis", with(4, 1e3), 1.0, 1.0, 1},
      {"decibels", with(6, 20.0), 1.0, 1.0, 0, TCSignal::kDB},
  };
  for (const Case& c : cases) {
    TCSignal x;
    TCSignal y;
    for (size_t k = 0; k < c.y.size(); ++k) x.Values.values.push_back(double(k) / double(c.y.size()));
    y.Values.values = c.y;
    vel::TraceMapping mapping;
    mapping.kind = c.kind;
    mapping.yLogarithmic = c.yLogarithmic;
    mapping.x.pixelsPerUnit = 100.0;
    mapping.xGain = c.xGain;
    mapping.y.gain = c.yGain;
    mapping.y.pixelsPerUnit = 50.0;
    // A negative gain needs the origin at the far edge to stay inside: with gain -0.5, 0.1 maps to
    // 47.5 and 0.9 to 27.5.
    mapping.y.origin = c.yGain < 0 ? 50 : 0;
    for (const bool xAutomatic : {true, false}) {
      // Starts at samples 0, 5 and 10, so an outlier at 7 counts for the first two ranges but not
      // the last, and one case can expect both answers.
      for (size_t first = 0; first < c.y.size(); first += 5) {
        SCOPED_TRACE(testing::Message() << c.why << ", from " << first << (xAutomatic ? "" : ", manual x"));
        bool pointByPoint = false;
        for (size_t i = first; i < c.y.size(); ++i) {
          const vel::Point p = vel::SignalPointPixel(mapping, x, y, i);
          // Pixels exactly on an edge count as inside. With a manual x axis only the vertical
          // position decides, so the x gain of 3 then expects false.
          pointByPoint = pointByPoint || (xAutomatic && (p.x < 0 || p.x > 100)) || p.y < 0 || p.y > 50;
        }
        EXPECT_EQ(vel::AnyPointOutsidePlot(mapping, x, y, first, c.y.size(), 100, 50, xAutomatic), pointByPoint);
      }
    }
  }
}

}  // namespace
