#pragma once
// What the page needs of the waveform code around its graphs: whether a
// signal lies under a point of a graph (the read-out then in the page's
// floating-cursor record), and a graph's signal selection cleared or added
// to. The waveform code sits above this library and installs its answer at
// start-up (tests install a double); without one no signal is ever under
// the cursor and graphs keep their selections.

#include "platform/geometry.h"

class TCSchematicObject;
class TCFloatingCursorData;
class TCTestPointData;

namespace vel {

class GraphWaveformHooks {
 public:
  virtual ~GraphWaveformHooks() = default;
  // True, with `cursor` filled (caption, signal name, x and y values of the
  // cursor), when a signal of `graph` lies under page point `point`.
  virtual bool UpdateFloatingCursors(TCSchematicObject& graph, Point point,
                                     TCFloatingCursorData& cursor) const = 0;
  virtual void ClearGraphSignals(TCSchematicObject& graph) const = 0;
  // The probed signal of `probe` added to the graph's selection; true when
  // that changed it.
  virtual bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const = 0;
  // The plot of `graph` zoomed to `rect` (page coordinates, at least 2 by
  // 2 pixels): its axes are recomputed for it in every run. The graph's
  // own size is not touched. Without waveform code nothing happens.
  virtual void SetGraphRect(TCSchematicObject& graph, const Rect& rect) const {
    (void)graph;
    (void)rect;
  }
};

// The installed hooks, or null.
const GraphWaveformHooks* GetGraphWaveformHooks();
// Installs `hooks` (not owned; null removes them) and answers the previous ones.
const GraphWaveformHooks* InstallGraphWaveformHooks(const GraphWaveformHooks* hooks);

}  // namespace vel
