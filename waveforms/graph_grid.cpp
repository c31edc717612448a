/*
 * Turns a plot's size and its header's division counts and pitches into one flat list of lines:
 * the frame first, then ticks appended edge by edge. The header is boiled down to a small table
 * with one row per axis, and each row yields a major and a minor run that share the same tick
 * walker. Positions stay in page units; zoom serves only to drop crowded linear runs and to bring
 * decade offsets from screen pixels back to page units.
 */
#include "waveforms/graph_grid.h"

#include <algorithm>
#include <cmath>

#include "results/model/output_waveform_data_header.h"

namespace vel {

namespace {

constexpr int32_t kMajorTick = 32;
constexpr int32_t kMinorTick = 16;

}  // namespace

std::vector<TCLineData> InitGraphGrid(int32_t width, int32_t height) {
  return {TCLineData::Line(Point(0, 0), Point(0, height)),
          TCLineData::Line(Point(0, height), Point(width, height)),
          TCLineData::Line(Point(width, height), Point(width, 0)),
          TCLineData::Line(Point(width, 0), Point(0, 0))};
}

// On x, k 0 and 1 both give 0, and at 100 pixels per decade and zoom 1, k = 2 gives 30. On y the
// ticks run the other way: with 10 per division, k = 1 gives 100 and k = 9 gives 30.
int32_t TickOffset(const TickRun& run, int32_t k, bool xAxis, float zoom) {
  if (!run.decades) return k * run.step;
  if (zoom <= 0.0f) return 0;
  if (xAxis) {
    const float decades = std::log10(float(k > 1 ? k : 1));
    return int32_t(run.pixelsPerDecade * decades / zoom);
  }
  if (k == 0) return 0;
  const float decades = std::log10(float(run.perDivision - k + 1));
  return int32_t(run.pixelsPerDecade * decades / zoom);
}

void AddEdgeTicks(std::vector<TCLineData>& grid, GraphEdge edge, int32_t width, int32_t height,
                  const TickRun& run, float zoom) {
  // The step is a divisor further down, so zero must stop here; a zero minor count also ends here,
  // leaving the axis with major ticks only.
  if (run.divisions <= 0 || run.perDivision <= 0 || run.step <= 0) return;
  // Linear ticks closer than a screen pixel would only blacken the edge.
  if (!run.decades && float(run.step) * zoom < 1.0f) return;
  const bool xAxis = edge == GraphEdge::kTop || edge == GraphEdge::kBottom;
  const int64_t along = xAxis ? width : height;
  const int64_t step = run.step;
  // 64-bit, since two large counts from a header can overflow 32 bits when multiplied.
  const int64_t perDivision = int64_t(run.perDivision) * step;
  auto tickAt = [&](int64_t at) {
    // The narrowing holds because each caller has already kept the position between 0 and the
    // edge's length.
    const int32_t a = int32_t(at);
    if (xAxis) {
      grid.push_back(edge == GraphEdge::kTop
                         ? TCLineData::Line(Point(a, 0), Point(a, run.length))
                         : TCLineData::Line(Point(a, height), Point(a, height - run.length)));
    } else {
      grid.push_back(edge == GraphEdge::kLeft
                         ? TCLineData::Line(Point(0, a), Point(run.length, a))
                         : TCLineData::Line(Point(width, a), Point(width - run.length, a)));
    }
  };
  // A file's counts may be anything: only ticks on the edge are walked, and
  // never more in one division than the edge has steps.
  const int64_t mostPerDivision = std::min<int64_t>(run.perDivision, along / step + 1);
  for (int32_t d = 0; d < run.divisions; ++d) {
    const int64_t base = int64_t(d) * perDivision;
    // Bases grow with d, so no later division can start on the edge either.
    if (base > along) break;
    if (!run.decades) {
      if (xAxis) {
        for (int64_t k = 0; k < mostPerDivision; ++k) {
          const int64_t x = base + k * step;
          if (x > along) break;
          tickAt(x);
        }
      } else {
        // Rows count down from the division's far end: start at the
        // first one inside the edge.
        const int64_t end = base + perDivision;
        // Rounded up: with end 150, edge 100 and step 20 this is 3, whose row is 90, while k = 2
        // would be at 110.
        const int64_t first = end > along ? (end - along + step - 1) / step : 0;
        for (int64_t k = first; k < run.perDivision && k - first < mostPerDivision; ++k) {
          const int64_t y = end - k * step;
          if (y < 0) break;
          tickAt(y);
        }
      }
      continue;
    }
    for (int32_t k = 0; k < mostPerDivision; ++k) {
      const int64_t o = TickOffset(run, k, xAxis, zoom);
      const int64_t at = xAxis ? base + o : int64_t(d + 1) * perDivision - o;
      // Skips rather than stops, because y offsets jump at k = 1 and then shrink, so a tick off
      // the edge can be followed by one on it.
      if (at < 0 || at > along) continue;
      tickAt(at);
    }
  }
}

std::vector<TCLineData> BuildGraphGrid(const TCOutputWaveformDataHeader& header, int32_t width,
                                       int32_t height, float zoom, float xPerDecade,
                                       float magnitudePerDecade, float phasePerDecade) {
  std::vector<TCLineData> grid = InitGraphGrid(width, height);
  struct Axis {
    GraphEdge first;
    GraphEdge second;
    bool twoEdges;
    int32_t divisions, subdivisions, majorPitch, minorPitch;
    bool decades;
    float perDecade;
  };
  auto minorOf = [](int32_t major, int32_t sub) { return sub > 0 ? major / sub : major; };
  const Axis axes[] = {
      {GraphEdge::kBottom, GraphEdge::kTop, true, header.XDivisions, header.XMinorDivisions,
       header.XPixelsPerDivision, minorOf(header.XPixelsPerDivision, header.XMinorDivisions),
       header.XLogarithmic != 0, xPerDecade},
      {GraphEdge::kLeft, GraphEdge::kLeft, false, header.MagnitudeDivisions,
       header.MagnitudeMinorDivisions, header.MagnitudePixelsPerDivision,
       minorOf(header.MagnitudePixelsPerDivision, header.MagnitudeMinorDivisions),
       header.MagnitudeLogarithmic != 0, magnitudePerDecade},
      {GraphEdge::kRight, GraphEdge::kRight, false, header.PhaseDivisions,
       header.PhaseMinorDivisions, header.PhasePixelsPerDivision,
       minorOf(header.PhasePixelsPerDivision, header.PhaseMinorDivisions),
       header.PhaseLogarithmic != 0, phasePerDecade},
  };
  for (const Axis& a : axes) {
    // One tick per division, linear even on a decade axis.
    const TickRun major{a.divisions, 1, a.majorPitch, kMajorTick, false, a.perDecade};
    const TickRun minor{a.divisions, a.subdivisions, a.minorPitch, kMinorTick, a.decades,
                        a.perDecade};
    for (GraphEdge edge : {a.first, a.second}) {
      AddEdgeTicks(grid, edge, width, height, major, zoom);
      AddEdgeTicks(grid, edge, width, height, minor, zoom);
      // The y axes name the same edge twice; going on would draw their ticks double.
      if (!a.twoEdges) break;
    }
  }
  return grid;
}

}  // namespace vel
