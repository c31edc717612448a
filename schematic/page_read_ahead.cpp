#include "schematic/page_read_ahead.h"

#include <string>

#include "schematic/read_ahead_hints.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"
#include "schematic/wire_connectivity.h"
#include "schematic/wire_nets.h"

namespace {

constexpr size_t kDesignatorLabel = 3;

using vel::read_ahead::Ask;
using vel::read_ahead::AskArray;
using vel::read_ahead::AskBytes;
using vel::read_ahead::AskText;

// The helpers below are forced inline, as the hints are (see there).

// The object's own lines the pass reads: kind, the pin and label arrays'
// addresses, the record's kinds and the lists written after the labels.
[[gnu::always_inline]] inline void AskObject(const TCSchematicObject& object) {
  Ask(&object);
  Ask(&object.objectKind);
  Ask(&object.pinObjects);
  Ask(&object.labelObjects);
  Ask(&object.record.pins);
  Ask(&object.record.componentKind);
  Ask(&object.record.parameterPairs);
  Ask(&object.record.sourceData);
  Ask(&object.record.extension.Values);
  Ask(&object.record.Labels());
}

[[gnu::always_inline]] inline void AskLabel(const TCSchematicObject& object, size_t label) {
  const std::vector<TCGraphicObjectData>& labels = object.record.Labels();
  if (label < labels.size()) AskText(labels[label].text);
  if (label < object.labelObjects.size()) AskText(object.labelObjects[label].text);
}

// The label texts the pass reads (a wire's net name and value, a
// component's designator) and a component's pin entries, whose part
// arrays' addresses the last stage reads.
[[gnu::always_inline]] inline void AskPinEntries(const TCSchematicObject& object) {
  if (object.IsWire()) {
    AskLabel(object, vel::kWireNetLabel);
    AskLabel(object, vel::kWireValueLabel);
    return;
  }
  for (const TCSchematicPinObject& pin : object.pinObjects) {
    Ask(&pin.pinRecord.parts);
    Ask(&pin.pinLabels);
  }
  for (const TCSchematicPinData& pin : object.record.pins) Ask(&pin.parts);
  AskLabel(object, kDesignatorLabel);
  if (!object.record.extension.Values.empty()) Ask(object.record.extension.Values.data());
  if (!object.record.parameterPairs.empty()) Ask(object.record.parameterPairs.data());
}

// The pins' voltage, current and net name texts, in each copy of them.
template <typename Texts>
[[gnu::always_inline]] inline void AskPinTexts(const std::vector<Texts>& parts) {
  for (const size_t slot : {vel::kPinVoltageSlot, vel::kPinCurrentSlot, vel::kPinNetSlot}) {
    if (slot < parts.size()) AskText(parts[slot].text);
  }
}

// A wire's pins take no labels in the pass.
[[gnu::always_inline]] inline void AskPinParts(const TCSchematicObject& object) {
  if (object.IsWire()) return;
  for (const TCSchematicPinObject& pin : object.pinObjects) {
    AskPinTexts(pin.pinRecord.parts);
    AskPinTexts(pin.pinLabels);
  }
  for (const TCSchematicPinData& pin : object.record.pins) AskPinTexts(pin.parts);
}

// A wire's own lines that its geometry is read from: its kind,
// rectangle, ends, direction, zoom and the editor flag its grab distance
// depends on.
[[gnu::always_inline]] inline void AskWireGeometry(const TCSchematicObject& wire) {
  Ask(&wire.objectKind);
  Ask(&wire.screenRect);
  Ask(&wire.lineStart);
  Ask(reinterpret_cast<const char*>(&wire.lineEnd) + sizeof wire.lineEnd - 1);
  Ask(&wire.lineDirection);
  Ask(&wire.zoom);
  Ask(&wire.symbolEditor);
}

// What the nets read besides: the pin count, to tell a wire with end pins,
// and the named-wire flag, which they keep for the naming passes.
[[gnu::always_inline]] inline void AskWireForNets(const TCSchematicObject& wire) {
  AskWireGeometry(wire);
  // The count is worked out from the array's own fields, which may
  // straddle a line: the whole array object is asked, whatever the
  // fields' order inside it.
  AskBytes(&wire.pinObjects, sizeof wire.pinObjects);
  Ask(&wire.namedWire);
}

using Reads = vel::WireReadAhead::WireReads;

// The object's lines a labels pass reads: the label arrays' addresses,
// and as asked its kind (to tell a wire), its geometry and the extension
// values.
[[gnu::always_inline]] inline void AskWireForLabels(const TCSchematicObject& wire, unsigned reads,
                                                    bool kindNeeded) {
  if ((reads & Reads::kGeometry) != 0) AskWireForNets(wire);
  if (kindNeeded) Ask(&wire.objectKind);
  Ask(&wire.record.Labels());
  if ((reads & (Reads::kDrawnTexts | Reads::kDrawnFlags | Reads::kWholeLabels)) != 0) {
    Ask(&wire.labelObjects);
  }
  if ((reads & Reads::kCarriedValue) != 0) Ask(&wire.record.extension.Values);
}

// Labels `first` to `last` of a wire: the text in the record, and as
// `reads` asks the shown flag and place there, the label objects' texts
// and flags, and the extension values.
[[gnu::always_inline]] inline void AskWireLabels(const TCSchematicObject& wire, size_t first,
                                                 size_t last, unsigned reads) {
  const bool texts = (reads & Reads::kDrawnTexts) != 0;
  const bool flags = (reads & Reads::kDrawnFlags) != 0;
  const bool whole = (reads & Reads::kWholeLabels) != 0;
  const std::vector<TCGraphicObjectData>& labels = wire.record.Labels();
  for (size_t i = first; i <= last && i < labels.size(); ++i) {
    if (texts || flags) Ask(&labels[i].visible);
    if (flags) Ask(&labels[i].firstPoint);
    AskText(labels[i].text);
  }
  if (whole) {
    for (size_t i = first; i <= last && i < wire.labelObjects.size(); ++i) {
      AskBytes(&wire.labelObjects[i], sizeof wire.labelObjects[i]);
    }
  } else if (texts || flags) {
    for (size_t i = first; i <= last && i < wire.labelObjects.size(); ++i) {
      if (flags) {
        Ask(&wire.labelObjects[i].hitTestable);
        Ask(&wire.labelObjects[i].imageReady);
      }
      if (texts) AskText(wire.labelObjects[i].text);
    }
  }
  const std::vector<float>& values = wire.record.extension.Values;
  if ((reads & Reads::kCarriedValue) != 0 && !values.empty()) {
    Ask(values.data());
    Ask(&values.back());
  }
}

}  // namespace

namespace vel {

const TCSchematicObject* WireReadAhead::Ahead(size_t index, size_t ahead) const {
  const size_t at = index + ahead;
  if (at >= end_) return nullptr;
  if (ordered_) return at < order_.size() ? objects_[size_t(order_[at])].get() : nullptr;
  if (at >= objects_.size()) return nullptr;
  if (nets_ != nullptr && !nets_->IsWire(at)) return nullptr;
  return objects_[at].get();  // a pass may have emptied places
}

void WireReadAhead::GeometryBefore(size_t index) const {
  if (const TCSchematicObject* wire = Ahead(index, kStep)) AskWireGeometry(*wire);
}

void WireReadAhead::NetFieldsBefore(size_t index) const {
  if (const TCSchematicObject* wire = Ahead(index, kStep)) AskWireForNets(*wire);
}

void WireReadAhead::LabelsBefore(size_t index, size_t first, size_t last, unsigned reads) const {
  const bool known = WiresKnown();
  if (const TCSchematicObject* wire = Ahead(index, 2 * kStep)) {
    AskWireForLabels(*wire, reads, !known);
  }
  const TCSchematicObject* wire = Ahead(index, kStep);
  if (wire != nullptr && (known || wire->IsWire())) AskWireLabels(*wire, first, last, reads);
}

void PageReadAhead::Before(size_t index) const {
  const size_t count = objects_.size();
  if (index + 3 * kStep < count) AskObject(*objects_[index + 3 * kStep]);
  if (index + 2 * kStep < count) AskPinEntries(*objects_[index + 2 * kStep]);
  if (index + kStep < count) AskPinParts(*objects_[index + kStep]);
}

void AskToFree(const TCSchematicObject& object) {
  AskBytes(&object, sizeof object);
  AskArray(object.pinObjects);
  AskArray(object.labelObjects);
  AskArray(object.vectorLines);
  AskArray(object.record.Labels());
  AskArray(object.record.pins);
  AskArray(object.record.symbol.lines);
  AskArray(object.record.extension.Values);
  AskArray(object.record.extension.Texts);
}

void AskNestedToFree(const TCSchematicObject& object) {
  for (const TCSchematicPinObject& pin : object.pinObjects) {
    AskArray(pin.pinRecord.parts);
    AskArray(pin.pinLabels);
    AskArray(pin.rubberBands);
    AskArray(pin.vectorLines);
  }
  for (const TCGraphicBitMapVectorObject& label : object.labelObjects) AskArray(label.vectorLines);
  for (const TCGraphicObjectData& label : object.record.Labels()) AskArray(label.LabelLocations());
}

}  // namespace vel
