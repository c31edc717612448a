// The editing handlers that put something new on a page: placing a new
// object (mode 4), dropping pasted objects (mode 5) and drawing wires
// segment by segment (modes 6 and 7).

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/ui_services.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr int16_t kSubcircuitConnectorKind = 21;
constexpr const char* kUnableToCreateSymbol = "Unable to create symbol";
constexpr int32_t kHorizontal = 5;
constexpr int32_t kVertical = 6;

bool HideLabelsOnMove() { return vel::GetGraphicSettings().draw.hideLabelsOnMove != 0; }

bool IsComponentKind(int16_t kind) { return kind == 0 || kind > vel::kLastConnectorKind; }

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int32_t TCSchematicManager::PlaceObjectServing(int32_t mode, int32_t x, int32_t y,
                                               int builtinIndex, int32_t subKind,
                                               const TCSchematicObjectData* record) {
  const vel::Point point = PagePoint(x, y);
  // A part the pointer hovered before the placement began is no longer
  // what the turn commands act on: the floating copy is.
  ClearHoverMark();
  if (!InsertNewObject(point.x, point.y, builtinIndex, subKind, record)) return mode;
  // The new object floats at once where the pointer is.
  HideFloatingLabels(HideLabelsOnMove());
  RedrawArea(SelectionPaintArea());
  return 4;
}

int32_t TCSchematicManager::PlaceObjectWhenDrawingWire(int32_t x, int32_t y, int builtinIndex,
                                                       int32_t subKind,
                                                       const TCSchematicObjectData* record) {
  DiscardWireInProgress();
  DeselectAll(true);
  return PlaceObjectServing(6, x, y, builtinIndex, subKind, record);
}

// ---- placing -------------------------------------------------------------------------

int32_t TCSchematicManager::TrackPlacement(uint32_t, int32_t x, int32_t y) {
  MoveFloatingObjects(PagePoint(x, y), false);
  return 4;
}

int32_t TCSchematicManager::OnButtonUpPlacing(uint32_t, int32_t x, int32_t y) {
  MoveFloatingObjects(PagePoint(x, y), true);
  return 4;
}

int32_t TCSchematicManager::DropPlacedObject(uint32_t, int32_t x, int32_t y) {
  if (!HasLiveView()) return 4;
  const vel::Point point = PagePoint(x, y);
  int32_t droppedIndex = kNoIndex;
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    if (settings_.objects[i]->IsSelected()) {
      droppedIndex = int32_t(i);
      break;
    }
  }
  // The Delete command may have taken the object being placed.
  if (droppedIndex < 0) return 0;
  TCSchematicObject* dropped = settings_.objects[size_t(droppedIndex)].get();
  {
    vel::BorrowedSurface surface(pageCanvas_);
    const vel::Point offset = dropped->GetOffset();
    dropped->EraseWithParts(surface.Get(), false);
    const vel::Point corner = point - offset;
    dropped->DragWithParts(nullptr, corner.x, corner.y, true, false);
    dropped->Deselect();
    dropped->SetLabelsHidden(false);
    // At a zoom where the screen grid is not the page grid scaled, the
    // drop still shows the page position it keeps.
    const vel::Point at = dropped->DrawnPlaceFor(dropped->GetScreenPosition());
    dropped->DrawWithParts(surface.Get(), at.x, at.y, false);
  }
  if (HideLabelsOnMove()) HoldLabelPictures(*dropped, false);
  const int16_t kind = dropped->GetKind();
  if (kind >= vel::kFirstConnectorKind && kind <= vel::kLastConnectorKind) {
    NameWireAtConnectorPin(droppedIndex, 0);
  }
  if (!symbolEditorPage_) {
    SplitWireAtPart(dropped);
    // Pins dropped on wire ends, and a cut wire's new ends, change dots:
    // given now, before the next copy floats over the dropped part.
    MarkWireEnds();
  }
  // Where no copy floats on, the placement ends with the page shown as the
  // drop left it: the part, a wire it cut and the dots that moved.
  const auto endPlacement = [this] {
    Redraw();
    return 0;
  };
  // The split may have rebuilt the list; find the object again.
  droppedIndex = IndexOfObject(dropped);
  if (droppedIndex < 0) return endPlacement();

  if (currentObject_ != nullptr && currentObject_->GetKind() == vel::kProbeObjectKind) {
    vel::Ui().SetWaitCursor(true);
    UpdateProbeLabels();
    probe_.firstName = Lower(PinSlotText(*currentObject_, 0, vel::kPinNetSlot));
    probe_.secondName.clear();
    probe_.value1 = currentObject_->GetSubKind();
    probe_.value5 = 1;
    ApplyTestPointToGraphs(probe_);
    currentObject_->Deselect();
    Redraw();
    vel::Ui().SetWaitCursor(false);
  }

  const TCSchematicObjectData record = dropped->record;
  const int32_t subKind = dropped->GetSubKind();
  const int32_t copyIndex = AddObjectCopy(record);
  if (copyIndex < 0) return endPlacement();
  TCSchematicObject& copy = *settings_.objects[size_t(copyIndex)];
  currentObject_ = &copy;
  lastInsertedIndex_ = copyIndex;
  copy.Select();
  if (kind == vel::kProbeObjectKind || kind == kSubcircuitConnectorKind || subKind != 0 ||
      copy.record.modelKind == TCSchematicObjectData::kIndependentSource) {
    if (InitNewObjectLabels(copy, subKind) == 0) {
      vel::Ui().ShowMessage(kUnableToCreateSymbol, vel::MessageButtons::Ok,
                            vel::MessageIcon::Warning);
      ClearHoverMark();
      DeleteSelection(false);
      return endPlacement();
    }
  }
  copy.SetPageNumber(GetPageNumber());
  copy.SetLabelsHidden(HideLabelsOnMove());
  DrawObjectAt(copyIndex, point, HideLabelsOnMove());
  // The drop may have cut wires and moved dots: the page as it now is,
  // the new copy floating over the dropped part.
  Redraw();
  if (HideLabelsOnMove()) HoldLabelPictures(copy, true);
  return 4;
}

int32_t TCSchematicManager::CancelPlacement() {
  if (HideLabelsOnMove() && currentObject_ != nullptr) HoldLabelPictures(*currentObject_, false);
  // With an object hovered the delete would take that one instead.
  ClearHoverMark();
  DeleteSelection(false);
  return 0;
}

int32_t TCSchematicManager::BeginWireWhilePlacing() {
  ClearHoverMark();
  DeleteSelection(false);
  return 7;
}

// ---- pasting --------------------------------------------------------------------------

int32_t TCSchematicManager::TrackPaste(uint32_t, int32_t x, int32_t y) {
  MoveFloatingObjects(PagePoint(x, y), false);
  return 5;
}

int32_t TCSchematicManager::DropPaste(uint32_t, int32_t x, int32_t y) {
  DrawObjectsDragged(PagePoint(x, y), true, HideLabelsOnMove());
  HideFloatingLabels(false);
  if (HideLabelsOnMove()) EndLabelDrag();
  if (!symbolEditorPage_) {
    for (auto& owner : settings_.objects) {
      if (owner->IsSelected() && IsComponentKind(owner->GetKind())) {
        SplitWireAtPart(owner.get());
        break;
      }
    }
    // The pasted pins may meet wire ends: their dots now, not at the next edit.
    MarkWireEnds();
  }
  Redraw();
  return 5;
}

int32_t TCSchematicManager::BeginWireWhilePasting() {
  HideFloatingLabels(false);
  RedrawArea(SelectionPaintArea());
  return 7;
}

int32_t TCSchematicManager::CancelPaste() {
  ClearHoverMark();
  DeleteSelection(false);
  return 0;
}

// ---- wires ------------------------------------------------------------------------------

int32_t TCSchematicManager::BeginWireSegment(uint32_t flags, int32_t x, int32_t y) {
  if (!HasLiveView()) return 6;
  ClearHoverMark();
  if (ProbeTakenAt(flags, x, y)) return 0;
  if (wireInProgressIndex_ >= 0 && size_t(wireInProgressIndex_) < settings_.objects.size()) {
    DeselectObjectAt(wireInProgressIndex_, false);
  }
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return 0;
  FollowedEdit edit(*this);
  auto wire = std::make_unique<TCSchematicObject>();
  wire->symbolEditor = symbolEditorPage_ ? 1 : 0;
  wire->SetPageNumber(GetPageNumber());
  TCSchematicObject& added = AppendObject(std::move(wire));
  wireInProgress_ = &added;
  wireInProgressIndex_ = int32_t(settings_.objects.size() - 1);
  const float zoom = GetZoom();
  if (!added.BeginWire(surface.Get(), PagePoint(x, y), zoom)) {
    DetachObject(size_t(wireInProgressIndex_));
    edit.Finish({});
    return 0;
  }
  added.Select();
  TCSchematicObject* const begun = &added;
  edit.Finish({&begun, 1});
  const vel::Point start = added.GetScreenPosition();
  wireStart_ = vel::Point(int32_t(float(start.x) / zoom), int32_t(float(start.y) / zoom));
  SetEditingStatus(407);
  return 6;
}

int32_t TCSchematicManager::TrackWire(uint32_t, int32_t x, int32_t y) {
  UpdateHover(x, y);
  if (wireInProgress_ == nullptr || !HasLiveView()) return 6;
  const vel::Point point = PagePoint(x, y);
  vel::BorrowedSurface surface(pageCanvas_);
  // Each move of the pointer changes the one wire: the hover of the next
  // move finds it filed anew, the rest of the page as it was.
  FollowedEdit edit(*this);
  wireInProgress_->DragWireEnd(surface.Get(), point.x, point.y, true);
  edit.Finish({&wireInProgress_, 1});
  return 6;
}

int32_t TCSchematicManager::EndWireSegment(uint32_t flags, int32_t x, int32_t y) {
  ClearHoverMark();
  if (wireInProgress_ == nullptr || !HasLiveView()) return 6;
  // What the segment's end and its passes change is collected as they run:
  // the view repaints that area only, not the whole page.
  const CollectedRepaint collecting(*this);
  NoteRepaintOf(*wireInProgress_);  // as the view shows it while drawn
  repaintAfter_.push_back(wireInProgress_);
  TCSchematicObject* wire = wireInProgress_;
  const vel::Point begin = wire->lineStart;
  {
    // The connection below is looked up in the hit index: it has the
    // ended wire filed where it now lies.
    FollowedEdit ending(*this);
    vel::BorrowedSurface surface(pageCanvas_);
    wire->EndWire(surface.Get(), PagePoint(x, y), symbolEditorPage_);
    ending.Finish({&wire, 1});
  }
  // The passes add, remove and change a few objects of a large page: the
  // indexes file those anew (every one is among repaintAfter_) rather
  // than asking every object at the next hover or repaint.
  FollowedEdit edit(*this);
  // The line keeps its ends in its own order; the segment ends at the one
  // it did not begin from.
  const vel::Point end = wire->lineStart == begin ? wire->lineEnd : wire->lineStart;
  const TCSchematicObject* connection = FindConnectionAt(wire, end);
  const bool connected = connection != nullptr;
  if (wire->lineStart == wire->lineEnd) {
    // Only the empty segment goes: pasted objects may still be selected.
    const int32_t index = IndexOfObject(wire);
    if (index >= 0) DetachObject(size_t(index));
    wireInProgress_ = nullptr;
    wireInProgressIndex_ = kNoIndex;
  } else {
    {
      vel::BorrowedSurface surface(pageCanvas_);
      FinishWireRecord(surface.Get(), *wire);
    }
    wire->Deselect();
    if (!symbolEditorPage_) {
      // The passes list wires at their object indexes.
      TCSchematicObject* joined = JoinWiresAt(IndexOfObject(wire));
      if (joined != nullptr) wire = joined;
      const int32_t index = IndexOfObject(wire);
      if (index < 0) return 6;
      wireInProgress_ = wire;
      wireInProgressIndex_ = index;
      const int32_t direction = wire->GetWireInfo().direction;
      if (direction == kHorizontal || direction == kVertical) {
        SplitWiresAt(index);
      }
    }
  }
  if (settings_.objects.empty()) {
    lastInsertedIndex_ = kNoIndex;
    currentObject_ = nullptr;
    Redraw();
  } else {
    lastInsertedIndex_ = int32_t(settings_.objects.size() - 1);
    currentObject_ = settings_.objects.back().get();
  }
  if (connected) {
    for (TCSchematicObject* changed : repaintAfter_) NoteRepaintOf(*changed);
    edit.Finish(repaintAfter_);
    // Filed anew, the segment's changes tell the dots where to look.
    if (!symbolEditorPage_) ShowWireEndsAfterEdit();
    RedrawArea(repaintArea_);
    return 7;
  }
  edit.Finish(repaintAfter_);
  return BeginWireSegment(flags, x, y);
}

int32_t TCSchematicManager::EndWireByDoubleClick(uint32_t, int32_t, int32_t) {
  DiscardWireInProgress();
  SetEditingStatus(408);
  return 7;
}

int32_t TCSchematicManager::DiscardWireInProgress() {
  if (wireInProgressIndex_ < 0 || size_t(wireInProgressIndex_) >= settings_.objects.size()) {
    wireInProgress_ = nullptr;
    wireInProgressIndex_ = kNoIndex;
    return 0;
  }
  TCSchematicObject* wire = wireInProgress_;
  wireInProgress_ = nullptr;
  wireInProgressIndex_ = kNoIndex;
  const int32_t index = IndexOfObject(wire);
  if (index < 0 || !wire->IsSelected()) return 0;
  DetachObject(size_t(index));
  hoveredObject_ = nullptr;
  if (!symbolEditorPage_) {
    JoinAllWires();
    SplitAllWires();
    // The passes leave their last wire as the one in progress.
    wireInProgress_ = nullptr;
    wireInProgressIndex_ = kNoIndex;
  }
  Redraw();
  return 0;
}

int32_t TCSchematicManager::HoverWhileWaitingForWire(uint32_t, int32_t x, int32_t y) {
  UpdateHover(x, y);
  return 7;
}
