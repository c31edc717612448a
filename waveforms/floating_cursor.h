#pragma once
// The floating cursor over a graph's traces: the mouse snapped to the
// nearest trace point (by row at the mouse column, else by column near the
// mouse) and the values of that point in the cursor record.

#include <cstdint>

#include "platform/geometry.h"

class TCSchematicObject;
class TCFloatingCursorData;
class TCWaveformDataRuns;

namespace vel {

// The cursor snapped to the trace under page pixel `mouse`; false when no
// trace point is within the program's snap distance. `select` (or the
// program's automatic selection) makes that signal the graph's axis signal.
bool UpdateFloatingCursors(TCSchematicObject& graph, TCFloatingCursorData& cursor, Point mouse,
                           bool select);

}  // namespace vel
