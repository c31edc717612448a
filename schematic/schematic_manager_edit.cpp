// Edits of the selection (or of the object under the mouse): deleting,
// turning, mirroring and flipping, and where the selection is. Wires are
// joined, split and given their dots again after any edit that can change
// where wire ends meet.

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "schematic/drag_set.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

// The wait cursor for the length of one scope.
class WaitCursor {
 public:
  WaitCursor() { vel::Ui().SetWaitCursor(true); }
  ~WaitCursor() { vel::Ui().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The pool id a symbol pin's number (pin 0's label 1, counted from 1)
// stands for; none for another object, or for a label the pool cannot have
// handed out: an edited or unreadable one, or one past the `highest` id
// the pool holds (a typed 2147483647 would make the pool's table that
// large).
std::optional<int> SymbolPinId(const TCSchematicObject& pin, int highest) {
  if (!pin.IsSymbolEditorPin()) return std::nullopt;
  std::string text = TCSchematicManager::PinSlotText(pin, 0, 1);
  if (text.empty()) return std::nullopt;
  const double number = ParseSpiceValue(text);
  if (!std::isfinite(number) || number < 1.0 || number > double(INT32_MAX) ||
      number != std::floor(number) || number - 1.0 > double(highest)) {
    return std::nullopt;
  }
  return int(number) - 1;
}

// Pool id `id` written as the pin's number: its net name the id, its
// number one more, both labels' pictures made anew. The number shown, for
// the name made of it.
std::string WriteSymbolPinNumber(TCSchematicObject& pin, int id) {
  const std::string shown = FormatSpiceValue(double(id) + 1.0);
  TCSchematicManager::SetPinSlotText(pin, 0, vel::kPinNetSlot, FormatSpiceValue(double(id)));
  TCSchematicManager::SetPinSlotText(pin, 0, 1, shown);
  for (const size_t slot : {size_t(1), vel::kPinNetSlot}) pin.RebuildPinLabel(0, slot);
  return shown;
}

}  // namespace

void TCSchematicManager::CleanUpWires() {
  JoinAllWires();
  SplitAllWires();  // also shows the connection dots again
  wireInProgress_ = nullptr;
  wireInProgressIndex_ = kNoIndex;
}

void TCSchematicManager::DeleteSelection(bool keep) {
  if (!HasLiveView()) return;
  if (TCSchematicObject* target = HoverTarget()) {
    TCSchematicObject& hovered = *target;
    const bool graph = hovered.record.IsGraph();
    if (graph && !hovered.IsSelected()) {
      // A graph is deleted only when selected; under the mouse the delete
      // key is meant for the signal at its cursor, taken out of the graph.
      const vel::Point at = PagePoint(lastHoverPoint_.x, lastHoverPoint_.y);
      if (hovered.UpdateFloatingCursors(floatingCursor_, at.x, at.y, false)) {
        HideSignalAtCursor(hovered, floatingCursor_);
        Redraw();
        return;
      }
      wireInProgress_ = nullptr;
      wireInProgressIndex_ = kNoIndex;
      return;
    }
    const bool wire = hovered.IsWire();
    const bool probe = hovered.GetKind() == vel::kProbeObjectKind;
    const bool pins = hovered.GetPinCount() > 0;
    DeleteHoveredObject(keep);
    if (wire) {
      CleanUpWires();
    } else if (pins) {
      ShowWireEndsAfterPartsChanged();
    }
    if (!probe) {
      wireInProgress_ = nullptr;
      wireInProgressIndex_ = kNoIndex;
    }
    Redraw();
    return;
  }

  WaitCursor wait;
  if (keep) deletedObjects_.clear();
  std::vector<std::unique_ptr<TCSchematicObject>> remaining;
  std::vector<std::unique_ptr<TCSchematicObject>> removed;
  bool wireDeleted = false;
  bool pinsDeleted = false;
  // The remaining objects keep their drawing order, and the deleted ones
  // their order among themselves, so that Undelete stacks them as they were.
  // To the user a part whose label or pin label was clicked is the part
  // selected: the Delete command (which keeps what it takes) takes it
  // whole. What only floats is taken by the cancels, never a part-selected
  // object left on the page.
  for (auto& owner : settings_.objects) {
    if (owner->IsSelected() || (keep && vel::AnyPartSelected(*owner))) {
      wireDeleted = wireDeleted || owner->IsWire();
      pinsDeleted = pinsDeleted || owner->GetPinCount() > 0;
      removed.push_back(std::move(owner));
    } else {
      remaining.push_back(std::move(owner));
    }
  }
  settings_.objects = std::move(remaining);
  // A leaving marker hands its node to the graphs, which walk the list:
  // only once the list holds no moved-from slots.
  for (const auto& object : removed) ReleaseDeletedObject(*object);
  for (auto& object : removed) {
    object->ForgetKeptPicturesWithParts();
    for (auto& other : settings_.objects) other->ForgetRubberBandWire(object.get());
    ForgetObject(object.get());
  }
  if (lastInsertedIndex_ >= 0 && size_t(lastInsertedIndex_) >= settings_.objects.size()) {
    lastInsertedIndex_ = kNoIndex;
  }
  // What floated with hidden labels comes back from Undelete with them.
  for (const auto& owner : removed) owner->SetLabelsHidden(false);
  if (keep) deletedObjects_ = std::move(removed);
  removed.clear();
  if (wireDeleted) {
    CleanUpWires();
  } else if (pinsDeleted) {
    ShowWireEndsAfterPartsChanged();
  }
  Redraw();
}

TCSchematicObject* TCSchematicManager::HoverTarget() {
  // A hovered object that has left the list leaves the selection to act on.
  if (hoveredObject_ != nullptr && IndexOfObject(hoveredObject_) < 0) hoveredObject_ = nullptr;
  if (hoveredObject_ == nullptr) return nullptr;
  // The hover is kept as the pointer last moved; a selection made since
  // while the pointer rested (Select All, say; a click takes the hover
  // away) is what the user means.
  const vel::Point at = PagePoint(lastHoverPoint_.x, lastHoverPoint_.y);
  TCHitTestResult hit;
  TCSchematicObject* selected = SelectedObjectOverHover(*hoveredObject_, at, HitCandidatesAt(at), hit);
  if (selected == nullptr) return hoveredObject_;
  // The hover mark leaves the object that had it (a wire its highlight).
  ClearHoverMark();
  hoveredObject_ = selected;
  hoverHitPart_ = hit.hitPart;
  return selected;
}

TCSchematicObject* TCSchematicManager::SelectedObjectOverHover(const TCSchematicObject& hovered,
                                                                vel::Point at,
                                                                const std::vector<int32_t>& candidates,
                                                                TCHitTestResult& hit) {
  if (hovered.IsSelected() || vel::AnyPartSelected(hovered) || hovered.record.IsGraph()) return nullptr;
  // The hover is the first object in list order under the pointer, which
  // over a title block is the block. A selected object (or one with a
  // selected label or pin) under the pointer as well is the one the user
  // means: a part dropped over the block and selected by its label is
  // what the pointer shows, and what goes, turns or is copied, not the
  // block. Parts answer the hover before wires, so a wire takes it only
  // from a wire. Graphs keep to the hover's own rule (a graph under the
  // pointer is the signal at its cursor, not the graph).
  TCSchematicObject* selected = nullptr;
  for (const int32_t i : candidates) {
    TCSchematicObject& object = *settings_.objects[size_t(i)];
    if (object.IsWire() != hovered.IsWire() || object.record.IsGraph()) continue;
    if (!object.IsSelected() && !vel::AnyPartSelected(object)) continue;
    TCHitTestResult candidate;
    if (object.HitTest(&candidate, at.x, at.y, false)) {
      candidate.objectIndex = i;
      selected = &object;  // the topmost, as a click picks
      hit = candidate;
    }
  }
  return selected;
}

void TCSchematicManager::ShowWireEndsAfterPartsChanged() {
  // A pin where two wire ends meet is what gives them a dot there.
  if (!symbolEditorPage_) MarkWireEnds();
}

void TCSchematicManager::SetProbeFromPin(const TCSchematicObject& probe) {
  probe_.firstName = PinSlotText(probe, 0, vel::kPinNetSlot);
  probe_.value1 = probe.GetSubKind();
  // A replace left by the last Probe Mode click would empty every active
  // graph for a marker that only leaves.
  probe_.value7 = 0;
  ApplyTestPointToGraphs(probe_);
}

void TCSchematicManager::ReleaseDeletedObject(const TCSchematicObject& object) {
  if (symbolEditorPage_) ReleasePinNumber(object);
  if (object.GetKind() == vel::kProbeObjectKind) SetProbeFromPin(object);
}

void TCSchematicManager::ReleasePinNumber(const TCSchematicObject& pin) {
  if (const std::optional<int> id = SymbolPinId(pin, pinNumbers_.HighestId())) pinNumbers_.GiveBack(*id);
}

void TCSchematicManager::RetakePinNumber(TCSchematicObject& pin) {
  const std::optional<int> id = SymbolPinId(pin, pinNumbers_.HighestId());
  if (!id || pinNumbers_.TakeBack(*id) || pin.GetPinCount() == 0) return;
  // A pin drawn since has its number: two pins of one symbol must never
  // share one, so this one takes a new number and keeps its name.
  WriteSymbolPinNumber(pin, pinNumbers_.Take());
}

void TCSchematicManager::NumberNewSymbolPin(TCSchematicObject& pin) {
  if (!pin.IsSymbolEditorPin() || pin.GetPinCount() == 0) return;
  const int number = pinNumbers_.Take();
  // The drawn number is hidden: the symbol editor shows the pin's name.
  if (pin.record.pins.size() > 0 && pin.record.pins[0].parts.size() > 1) {
    pin.record.pins[0].parts[1].visible = 0;
  }
  if (pin.pinObjects[0].pinRecord.parts.size() > 1) pin.pinObjects[0].pinRecord.parts[1].visible = 0;
  const std::string shown = WriteSymbolPinNumber(pin, number);
  SetPinSlotText(pin, 0, 0, "Name" + shown);
}

void TCSchematicManager::TransformSelection(void (TCSchematicObject::*transform)()) {
  if (!HasLiveView() || settings_.objects.empty()) return;
  auto apply = [transform](TCSchematicObject& object) {
    const vel::Point at = object.GetScreenPosition();
    (object.*transform)();
    object.DrawWithParts(nullptr, at.x, at.y, false);
  };
  TCSchematicObject* const target = HoverTarget();
  if (target != nullptr) {
    hoverMarkShown_ = false;
    apply(*target);
  } else {
    for (auto& object : settings_.objects) {
      if (object->IsSelected()) apply(*object);
    }
  }
  StoreSelectionAsDefaults();
  // Turned pins may now meet wire ends they did not meet before, or leave them.
  MarkWireEnds();
  // The turned objects cover other ground than before: the page afresh.
  Redraw();
  // The turned object may have left the pointer, or show another part there.
  if (target != nullptr) HoverAgain();
}

void TCSchematicManager::RotateSelection() { TransformSelection(&TCSchematicObject::Rotate); }
void TCSchematicManager::MirrorSelection() { TransformSelection(&TCSchematicObject::Mirror); }
void TCSchematicManager::FlipSelection() { TransformSelection(&TCSchematicObject::Flip); }

bool TCSchematicManager::GetSelectedItemPosition(vel::Point& out) const {
  for (const auto& object : settings_.objects) {
    if (object->IsSelected()) {
      out = object->screenRect.TopLeft() + object->halfSize;
      return true;
    }
    if (vel::AnyPartSelected(*object) && object->GetSelectedPartPosition(out)) return true;
  }
  return false;
}
