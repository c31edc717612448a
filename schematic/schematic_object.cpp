// Page objects: copies, the file form and its rebuild on load, selection
// looks, page numbers and the index queries.

#include "schematic/schematic_object.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "platform/bitmap.h"
#include "platform/byte_stream.h"
#include "platform/draw_context.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/memory_draw_context.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/zoom_table.h"

VEL_IMPLEMENT_SERIAL(TCSchematicObject, 100)

namespace {

template <class Object>
size_t SmallestForm() {
  static const size_t size = [] {
    vel::MemoryStream stream;
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    Object empty;
    empty.Serialize(ar);
    return std::max<size_t>(1, stream.Bytes().size());
  }();
  return size;
}

}  // namespace

uint64_t TCSchematicObject::NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

TCSchematicObject::TCSchematicObject() = default;

TCSchematicObject::TCSchematicObject(const TCSchematicObject& other) : TCSchematicObject() {
  CopyFrom(other);
}

TCSchematicObject& TCSchematicObject::operator=(const TCSchematicObject& other) {
  CopyFrom(other);
  return *this;
}

TCSchematicObject::~TCSchematicObject() {
  if (const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks()) hooks->ForgetGraph(*this);
}

void TCSchematicObject::CopyFrom(const TCSchematicObject& other) {
  if (&other == this) return;
  // What the waveform code kept for this graph belonged to its old contents.
  if (const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks()) hooks->ForgetGraph(*this);
  graphState = other.graphState;
  nodeScratch = other.nodeScratch;
  // A copied graph keeps the plot size its picture was made at.
  graphWidth = other.graphWidth;
  graphHeight = other.graphHeight;
  record = other.record;
  TCGraphicBitMapVectorObject::CopyFrom(other);
  labelObjects.resize(other.labelObjects.size());
  for (size_t i = 0; i < labelObjects.size(); ++i) labelObjects[i].CopyFrom(other.labelObjects[i]);
  pinObjects.resize(other.pinObjects.size());
  for (size_t i = 0; i < pinObjects.size(); ++i) pinObjects[i].CopyFrom(other.pinObjects[i]);
  rebuiltOnLoad_ = other.rebuiltOnLoad_;
}

// ---- file form ---------------------------------------------------------------

void TCSchematicObject::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // Refused before the first byte, so a page never holds half an object.
    if (labelObjects.size() > kMaxLabelObjects) {
      throw std::length_error("a page object holds more labels than its file form can count");
    }
    SyncPinDataFromPins();
  }
  record.Serialize(ar);
  TCGraphicBitMapVectorObject::Serialize(ar);
  // The object's own zoom is held as the page's is: every picture of the
  // object and its parts is made at it, never beyond what a view shows.
  if (ar.IsLoading()) zoom = StoredObjectZoom(zoom);
  // Whatever the rebuild makes of the object, its pin section follows in
  // the file and must be read, or every later object is read out of step.
  if (ar.IsLoading()) rebuiltOnLoad_ = RebuildAfterLoad();
  SerializePins(ar);
  if (ar.IsLoading()) {
    ShowSymbolNameLabel();
    // The file's pin and label fields were read over the rebuilt ones:
    // place the pins again and give shown connection dots their pictures.
    // The parts were read with zooms of their own; they are drawn at the
    // object's.
    for (TCSchematicPinObject& pin : pinObjects) {
      pin.zoom = zoom;
      for (TCGraphicBitMapVectorObject& part : pin.pinLabels) part.zoom = zoom;
    }
    for (TCGraphicBitMapVectorObject& label : labelObjects) label.zoom = zoom;
    if (rebuiltOnLoad_) {
      if (IsWire() || !PinsWherePlaced()) PlacePins();
      if (IsWire() && LabelsMatchRecord() && record.LabelCount() >= 2 &&
          (record.LabelAt(0).visible != 0 || record.LabelAt(1).visible != 0)) {
        SetEndMarkers(record.LabelAt(0).visible != 0, record.LabelAt(1).visible != 0, true);
      }
    }
  }
}

void TCSchematicObject::SerializePins(vel::Archive& ar) {
  if (ar.IsStoring()) {
    if (labelObjects.size() > kMaxLabelObjects) {
      throw std::length_error("a page object holds more labels than its file form can count");
    }
    ar.WriteCount(pinObjects.size());
    for (TCSchematicPinObject& pin : pinObjects) pin.Serialize(ar);
    ar << uint8_t(labelObjects.size());
    for (TCGraphicBitMapVectorObject& label : labelObjects) label.Serialize(ar);
    return;
  }
  // Resized, not replaced: what the rebuild made (each pin's record and
  // rubber bands) stays and the file's fields are read over it.
  pinObjects.resize(ar.ReadCount(SmallestForm<TCSchematicPinObject>()));
  for (TCSchematicPinObject& pin : pinObjects) pin.Serialize(ar);
  uint8_t labelCount = 0;
  ar >> labelCount;
  labelObjects.resize(labelCount);
  for (TCGraphicBitMapVectorObject& label : labelObjects) label.Serialize(ar);
}

bool TCSchematicObject::RebuildAfterLoad() {
  vel::MemoryDrawContext memory;
  bool rebuilt = false;
  if (drawingType == kLineOrWire) {
    const vel::ColorTriple& colours = vel::GetGraphicSettings().colors.wire;
    rebuilt = CreateLine(lineStart.x, lineStart.y, lineEnd.x, lineEnd.y, lineCount,
                         colours.normal, colours.selected, colours.highlight, GrabDistance());
    BuildLabelObjects(memory.Get());
    if (!MakeWireEndPins()) rebuilt = false;
    CalcRect(screenPosition.x, screenPosition.y);
  } else if (drawingType == kFreeText) {
    rebuilt = CreateFromRecord(memory.Get(), record, zoom);
    if (rebuilt) rebuilt = RebuildText(memory.Get());
    CalcRect(screenPosition.x, screenPosition.y);
  } else {
    rebuilt = CreateFromRecord(memory.Get(), record, zoom);
    if (rebuilt) {
      if (imageKind != kVectorDrawing) CalcRect(screenPosition.x, screenPosition.y);
      // The parts go to their places as a drawing puts them; the pictures
      // are made when the page is first painted, not for a throw-away
      // surface here.
      if (memory.Get() != nullptr) PrepareDrawAt(screenPosition.x, screenPosition.y);
    }
  }
  if (selected != 0) {
    Select();
  } else {
    bool partSelected = highlighted != 0;
    for (size_t i = 0; i < labelObjects.size(); ++i) partSelected |= IsLabelSelected(i);
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      partSelected |= IsPinSelected(i);
      for (size_t j = 0; j < pinObjects[i].PinLabelCount(); ++j) {
        partSelected |= IsPinPartSelected(i, j);
      }
    }
    if (partSelected) SetHighlight(true);
  }
  return rebuilt;
}

bool TCSchematicObject::PinsWherePlaced() const {
  if (!PinsMatchRecord()) return true;
  for (size_t i = 0; i < pinObjects.size(); ++i) {
    if (pinObjects[i].screenPosition != PinPlace(screenPosition, i)) return false;
  }
  return true;
}

void TCSchematicObject::ShowSymbolNameLabel() {
  const int16_t kind = record.objectKind;
  if (kind == TCSchematicObjectData::kWireObject || kind == TCSchematicObjectData::kGraphObject) {
    return;
  }
  // An object without labels has no label to name; the rest of the page
  // still loads.
  if (record.LabelCount() == 0) return;
  record.LabelAt(0).text = record.symbol.symbolName;
}

// ---- looks -------------------------------------------------------------------

void TCSchematicObject::Select() {
  TCGraphicBitMapVectorObject::Select();
  for (TCGraphicBitMapVectorObject& label : labelObjects) label.SetHighlight(true);
  for (TCSchematicPinObject& pin : pinObjects) {
    pin.Deselect();
    for (TCGraphicBitMapVectorObject& part : pin.pinLabels) part.SetHighlight(true);
  }
}

void TCSchematicObject::Deselect() {
  TCGraphicBitMapVectorObject::Deselect();
  for (TCGraphicBitMapVectorObject& label : labelObjects) label.Deselect();
  for (TCSchematicPinObject& pin : pinObjects) {
    pin.Deselect();
    for (TCGraphicBitMapVectorObject& part : pin.pinLabels) part.Deselect();
  }
}

void TCSchematicObject::SetPosition(vel::Point point) { TCGraphicBitMapVectorObject::SetPosition(point); }

TCWireInfo& TCSchematicObject::GetWireInfo() {
  TCWireInfo& info = TCGraphicBitMapVectorObject::GetWireInfo();
  constexpr size_t kNetNameLabel = 3;
  if (record.LabelCount() > kNetNameLabel) info.text = record.LabelAt(kNetNameLabel).text;
  return info;
}

// ---- queries -----------------------------------------------------------------

vel::Rect TCSchematicObject::GetPinRect(size_t pin) const {
  if (pin >= pinObjects.size()) return vel::Rect();
  vel::Rect rect;
  pinObjects[pin].GetRect(rect);
  return rect;
}

std::string TCSchematicObject::GetLabelText(size_t label) const {
  return label < record.LabelCount() ? record.LabelAt(label).text : std::string();
}

std::string TCSchematicObject::GetPinLabelText(size_t pin, size_t part) const {
  if (pin >= record.pins.size()) return {};
  const TCSchematicPinData& pinData = record.pins[pin];
  return part < pinData.parts.size() ? pinData.parts[part].text : std::string();
}

bool TCSchematicObject::IsLabelSelected(size_t label) const {
  return label < labelObjects.size() && labelObjects[label].selected != 0;
}

bool TCSchematicObject::IsPinPartSelected(size_t pin, size_t part) const {
  return pin < pinObjects.size() && pinObjects[pin].IsPinLabelSelected(part);
}

bool TCSchematicObject::IsPinSelected(size_t pin) const {
  return pin < pinObjects.size() && pinObjects[pin].selected != 0;
}

// ---- label objects, pages, pins ---------------------------------------------

bool TCSchematicObject::AddLabelObject(const TCGraphicBitMapVectorObject& label) {
  if (labelObjects.size() >= kMaxLabelObjects) return false;
  labelObjects.push_back(label);
  return true;
}

bool TCSchematicObject::SetLabelObjectCount(size_t count) {
  if (count > kMaxLabelObjects) return false;
  labelObjects.resize(count);
  return true;
}

void TCSchematicObject::SetPageNumber(int32_t number) {
  const std::string name = "Page" + std::to_string(number);
  auto stamp = [&](TCGraphicObject& object) {
    object.pageNumber = number;
    object.pageName = name;
  };
  stamp(*this);
  for (TCGraphicBitMapVectorObject& label : labelObjects) stamp(label);
  for (TCSchematicPinObject& pin : pinObjects) {
    stamp(pin);
    for (TCGraphicBitMapVectorObject& part : pin.pinLabels) stamp(part);
  }
}

template <typename Visit>
void TCSchematicObject::ForEachPicturedPart(Visit&& visit) {
  visit(static_cast<TCGraphicBitMapVectorObject&>(*this));
  for (TCGraphicBitMapVectorObject& label : labelObjects) visit(label);
  for (TCSchematicPinObject& pin : pinObjects) {
    visit(static_cast<TCGraphicBitMapVectorObject&>(pin));
    for (TCGraphicBitMapVectorObject& part : pin.pinLabels) visit(part);
  }
}

void TCSchematicObject::FollowPictureBudgetWithParts() {
  ForEachPicturedPart([](TCGraphicBitMapVectorObject& part) { part.FollowPictureBudget(); });
}

void TCSchematicObject::ForgetKeptPicturesWithParts() {
  ForEachPicturedPart([](TCGraphicBitMapVectorObject& part) { part.ForgetKeptPictures(); });
}

void TCSchematicObject::SyncPinDataFromPins() {
  // The record's counts lead; a pin or part the drawn pins lack keeps the
  // record's own (a drawn pin list is short only before its first build).
  for (size_t i = 0; i < record.pins.size() && i < pinObjects.size(); ++i) {
    std::vector<TCGraphicPinObjectData>& target = record.pins[i].parts;
    const std::vector<TCGraphicPinObjectData>& drawn = pinObjects[i].pinRecord.parts;
    for (size_t j = 0; j < target.size() && j < drawn.size(); ++j) target[j] = drawn[j];
  }
}

void TCSchematicObject::ForgetRubberBandWire(const TCSchematicObject* deadWire) {
  for (TCSchematicPinObject& pin : pinObjects) pin.ForgetWire(deadWire);
}
