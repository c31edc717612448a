// Net names: spreading a wire's name over its net, names from connectors
// and ground, the wires that need automatic names, pin label slots, probe
// labels and the run-qualified names looked up in simulation results.

#include "schematic/net_names.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "foundation/program_options_view.h"
#include "foundation/spice_value.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {

std::string NetNameKey(std::string_view name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = name.find_last_not_of(" \t");
  std::string key(name.substr(first, last - first + 1));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return key;
}

std::string InsertBeforeBracket(std::string_view name, std::string_view insert) {
  const size_t at = std::min(name.find('['), name.size());
  std::string out(name.substr(0, at));
  out += insert;
  out += name.substr(at);
  return out;
}

}  // namespace vel

namespace {

constexpr size_t kCarriedExtensionValue = 5;  // carried along the net with its name

float& CarriedValue(TCSchematicObject& wire) {
  std::vector<float>& values = wire.record.extension.Values;
  if (values.size() <= kCarriedExtensionValue) {
    throw std::invalid_argument("wire record has too few extension values");
  }
  return values[kCarriedExtensionValue];
}

}  // namespace

// ---- label texts -------------------------------------------------------------------------

void TCSchematicManager::SetLabelText(TCSchematicObject& object, size_t label,
                                      const std::string& text) {
  if (label >= object.record.LabelCount()) {
    throw std::invalid_argument("object has no such label");
  }
  object.record.LabelAt(label).text = text;
  if (label < object.labelObjects.size()) object.labelObjects[label].text = text;
}

std::string TCSchematicManager::PinSlotText(const TCSchematicObject& object, size_t pin,
                                            size_t slot) {
  if (pin < object.pinObjects.size()) {
    const TCSchematicPinData& drawn = object.pinObjects[pin].pinRecord;
    if (slot < drawn.parts.size()) return drawn.parts[slot].text;
  }
  return object.GetPinLabelText(pin, slot);
}

bool TCSchematicManager::SetPinSlotText(TCSchematicObject& object, size_t pin, size_t slot,
                                        const std::string& text) {
  bool set = false;
  if (pin < object.pinObjects.size()) {
    TCSchematicPinObject& drawn = object.pinObjects[pin];
    if (slot < drawn.pinRecord.parts.size()) {
      drawn.pinRecord.parts[slot].text = text;
      set = true;
    }
    if (slot < drawn.pinLabels.size()) drawn.pinLabels[slot].text = text;
  }
  if (pin < object.record.pins.size() && slot < object.record.pins[pin].parts.size()) {
    object.record.pins[pin].parts[slot].text = text;
    set = true;
  }
  return set;
}

// ---- spreading names -----------------------------------------------------------------------

void TCSchematicManager::PropagateWireName(int32_t index, int32_t mode) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& source = *settings_.objects[size_t(index)];
  if (!source.IsWire()) return;
  ClearVisitedMarks();
  MarkNet(index);
  const uint8_t named = mode == 2 ? 1 : 0;
  source.namedWire = named;
  const std::string netName = source.GetLabelText(vel::kWireNetLabel);
  const std::string value = source.GetLabelText(vel::kWireValueLabel);
  const float carried = CarriedValue(source);
  for (auto& owner : settings_.objects) {
    TCSchematicObject& wire = *owner;
    if (wire.wireMark == 0) continue;
    if (wire.GetLabelText(vel::kWireNetLabel) != netName) {
      SetLabelText(wire, vel::kWireNetLabel, netName);
    }
    if (wire.GetLabelText(vel::kWireValueLabel) != value) {
      SetLabelText(wire, vel::kWireValueLabel, value);
    }
    CarriedValue(wire) = carried;
    wire.namedWire = named;
  }
}

void TCSchematicManager::NameWireAtConnectorPin(int32_t index, int32_t pin) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (object.GetKind() <= 17 || pin < 0 || size_t(pin) >= object.GetPinCount()) return;
  const std::string name = PinSlotText(object, size_t(pin), vel::kPinNetSlot);
  if (name.empty()) return;
  const vel::Rect pinRect = object.GetPinRect(size_t(pin));
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    TCSchematicObject& wire = *settings_.objects[i];
    if (!wire.IsWire() || !wire.IsInRect(pinRect, false)) continue;
    wire.namedWire = 1;
    SetLabelText(wire, vel::kWireNetLabel, name);
    PropagateWireName(int32_t(i), 2);
    return;
  }
}

void TCSchematicManager::NameWiresAtConnectors(int32_t index) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  const size_t pins = settings_.objects[size_t(index)]->GetPinCount();
  for (size_t p = 0; p < pins; ++p) NameWireAtConnectorPin(index, int32_t(p));
}

void TCSchematicManager::ApplyConnectorNamesToWires() {
  for (size_t c = 0; c < settings_.objects.size(); ++c) {
    TCSchematicObject& connector = *settings_.objects[c];
    if (!vel::IsConnectorKind(connector.GetKind()) || connector.GetPinCount() == 0) continue;
    const std::string name = connector.GetKind() == vel::kGroundObjectKind
                                 ? std::string(vel::kGroundNetName)
                                 : PinSlotText(connector, 0, vel::kPinNetSlot);
    // A connector without a name has nothing to impose; naming the net ""
    // would wipe a name the user gave it.
    if (name.empty()) continue;
    const vel::Rect pinRect = connector.GetPinRect(0);
    for (size_t i = 0; i < settings_.objects.size(); ++i) {
      TCSchematicObject& wire = *settings_.objects[i];
      if (i == c || !wire.IsWire() || !vel::RectsMeet(wire.GetWireInfo().rect, pinRect)) continue;
      SetLabelText(wire, vel::kWireNetLabel, name);
      PropagateWireName(int32_t(i), 2);
      break;
    }
  }
}

void TCSchematicManager::PropagateAllWireNames() {
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    if (settings_.objects[i]->IsWire() && settings_.objects[i]->namedWire != 0) {
      PropagateWireName(int32_t(i), 2);
    }
  }
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    if (settings_.objects[i]->IsWire() && settings_.objects[i]->namedWire == 0) {
      PropagateWireName(int32_t(i), 1);
    }
  }
  ApplyConnectorNamesToWires();
}

void TCSchematicManager::GroupWiresByNet(std::vector<int32_t>& out, bool splitFirst) {
  out.clear();
  if (splitFirst) SplitAllWires();
  auto& objects = settings_.objects;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->IsWire()) continue;
    const std::string key = vel::NetNameKey(objects[i]->GetLabelText(vel::kWireNetLabel));
    if (key.empty()) {
      out.push_back(int32_t(i));
      continue;
    }
    ClearVisitedMarks();
    MarkNet(int32_t(i));
    // One entry per wire is enough: the caller names each run of equal
    // entries once, however many clashes put the wire on the list.
    for (size_t k = 0; k < objects.size(); ++k) {
      if (k == i) continue;
      TCSchematicObject& other = *objects[k];
      bool clash = false;
      if (other.IsWire()) {
        clash = other.wireMark == 0 &&
                vel::NetNameKey(other.GetLabelText(vel::kWireNetLabel)) == key;
      } else if (vel::IsConnectorKind(other.GetKind()) && other.GetPinCount() > 0) {
        clash = vel::NetNameKey(PinSlotText(other, 0, vel::kPinNetSlot)) == key;
      }
      if (clash) {
        out.push_back(int32_t(i));
        break;
      }
    }
  }
}

void TCSchematicManager::ClearWireNetNames() {
  for (auto& object : settings_.objects) {
    if (!object->IsWire()) continue;
    object->namedWire = 0;
    if (object->record.LabelCount() > vel::kWireNetLabel) {
      SetLabelText(*object, vel::kWireNetLabel, "");
    }
  }
}

// ---- pin label slots -------------------------------------------------------------------------

void TCSchematicManager::SetPinLabelsVisible(bool show, size_t slot) {
  constexpr uint8_t kResistor = 4, kCapacitor = 5, kInductor = 6;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    const int16_t kind = object.GetKind();
    if (object.record.IsGraph() || (kind >= 13 && kind <= 21)) continue;
    if (object.record.pins.size() != object.pinObjects.size()) continue;
    const uint8_t component = object.record.componentKind;
    if (slot == vel::kPinCurrentSlot && component == kCapacitor) continue;  // no DC current
    for (size_t p = 0; p < object.pinObjects.size(); ++p) {
      // A two-terminal resistor or inductor shows its one current on pin 1.
      if (slot == vel::kPinCurrentSlot && p == 0 &&
          (component == kResistor || component == kInductor)) {
        continue;
      }
      TCSchematicPinObject& drawn = object.pinObjects[p];
      TCSchematicPinData& pinRecord = object.record.pins[p];
      if (slot >= pinRecord.parts.size() || slot >= drawn.pinRecord.parts.size()) continue;
      pinRecord.parts[slot].visible = show ? 1 : 0;
      drawn.pinRecord.parts[slot].visible = show ? 1 : 0;
      SetPinSlotText(object, p, slot, drawn.pinRecord.parts[slot].text);
      // The label's picture is made again (or dropped), or the page would
      // show what it showed before.
      if (slot < drawn.pinLabels.size()) {
        drawn.BuildPinLabel(slot);
        TCGraphicBitMapVectorObject& label = drawn.pinLabels[slot];
        const vel::Point at = object.PinLabelPlace(object.screenPosition, p, slot);
        label.screenPosition = at;
        label.CalcRect(at.x, at.y);
      }
    }
  }
  Redraw();
}

// ---- names looked up in results -----------------------------------------------------------------

std::string TCSchematicManager::RunQualifiedName(const std::string& name) const {
  if (currentRunName_.empty()) return name;
  return GetProgramOptionsView().flatNetlist ? name + ":" + currentRunName_
                                             : currentRunName_ + ":" + name;
}

std::string TCSchematicManager::RunQualifiedPinName(const std::string& qualifiedQuantity) const {
  if (currentRunName_.empty()) return qualifiedQuantity;
  if (GetProgramOptionsView().flatNetlist) {
    return vel::InsertBeforeBracket(qualifiedQuantity, ":" + currentRunName_);
  }
  return currentRunName_ + ":" + qualifiedQuantity;
}

std::string TCSchematicManager::PinQuantityName(const TCSchematicObject& object,
                                                const std::string& quantity, size_t pin) const {
  std::string name = RunQualifiedPinName(quantity);
  const uint8_t model = object.record.modelKind;
  if (model == TCSchematicObjectData::kSubcircuitModel ||
      model == TCSchematicObjectData::kSchematicModel) {
    name = vel::InsertBeforeBracket(name, ":Pin" + std::to_string(pin));
  }
  return name;
}

bool TCSchematicManager::CollectPinNetNames(const TCSchematicObject& object,
                                            std::vector<std::string>& out) const {
  out.clear();
  if (object.GetPinCount() == 0) return false;
  for (size_t p = 0; p < object.GetPinCount(); ++p) {
    const std::string net = PinSlotText(object, p, vel::kPinNetSlot);
    if (net != vel::kGroundNetName) out.push_back(net);
  }
  return true;
}

bool TCSchematicManager::CollectPinQuantityNames(const TCSchematicObject& object,
                                                 std::vector<std::string>& out) const {
  out.clear();
  if (object.GetPinCount() == 0) return false;
  std::vector<std::string> quantities;
  object.record.GetQualifiedQuantityNames(quantities);
  if (quantities.size() < object.GetPinCount()) return false;
  for (size_t p = 0; p < object.GetPinCount(); ++p) {
    if (PinSlotText(object, p, vel::kPinNetSlot) == vel::kGroundNetName) continue;
    out.push_back(PinQuantityName(object, quantities[p], p));
  }
  return true;
}

// ---- probes ------------------------------------------------------------------------------------

void TCSchematicManager::UpdateProbeLabels() {
  auto& objects = settings_.objects;
  for (auto& owner : objects) {
    TCSchematicObject& probe = *owner;
    if (probe.GetKind() != vel::kProbeObjectKind || probe.GetPinCount() == 0) continue;
    SetPinSlotText(probe, 0, vel::kPinNetSlot, std::string(vel::kUnsetProbeNode));
    const vel::Rect point = probe.GetPinRect(0);

    std::string node;
    bool onPin = false;
    for (auto& other : objects) {
      TCSchematicObject& q = *other;
      if (&q == &probe || q.IsWire()) continue;
      size_t hit = q.GetPinCount();
      for (size_t p = 0; p < q.GetPinCount(); ++p) {
        if (vel::RectsMeet(q.GetPinRect(p), point)) {
          hit = p;
          break;
        }
      }
      if (hit == q.GetPinCount()) continue;
      onPin = true;
      std::vector<std::string> quantities;
      q.record.GetQualifiedQuantityNames(quantities);
      if (hit < quantities.size()) {
        node = PinQuantityName(q, quantities[hit], hit);
      } else if (!quantities.empty()) {
        node = RunQualifiedPinName(quantities[0]);
      }
      break;
    }
    if (!onPin) {
      node = std::string(vel::kUnknownNode);
      for (auto& other : objects) {
        if (!other->IsWire() || !vel::RectsMeet(other->GetWireInfo().rect, point)) continue;
        node = RunQualifiedName(other->GetLabelText(vel::kWireNetLabel));
        break;
      }
    } else if (node.empty()) {
      // A pin whose device gives no quantity names: nothing to look up.
      node = std::string(vel::kUnknownNode);
    }
    SetPinSlotText(probe, 0, vel::kPinNetSlot, node);
  }
}

// ---- operating-point labels --------------------------------------------------------------------

void TCSchematicManager::ShowOperatingPointLabels(const OperatingPointLookup& lookup) {
  if (!lookup) return;
  double value = 0.0;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& wire = *owner;
    if (!wire.IsWire() || wire.record.LabelCount() <= vel::kWireNetLabel) continue;
    const std::string net = wire.GetLabelText(vel::kWireNetLabel);
    std::string text = "0v";
    if (net != vel::kGroundNetName) {
      const SignalLookup found = lookup(RunQualifiedName(net), value);
      if (found == SignalLookup::kNoValue) return;
      text = found == SignalLookup::kFound ? FormatSpiceValue(value) + "v" : "V?";
    }
    SetLabelText(wire, vel::kWireValueLabel, text);
  }

  constexpr uint8_t kMosfet = 3;
  const bool flat = GetProgramOptionsView().flatNetlist;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& q = *owner;
    const size_t pins = q.GetPinCount();
    if (q.IsWire() || (pins < 2 && q.GetKind() != vel::kProbeObjectKind) || pins == 0) continue;
    std::vector<std::string> quantities;
    q.record.GetQualifiedQuantityNames(quantities);
    if (quantities.size() < pins) continue;
    const std::string designator = q.GetLabelText(3);
    const char letter = designator.empty() ? '\0' : char(std::tolower((unsigned char)designator[0]));
    for (size_t i = 0; i < pins; ++i) {
      bool writeVoltage = true;
      if (letter == 'c') {
        SetPinSlotText(q, i, vel::kPinCurrentSlot, "0a");
      } else if (letter == 'w') {
        SetPinSlotText(q, i, vel::kPinCurrentSlot, "A?");
        writeVoltage = false;
      } else if (letter != 'i') {
        // A current source's own DC value is not a signal of the run; it is
        // written by the source code, not here.
        std::string name = PinQuantityName(q, quantities[i], i);
        SignalLookup found = lookup(name, value);
        bool negate = pins == 2 && i == 1 &&
                      (q.record.modelKind == TCSchematicObjectData::kSpiceModel ||
                       q.record.modelKind == TCSchematicObjectData::kIndependentSource);
        if (found == SignalLookup::kNotFound && q.record.componentKind == kMosfet) {
          const size_t at = name.find("[is]");
          if (at != std::string::npos) {
            name.replace(at, 4, "[id]");
            found = lookup(name, value);
            negate = !negate;
          }
        }
        if (found == SignalLookup::kNoValue) return;
        SetPinSlotText(q, i, vel::kPinCurrentSlot,
                       found == SignalLookup::kFound ? FormatSpiceValue(negate ? -value : value) + "a"
                                                     : "A?");
      }
      if (!writeVoltage) continue;
      const std::string net = PinSlotText(q, i, vel::kPinNetSlot);
      std::string text = "0v";
      if (net != vel::kGroundNetName) {
        const SignalLookup found = lookup(flat ? net : RunQualifiedName(net), value);
        if (found == SignalLookup::kNoValue) return;
        text = found == SignalLookup::kFound ? FormatSpiceValue(value) + "v" : "V?";
      }
      SetPinSlotText(q, i, vel::kPinVoltageSlot, text);
    }
  }
}
