// Parts, wires and connectors of the pages, the node of every pin, the
// component lines and the electrical checks that end a netlist.

#include <algorithm>
#include <bit>
#include <cctype>
#include <span>
#include <stdexcept>
#include <unordered_set>

#include "foundation/ascii_text.h"
#include "foundation/scope_exit.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "netlist/source_wrappers.h"
#include "netlist/netlist_strings.h"
#include "netlist/part_read_ahead.h"
#include "schematic/net_names.h"
#include "schematic/read_ahead_hints.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace text = vel::netlist_text;
namespace kind = vel::part_kind;

namespace {

constexpr size_t kIncludeInSpiceValue = 1;
// Objects between the stages of the page walk's read-ahead.
constexpr size_t kSortAhead = 4;
// The wire's value that carries its net's last operating-point voltage.
constexpr size_t kWireVoltageValue = 5;

bool IsComponentKind(int16_t objectKind) {
  return (objectKind == 0 || objectKind >= 23) &&
         objectKind != TCSchematicObjectData::kTitleBlockObject;
}

bool IncludedInSpice(const TCSchematicObject& part) {
  const auto& values = part.record.extension.Values;
  return values.size() <= kIncludeInSpiceValue || values[kIncludeInSpiceValue] != 0.0f;
}

const std::string& Designator(const TCSchematicObject& object) {
  return LabelTextOf(object, vel::kDesignatorLabel);
}

// A net name the engine reads as one node that is not its ground: no
// blank, separator or control character, not "gnd" in any case.
bool IsSafeNetName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ' ' || c == ';' || c == '=' || c == '(' || c == ')' ||
        c == ',') {
      return false;
    }
  }
  return !(name.size() == 3 && std::tolower(static_cast<unsigned char>(name[0])) == 'g' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'n' &&
           std::tolower(static_cast<unsigned char>(name[2])) == 'd');
}

// A controlled source whose model type makes it a nonlinear B source.
bool IsBehaviouralSource(const TCSchematicObjectData& record) {
  const std::string& type = record.model.identity.modelType;
  return (record.componentKind == 7 || record.componentKind == 14) && !type.empty() &&
         (type[0] == 'b' || type[0] == 'B');
}

bool HasControlCharacter(const std::string& value) {
  return std::any_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

}  // namespace

bool TCNetList::SortPageObjects() {
  parts_.clear();
  partPage_.clear();
  wires_.clear();
  wirePage_.clear();
  connectors_.clear();
  connectorPage_.clear();
  partIndex_.clear();
  connectorIndex_.clear();
  boardParts_.clear();
  boardOnlyParts_.clear();
  boardOnlyPage_.clear();
  groundSeen_ = false;
  // Most objects are parts: the part lists are sized once.
  size_t objects = 0;
  for (const TCSchematicManager* manager : pages_) {
    if (manager != nullptr) objects += manager->GetObjectCount();
  }
  parts_.reserve(objects);
  partPage_.reserve(objects);
  partIndex_.reserve(objects);
  boardParts_.reserve(objects);
  for (size_t page = 0; page < pages_.size(); ++page) {
    TCSchematicManager* manager = pages_[page];
    if (manager == nullptr) continue;
    const size_t count = manager->GetObjectCount();
    for (size_t i = 0; i < count; ++i) {
      // The kind and the include setting of objects further on are asked
      // for ahead: each object lies apart from the last.
      if (i + 2 * kSortAhead < count) {
        const TCSchematicObject& later = manager->GetObjectAt(i + 2 * kSortAhead);
        vel::read_ahead::Ask(&later.objectKind);
        vel::read_ahead::Ask(&later.record.extension.Values);
      }
      if (i + kSortAhead < count) {
        const auto& values = manager->GetObjectAt(i + kSortAhead).record.extension.Values;
        if (values.size() > kIncludeInSpiceValue) vel::read_ahead::Ask(&values[kIncludeInSpiceValue]);
      }
      TCSchematicObject& object = manager->GetObjectAt(i);
      const int16_t objectKind = object.objectKind;
      if (objectKind == TCSchematicObjectData::kWireObject) {
        wires_.push_back(&object);
        wirePage_.push_back(int(page));
      } else if (objectKind >= vel::kFirstConnectorKind && objectKind <= vel::kLastConnectorKind) {
        connectors_.push_back(&object);
        connectorPage_.push_back(int(page));
        connectorIndex_.push_back(int32_t(i));
        if (objectKind == vel::kGroundObjectKind) groundSeen_ = true;
      } else if (IsComponentKind(objectKind)) {
        // A block is no part of the board: its schematic's parts are, in
        // the board netlist of its own level.
        const bool block = !object.record.symbol.schematicPath.empty();
        if (!block) boardParts_.push_back(&object);
        if (!IncludedInSpice(object)) {
          if (block) continue;
          boardOnlyParts_.push_back(&object);
          boardOnlyPage_.push_back(int(page));
          continue;
        }
        // Its labels are read as this netlist evaluates them from here on.
        object.record.netlister = this;
        parts_.push_back(&object);
        partPage_.push_back(int(page));
        partIndex_.push_back(int32_t(i));
      }
    }
  }
  if (!groundSeen_ && topLevel_ != 0) Report(text::kNetlistWarning, text::kNoGround);
  // The wires' own names, put back when the netlist ends: the netlist may
  // name their nets for its own length.
  savedWireNames_.clear();
  savedWireNames_.reserve(wires_.size());
  for (const TCSchematicObject* wire : wires_) {
    savedWireNames_.push_back(LabelTextOf(*wire, vel::kWireNetLabel));
  }
  NameUnnamedNets();
  return MapSubcircuitWires();
}

void TCNetList::RestoreWireNetNames() {
  const size_t count = std::min(wires_.size(), savedWireNames_.size());
  for (size_t i = 0; i < count; ++i) {
    TCSchematicObjectData& record = wires_[i]->record;
    if (record.LabelCount() <= vel::kWireNetLabel) continue;
    std::string& text = record.LabelAt(vel::kWireNetLabel).text;
    if (text != savedWireNames_[i]) text = savedWireNames_[i];
  }
  savedWireNames_.clear();
}

bool TCNetList::CheckNetNames() {
  for (size_t i = 0; i < wires_.size(); ++i) {
    const std::string& name = LabelTextOf(*wires_[i], vel::kWireNetLabel);
    if (IsSafeNetName(name) || name == vel::kGroundNetName) continue;
    const int page = pages_[size_t(wirePage_[i])]->GetPageNumber();
    Report(text::kNetlistError,
           "The net \"" + name + "\" on page " + std::to_string(page) +
               " cannot be written to a netlist (blanks, ; = ( ) , control characters and the "
               "name GND are not allowed): rename the net");
    return false;
  }
  return true;
}

std::string TCNetList::PartLabelFault(const TCSchematicObject& part) {
  const auto& labels = part.record.Labels();
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!HasControlCharacter(labels[i].text) && !HasControlCharacter(labels[i].value)) continue;
    const std::string label =
        std::to_string(i) + (labels[i].name.empty() ? "" : " (" + labels[i].name + ")");
    return "Part " + Designator(part) + ": label " + label +
           " holds a line break or another control character";
  }
  // The engine refuses a PWL source without points or with a time that
  // goes backwards.
  if (part.record.sourceData) {
    if (const std::string fault = PwlPointsFault(*part.record.sourceData); !fault.empty()) {
      return "Source " + Designator(part) + " " + fault;
    }
  }
  return {};
}

bool TCNetList::CheckPartLabels() {
  if (labelFault_.empty()) return true;
  Report(text::kNetlistError, labelFault_);
  return false;
}

std::string TCNetList::UnwiredPinName(size_t part, size_t pin) const {
  const std::string& designator = partDesignators_[part];
  std::string own;
  own.reserve(4 + designator.size() + 1 + 3);
  own.append("Node").append(designator).append("_").append(std::to_string(pin));
  // Two instances of one schematic must not share the name.
  if (FlatInstance()) own = ScopedNet(own);
  return own;
}

void TCNetList::NameNodesAsKept() {
  // The places, the buckets and what each pin touches are the last
  // netlist's: only the names are given again, in the same order.
  partPinNames_.Clear();
  size_t pinTotal = 0;
  for (size_t p = 0; p < parts_.size(); ++p) pinTotal += pinRects_[p].size();
  partPinNames_.Reserve(parts_.size(), pinTotal);
  for (size_t p = 0; p < parts_.size(); ++p) partPinNames_.AddRow(pinRects_[p].size());
  for (size_t p = 0; p < parts_.size(); ++p) {
    const std::span<const PinTouch> touches = pinTouches_[p];
    for (size_t pin = 0; pin < touches.size(); ++pin) {
      if (const int32_t w = touches[pin].lastWire; w >= 0) {
        partPinNames_[p][pin] = LabelTextOf(*wires_[size_t(w)], vel::kWireNetLabel);
      }
    }
  }
  size_t pinId = 0;
  for (size_t a = 0; a < parts_.size(); ++a) {
    const std::span<std::string> names = partPinNames_[a];
    for (size_t pin = 0; pin < names.size(); ++pin, ++pinId) {
      std::string& own = names[pin];
      if (own.empty()) own = UnwiredPinName(a, pin);
      for (const auto& [b, bPin] : keptPinMeets_[pinId]) partPinNames_[size_t(b)][size_t(bPin)] = own;
    }
  }
  for (size_t id = 0; id < connectorPinOwner_.size(); ++id) {
    const std::span<const std::pair<int32_t, int32_t>> meets = keptConnectorMeets_[id];
    if (meets.empty()) continue;
    const std::string net = ScopedNet(ConnectorNode(size_t(connectorPinOwner_[id].first)));
    for (const auto& [b, bPin] : meets) partPinNames_[size_t(b)][size_t(bPin)] = net;
  }
  MarkDigitalNets();
}

void TCNetList::NameNodes() {
  if (reuseKept_) {
    NameNodesAsKept();
    return;
  }
  // An instance keeps, for the next of the same pages, the pins each pin
  // names and the pins each connector's first pin names.
  keptPinMeets_.Clear();
  keptConnectorMeets_.Clear();
  const size_t pageCount = pages_.size();
  // The parts' pins, the wires' ends and the connectors' pins, each read
  // from its object once; the area each page's buckets cover.
  size_t pinTotal = 0;
  for (const TCSchematicObject* part : parts_) pinTotal += part->GetPinCount();
  if (partDesignators_.size() != parts_.size()) {
    partDesignators_.clear();
    for (const TCSchematicObject* part : parts_) partDesignators_.push_back(Designator(*part));
  }
  partPinNames_.Clear();
  pinRects_.Clear();
  pinTouches_.Clear();
  partPinNames_.Reserve(parts_.size(), pinTotal);
  pinRects_.Reserve(parts_.size(), pinTotal);
  pinTouches_.Reserve(parts_.size(), pinTotal);
  pinOwner_.clear();
  pinOwner_.reserve(pinTotal);
  std::vector<vel::Rect> extent(pageCount);
  std::vector<size_t> pinsOnPage(pageCount, 0), endsOnPage(pageCount, 0),
      connectorPinsOnPage(pageCount, 0);
  const vel::PartReadAhead ahead(parts_, vel::PartReadAhead::Reads::kPinPlaces);
  for (size_t p = 0; p < parts_.size(); ++p) {
    ahead.Before(p);
    const size_t count = parts_[p]->GetPinCount();
    const size_t page = size_t(partPage_[p]);
    partPinNames_.AddRow(count);
    pinRects_.AddRow(count);
    pinTouches_.AddRow(count);
    const std::span<vel::Rect> rects = pinRects_[p];
    for (size_t pin = 0; pin < count; ++pin) {
      rects[pin] = parts_[p]->GetPinRect(pin);
      extent[page] = vel::UnionOfRects(extent[page], rects[pin]);
      pinOwner_.push_back({int32_t(p), int32_t(pin)});
    }
    pinsOnPage[page] += count;
  }
  std::vector<vel::Rect> wireEnds(2 * wires_.size());
  for (size_t w = 0; w < wires_.size(); ++w) {
    const size_t page = size_t(wirePage_[w]);
    for (size_t end = 0; end < 2; ++end) {
      wireEnds[2 * w + end] = vel::WireEndRect(*wires_[w], end);
      extent[page] = vel::UnionOfRects(extent[page], wireEnds[2 * w + end]);
    }
    endsOnPage[page] += 2;
  }
  std::vector<vel::Rect> connectorRects;
  connectorPinOwner_.clear();
  for (size_t c = 0; c < connectors_.size(); ++c) {
    const size_t page = size_t(connectorPage_[c]);
    for (size_t cp = 0; cp < connectors_[c]->GetPinCount(); ++cp) {
      connectorRects.push_back(connectors_[c]->GetPinRect(cp));
      extent[page] = vel::UnionOfRects(extent[page], connectorRects.back());
      connectorPinOwner_.push_back({int32_t(c), int32_t(cp)});
      ++connectorPinsOnPage[page];
    }
  }
  wireBuckets_.clear();
  pinBuckets_.clear();
  connectorBuckets_.clear();
  for (size_t page = 0; page < pageCount; ++page) {
    wireBuckets_.emplace_back(extent[page], endsOnPage[page]);
    pinBuckets_.emplace_back(extent[page], pinsOnPage[page]);
    connectorBuckets_.emplace_back(extent[page], connectorPinsOnPage[page]);
  }
  for (size_t i = 0; i < connectorRects.size(); ++i) {
    const size_t page = size_t(connectorPage_[size_t(connectorPinOwner_[i].first)]);
    connectorBuckets_[page].Add(connectorRects[i], int32_t(i));
  }
  for (size_t w = 0; w < wires_.size(); ++w) {
    const size_t page = size_t(wirePage_[w]);
    wireBuckets_[page].Add(wireEnds[2 * w], int32_t(w));
    wireBuckets_[page].Add(wireEnds[2 * w + 1], int32_t(w));
  }
  for (size_t id = 0; id < pinOwner_.size(); ++id) {
    const auto [p, pin] = pinOwner_[id];
    pinBuckets_[size_t(partPage_[size_t(p)])].Add(pinRects_[size_t(p)][size_t(pin)], int32_t(id));
  }
  // Wires to pins: the last touching wire names the pin and gives it its
  // voltage; the first is the pin's node in its line.
  for (size_t p = 0; p < parts_.size(); ++p) {
    const auto& buckets = wireBuckets_[size_t(partPage_[p])];
    const std::span<PinTouch> touches = pinTouches_[p];
    for (size_t pin = 0; pin < touches.size(); ++pin) {
      PinTouch& touch = touches[pin];
      buckets.ForEachMeeting(pinRects_[p][pin], [&touch](int32_t w) {
        touch.lastWire = std::max(touch.lastWire, w);
        if (touch.firstWire < 0 || w < touch.firstWire) touch.firstWire = w;
      });
      if (touch.lastWire >= 0) {
        partPinNames_[p][pin] = LabelTextOf(*wires_[size_t(touch.lastWire)], vel::kWireNetLabel);
      }
    }
  }
  // Pin to pin: an unnamed pin is named after its part and index, and the
  // first touching pin of every other part takes its name. The same look-up
  // finds the part the pin's line takes its node from, when no wire meets
  // it: the first other part in page order, at its first touching pin. A
  // pin meets a handful of others: one list, reused, holds each part's
  // first pin.
  std::vector<std::pair<int32_t, int32_t>> firstPinOfPart;
  auto noteFirstPin = [&firstPinOfPart](int32_t b, int32_t bPin) {
    for (auto& [part, first] : firstPinOfPart) {
      if (part != b) continue;
      first = std::min(first, bPin);
      return;
    }
    firstPinOfPart.emplace_back(b, bPin);
  };
  for (size_t a = 0; a < parts_.size(); ++a) {
    const auto& buckets = pinBuckets_[size_t(partPage_[a])];
    const std::span<std::string> names = partPinNames_[a];
    for (size_t pin = 0; pin < names.size(); ++pin) {
      std::string& own = names[pin];
      if (own.empty()) own = UnwiredPinName(a, pin);
      firstPinOfPart.clear();
      buckets.ForEachMeeting(pinRects_[a][pin], [&](int32_t id) {
        const auto [b, bPin] = pinOwner_[size_t(id)];
        if (size_t(b) != a) noteFirstPin(b, bPin);
      });
      if (keeping_) keptPinMeets_.AddRow(std::span<const std::pair<int32_t, int32_t>>(firstPinOfPart));
      PinTouch& touch = pinTouches_[a][pin];
      for (const auto& [b, bPin] : firstPinOfPart) {
        partPinNames_[size_t(b)][size_t(bPin)] = own;
        if (const int32_t index = partIndex_[size_t(b)]; index < touch.contactIndex) {
          touch.contactIndex = index;
          touch.contact = b;
          touch.contactPin = bPin;
          touch.contactIsConnector = false;
        }
      }
    }
  }
  // Connectors to pins: the first touching pin of every part takes the
  // connector's net. Every pin a connector's pin meets may take its node
  // from the connector when the connector comes first in page order (of
  // one connector, its first such pin).
  std::vector<int32_t> meeting;
  for (size_t id = 0; id < connectorPinOwner_.size(); ++id) {
    const auto [c, cp] = connectorPinOwner_[id];
    const size_t page = size_t(connectorPage_[size_t(c)]);
    const int32_t index = connectorIndex_[size_t(c)];
    meeting.clear();
    pinBuckets_[page].ForEachMeeting(connectorRects[id], [&](int32_t pinId) {
      meeting.push_back(pinId);
    });
    // A row per connector pin: the pins it names, if any.
    if (meeting.empty() || cp != 0) {
      if (keeping_) keptConnectorMeets_.AddRow(0);
      if (meeting.empty()) continue;
    }
    for (const int32_t pinId : meeting) {
      const auto [b, bPin] = pinOwner_[size_t(pinId)];
      PinTouch& touch = pinTouches_[size_t(b)][size_t(bPin)];
      if (index < touch.contactIndex) {
        touch.contactIndex = index;
        touch.contact = c;
        touch.contactPin = cp;
        touch.contactIsConnector = true;
      }
    }
    if (cp != 0) continue;
    firstPinOfPart.clear();
    for (const int32_t pinId : meeting) {
      const auto [b, bPin] = pinOwner_[size_t(pinId)];
      noteFirstPin(b, bPin);
    }
    const std::string net = ScopedNet(ConnectorNode(size_t(c)));
    for (const auto& [b, bPin] : firstPinOfPart) partPinNames_[size_t(b)][size_t(bPin)] = net;
    if (keeping_) keptConnectorMeets_.AddRow(std::span<const std::pair<int32_t, int32_t>>(firstPinOfPart));
  }
  MarkDigitalNets();
}

void TCNetList::WritePinLabels(size_t part, ShownVoltage& shown) {
  // Only the texts are set: the pictures are made when the page is drawn.
  // Most nets show the same voltage (0 before any run): a text is made
  // only when it changes.
  TCSchematicObject& object = *parts_[part];
  const std::span<const std::string> names = partPinNames_[part];
  const std::span<const PinTouch> touches = pinTouches_[part];
  for (size_t pin = 0; pin < names.size(); ++pin) {
    if (const int32_t w = touches[pin].lastWire; w >= 0) {
      const auto& carried = wires_[size_t(w)]->record.extension.Values;
      const double volts =
          carried.size() > kWireVoltageValue ? double(carried[kWireVoltageValue]) : 0.0;
      if (std::bit_cast<uint64_t>(volts) != std::bit_cast<uint64_t>(shown.volts) ||
          shown.text.empty()) {
        shown.volts = volts;
        shown.text = FormatSpiceValueWithMeg(volts);
      }
      TCSchematicManager::SetPinSlotText(object, pin, vel::kPinVoltageSlot, shown.text);
    }
    TCSchematicManager::SetPinSlotText(object, pin, vel::kPinNetSlot, names[pin]);
  }
}

std::string TCNetList::ConnectorNode(size_t connector) const {
  const TCSchematicObject& object = *connectors_[connector];
  if (object.objectKind == vel::kGroundObjectKind) return std::string(vel::kGroundNetName);
  return object.GetPinLabelText(0, vel::kPinNetSlot);
}

std::string TCNetList::PinNode(size_t part, size_t pin, std::string& preLines, bool& open) {
  open = false;
  const PinTouch& touch = pinTouches_[part][pin];
  if (touch.firstWire >= 0) {
    return BridgedPinNode(part, pin, size_t(touch.firstWire),
                          LabelTextOf(*wires_[size_t(touch.firstWire)], vel::kWireNetLabel));
  }
  // No wire: the first object in page order whose pin meets this one.
  if (touch.contact >= 0 && !touch.contactIsConnector) {
    return partPinNames_[size_t(touch.contact)][size_t(touch.contactPin)];
  }
  if (touch.contact >= 0) {
    const TCSchematicObject& connector = *connectors_[size_t(touch.contact)];
    // A pin on a port takes the port's node as a wire on it does.
    return connector.objectKind == vel::kGroundObjectKind
               ? std::string(vel::kGroundNetName)
               : ScopedNet(connector.GetPinLabelText(size_t(touch.contactPin), vel::kPinNetSlot));
  }
  const TCSchematicObject* self = parts_[part];
  if (self->record.componentKind == kind::kMosfet && pin == 3 && currentNodes_.size() > 2 &&
      !currentNodes_[2].empty()) {
    return currentNodes_[2];
  }
  std::string pinName = self->GetPinLabelText(pin, 0);
  if (self->record.pins.size() <= pin) pinName = "?";
  Report(text::kNetlistWarning, "Pin name " + pinName + " is not connected on device: " +
                                    LabelTextOf(*self, 0) + " - " + Designator(*self));
  std::string gminNode;
  if (AddGminResistor(*self, pin, gminNode, preLines)) return gminNode;
  open = true;
  return {};
}

bool TCNetList::AddGminResistor(const TCSchematicObject& part, size_t pin, std::string& node,
                                std::string& preLines) {
  if (pin >= part.GetPinCount() || pin >= part.record.pins.size()) return false;
  // The electrical type is a flag of the pin's first label, not its text.
  const auto& pinLabels = part.record.pins[pin].parts;
  if (pinLabels.empty()) return false;
  const int type = pinLabels[0].flagB;
  const TCProgramOptionsGeneral& general = options_.General;
  if ((type == TCSchematicPinData::kAnalogInput && general.GroundFloatingAnalogInputs != 0) ||
      (type == TCSchematicPinData::kAnalogOutput && general.GroundFloatingAnalogOutputs != 0)) {
    const auto& options = setup_.SpiceOptions.ValueOptions;
    double gmin = options.size() > 15 ? options[15].Value : 0.0;
    if (gmin == 0.0) gmin = 1e-12;
    node = "_GMIN_NET" + std::to_string(gminCounter_);
    AddLine("R_GMIN_NET" + std::to_string(gminCounter_) + " " + node + " 0 " +
            FormatSpiceTextValue(1.0 / gmin));
    ++gminCounter_;
    (void)preLines;
    return true;
  }
  // A digital output drives its net and is never tied.
  if (type == TCSchematicPinData::kDigitalInput && general.TieFloatingDigitalInputs != 0) {
    node = "null";
    return true;
  }
  return false;
}

bool TCNetList::WriteComponentLines() {
  gminCounter_ = 0;
  NameNodes();
  firstComponentLine_ = int(lines_.size()) - 1;
  partEnds_.assign(parts_.size(), {});
  componentLineIndex_.reserve(parts_.size());
  bool allConnected = true;
  // Each part's pins show their nodes, written while the part is at hand.
  // However the loop is left (a refused part, a fault thrown), the parts it
  // did not reach are labelled on the way out, so no pin keeps the names
  // and voltages of an earlier netlist.
  ShownVoltage shown;
  size_t labelled = 0;
  const vel::ScopeExit labelTheRest([&] {
    // A fault while another unwinds would end the program: the labels are
    // only shown, so such a fault leaves the rest as they were.
    try {
      for (; labelled < parts_.size(); ++labelled) WritePinLabels(labelled, shown);
    } catch (...) {
    }
  });
  shortCandidates_.clear();
  for (std::string& line : portSourceLines_) {
    std::string element = line.substr(0, line.find(' '));
    componentLineIndex_.emplace(element, int(lines_.size()));
    lines_.push_back({std::move(element), line});
  }
  const bool flatInstance = FlatInstance();
  const bool flat = options_.General.FlatNetlist != 0;
  const vel::PartReadAhead ahead(parts_, vel::PartReadAhead::Reads::kLine);
  for (size_t p = 0; p < parts_.size(); ++p) {
    ahead.Before(p);
    WritePinLabels(p, shown);
    labelled = p + 1;
    TCSchematicObject& part = *parts_[p];
    TCSchematicObjectData& record = part.record;
    record.netlister = this;
    const std::string name =
        flatInstance ? Designator(part) + ":" + subcircuitId_ : Designator(part);
    // One text for every part's nodes, its room kept from part to part.
    std::string& nodes = lineNodes_;
    nodes.clear();
    // By pin, as the part's pins are: an open pin keeps an empty place.
    const size_t pinCount = pinRects_[p].size();
    currentNodes_.assign(pinCount, {});
    size_t connected = 0;
    for (size_t pin = 0; pin < pinCount; ++pin) {
      std::string preLines;
      bool open = false;
      std::string node = PinNode(p, pin, preLines, open);
      if (open) continue;
      // Connector nets met without a wire and the names made for unwired
      // pins reach the line without passing the wires' check.
      if (!IsSafeNetName(node) && node != vel::kGroundNetName) {
        const int page = pages_[size_t(partPage_[p])]->GetPageNumber();
        Report(text::kNetlistError,
               "The node \"" + node + "\" of pin " + std::to_string(pin) + " of part " + name +
                   " on page " + std::to_string(page) +
                   " cannot be written to a netlist (blanks, ; = ( ) , control characters and "
                   "the name GND are not allowed): rename the net or the part");
        return false;
      }
      currentNodes_[pin] = std::move(node);
      nodes.append(currentNodes_[pin]).append(" ");
      ++connected;
    }
    switch (OpenControlPins(p, nodes)) {
      case ControlPins::kRefused: return false;
      case ControlPins::kNamedSource: connected = pinCount; break;
      case ControlPins::kWired: break;
    }
    if (connected == 0) continue;
    if (connected < pinCount) allConnected = false;
    // In flat form a block's contents come from its own netlist, which the
    // include lines name; its pins were checked as any part's.
    if (flat && !record.symbol.schematicPath.empty()) continue;
    // The engine reads element lines as PSpice does, where a fourth node
    // of a bipolar transistor would be taken for its model name unless it
    // stands in brackets.
    if (pcbFormat_ == 0 && record.componentKind == kind::kBipolar && pinCount == 4 &&
        !currentNodes_[3].empty()) {
      nodes.resize(nodes.size() - currentNodes_[3].size() - 1);
      nodes.append("[").append(currentNodes_[3]).append("] ");
    }
    if (record.componentKind == kind::kMosfet && pinCount == 3 && !currentNodes_[2].empty()) {
      nodes.append(currentNodes_[2]).append(" ");
      currentNodes_.push_back(currentNodes_[2]);
    }
    for (size_t i = 0; i < 2 && i < currentNodes_.size(); ++i) partEnds_[p][i] = currentNodes_[i];
    // Inductors and voltage sources with both ends are checked for shorts
    // once the netlist is written.
    if (const int k = record.componentKind;
        (k == kind::kInductor || (k >= kind::kFirstSource && k <= kind::kLastVoltageSource)) &&
        !partEnds_[p][0].empty() && !partEnds_[p][1].empty()) {
      shortCandidates_.push_back(p);
    }
    if (BuildDesignerLine(p)) continue;
    // The part's text as the last netlist of these pages wrote it: its
    // value was read then.
    KeptPart* kept = keeping_ ? &kept_[p] : nullptr;
    const bool reused = kept != nullptr && kept->valid;
    // A value that does not read as a number would be written as 0 (which
    // the engine takes as a milliohm): the netlist stops and names it. A
    // board's netlist carries the value as text.
    if (!reused && pcbFormat_ == 0 && !record.HasReadableValue()) {
      const int page = pages_[size_t(partPage_[p])]->GetPageNumber();
      Report(text::kNetlistError, "Part " + (name.empty() ? "without a designator" : name) + " (" +
                                      LabelTextOf(part, 0) + ") on page " + std::to_string(page) +
                                      ": the value " + UnreadableValueText(record.LabelAt(2).text) +
                                      "; correct it in the part's properties");
      return false;
    }
    std::string value;
    try {
      if (reused) {
        value = kept->value;
      } else {
        value = ComponentSpiceText(record, setup_, record.netlistFlag != 0, &sweptNames_);
        if (kept != nullptr) {
          kept->value = value;
          kept->valid = true;
        }
      }
    } catch (const std::invalid_argument& fault) {
      const int page = pages_[size_t(partPage_[p])]->GetPageNumber();
      Report(text::kNetlistError, "Part " + (name.empty() ? "without a designator" : name) + " (" +
                                      LabelTextOf(part, 0) + ") on page " + std::to_string(page) +
                                      " cannot be written: " + fault.what());
      return false;
    }
    if (value.find_first_not_of(' ') == std::string::npos && IsBehaviouralSource(record) &&
        currentNodes_.size() >= 2 && !currentNodes_[0].empty() && !currentNodes_[1].empty()) {
      // A nonlinear source placed without an expression follows the
      // voltage between its input pins, as a unit-gain controlled source.
      value = "V=V(" + currentNodes_[0] + "," + currentNodes_[1] + ")";
    }
    componentLineIndex_.emplace(name, int(lines_.size()));
    // The node and value texts are not read back: only the element name
    // and the whole text are kept. A source the run varies is an instance
    // of its wrapper subcircuit.
    TCNetListLine& line = lines_.emplace_back();
    line.ElementName = name;
    const bool wrapped = kind::IsSource(record.componentKind) && ToleranceModeOf(setup_) != 0 &&
                         IsWrapped(record, setup_, &sweptNames_);
    const char* instance = wrapped ? "X_" : "";
    line.Text.reserve(2 + name.size() + 1 + nodes.size() + value.size());
    line.Text.append(instance).append(name).append(" ").append(nodes).append(value);
    AddMaterials(part, name, value, kept);
  }
  endComponentLine_ = int(lines_.size());
  if (!allConnected) Report(text::kNetlistError, text::kUnconnectedPin);
  return allConnected;
}

bool TCNetList::CheckSources() {
  if (options_.General.CheckSources == 0) return true;
  const auto& sources = setup_.Sources.Entries;
  if (sources.empty()) {
    Report(text::kError, text::kNoSources);
    return false;
  }
  if (parts_.empty()) {
    Report(text::kError, text::kNoOpSources);
    return false;
  }
  // The source list's names as it compares them (case aside), looked up
  // once per part.
  std::unordered_set<std::string> listed;
  listed.reserve(sources.size());
  for (const TCOutput& entry : sources) listed.insert(ToUpperAscii(entry.Name));
  bool op = setup_.DC.OperatingPoint == 0, dc = setup_.DC.Sweep1.Enabled == 0;
  bool ac = setup_.AC.Sweep.Enabled == 0, noise = setup_.Noise.Enabled == 0;
  // Each test only ever turns true: the scan ends once all four hold.
  for (size_t p = 0; p < parts_.size() && !(op && dc && ac && noise); ++p) {
    const TCSchematicObject* part = parts_[p];
    const std::string& name = Designator(*part);
    if (listed.count(ToUpperAscii(name)) == 0) continue;
    const TCGeneratorData* data = part->record.sourceData.get();
    if (data != nullptr) op = true;
    if (!dc && ((data != nullptr && name == setup_.DC.Source1) ||
                (!setup_.DC.Source1.empty() &&
                 (setup_.DC.Source1[0] == 'r' || setup_.DC.Source1[0] == 'R')))) {
      dc = true;
    }
    if (data != nullptr && !data->dc.acText.empty()) ac = true;
    if (data != nullptr && name == setup_.Noise.InputSource) noise = true;
  }
  const char* failure = !op      ? text::kNoOpSources
                        : !dc    ? text::kNoDcSweepSources
                        : !ac    ? text::kNoAcSources
                        : !noise ? text::kBadNoise
                                 : nullptr;
  if (failure == nullptr) return true;
  Report(text::kError, failure);
  return false;
}

bool TCNetList::ReportShortedParts() {
  bool clean = true;
  const std::vector<size_t>& candidates = shortCandidates_;
  // Parts by their unordered node pair, so the pairs are found without
  // comparing every part with every other.
  std::map<std::pair<std::string, std::string>, std::vector<size_t>> byPair;
  for (size_t p : candidates) {
    auto a = partEnds_[p][0], b = partEnds_[p][1];
    if (b < a) std::swap(a, b);
    byPair[{a, b}].push_back(p);
  }
  for (size_t p : candidates) {
    const std::string name = Designator(*parts_[p]);
    if (partEnds_[p][0] == partEnds_[p][1]) {
      Report(text::kError, name + " is s/c");
      clean = false;
      continue;
    }
    auto a = partEnds_[p][0], b = partEnds_[p][1];
    if (b < a) std::swap(a, b);
    for (size_t q : byPair[{a, b}]) {
      if (q == p) continue;
      Report(text::kError, name + " is s/c by " + Designator(*parts_[q]));
      clean = false;
    }
  }
  return clean;
}
