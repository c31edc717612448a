#pragma once
// The waveform code's answer to the page's graph hooks and trace colours:
// binding, size, grid, labels, traces, the marching update, zoom, the
// signal commands and the floating cursor of graphs on pages. The program
// installs them once at start-up; tests install them the same way.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graph_trace_source.h"
#include "waveforms/graph_traces.h"

namespace vel {

class WaveformGraphHooks final : public GraphWaveformHooks {
 public:
  bool UpdateFloatingCursors(TCSchematicObject& graph, Point point, TCFloatingCursorData& cursor,
                             bool select) const override;
  void ClearGraphSignals(TCSchematicObject& graph) const override;
  bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const override;
  bool SetGraphSignalColour(TCSchematicObject& graph, const TCTestPointData& probe) const override;
  void AttachGraphRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs,
                       std::vector<TCSignal>* signals, int32_t first, int32_t last) const override;
  void BuildGraphTraces(TCSchematicObject& graph, bool keep) const override;
  void BuildGraphLabels(TCSchematicObject& graph) const override;
  bool ResizeGraph(TCSchematicObject& graph, OptionalXWindow xWindow) const override;
  void SetGraphRect(TCSchematicObject& graph, const Rect& rect) const override;
  bool DrawGraph(TCSchematicObject& graph, DrawContext* context, int32_t point,
                 double xEnd) const override;
  bool CatchUpGraph(TCSchematicObject& graph, DrawContext* context) const override;

  // A graph gone (or copied over) forgets where its traces stopped.
  // Looked up first: most objects that go were never graphs, and a pass
  // may free (failed) wires on several threads, where only reading the
  // list is safe.
  void ForgetGraph(const TCSchematicObject& graph) const noexcept override {
    if (const auto it = marching_.find(&graph); it != marching_.end()) marching_.erase(it);
  }
  // Whether anything is kept for the graph at `graph` (which may be gone).
  bool Remembers(const void* graph) const {
    return marching_.count(static_cast<const TCSchematicObject*>(graph)) != 0;
  }

 private:
  bool March(TCSchematicObject& graph, DrawContext* context, double xEnd) const;
  // The unguarded work of the hooks of the same names.
  void AttachRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs,
                  std::vector<TCSignal>* signals, int32_t last) const;
  void ClearSignals(TCSchematicObject& graph) const;
  bool SelectSignal(TCSchematicObject& graph, const TCTestPointData& probe) const;
  bool SetSignalColour(TCSchematicObject& graph, const TCTestPointData& probe) const;
  void ZoomTo(TCSchematicObject& graph, const Rect& rect) const;

  // A marching graph's traces as they stood before a rescale: those whose
  // pixel mapping the rescale left alone are taken back.
  struct StandingTraces {
    size_t firstLine = 0;
    std::vector<TCLineData> lines;
    std::map<size_t, TraceMapping> mappings;
    TraceResumePoints resume;
  };
  // How many points of a trace list entry's signals the marching update
  // found inside the axes, and by what test: the mapping (with the plot's
  // size, the run and the signal) and whether the x axis was automatic.
  // While a run marches its values are only appended to; every binding of
  // runs (each launch binds the run it reads) clears the record, as does
  // every rescale and resize, so points once tested keep their values.
  struct TestedPoints {
    TraceMapping mapping;
    bool xAutomatic = true;
    size_t count = 0;
    bool SameTest(const TestedPoints& other) const {
      return mapping == other.mapping && xAutomatic == other.xAutomatic;
    }
  };
  struct Marching {
    int32_t run = -1;  // the run that marches, -1 none
    TraceResumePoints resume;
    std::vector<TestedPoints> tested;  // by entry of the run's trace list
    XOrderScans scans;
    bool frameRebuilt = false;  // the frame was made again since the last build
    std::optional<StandingTraces> standing;  // while a marching rescale runs
    double xEnd = std::numeric_limits<double>::quiet_NaN();  // the last draw's window end
  };
  // The rebuild of a rescale that kept the traces its mapping left alone.
  void BuildAfterMarchingRescale(TCSchematicObject& graph, Marching& state) const;
  // Per graph: which run marches and where each trace stopped. Keyed by
  // the object, which drops its entry as it goes.
  mutable std::map<const TCSchematicObject*, Marching> marching_;
};

class WaveformTraceSource final : public GraphTraceSource {
 public:
  int32_t RunCount(const TCWaveformDataRuns& runs) const override;
  bool HasRun(const TCWaveformDataRuns& runs, int32_t run) const override;
  int32_t PlotEntryCount(const TCWaveformDataRuns& runs, int32_t run) const override;
  const TCOutputWaveformDataHeader* PlotEntrySettings(const TCWaveformDataRuns& runs, int32_t run,
                                                      int32_t entry) const override;
  std::optional<TraceColours> DisplayColours(const TCDisplayedSignals& signal) const override;
  bool RunsAway(const TCWaveformDataRuns& runs) const override;
};

// Installs the graph hooks and the trace colours for the program's life.
void InstallWaveformGraphs();

// Applies the graph's logical size: plot sizes, grid, frame picture and
// labels; false below 16 pixels either way. An automatic x axis spans
// `xWindow` when one is given.
bool ResizeWaveformGraph(TCSchematicObject& graph, OptionalXWindow xWindow = std::nullopt);

}  // namespace vel
