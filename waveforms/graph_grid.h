#pragma once
// A graph's frame and tick marks, in page units relative to the plot's
// top-left corner (y downwards): the four edges, then the x ticks on the
// bottom and top edges, the magnitude ticks on the left and the phase
// ticks on the right, major before minor, minor ones spaced in decades on
// a decade axis.

#include <cstdint>
#include <vector>

#include "schematic/records/line_data.h"

class TCOutputWaveformDataHeader;

namespace vel {

// One edge's ticks: `divisions` runs of `perDivision` ticks `step` apart.
struct TickRun {
  int32_t divisions = 0;
  int32_t perDivision = 0;
  int32_t step = 0;
  int32_t length = 0;
  bool decades = false;
  float pixelsPerDecade = 100.0f;
};

enum class GraphEdge { kTop, kLeft, kBottom, kRight };

// The four frame lines of a plot `width` x `height`.
std::vector<TCLineData> InitGraphGrid(int32_t width, int32_t height);

// Appends one run of ticks on an edge. Ticks of a run too dense to stand
// one screen pixel apart, and ticks past the edge's end (division counts
// from a file), are left out: the grid never outgrows the plot.
void AddEdgeTicks(std::vector<TCLineData>& grid, GraphEdge edge, int32_t width, int32_t height,
                  const TickRun& run, float zoom);

// Offset of tick k of a division from the division's start: linear, or a
// decade spacing (on the x axis from the start, on the y axes from the
// division's lower end).
int32_t TickOffset(const TickRun& run, int32_t k, bool xAxis, float zoom);

// The whole grid of a graph: frame, then every axis's ticks; `xPerDecade`,
// `magnitudePerDecade` and `phasePerDecade` are the axes' pixels per decade.
std::vector<TCLineData> BuildGraphGrid(const TCOutputWaveformDataHeader& header, int32_t width,
                                       int32_t height, float zoom, float xPerDecade,
                                       float magnitudePerDecade, float phasePerDecade);

}  // namespace vel
