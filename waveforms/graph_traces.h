#pragma once
// The traces of a graph: every displayed signal of every displayed run
// turned into one trace line after the frame, built column by column
// (column_trace.h). A full build starts every trace over; an append build
// (a marching run) adds the points after each signal's last drawn point
// to its line and leaves the other runs' lines as they are.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "results/model/signal.h"
#include "schematic/records/line_data.h"
#include "waveforms/column_trace.h"

class TCSchematicObject;
class TCOutputWaveformDataHeader;

namespace vel {

// Where each appended trace stopped, by trace line: the point its next
// append starts from.
using TraceResumePoints = std::map<size_t, size_t>;

// How far an x signal's values were found to run one way: a marching
// run's trace then checks only the values added since.
struct XOrderScan {
  const double* data = nullptr;  // the values scanned (their storage)
  size_t checked = 0;            // values scanned
  bool ascending = true;
  bool monotonic = true;
};
// By run.
using XOrderScans = std::map<int32_t, XOrderScan>;

struct TraceBuildReport {
  size_t segments = 0;  // over all traces built
  size_t points = 0;
};

// The pixel mapping a trace line is drawn with: the run and list entry it
// shows, the plot's size and place, the axes' linear or logarithmic kinds,
// the x signal's scale kind and pixel scale with the y signal's x gain and
// offset, the span of the x signal's point-index table, and the y signal's
// scale of the line's display kind. The scales come from the reader the
// conversions use (TCSignal::ScaleOfKind), and SignalPointPixel maps by
// this record alone (only the values are the signals'): a line whose
// mapping is the same after a rescale still stands; any other is built
// again.
struct TraceMapping {
  int32_t run = -1;
  int32_t signal = -1;
  int32_t kind = 0;
  int32_t shown = 1;  // the run's display flag
  int32_t plotWidth = 0;
  int32_t plotHeight = 0;
  Point origin;
  int32_t xLogarithmic = 0;
  int32_t yLogarithmic = 0;  // of the axis the kind draws on
  int32_t xSignal = 0;
  int32_t xKind = 0;
  TCSignal::PixelScale x;  // gain and offset unused: the y signal's apply
  double xGain = 1.0;
  double xOffset = 0.0;
  // The x signal's point-index table spans its magnitude pixels, whatever
  // scale its values draw by.
  int32_t xIndexOrigin = 0;
  int32_t xIndexEnd = 0;
  TCSignal::PixelScale y;
  bool operator==(const TraceMapping&) const = default;
};

// The mapping of `y` against `x` as a trace of display kind `kind` draws
// it in a plot of `header`: the fields the signals and the header give
// (the run, entry and plot fields are left as they start).
TraceMapping SignalMapping(const TCOutputWaveformDataHeader& header, const TCSignal& x, const TCSignal& y,
                           int kind);

// Where point `i` of `y` against `x` falls under `mapping`, counted from
// the plot's bottom-left: the one mapping the traces are built with and
// the marching display tests new points by.
Point SignalPointPixel(const TraceMapping& mapping, const TCSignal& x, const TCSignal& y, size_t i);

// Whether `mapping` draws plain values on linear axes by finite, non-zero
// factors: it then keeps (or reverses) the order of the values along each
// axis, to the rounding and the pixel clamp, so the least and greatest
// values of a series give its extreme pixels.
bool KeepsValueOrder(const TraceMapping& mapping);

// Whether a point of `y` against `x` in [first, end) falls outside the plot
// (0, 0)-(plotWidth, plotHeight) under `mapping`, as SignalPointPixel puts
// it; `xAutomatic` false: beside the plot left and right counts as inside
// (a manual x axis). Under a mapping that keeps the values' order the
// least and greatest values tell: each series is walked once for them.
// Any other mapping is looked at point by point.
bool AnyPointOutsidePlot(const TraceMapping& mapping, const TCSignal& x, const TCSignal& y, size_t first,
                         size_t end, int32_t plotWidth, int32_t plotHeight, bool xAutomatic);

// The pixels of one signal against its x-axis signal in a plot Ws x Hs of
// a header: clip (0, 0)-(Ws, Hs), then moved by `origin`. Points from
// `first` on; `pointIndex` receives per column the last point drawn there.
// `end` (exclusive) stops the points short of the signal's last.
ColumnTrace BuildSignalPixels(const TCOutputWaveformDataHeader& header, const TCSignal& x,
                              const TCSignal& y, int kind, int32_t plotWidth, int32_t plotHeight,
                              size_t first, std::vector<int32_t>* pointIndex,
                              XOrderScan* scan = nullptr, size_t end = SIZE_MAX);

// The plot's top-left corner on the page: the frame's first pixel, which
// the frame builds at the plot's (0, 0); (0, 0) while there is no frame.
// Traces are placed from it, and the cursor and the zoom read pixels back
// through it.
Point PlotOrigin(const TCSchematicObject& graph);

// m of a build in which every run goes on from its resume points: a line
// with a resume point goes on from it, every other line is built from its
// start (its pixel mapping changed).
inline constexpr int32_t kResumeEveryRun = -1;

// At most how many points each line of `run` takes in one build (from its
// resume point); the rest waits for the next append. Only that run's lines
// are limited: the other runs are whole and a rebuild draws them whole.
struct TracePointLimit {
  int32_t run = -1;
  size_t points = 0;
};

// Builds the traces of `graph` (`marchingRun` + 1 = m; 0 a full build;
// kResumeEveryRun). False without runs or signals (fewer than 2); a run
// without the plot's record draws nothing and the others still draw.
// `scans`, kept between builds, spares a marching run's append a look at
// every x value.
bool BuildGraphTraces(TCSchematicObject& graph, int32_t m, TraceResumePoints& resume,
                      TraceBuildReport* report = nullptr, XOrderScans* scans = nullptr,
                      const TracePointLimit* limit = nullptr);

// The mapping of every trace line the graph's next build makes, by line.
std::map<size_t, TraceMapping> TraceMappings(const TCSchematicObject& graph);

}  // namespace vel
