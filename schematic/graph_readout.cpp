// The graph read-out and the commands that act on the signal under the
// mouse: the value under the cursor in the status text and the read-out
// grid, the cursor mark following it, a signal's colour, a graph's mouse
// value and its floating cursor moved by a click.

#include <cstdint>
#include <string>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/cursor_readout.h"
#include "schematic/page_drawing.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr const char* kNoSignal = "None Selected";
constexpr int32_t kSnappedByX = 1;

bool IsGraph(const TCSchematicObject& object) {
  return object.GetKind() == TCSchematicObjectData::kGraphObject;
}

}  // namespace

bool TCSchematicManager::UpdateGraphReadout(TCSchematicObject& graph, int32_t x, int32_t y) {
  // The marks live among the page's objects, as the mouse handlers place them.
  vel::Point mark = PagePoint(x, y);
  if (graph.UpdateFloatingCursors(floatingCursor_, x, y, false)) {
    if (vel::GetPageDrawSettings().graphLabelsFollowCursor != 0 && graph.GraphNeedsRedraw()) {
      RefreshGraphLabels(graph);
    }
    StoreGraphSizeInRuns(graph);
    // The mark sits on the trace point the cursor snapped to, not under
    // the mouse.
    if (floatingCursor_.snapKind == kSnappedByX) {
      mark.x = vel::SaturateToInt32(int64_t(mark.x) - floatingCursor_.xDifference);
    } else {
      mark.y = vel::SaturateToInt32(int64_t(mark.y) - floatingCursor_.yDifference);
    }
    MoveCursorMark(mark);
    vel::UpdateCursorReadout(floatingCursor_);
    const bool second = floatingCursor_.selectedCursor != 0;
    const double cx = second ? floatingCursor_.x2 : floatingCursor_.x1;
    const double cy = second ? floatingCursor_.y2 : floatingCursor_.y1;
    SetStatusText(floatingCursor_.readoutLabel + " " + floatingCursor_.signalText +
                  ": X=" + FormatSpiceValue(cx) + ", Y=" + FormatSpiceValue(cy));
    return true;
  }
  MoveCursorMark(mark);
  floatingCursor_.readoutLabel = TCFloatingCursorData::kDefaultReadoutLabel;
  floatingCursor_.signalText = kNoSignal;
  vel::UpdateCursorReadout(floatingCursor_);
  return false;
}

void TCSchematicManager::SetSignalColourInGraphs(const TCTestPointData& probe) {
  for (const auto& owner : settings_.objects) {
    if (IsGraph(*owner) && owner->SetGraphSignalColour(probe)) DrawGraphOnView(*owner);
  }
}

void TCSchematicManager::SetSignalColourAtHover(int32_t x, int32_t y, int32_t colour) {
  UpdateHover(x, y);
  TCSchematicObject* graph = hoveredObject_;
  if (graph == nullptr || !IsGraph(*graph)) return;
  const vel::Point origin = settings_.viewportOrigin;
  const vel::Point at{vel::SaturateToInt32(int64_t(lastHoverPoint_.x) - origin.x),
                      vel::SaturateToInt32(int64_t(lastHoverPoint_.y) - origin.y)};
  if (!graph->UpdateFloatingCursors(floatingCursor_, at.x, at.y, false)) return;
  TCTestPointData probe;
  probe.firstName = floatingCursor_.signal != nullptr ? floatingCursor_.signal->Name
                                                      : floatingCursor_.signalText;
  probe.value1 = floatingCursor_.runIndex;
  probe.value2 = colour;
  probe.value5 = 1;
  probe.value6 = -1;
  SetSignalColourInGraphs(probe);
  Redraw();
}

void TCSchematicManager::SetGraphOptionAtHover(int32_t x, int32_t y, int32_t value) {
  UpdateHover(x, y);
  TCSchematicObject* graph = hoveredObject_;
  if (graph != nullptr && graph->SetGraphMouseValue(value)) DrawGraphOnView(*graph);
}

bool TCSchematicManager::SetGraphBackgroundAtHover(int32_t x, int32_t y, vel::Color colour) {
  UpdateHover(x, y);
  TCSchematicObject* graph = hoveredObject_;
  if (graph == nullptr || !graph->SetGraphBackgroundColour(colour)) return false;
  DrawGraphOnView(*graph);
  return true;
}

void TCSchematicManager::MoveFloatingCursorTo(TCSchematicObject& graph, int32_t x, int32_t y) {
  if (graph.UpdateFloatingCursors(floatingCursor_, x, y, true)) RefreshGraphLabels(graph);
}
