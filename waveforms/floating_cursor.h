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

// What the program's waveform options say about the cursor.
struct FloatingCursorSettings {
  int32_t snapDistance = 4;  // "Probe to waveform snap-to distance"
  bool autoSelect = true;    // axis labels follow the signal under the cursor
};
const FloatingCursorSettings& GetFloatingCursorSettings();
void SetFloatingCursorSettings(const FloatingCursorSettings& settings);

// Run name, signal name, caption and x, y values of the point the record
// names (run, plot type, signal, x-axis signal, cursor column); false, the
// signal text "None selected", when it is not there.
bool GetFloatingCursorReadout(const TCWaveformDataRuns& runs, TCFloatingCursorData& cursor);

// The cursor snapped to the trace under page pixel `mouse`; false when no
// trace point is near. `select` (or automatic selection) makes that
// signal the graph's axis signal.
bool UpdateFloatingCursors(TCSchematicObject& graph, TCFloatingCursorData& cursor, Point mouse,
                           bool select);

}  // namespace vel
