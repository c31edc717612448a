// The graph members of a page object hand their work to the waveform code
// through its registered hooks: the page knows graphs only as objects with
// a plot header.

#include "schematic/graph_waveform_hooks.h"
#include "schematic/schematic_object.h"

namespace {

// The waveform code decides what it does with an object that is not a
// graph (nothing); the page only knows whether that code is there.
const vel::GraphWaveformHooks* HooksFor(const TCSchematicObject&) {
  return vel::GetGraphWaveformHooks();
}

}  // namespace

void TCSchematicObject::BuildGraphTraces(bool keep) {
  if (const vel::GraphWaveformHooks* hooks = HooksFor(*this)) hooks->BuildGraphTraces(*this, keep);
}

void TCSchematicObject::BuildGraphLabels() {
  if (const vel::GraphWaveformHooks* hooks = HooksFor(*this)) hooks->BuildGraphLabels(*this);
}

bool TCSchematicObject::ResizeGraph(vel::OptionalXWindow xWindow) {
  const vel::GraphWaveformHooks* hooks = HooksFor(*this);
  return hooks != nullptr && hooks->ResizeGraph(*this, xWindow);
}

void TCSchematicObject::SetGraphRect(const vel::Rect& rect) {
  if (const vel::GraphWaveformHooks* hooks = HooksFor(*this)) hooks->SetGraphRect(*this, rect);
}

void TCSchematicObject::AttachGraphRuns(TCWaveformDataRuns* runs, std::vector<TCSignal>* signalList,
                                        int32_t first, int32_t last) {
  if (const vel::GraphWaveformHooks* hooks = HooksFor(*this)) {
    hooks->AttachGraphRuns(*this, runs, signalList, first, last);
  }
}

bool TCSchematicObject::DrawGraph(vel::DrawContext* context, int32_t point, double xEnd) {
  const vel::GraphWaveformHooks* hooks = HooksFor(*this);
  return hooks != nullptr && hooks->DrawGraph(*this, context, point, xEnd);
}

bool TCSchematicObject::SelectGraphSignal(const TCTestPointData& probe) {
  const vel::GraphWaveformHooks* hooks = HooksFor(*this);
  return hooks != nullptr && hooks->SelectGraphSignal(*this, probe);
}

bool TCSchematicObject::SetGraphSignalColour(const TCTestPointData& probe) {
  const vel::GraphWaveformHooks* hooks = HooksFor(*this);
  return hooks != nullptr && hooks->SetGraphSignalColour(*this, probe);
}

void TCSchematicObject::ClearGraphSignals() {
  if (const vel::GraphWaveformHooks* hooks = HooksFor(*this)) hooks->ClearGraphSignals(*this);
}

bool TCSchematicObject::UpdateFloatingCursors(TCFloatingCursorData& cursor, int32_t x, int32_t y,
                                              bool select) {
  const vel::GraphWaveformHooks* hooks = HooksFor(*this);
  return hooks != nullptr && hooks->UpdateFloatingCursors(*this, vel::Point{x, y}, cursor, select);
}
