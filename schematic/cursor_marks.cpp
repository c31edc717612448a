// The two cursor marks of a page: small boxes that show where a graph's
// two measuring cursors stand. The floating cursor moves the active one;
// Ctrl on a graph's plot area hands the cursor to the other. Also the
// trace under a graph's cursor taken out of the graph.

#include <memory>
#include <string>

#include "libraries/velmoranth_data_base.h"
#include "results/model/signal.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int kBoxCursorEntry = 1;
// Trace selectors 0 and 1 read a signal's magnitude, 2 and 3 its phase.
constexpr int32_t kFirstPhaseSelector = 2;
// The hide codes of a selection request: the magnitude trace alone, the
// phase trace alone.
constexpr int32_t kHideMagnitudeCode = 0;
constexpr int32_t kHidePhaseCode = 2;

bool IsMarkNumber(int32_t mark) { return mark == 0 || mark == 1; }

}  // namespace

std::unique_ptr<TCSchematicObject> TCSchematicManager::MakeCursorMark(bool symbolEditorMark) const {
  const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(kBoxCursorEntry);
  if (entry == nullptr) return nullptr;
  auto object = std::make_unique<TCSchematicObject>();
  object->symbolEditor = symbolEditorMark ? 1 : 0;
  object->objectKind = kBoxCursorEntry;
  if (!object->CreateFromRecord(nullptr, *entry, 1.0f)) return nullptr;
  object->Select();
  object->DrawWithParts(nullptr, 0, 0, false);
  return object;
}

TCSchematicObject* TCSchematicManager::CursorMarkObject(int32_t mark) const {
  if (!IsMarkNumber(mark)) return nullptr;
  if (!cursorMarkMade_[mark]) {
    cursorMarkMade_[mark] = true;
    // Made unasked, a mark is a plain one on any page; one created on
    // purpose takes the page's kind.
    if (cursorMarks_[mark] == nullptr) cursorMarks_[mark] = MakeCursorMark(false);
  }
  return cursorMarks_[mark].get();
}

bool TCSchematicManager::CreateCursorMark(int32_t mark) {
  if (!IsMarkNumber(mark)) return false;
  cursorMarkMade_[mark] = true;
  if (cursorMarks_[mark] == nullptr) cursorMarks_[mark] = MakeCursorMark(symbolEditorPage_);
  return cursorMarks_[mark] != nullptr;
}

void TCSchematicManager::DeleteCursorMark(int32_t mark) {
  if (!IsMarkNumber(mark)) return;
  cursorMarkMade_[mark] = true;
  cursorMarks_[mark].reset();
  cursorMarkPlaced_[mark] = false;
}

const TCSchematicObject* TCSchematicManager::GetCursorMark(int32_t mark) const { return CursorMarkObject(mark); }

void TCSchematicManager::EraseCursorMark(int32_t mark) {
  TCSchematicObject* box = CursorMarkObject(mark);
  if (box == nullptr || !HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return;
  box->EraseWithParts(surface.Get(), false);
}

void TCSchematicManager::DrawCursorMarkAt(int32_t mark, vel::Point point) {
  TCSchematicObject* found = CursorMarkObject(mark);
  if (found == nullptr || !HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return;
  TCSchematicObject& box = *found;
  // The box is centred on the point the cursor reads.
  const vel::Point corner = point - box.halfSize;
  box.DrawWithParts(surface.Get(), corner.x, corner.y, false);
  cursorMarkPlaced_[mark] = true;
}

void TCSchematicManager::DrawActiveCursorMark() {
  const TCSchematicObject* box = GetCursorMark(activeCursorMark_);
  if (box == nullptr) return;
  const vel::Point at = box->GetScreenPosition();
  DrawCursorMarkAt(activeCursorMark_, at + box->halfSize);
}

void TCSchematicManager::MoveCursorMark(vel::Point point) {
  if (!HasLiveView() || pageCanvas_ == nullptr) return;
  if (cursorMarksStale_) {
    // A full repaint left the mark out; put it back where it was first.
    DrawActiveCursorMark();
    cursorMarksStale_ = false;
  }
  EraseCursorMark(activeCursorMark_);
  DrawCursorMarkAt(activeCursorMark_, point);
}

void TCSchematicManager::ToggleActiveCursorMark(vel::Point point) {
  activeCursorMark_ = activeCursorMark_ == 0 ? 1 : 0;
  // The floating cursor fills the values of the cursor its mark shows.
  floatingCursor_.selectedCursor = activeCursorMark_;
  MoveCursorMark(point);
}

bool TCSchematicManager::HideSignalAtCursor(TCSchematicObject& graph,
                                            const TCFloatingCursorData& cursor) {
  const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks();
  if (hooks == nullptr) return false;
  // A selection request that names only the node to hide: nothing is shown.
  TCTestPointData probe;
  probe.secondName = cursor.signal != nullptr ? cursor.signal->Name : cursor.signalText;
  if (probe.secondName.empty()) return false;
  probe.value2 = cursor.displayKind < kFirstPhaseSelector ? kHideMagnitudeCode : kHidePhaseCode;
  probe.value5 = 1;
  if (!hooks->SelectGraphSignal(graph, probe)) return false;
  if (HasLiveView()) {
    vel::BorrowedSurface surface(pageCanvas_);
    if (surface.Get() != nullptr) {
      const vel::Point at = graph.GetScreenPosition();
      graph.EraseWithParts(surface.Get(), false);
      graph.DrawWithParts(surface.Get(), at.x, at.y, false);
    }
  }
  return true;
}
