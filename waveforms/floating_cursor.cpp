/*
 * Finds the displayed trace under the mouse and fills the cursor record from it. The traces are
 * walked run by run in display order, and the first that snaps and gives a readout ends the
 * search, even if a later one lies closer. Each is tried by row first, then by column. The record
 * is written as the walk goes, so after a miss it can hold data of a trace that did not match.
 */
#include "waveforms/floating_cursor.h"

#include <algorithm>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/graph_traces.h"

namespace vel {

namespace {

// The waveform settings of the program (edited on the waveform sheet's
// options page): how near a trace the mouse snaps, and whether the axis
// labels follow the signal under the cursor.
int32_t SnapDistance() { return std::max(GetVelmoranthGlobalData().Waveform.IntE, 0); }
bool AutoSelect() { return GetVelmoranthGlobalData().Waveform.IntF != 0; }

// The plot's top-left corner on the page and its screen height.
struct PlotPlace {
  Point origin;
  int32_t hs = 0;
};

PlotPlace PlaceOf(const TCSchematicObject& graph) {
  PlotPlace place;
  place.origin = PlotOrigin(graph);
  // A zoom of zero or below counts as 1. The height is cut to whole pixels: 101 at zoom 1.5 gives
  // 151.
  const float z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  place.hs = int32_t(float(graph.record.height) * z);
  return place;
}

bool PlaceByRow(const TCSchematicObject& graph, const TCWaveformDataRuns& runs,
                TCFloatingCursorData& cursor, Point mouse, const TCLineData& line, int32_t p) {
  int32_t v = mouse.y;
  cursor.yDifference = mouse.y;
  if (!line.IsPointYNear(p, v, SnapDistance())) return false;
  const PlotPlace place = PlaceOf(graph);
  cursor.yDifference = mouse.y - v;
  cursor.cursorColumn = mouse.x - place.origin.x;
  // Rows count up from the plot's bottom edge: with a height of 200, a top at 50 and v at 100, the
  // row is 150.
  cursor.cursorRow = place.hs + place.origin.y - v;
  cursor.snapKind = 0;
  return runs.GetFloatingCursorReadout(cursor);
}

bool PlaceByColumn(const TCSchematicObject& graph, const TCWaveformDataRuns& runs,
                   TCFloatingCursorData& cursor, Point mouse, const TCLineData& line, int32_t p) {
  int32_t v = mouse.x;
  cursor.xDifference = mouse.x;
  if (!line.IsPointXNear(p, v, SnapDistance())) return false;
  const PlotPlace place = PlaceOf(graph);
  cursor.xDifference = mouse.x - v;
  // Here the column comes from v and the row from the mouse, the reverse of the placing by row.
  cursor.cursorColumn = v - place.origin.x;
  cursor.cursorRow = place.hs + place.origin.y - mouse.y;
  cursor.snapKind = 1;
  return runs.GetFloatingCursorReadout(cursor);
}

}  // namespace

bool UpdateFloatingCursors(TCSchematicObject& graph, TCFloatingCursorData& cursor, Point mouse,
                           bool select) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return false;
  TCWaveformDataRuns* runs = header->RunsLink.Get();
  if (runs == nullptr) return false;
  std::vector<TCSignal>* signals = header->Signals.Get();
  if (signals == nullptr) return true;
  const int runCount = runs->GetRunCount();
  if (runCount == 0 || signals->size() < 2) return false;
  if (graph.firstTraceLine < 0 || size_t(graph.firstTraceLine) >= graph.vectorLines.size()) return false;
  if (header->XAxisSignal < 0 || size_t(header->XAxisSignal) >= signals->size()) return false;
  cursor.vectorLines = &graph.vectorLines;
  cursor.traceStart = graph.firstTraceLine;
  size_t l = size_t(graph.firstTraceLine);
  for (int j = 0; j < runCount; ++j) {
    TCOutputWaveformData* run = runs->GetRun(j);
    if (run == nullptr) return false;
    const int slot = run->FindRecord(header->PlotType);
    if (slot < 0 || size_t(slot) >= run->Records.size()) return false;
    TCOutputWaveformDataRecord& record = run->Records[size_t(slot)];
    const std::vector<TCDisplayedSignals>& list =
        runCount == 1 ? header->DisplayedSignals : record.Header.DisplayedSignals;
    for (const TCDisplayedSignals& entry : list) {
      if (l >= graph.vectorLines.size()) return false;
      const TCLineData& line = graph.vectorLines[l++];
      // The entry's line is already counted, so skipping a bad signal index keeps later entries
      // paired with their own lines.
      if (entry.SignalIndex < 0 || size_t(entry.SignalIndex) >= record.Signals.size() ||
          size_t(header->XAxisSignal) >= record.Signals.size()) {
        continue;
      }
      cursor.runIndex = j;
      cursor.plotType = header->PlotType;
      cursor.xAxisSignalIndex = header->XAxisSignal;
      cursor.signalIndex = entry.SignalIndex;
      cursor.displayKind = entry.DisplayKind;
      cursor.signal = &record.Signals[size_t(entry.SignalIndex)];
      cursor.xAxisSignal = &record.Signals[size_t(header->XAxisSignal)];
      bool found = false;
      int32_t p = line.FindPointByX(mouse.x, 0);
      if (p >= 0) found = PlaceByRow(graph, *runs, cursor, mouse, line, p);
      // On a steep stretch the point at the mouse's column can lie too far off in height, so a
      // point near the mouse is sought instead.
      if (!found) {
        p = line.FindPointNear(mouse.x, mouse.y, SnapDistance());
        if (p >= 0) found = PlaceByColumn(graph, *runs, cursor, mouse, line, p);
      }
      if (!found) continue;
      cursor.pointIndex = p;
      if (select || AutoSelect()) {
        // Display kinds up to 1 set the magnitude axis, higher ones the phase axis. Only the index
        // in the header changes here; the labels are not rebuilt.
        if (entry.DisplayKind <= 1) header->MagnitudeAxisSignal = entry.SignalIndex;
        else header->PhaseAxisSignal = entry.SignalIndex;
      }
      return true;
    }
  }
  return false;
}

}  // namespace vel
