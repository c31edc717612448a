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

#include "schematic/records/line_data.h"
#include "waveforms/column_trace.h"

class TCSchematicObject;
class TCSignal;
class TCOutputWaveformDataHeader;

namespace vel {

// Where each appended trace stopped, by trace line: the point its next
// append starts from.
using TraceResumePoints = std::map<size_t, size_t>;

struct TraceBuildReport {
  size_t segments = 0;  // over all traces built
  size_t points = 0;
};

// The pixels of one signal against its x-axis signal in a plot Ws x Hs of
// a header: clip (0, 0)-(Ws, Hs), then moved by `origin`. Points from
// `first` on; `pointIndex` receives per column the last point drawn there.
ColumnTrace BuildSignalPixels(const TCOutputWaveformDataHeader& header, const TCSignal& x,
                              const TCSignal& y, int kind, int32_t plotWidth, int32_t plotHeight,
                              size_t first, std::vector<int32_t>* pointIndex);

// Builds the traces of `graph` (`marchingRun` + 1 = m; 0 a full build).
// False without runs, signals (fewer than 2), or a run's record.
bool BuildGraphTraces(TCSchematicObject& graph, int32_t m, TraceResumePoints& resume,
                      TraceBuildReport* report = nullptr);

}  // namespace vel
