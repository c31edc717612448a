// Parts, wires and connectors of the pages, the node of every pin, the
// component lines and the electrical checks that end a netlist.

#include <algorithm>
#include <bit>
#include <cctype>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "foundation/ascii_text.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "netlist/source_wrappers.h"
#include "netlist/netlist_strings.h"
#include "schematic/net_names.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace text = vel::netlist_text;
namespace kind = vel::part_kind;

namespace {

constexpr size_t kIncludeInSpiceValue = 1;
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
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower != "gnd";
}

bool HasControlCharacter(const std::string& value) {
  return std::any_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// The area of a page's pins and wire ends, for the buckets' grid.
vel::Rect Extent(std::initializer_list<const std::vector<vel::Rect>*> lists) {
  vel::Rect extent;
  for (const std::vector<vel::Rect>* rects : lists) {
    for (const vel::Rect& rect : *rects) extent = vel::UnionOfRects(extent, rect);
  }
  return extent;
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
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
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
        boardParts_.push_back(&object);
        if (!IncludedInSpice(object)) {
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
  return true;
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

bool TCNetList::CheckPartLabels() {
  for (const TCSchematicObject* part : parts_) {
    const auto& labels = part->record.Labels();
    for (size_t i = 0; i < labels.size(); ++i) {
      if (!HasControlCharacter(labels[i].text) && !HasControlCharacter(labels[i].value)) continue;
      const std::string label =
          std::to_string(i) + (labels[i].name.empty() ? "" : " (" + labels[i].name + ")");
      Report(text::kNetlistError, "Part " + Designator(*part) + ": label " + label +
                                      " holds a line break or another control character");
      return false;
    }
    // The engine refuses a PWL source without points or with a time that
    // goes backwards.
    if (part->record.sourceData) {
      if (const std::string fault = PwlPointsFault(*part->record.sourceData); !fault.empty()) {
        Report(text::kNetlistError, "Source " + Designator(*part) + " " + fault);
        return false;
      }
    }
  }
  return true;
}

void TCNetList::NameNodes() {
  const size_t pageCount = pages_.size();
  // Wire ends by page, filed under the wire's index.
  std::vector<std::vector<vel::Rect>> endRects(pageCount);
  std::vector<std::vector<int32_t>> endIds(pageCount);
  for (size_t w = 0; w < wires_.size(); ++w) {
    for (size_t end = 0; end < 2; ++end) {
      endRects[size_t(wirePage_[w])].push_back(vel::WireEndRect(*wires_[w], end));
      endIds[size_t(wirePage_[w])].push_back(int32_t(w));
    }
  }
  // Part pins by page, filed under a running pin number.
  partPinNames_.Clear();
  pinRects_.Clear();
  for (const TCSchematicObject* part : parts_) {
    partPinNames_.AddRow(part->GetPinCount());
    pinRects_.AddRow(part->GetPinCount());
  }
  std::vector<std::vector<vel::Rect>> pinRects(pageCount);
  std::vector<std::vector<int32_t>> pinIds(pageCount);
  pinOwner_.clear();
  for (size_t p = 0; p < parts_.size(); ++p) {
    const size_t count = parts_[p]->GetPinCount();
    for (size_t pin = 0; pin < count; ++pin) {
      pinRects_[p][pin] = parts_[p]->GetPinRect(pin);
      pinRects[size_t(partPage_[p])].push_back(pinRects_[p][pin]);
      pinIds[size_t(partPage_[p])].push_back(int32_t(pinOwner_.size()));
      pinOwner_.push_back({int32_t(p), int32_t(pin)});
    }
  }
  // Connector pins by page, filed under a running number.
  std::vector<std::vector<vel::Rect>> connectorRects(pageCount);
  std::vector<std::vector<int32_t>> connectorIds(pageCount);
  connectorPinOwner_.clear();
  for (size_t c = 0; c < connectors_.size(); ++c) {
    for (size_t cp = 0; cp < connectors_[c]->GetPinCount(); ++cp) {
      connectorRects[size_t(connectorPage_[c])].push_back(connectors_[c]->GetPinRect(cp));
      connectorIds[size_t(connectorPage_[c])].push_back(int32_t(connectorPinOwner_.size()));
      connectorPinOwner_.push_back({int32_t(c), int32_t(cp)});
    }
  }
  wireBuckets_.clear();
  pinBuckets_.clear();
  connectorBuckets_.clear();
  for (size_t page = 0; page < pageCount; ++page) {
    const vel::Rect extent = Extent({&endRects[page], &pinRects[page], &connectorRects[page]});
    wireBuckets_.emplace_back(extent, endRects[page].size());
    pinBuckets_.emplace_back(extent, pinRects[page].size());
    connectorBuckets_.emplace_back(extent, connectorRects[page].size());
    for (size_t i = 0; i < connectorRects[page].size(); ++i) {
      connectorBuckets_[page].Add(connectorRects[page][i], connectorIds[page][i]);
    }
    for (size_t i = 0; i < endRects[page].size(); ++i) {
      wireBuckets_[page].Add(endRects[page][i], endIds[page][i]);
    }
    for (size_t i = 0; i < pinRects[page].size(); ++i) {
      pinBuckets_[page].Add(pinRects[page][i], pinIds[page][i]);
    }
  }
  // Wires to pins: the last touching wire names the pin, and the pin will
  // show that wire's voltage (-1: no wire, no voltage).
  std::vector<int32_t> voltageWire(pinOwner_.size(), -1);
  size_t runningPin = 0;
  for (size_t p = 0; p < parts_.size(); ++p) {
    const auto& buckets = wireBuckets_[size_t(partPage_[p])];
    for (size_t pin = 0; pin < pinRects_[p].size(); ++pin, ++runningPin) {
      int32_t last = -1;
      buckets.ForEachMeeting(pinRects_[p][pin], [&](int32_t w) { last = std::max(last, w); });
      if (last < 0) continue;
      partPinNames_[p][pin] = LabelTextOf(*wires_[size_t(last)], vel::kWireNetLabel);
      voltageWire[runningPin] = last;
    }
  }
  // Pin to pin: an unnamed pin is named after its part and index, and the
  // first touching pin of every other part takes its name. A pin meets a
  // handful of others: one list, reused, holds each part's first pin.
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
    for (size_t pin = 0; pin < pinRects_[a].size(); ++pin) {
      if (std::string& own = partPinNames_[a][pin]; own.empty()) {
        const std::string& designator = Designator(*parts_[a]);
        own.reserve(4 + designator.size() + 1 + 3);
        own.append("Node").append(designator).append("_").append(std::to_string(pin));
      }
      firstPinOfPart.clear();
      buckets.ForEachMeeting(pinRects_[a][pin], [&](int32_t id) {
        const auto [b, bPin] = pinOwner_[size_t(id)];
        if (size_t(b) != a) noteFirstPin(b, bPin);
      });
      for (const auto& [b, bPin] : firstPinOfPart) {
        partPinNames_[size_t(b)][size_t(bPin)] = partPinNames_[a][pin];
      }
    }
  }
  // Connectors to pins: the first touching pin of every part takes the
  // connector's net.
  for (size_t c = 0; c < connectors_.size(); ++c) {
    if (connectors_[c]->GetPinCount() == 0) continue;
    const auto& buckets = pinBuckets_[size_t(connectorPage_[c])];
    const std::string net = ConnectorNode(c);
    firstPinOfPart.clear();
    buckets.ForEachMeeting(connectors_[c]->GetPinRect(0), [&](int32_t id) {
      const auto [b, bPin] = pinOwner_[size_t(id)];
      noteFirstPin(b, bPin);
    });
    for (const auto& [b, bPin] : firstPinOfPart) partPinNames_[size_t(b)][size_t(bPin)] = net;
  }
  // Each pin shows its node, and a wired pin its net's last operating-point
  // voltage; one pin's labels are set together, while they are at hand.
  // Only the texts are set: the pictures are made when the page is drawn.
  // Most nets show the same voltage (0 before any run): a text is made
  // only when it changes.
  double shownVolts = 0.0;
  std::string shownText = FormatSpiceValueWithMeg(shownVolts);
  runningPin = 0;
  for (size_t p = 0; p < parts_.size(); ++p) {
    for (size_t pin = 0; pin < partPinNames_[p].size(); ++pin, ++runningPin) {
      if (const int32_t w = voltageWire[runningPin]; w >= 0) {
        const auto& carried = wires_[size_t(w)]->record.extension.Values;
        const double volts =
            carried.size() > kWireVoltageValue ? double(carried[kWireVoltageValue]) : 0.0;
        if (std::bit_cast<uint64_t>(volts) != std::bit_cast<uint64_t>(shownVolts)) {
          shownVolts = volts;
          shownText = FormatSpiceValueWithMeg(volts);
        }
        TCSchematicManager::SetPinSlotText(*parts_[p], pin, vel::kPinVoltageSlot, shownText);
      }
      TCSchematicManager::SetPinSlotText(*parts_[p], pin, vel::kPinNetSlot, partPinNames_[p][pin]);
    }
  }
  MarkDigitalNets();
}

std::string TCNetList::ConnectorNode(size_t connector) const {
  const TCSchematicObject& object = *connectors_[connector];
  if (object.objectKind == vel::kGroundObjectKind) return std::string(vel::kGroundNetName);
  return object.GetPinLabelText(0, vel::kPinNetSlot);
}

std::string TCNetList::PinNode(size_t part, size_t pin, std::string& preLines, bool& open) {
  open = false;
  const size_t page = size_t(partPage_[part]);
  const vel::Rect& rect = pinRects_[part][pin];
  int32_t first = std::numeric_limits<int32_t>::max();
  wireBuckets_[page].ForEachMeeting(rect, [&](int32_t w) { first = std::min(first, w); });
  if (first != std::numeric_limits<int32_t>::max()) {
    return BridgedPinNode(part, pin, size_t(first),
                          LabelTextOf(*wires_[size_t(first)], vel::kWireNetLabel));
  }
  // No wire: the first object in page order whose pin meets this one (of
  // a connector, its first such pin).
  const TCSchematicObject* self = parts_[part];
  int32_t bestIndex = std::numeric_limits<int32_t>::max();
  int32_t bestConnectorPin = -1;
  std::string node;
  pinBuckets_[page].ForEachMeeting(rect, [&](int32_t id) {
    const auto [b, bPin] = pinOwner_[size_t(id)];
    if (size_t(b) == part) return;
    const int32_t index = partIndex_[size_t(b)];
    if (index < bestIndex) {
      bestIndex = index;
      bestConnectorPin = -1;
      node = partPinNames_[size_t(b)][size_t(FirstMeetingPin(size_t(b), rect))];
    }
  });
  connectorBuckets_[page].ForEachMeeting(rect, [&](int32_t id) {
    const auto [c, cp] = connectorPinOwner_[size_t(id)];
    const TCSchematicObject& connector = *connectors_[size_t(c)];
    if (&connector == self) return;
    const int32_t index = connectorIndex_[size_t(c)];
    if (index > bestIndex || (index == bestIndex && cp > bestConnectorPin)) return;
    bestIndex = index;
    bestConnectorPin = cp;
    node = connector.objectKind == vel::kGroundObjectKind
               ? std::string(vel::kGroundNetName)
               : connector.GetPinLabelText(size_t(cp), vel::kPinNetSlot);
  });
  if (bestIndex != std::numeric_limits<int32_t>::max()) return node;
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

int32_t TCNetList::FirstMeetingPin(size_t part, const vel::Rect& rect) const {
  for (size_t pin = 0; pin < pinRects_[part].size(); ++pin) {
    if (vel::RectsMeet(pinRects_[part][pin], rect)) return int32_t(pin);
  }
  return 0;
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
  for (size_t p = 0; p < parts_.size(); ++p) {
    TCSchematicObject& part = *parts_[p];
    TCSchematicObjectData& record = part.record;
    record.netlister = this;
    const std::string& name = Designator(part);
    std::string nodes;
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
    if (connected == 0) continue;
    if (connected < pinCount) allConnected = false;
    if (record.componentKind == kind::kMosfet && pinCount == 3 && !currentNodes_[2].empty()) {
      nodes.append(currentNodes_[2]).append(" ");
      currentNodes_.push_back(currentNodes_[2]);
    }
    for (size_t i = 0; i < 2 && i < currentNodes_.size(); ++i) partEnds_[p][i] = currentNodes_[i];
    if (BuildDesignerLine(p)) continue;
    std::string value;
    try {
      value = ComponentSpiceText(record, setup_, record.netlistFlag != 0, &sweptNames_);
    } catch (const std::invalid_argument& fault) {
      const int page = pages_[size_t(partPage_[p])]->GetPageNumber();
      Report(text::kNetlistError, "Part " + (name.empty() ? "without a designator" : name) + " (" +
                                      LabelTextOf(part, 0) + ") on page " + std::to_string(page) +
                                      " cannot be written: " + fault.what());
      return false;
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
    AddMaterials(part, name, value);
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
  std::vector<size_t> candidates;
  for (size_t p = 0; p < parts_.size(); ++p) {
    const int k = parts_[p]->record.componentKind;
    if ((k == kind::kInductor || (k >= kind::kFirstSource && k <= kind::kLastVoltageSource)) &&
        !partEnds_[p][0].empty() && !partEnds_[p][1].empty()) {
      candidates.push_back(p);
    }
  }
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
