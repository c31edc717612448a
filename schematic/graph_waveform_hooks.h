#pragma once
// What the page needs of the waveform code around its graphs: binding a
// graph to runs, its traces, axis labels, size and plot rectangle, its
// drawing while a run marches, the signal choices and colours, and whether
// a signal lies under a point of it (the read-out then in the page's
// floating-cursor record). The waveform code sits above this library and
// installs its answer at start-up (tests install a double); the graph
// members of TCSchematicObject call it. Without one no signal is ever under
// the cursor, graphs keep their selections and draw no plot.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "results/model/x_axis_window.h"

class TCSchematicObject;
class TCFloatingCursorData;
class TCTestPointData;
class TCSignal;
class TCWaveformDataRuns;

namespace vel {

class DrawContext;

class GraphWaveformHooks {
 public:
  virtual ~GraphWaveformHooks() = default;
  // True, with `cursor` filled (caption, signal name, x and y values of the
  // cursor, the picked signal and its run index), when a signal of `graph`
  // lies under page point `point`; `select` makes that signal the graph's
  // axis signal.
  virtual bool UpdateFloatingCursors(TCSchematicObject& graph, Point point,
                                     TCFloatingCursorData& cursor, bool select) const = 0;
  virtual void ClearGraphSignals(TCSchematicObject& graph) const = 0;
  // The probed signal of `probe` added to the graph's selection; true when
  // that changed it.
  virtual bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const = 0;

  // The named signal of `probe` takes the colour in its value 2; true when
  // that changed the graph.
  virtual bool SetGraphSignalColour(TCSchematicObject& /*graph*/,
                                    const TCTestPointData& /*probe*/) const {
    return false;
  }
  // The graph bound to live runs: its signal list, the run records
  // `first` to `last` (a marching run, or -1).
  virtual void AttachGraphRuns(TCSchematicObject& /*graph*/, TCWaveformDataRuns* /*runs*/,
                               std::vector<TCSignal>* /*signals*/, int32_t /*first*/,
                               int32_t /*last*/) const {}
  // The traces of every shown signal built again (`keep`: a marching
  // update that keeps what was drawn).
  virtual void BuildGraphTraces(TCSchematicObject& /*graph*/, bool /*keep*/) const {}
  // The x-axis and both y-axis label texts built again.
  virtual void BuildGraphLabels(TCSchematicObject& /*graph*/) const {}
  // The graph's size applied to its plot settings in every run; an
  // automatic x axis spans `xWindow` when one is given.
  virtual bool ResizeGraph(TCSchematicObject& /*graph*/, OptionalXWindow /*xWindow*/) const { return false; }
  // The plot zoomed to `rect` (page coordinates) in every run; the graph's
  // own size is not touched.
  virtual void SetGraphRect(TCSchematicObject& /*graph*/, const Rect& /*rect*/) const {}
  // The graph drawn on `context` while a run marches; `point` says how far
  // the marching run has come, and the x axis is to reach at least `xEnd`
  // (NaN: only as far as the data).
  virtual bool DrawGraph(TCSchematicObject& /*graph*/, DrawContext* /*context*/,
                         int32_t /*point*/, double /*xEnd*/) const {
    return false;
  }
  // The marching run's reading has stopped (its plot ended, the engine
  // paused or stopped, the reader closed): the graph drawn up to the run's
  // last stored point at once, with no limit of points per build. False
  // when no run marches on it.
  virtual bool CatchUpGraph(TCSchematicObject& /*graph*/, DrawContext* /*context*/) const {
    return false;
  }
  // The graph is going (or takes another's contents): whatever was kept
  // for it is dropped. Never throws.
  virtual void ForgetGraph(const TCSchematicObject& /*graph*/) const noexcept {}
};

// The installed hooks, or null.
const GraphWaveformHooks* GetGraphWaveformHooks();
// Installs `hooks` (not owned; null removes them) and answers the previous ones.
const GraphWaveformHooks* InstallGraphWaveformHooks(const GraphWaveformHooks* hooks);

}  // namespace vel
