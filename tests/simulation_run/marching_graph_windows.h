/*
 * Swaps process-wide graph links, hooks and general options for a scope's lifetime. The
 * constructor's initializers record the current values before its body installs anything, and the
 * destructor writes them back, so nested scopes must end in reverse order.
 */
#pragma once
// The graph window, its graphs' drawing and the marching display as the
// program installs them, put back however a test ends.

#include "document/marching_display_link.h"
#include "document/result_graphs_link.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graph_trace_source.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/waveform_graph_hooks.h"

namespace vel::testing {

struct ScopedMarchingGraphWindows {
  ScopedMarchingGraphWindows()
      : previousGraphs(GetResultGraphsLink()),
        previousMarching(GetMarchingDisplayLink()),
        previousHooks(GetGraphWaveformHooks()),
        previousTraces(GetGraphTraceSource()),
        saved(General()) {
    InstallSchematicGraphWindows();
    InstallWaveformGraphs();
    General().AutoDisplayGraphs = 1;
    General().AlwaysUseGraphDefaults = 0;
  }
  ~ScopedMarchingGraphWindows() {
    InstallResultGraphsLink(previousGraphs);
    InstallMarchingDisplayLink(previousMarching);
    InstallGraphWaveformHooks(previousHooks);
    InstallGraphTraceSource(previousTraces);
    // Puts back the whole options record, so a change a test made to any other general option
    // within the scope is undone too.
    General() = saved;
  }
  // A copy would run the restore a second time, possibly over something installed since.
  ScopedMarchingGraphWindows(const ScopedMarchingGraphWindows&) = delete;
  ScopedMarchingGraphWindows& operator=(const ScopedMarchingGraphWindows&) = delete;
  static TCProgramOptionsGeneral& General() { return GetVelmoranthGlobalData().ProgramOptions.General; }
  TCResultGraphsLink* previousGraphs;
  TCMarchingDisplayLink* previousMarching;
  const GraphWaveformHooks* previousHooks;
  const GraphTraceSource* previousTraces;
  // Held by value, since General() returns a reference to the live options that the constructor
  // then changes.
  TCProgramOptionsGeneral saved;
};

}  // namespace vel::testing
