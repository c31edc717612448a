#pragma once
// What the hover over a graph needs of the waveform code: whether a signal
// lies under a point of the graph, and the read-out of it in the page's
// floating-cursor record. The waveform code sits above this library and
// installs its answer at start-up (tests install a double); without one
// no signal is ever under the cursor.

#include "platform/geometry.h"

class TCSchematicObject;
class TCFloatingCursorData;

namespace vel {

class GraphCursorSource {
 public:
  virtual ~GraphCursorSource() = default;
  // True, with `cursor` filled (caption, signal name, x and y values of the
  // cursor), when a signal of `graph` lies under page point `point`.
  virtual bool UpdateFloatingCursors(TCSchematicObject& graph, Point point,
                                     TCFloatingCursorData& cursor) const = 0;
};

// The installed source, or null.
const GraphCursorSource* GetGraphCursorSource();
// Installs `source` (not owned; null removes it) and answers the previous one.
const GraphCursorSource* InstallGraphCursorSource(const GraphCursorSource* source);

}  // namespace vel
