// The page's object list: finding objects, selecting them, the page hit
// test, building new objects and copying them between pages, and the
// objects kept for undelete.
//
// The view gives the page no surface of its own yet: the operations change
// the objects (selection looks, positions, pictures) and the page's painter
// shows them the next time it paints.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "dialogs/records/generator_data.h"
#include "libraries/model_types.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/drag_set.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/net_names.h"
#include "schematic/pasted_run_values.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr const char* kUnableToCreateSymbol = "Unable to create symbol";
constexpr const char* kCannotAddToItself = "Cannot add a component to itself";

bool HideLabelsOnMove() { return vel::GetGraphicSettings().draw.hideLabelsOnMove != 0; }

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// ---- list access -------------------------------------------------------------------

bool TCSchematicManager::AddObject(std::unique_ptr<TCSchematicObject> object) {
  if (!object) return false;
  AppendObject(std::move(object));
  return true;
}

int32_t TCSchematicManager::IndexOfObject(const TCSchematicObject* object) const {
  if (object == nullptr) return kNoIndex;
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    if (settings_.objects[i].get() == object) return int32_t(i);
  }
  return kNoIndex;
}

TCSchematicObjectData* TCSchematicManager::GetObjectDataAt(int32_t index) {
  // Past the end is no object: handing back another object's record would
  // let the caller edit the wrong part.
  if (index < 0 || size_t(index) >= settings_.objects.size()) return nullptr;
  return &settings_.objects[size_t(index)]->record;
}

vel::Point TCSchematicManager::GetObjectPosition(int32_t index) const {
  if (index < 0) throw std::invalid_argument("page object index out of range");
  return GetObjectAt(size_t(index)).GetScreenPosition();
}

int32_t TCSchematicManager::IndexOfTitleBlock() const {
  return IndexOfKind(TCSchematicObjectData::kTitleBlockObject);
}

int32_t TCSchematicManager::IndexOfKind(int16_t kind) const {
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    if (settings_.objects[i]->GetKind() == kind) return int32_t(i);
  }
  return kNoIndex;
}

void TCSchematicManager::ClearObjects() {
  DeleteAllObjects();
  settings_.objects.shrink_to_fit();
}

void TCSchematicManager::RescaleObjects(float zoom) {
  for (auto& object : settings_.objects) object->RescaleToZoom(zoom);
}

bool TCSchematicManager::GetObjectsBounds(vel::Rect& out) const {
  if (settings_.objects.empty()) return false;
  vel::Rect bounds = settings_.objects.front()->GetDrawnRectWithParts();
  for (const auto& object : settings_.objects) {
    const vel::Rect r = object->GetDrawnRectWithParts();
    bounds = vel::Rect(std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                       std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom));
  }
  bounds.InflateRect(1, 1);
  out = bounds;
  return true;
}

bool TCSchematicManager::HasLiveView() const {
  return settings_.view != nullptr && settings_.view->HasWindow();
}

// ---- selection -----------------------------------------------------------------------

bool TCSchematicManager::IsObjectSelected(int32_t index) const {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return false;
  return settings_.objects[size_t(index)]->IsSelected();
}

bool TCSchematicManager::IsObjectPartSelected(int32_t index) const {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return false;
  return vel::AnyPartSelected(*settings_.objects[size_t(index)]);
}

void TCSchematicManager::DeselectAll(bool redraw) {
  // Where the deselected objects paint, before and after (a selected look
  // can reach further than the plain one), is painted afresh.
  vel::Rect changed;
  for (auto& object : settings_.objects) {
    if (!object->IsSelected() && !vel::AnyPartSelected(*object)) continue;
    if (redraw) changed = vel::UnionOfRects(changed, object->PrepareDrawInPlace());
    object->Deselect();
    if (redraw) changed = vel::UnionOfRects(changed, object->PrepareDrawInPlace());
  }
  if (redraw) RepaintLooks(changed);
}

void TCSchematicManager::SelectAll() {
  for (auto& object : settings_.objects) {
    if (object->GetKind() != TCSchematicObjectData::kTitleBlockObject) object->Select();
  }
}

bool TCSchematicManager::HasSelection() const {
  for (const auto& object : settings_.objects) {
    if (object->IsSelected() || vel::AnyPartSelected(*object)) return true;
  }
  return false;
}

int32_t TCSchematicManager::SelectObjectsInRect(const vel::Rect& rect, bool whole) {
  int32_t count = 0;
  for (auto& object : settings_.objects) {
    // The title block frames the whole page: a rectangle drawn across the
    // page would otherwise always take it along.
    if (object->GetKind() == TCSchematicObjectData::kTitleBlockObject) continue;
    if (!object->IsInRect(rect, whole)) continue;
    object->Select();
    ++count;
  }
  return count;
}

void TCSchematicManager::SetObjectOffset(int32_t index, int32_t dx, int32_t dy) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  settings_.objects[size_t(index)]->SetOffset(dx, dy);
}

void TCSchematicManager::SetObjectOffsetFrom(int32_t index, vel::Point point) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  const vel::Point offset = point - object.GetScreenPosition();  // held at the range's ends
  object.SetOffset(offset.x, offset.y);
}

void TCSchematicManager::SetAllOffsetsFrom(vel::Point point) {
  for (size_t i = 0; i < settings_.objects.size(); ++i) SetObjectOffsetFrom(int32_t(i), point);
}

void TCSchematicManager::DrawObjectAt(int32_t index, vel::Point point, bool hideLabels) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  // Centred on the point, then shown where its snapped page position puts
  // it: wires drawn to what the screen shows must meet what the file keeps.
  const vel::Point at = object.DrawnPlaceFor(point - object.halfSize);
  object.DrawWithParts(nullptr, at.x, at.y, hideLabels);
  // The drag offset is the centre's, not the snapped place's: taken from
  // the snapped place it would change with the point's grid phase, and a
  // placement begun where the pointer never was (the view's corner, where
  // negative places snap toward zero) would float its part up to a grid
  // step away from where every later copy floats.
  object.SetOffset(object.halfSize.cx, object.halfSize.cy);
}

// ---- hit testing ----------------------------------------------------------------------

TCHitTestResult TCSchematicManager::HitTest(int32_t x, int32_t y, bool exact, bool skipWirePins,
                                            bool pinsOnly) {
  TCHitTestResult best;
  if (!HasLiveView()) return best;
  const vel::Point origin = settings_.viewportOrigin;
  const vel::Point onPage = vel::Point(x, y) - origin;
  const int32_t px = onPage.x;
  const int32_t py = onPage.y;
  for (const int32_t i : HitCandidatesAt({px, py})) {
    TCSchematicObject& object = *settings_.objects[size_t(i)];
    TCHitTestResult hit;
    if (!object.HitTest(&hit, px, py, exact)) continue;
    if (skipWirePins && object.IsWire() && hit.hitPart == TCGraphicObject::kPin) continue;
    if (pinsOnly && hit.hitPart != TCGraphicObject::kPin) continue;
    hit.objectIndex = int32_t(i);
    best = hit;  // later objects are drawn on top
  }
  return best;
}

int32_t TCSchematicManager::FindObjectAt(int32_t x, int32_t y, bool exact) {
  int32_t found = kNoIndex;
  for (const int32_t i : HitCandidatesAt({x, y})) {
    TCHitTestResult hit;
    if (settings_.objects[size_t(i)]->HitTest(&hit, x, y, exact)) found = i;
  }
  return found;
}

TCSchematicObject* TCSchematicManager::FindConnectionAt(const TCSchematicObject* exclude,
                                                        vel::Point point) {
  for (const int32_t i : HitCandidatesAt(point)) {
    TCSchematicObject& object = *settings_.objects[size_t(i)];
    if (&object == exclude) continue;
    TCHitTestResult hit;
    if (!object.HitTest(&hit, point.x, point.y, false)) continue;
    if (object.IsWire() || hit.hitPart == TCGraphicObject::kPin) return &object;
  }
  return nullptr;
}

// ---- creating objects -------------------------------------------------------------------

int32_t TCSchematicManager::AddObjectFromRecord(std::unique_ptr<TCSchematicObject> object,
                                                const TCSchematicObjectData& record) {
  if (!object) return kNoIndex;
  if (!object->CreateFromRecord(nullptr, record, GetZoom())) return kNoIndex;
  object->SetPageNumber(GetPageNumber());
  TCSchematicObject& added = AppendObject(std::move(object));
  lastInsertedIndex_ = int32_t(settings_.objects.size() - 1);
  currentObject_ = &added;
  if (symbolEditorPage_) {
    added.symbolEditor = 1;
    NumberNewSymbolPin(added);
  }
  return lastInsertedIndex_;
}

int32_t TCSchematicManager::AddObjectFromBuiltin(int builtinIndex) {
  if (builtinIndex < 0 || builtinIndex >= TCVelmoranthDataBase::kBuiltinEntryCount) {
    throw std::invalid_argument("built-in entry index out of range");
  }
  auto object = std::make_unique<TCSchematicObject>();
  object->symbolEditor = symbolEditorPage_ ? 1 : 0;
  object->objectKind = int16_t(builtinIndex);
  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(builtinIndex);
  return AddObjectFromRecord(std::move(object), entry);
}

int32_t TCSchematicManager::AddObjectCopy(const TCSchematicObjectData& record) {
  auto object = std::make_unique<TCSchematicObject>();
  object->symbolEditor = symbolEditorPage_ ? 1 : 0;
  return AddObjectFromRecord(std::move(object), record);
}

int TCSchematicManager::InitNewObjectLabels(TCSchematicObject& object, int32_t subKind) {
  TCSchematicObjectData& record = object.record;
  object.SetSubKind(subKind);
  switch (object.GetKind()) {
    case TCSchematicObjectData::kWireObject:
      SetLabelText(object, vel::kWireValueLabel, "V?");
      break;
    case vel::kProbeObjectKind:
      // The test point commands place a marker with its display format; one
      // outside the format list is left unset (the probe labels take the
      // first format for it).
      if (GetVelmoranthDataBase().AcDisplayFormat(subKind).empty()) object.SetSubKind(-1);
      SetLabelText(object, 0, "Name?");
      SetLabelText(object, 1, "Name?");
      SetPinSlotText(object, 0, vel::kPinNetSlot, std::string(vel::kUnknownNode));
      return 1;
    default:
      break;
  }
  if (record.modelKind == TCSchematicObjectData::kIndependentSource) {
    if (!record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    TCGeneratorData& source = *record.sourceData;
    source.sourceKind = SourceKindToBuiltinEntry(record.componentKind);
    if (source.sourceKind == TCGeneratorData::kSineVoltage) record.componentKind = 22;
    object.SetSubKind(source.sourceKind);
    // DC sources start as a DC level, every other shape as an AC excitation.
    constexpr int kDCVoltageKind = TCGeneratorData::kDCVoltage - 2;
    constexpr int kDCCurrentKind = TCGeneratorData::kDCCurrent - 2;
    const bool dc = record.componentKind == kDCVoltageKind || record.componentKind == kDCCurrentKind;
    source.dc.dcText = dc ? "1" : "0";
    source.dc.acText = dc ? "0" : "1";
    source.dc.phaseText = "0";
    source.dc.dcValue = dc ? 1.0 : 0.0;
    source.dc.acMagnitude = dc ? 0.0 : 1.0;
    source.dc.acPhase = 0.0;
    source.CompleteShapes();
  }
  if (object.GetKind() == 21) SetLabelText(object, 2, "#");  // subcircuit connector

  // The temperature coefficients start empty and hidden: most parts have none.
  size_t first = 0;
  switch (record.componentKind) {
    case 4:  // resistor
    case 6:  // inductor
      first = 7;
      break;
    case 5:  // capacitor
      first = 8;
      break;
    default:
      break;
  }
  if (first != 0) {
    for (size_t label = first; label <= first + 1; ++label) {
      TCGraphicObjectData& data = record.LabelAt(label);  // throws when missing
      data.value.clear();
      data.visible = 0;
    }
    record.BuildLabelList();
  }
  return 1;
}

bool TCSchematicManager::InsertNewObject(int32_t x, int32_t y, int builtinIndex,
                                         int32_t subKind, const TCSchematicObjectData* record) {
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  int32_t index = kNoIndex;
  if (builtinIndex != 0) {
    index = AddObjectFromBuiltin(builtinIndex);
  } else if (record != nullptr) {
    index = AddObjectCopy(*record);
  }
  if (index < 0) {
    vel::Ui().ShowMessage(kUnableToCreateSymbol, vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  DeselectAll(true);
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  object.Select();
  object.SetSubKind(subKind);
  std::vector<float>& values = object.record.extension.Values;
  if (values.size() > 1) {
    values[0] = 1.0f;
    values[1] = 1.0f;
    if (values.size() > 4) values[4] = 0.0f;
  }
  const int16_t kind = object.GetKind();
  // A source needs its source record whatever placed it: the library
  // trees and symbols place with sub-kind 0 too.
  if (subKind != 0 || kind == TCSchematicObjectData::kWireObject ||
      kind == vel::kProbeObjectKind || kind == 21 ||
      object.record.modelKind == TCSchematicObjectData::kIndependentSource) {
    if (InitNewObjectLabels(object, subKind) == 0) {
      vel::Ui().ShowMessage(kUnableToCreateSymbol, vel::MessageButtons::Ok,
                            vel::MessageIcon::Warning);
      DeleteSelection(false);
      return false;
    }
  }
  lastInsertedIndex_ = index;
  currentObject_ = &object;
  object.SetPageNumber(GetPageNumber());
  if (object.record.LabelCount() > 0) {
    SetLabelText(object, 0, object.record.symbol.symbolName);
    if (const TCSpiceParameters* found =
            GetVelmoranthDataBase().FindModelParameters(object.record.model)) {
      const TCSpiceParameters library = *found;  // may alias the record's own
      object.record.model = library;
    }
    object.RebuildLabels();
    // Texts are rendered at every drawing, so only the label objects
    // themselves must follow a label list that changed length. Their own
    // copies of the texts follow the composed ones ("TC1=" where the entry
    // had none): they are saved with the page, and a reopened page takes
    // them from the record, so a stale copy would change the file.
    if (!object.LabelsMatchRecord()) object.BuildLabelObjects(nullptr);
    for (size_t i = 0; i < object.labelObjects.size() && i < object.record.LabelCount(); ++i) {
      object.labelObjects[i].text = object.record.LabelAt(i).text;
    }
  }
  DrawObjectAt(index, vel::Point(x, y), HideLabelsOnMove());
  return true;
}

// ---- copying between pages ------------------------------------------------------------------

bool TCSchematicManager::CopyObjectsTo(TCSchematicManager* target,
                                       const std::string& fileName) const {
  if (target == nullptr) return false;
  // The copies keep this page's colours: old ones leave the target stale.
  if (coloursStale_) target->MarkColoursStale();
  for (const auto& object : settings_.objects) {
    if (SameFileName(object->record.symbol.schematicPath, fileName)) {
      // A block may not hold the schematic it stands for; the rest still goes.
      vel::Ui().SetStatusText(kCannotAddToItself);
      continue;
    }
    target->AppendObject(std::make_unique<TCSchematicObject>(*object));
  }
  return true;
}

bool TCSchematicManager::CopySelectionTo(TCSchematicManager* target) {
  if (target == nullptr) return false;
  if (coloursStale_) target->MarkColoursStale();
  if (const TCSchematicObject* hovered = HoverTarget()) {
    TCSchematicObject& copy = target->AppendObject(std::make_unique<TCSchematicObject>(*hovered));
    copy.Select();
    // The mark leaves the screen with the copy; the object stays hovered,
    // so that a cut deletes the object it copied.
    HideHoverMark();
    return true;
  }
  for (const auto& object : settings_.objects) {
    if (object->IsSelected()) target->AppendObject(std::make_unique<TCSchematicObject>(*object));
  }
  return true;
}

bool TCSchematicManager::PasteIntoPage(TCSchematicManager* target, int32_t x, int32_t y,
                                       const std::string& fileName) {
  if (target == nullptr || !target->HasLiveView() || !HasSelection()) return false;
  // The pasted group floats now: a part hovered before is no longer what
  // the turn commands act on.
  target->ClearHoverMark();
  target->DeselectAll(true);
  const vel::Point origin = target->GetViewportOrigin();
  const vel::Point onPage = vel::Point(x, y) - origin;
  const int32_t px = onPage.x;
  const int32_t py = onPage.y;
  const size_t first = target->GetObjectCount();
  if (!CopyObjectsTo(target, fileName)) return false;
  // The copies come without the run values of the page they were copied
  // from: on this page no run has given them.
  for (size_t i = first; i < target->GetObjectCount(); ++i) {
    vel::ClearRunValues(target->GetObjectAt(i));
  }
  target->DropSelectionAt(px, py);
  return true;
}

void TCSchematicManager::DropSelectionAt(int32_t x, int32_t y) {
  const TCSchematicObject* first = nullptr;
  for (const auto& object : settings_.objects) {
    if (object->IsSelected()) {
      first = object.get();
      break;
    }
  }
  if (first == nullptr) return;
  // In 64 bits, held at the ends of the range as every move is: the
  // objects may come from a file, anywhere in their range.
  const int64_t referenceX = int64_t(first->GetScreenPosition().x) + first->halfSize.cx;
  const int64_t referenceY = int64_t(first->GetScreenPosition().y) + first->halfSize.cy;
  const bool hide = HideLabelsOnMove();
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  for (auto& object : settings_.objects) {
    if (!object->IsSelected()) continue;
    object->SetPageNumber(GetPageNumber());
    const vel::Point at = object->GetScreenPosition();
    object->DrawWithParts(nullptr, vel::SaturateToInt32(int64_t(x) + at.x - referenceX),
                          vel::SaturateToInt32(int64_t(y) + at.y - referenceY), hide);
  }
  SetAllOffsetsFrom(vel::Point(x, y));
  // The pasted group floats at once where the pointer is, not at its next
  // move (a repeated paste follows a click with the pointer still).
  RedrawArea(SelectionPaintArea());
}

// ---- removing and bringing back -----------------------------------------------------------------

std::unique_ptr<TCSchematicObject> TCSchematicManager::DetachObject(size_t index) {
  auto& objects = settings_.objects;
  std::unique_ptr<TCSchematicObject> object = std::move(objects[index]);
  objects.erase(objects.begin() + std::ptrdiff_t(index));
  object->ForgetKeptPicturesWithParts();
  for (auto& other : objects) other->ForgetRubberBandWire(object.get());
  ForgetObject(object.get());
  if (lastInsertedIndex_ >= 0 && size_t(lastInsertedIndex_) >= objects.size()) {
    lastInsertedIndex_ = kNoIndex;
  }
  return object;
}

void TCSchematicManager::DeleteHoveredObject(bool keep) {
  const int32_t index = IndexOfObject(hoveredObject_);
  if (index < 0) {
    hoveredObject_ = nullptr;
    return;
  }
  if (keep) deletedObjects_.clear();
  std::unique_ptr<TCSchematicObject> object = DetachObject(size_t(index));
  // As a deleted selection does, once it has left the list.
  ReleaseDeletedObject(*object);
  if (keep) deletedObjects_.push_back(std::move(object));
  hoveredObject_ = nullptr;
}

void TCSchematicManager::ClearDeleted() { deletedObjects_.clear(); }

std::vector<const TCSchematicObject*> TCSchematicManager::Undelete() {
  std::vector<const TCSchematicObject*> restored;
  if (deletedObjects_.empty()) return restored;
  bool wire = false;
  for (auto& object : deletedObjects_) {
    wire = wire || object->IsWire();
    // The delete gave a pin's number back; it is the pin's own again.
    if (symbolEditorPage_) RetakePinNumber(*object);
    if (!object->IsWire()) restored.push_back(object.get());
    AppendObject(std::move(object));
  }
  deletedObjects_.clear();
  if (wire) {
    CleanUpWires();
  } else {
    ShowWireEndsAfterPartsChanged();
  }
  Redraw();
  return restored;
}

void TCSchematicManager::StoreSelectionAsDefaults() {
  const TCSchematicObject* hovered = HoverTarget();
  for (auto& object : settings_.objects) {
    if (object->record.IsGraph()) continue;
    if (object->IsSelected() || vel::AnyPartSelected(*object) || object.get() == hovered) {
      object->SyncPinDataFromPins();
      // The next part of its kind is placed as this one now is.
      GetVelmoranthDataBase().StoreObjectAsLibraryDefault(object->record, false);
    }
  }
}
