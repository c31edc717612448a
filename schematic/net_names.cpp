// Net names: spreading a wire's name over its net, names from connectors
// and ground, the wires that need automatic names, pin label slots, probe
// labels and the run-qualified names looked up in simulation results.

#include "schematic/net_names.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/page_read_ahead.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "schematic/wire_nets.h"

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

// A wire whose record came short from a file gets the label slots and
// extension values the naming code uses, rather than an exception that
// would abandon the pass half way through the page. This half touches
// nothing but the record, so that a page-wide pass may run it on several
// threads: true when labels were added, whose objects are then to be
// built (CompleteWireRecord).
bool GrowWireRecord(TCSchematicObject& wire) {
  TCSchematicObjectData& record = wire.record;
  bool grown = false;
  if (record.LabelCount() <= vel::kWireNetLabel) {
    record.SetLabelCount(TCSchematicObjectData::kInitialLabelCount);
    grown = true;
  }
  if (record.extension.Values.size() <= kCarriedExtensionValue) {
    record.extension.Values.resize(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  }
  return grown;
}

void CompleteWireRecord(TCSchematicObject& wire) {
  if (GrowWireRecord(wire)) wire.BuildLabelObjects(nullptr);
}

// Of a wire whose record is complete (CompleteWireRecord, GrowWireRecord);
// a caller that forgot gets an exception, as LabelAt gives one for the
// name labels, rather than a value read past the list.
float& CarriedValue(TCSchematicObject& wire) {
  return wire.record.extension.Values.at(kCarriedExtensionValue);
}

// ShowRecordLabelText in two halves. The first touches nothing but the
// object, so that a page-wide pass may run it on several threads: the
// label object takes its record's text, and the answer tells whether the
// label's picture is to be made again (a shown label whose text changed).
bool TakeRecordLabelText(TCSchematicObject& object, size_t label) {
  if (label >= object.labelObjects.size()) return false;
  const TCGraphicObjectData& source = object.record.LabelAt(label);
  TCGraphicBitMapVectorObject& drawn = object.labelObjects[label];
  if (drawn.text == source.text) return false;
  drawn.text = source.text;
  return source.visible != 0;
}

// The second draws on the program's surface, one label at a time. With
// no screen surface no picture is made, here as on a load.
void MakeLabelPicture(TCSchematicObject& object, size_t label) {
  vel::MemoryDrawContext memory;
  if (memory.Get() != nullptr) object.BuildLabelObject(memory.Get(), label);
}

// The label object of a label whose text was set in the record takes that
// text. A shown label's picture, size and rectangle follow its text as a
// load of the page makes them: a part renamed from "R?" to "R1" kept the
// narrower picture of "R?", was drawn clipped, hit where it was not, and
// was saved otherwise than the same page opened again.
void ShowRecordLabelText(TCSchematicObject& object, size_t label) {
  if (TakeRecordLabelText(object, label)) MakeLabelPicture(object, label);
}

// The names a net carries from its source wire to every other.
struct WireNames {
  std::string netName, value;
  float carried = 0.0f;
  uint8_t named = 0;
};

// Which of a wire's name labels took a new text in its record.
struct RenamedLabels {
  bool netName = false;
  bool value = false;
};

// Writes `names` into the wire's record (complete: CompleteWireRecord) and
// its named-wire flag; the label objects are left to the caller, who
// brings up to date those of the labels reported changed. Values already
// right are not written again: a line left clean need not go back to
// memory when a page-wide pass moves on. `knownFlag` is the wire's
// named-wire flag when the caller knows it (0 or 1), else -1: the flag
// lies on a line of the object the other names do not, which a page-wide
// pass then need not read.
RenamedLabels WriteWireNames(TCSchematicObject& wire, const WireNames& names,
                             int knownFlag = -1) {
  RenamedLabels renamed;
  std::string& netName = wire.record.LabelAt(vel::kWireNetLabel).text;
  if (netName != names.netName) {
    netName = names.netName;
    renamed.netName = true;
  }
  std::string& value = wire.record.LabelAt(vel::kWireValueLabel).text;
  if (value != names.value) {
    value = names.value;
    renamed.value = true;
  }
  float& carried = CarriedValue(wire);
  if (std::bit_cast<uint32_t>(carried) != std::bit_cast<uint32_t>(names.carried)) {
    carried = names.carried;
  }
  const int flag = knownFlag >= 0 ? knownFlag : int(wire.namedWire);
  if (flag != int(names.named)) wire.namedWire = names.named;
  return renamed;
}

// The names of the wire as its record (complete) holds them, with the
// named flag to give with them.
WireNames NamesOf(TCSchematicObject& wire, uint8_t named) {
  return {wire.record.LabelAt(vel::kWireNetLabel).text,
          wire.record.LabelAt(vel::kWireValueLabel).text, CarriedValue(wire), named};
}

}  // namespace

// ---- label texts -------------------------------------------------------------------------

void TCSchematicManager::SetLabelText(TCSchematicObject& object, size_t label,
                                      const std::string& text) {
  if (SetLabelTextUndrawn(object, label, text)) MakeLabelPicture(object, label);
}

bool TCSchematicManager::SetLabelTextUndrawn(TCSchematicObject& object, size_t label,
                                             const std::string& text) {
  if (label >= object.record.LabelCount()) {
    throw std::invalid_argument("object has no such label");
  }
  object.record.LabelAt(label).text = text;
  return TakeRecordLabelText(object, label);
}

void TCSchematicManager::DrawLabelPicture(TCSchematicObject& object, size_t label) {
  MakeLabelPicture(object, label);
}

std::string TCSchematicManager::PinSlotText(const TCSchematicObject& object, size_t pin,
                                            size_t slot) {
  if (pin < object.pinObjects.size()) {
    const TCSchematicPinData& drawn = object.pinObjects[pin].pinRecord;
    if (slot < drawn.parts.size()) return drawn.parts[slot].text;
  }
  return object.GetPinLabelText(pin, slot);
}

namespace {

// A text already there is left alone: a pass that writes the same labels
// again (a run repeated, a page redrawn) then reads the page without
// dirtying it, and a longer text reuses the capacity it had.
void StoreText(std::string& stored, std::string_view text) {
  if (stored != text) stored.assign(text);
}

}  // namespace

bool TCSchematicManager::SetPinSlotText(TCSchematicObject& object, size_t pin, size_t slot,
                                        std::string_view text) {
  bool set = false;
  if (pin < object.pinObjects.size()) {
    TCSchematicPinObject& drawn = object.pinObjects[pin];
    if (slot < drawn.pinRecord.parts.size()) {
      StoreText(drawn.pinRecord.parts[slot].text, text);
      set = true;
    }
    if (slot < drawn.pinLabels.size()) StoreText(drawn.pinLabels[slot].text, text);
  }
  if (pin < object.record.pins.size() && slot < object.record.pins[pin].parts.size()) {
    StoreText(object.record.pins[pin].parts[slot].text, text);
    set = true;
  }
  return set;
}

// ---- spreading names -----------------------------------------------------------------------

void TCSchematicManager::PropagateWireName(int32_t index, int32_t mode) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return;
  if (!settings_.objects[size_t(index)]->IsWire()) return;
  const vel::WireNets nets(settings_.objects);
  const std::vector<int32_t> net = nets.NetOf(index);
  ClearVisitedMarks();
  for (int32_t w : net) settings_.objects[size_t(w)]->wireMark = 1;
  GiveNetTheNamesOf(net, index, mode);
}

void TCSchematicManager::GiveNetTheNamesOf(std::span<const int32_t> net, int32_t index,
                                           int32_t mode) {
  TCSchematicObject& source = *settings_.objects[size_t(index)];
  CompleteWireRecord(source);
  const WireNames names = NamesOf(source, mode == 2 ? 1 : 0);
  source.namedWire = names.named;
  for (int32_t w : net) {
    TCSchematicObject& wire = *settings_.objects[size_t(w)];
    CompleteWireRecord(wire);
    const RenamedLabels renamed = WriteWireNames(wire, names);
    if (renamed.netName) ShowRecordLabelText(wire, vel::kWireNetLabel);
    if (renamed.value) ShowRecordLabelText(wire, vel::kWireValueLabel);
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
    CompleteWireRecord(wire);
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

// The connectors pass over nets already worked out: each connector (in
// list order) names the net of the first wire in list order that meets its
// pin 0, so the last connector on a net has the last word.
void TCSchematicManager::NameNetsAtConnectors(const vel::WireNets& nets,
                                              const vel::NetMembers& members,
                                              const std::vector<int32_t>& netOf) {
  auto& objects = settings_.objects;
  for (int32_t c : nets.Connectors()) {
    TCSchematicObject& connector = *objects[size_t(c)];
    const std::string name = connector.GetKind() == vel::kGroundObjectKind
                                 ? std::string(vel::kGroundNetName)
                                 : PinSlotText(connector, 0, vel::kPinNetSlot);
    // A connector without a name has nothing to impose; naming the net ""
    // would wipe a name the user gave it.
    if (name.empty()) continue;
    const vel::Rect pinRect = connector.GetPinRect(0);
    int32_t first = -1;
    nets.ForEachWireNear(pinRect, [&](int32_t w) {
      if (w == c || (first >= 0 && w > first)) return;
      if (vel::RectsMeet(nets.GeometryOf(size_t(w)).rect, pinRect)) first = w;
    });
    if (first < 0) continue;
    SetLabelText(*objects[size_t(first)], vel::kWireNetLabel, name);
    GiveNetTheNamesOf(members.Of(netOf[size_t(first)]), first, 2);
  }
}

void TCSchematicManager::ApplyConnectorNamesToWires() {
  for (auto& object : settings_.objects) {
    if (object->IsWire()) CompleteWireRecord(*object);
  }
  const vel::WireNets nets(settings_.objects);
  int32_t count = 0;
  const std::vector<int32_t> netOf = nets.NumberNets(count);
  NameNetsAtConnectors(nets, vel::NetMembers(netOf, count), netOf);
}

// Each net is worked out once. The result is that of propagating every
// named wire (mode 2), then every unnamed one (mode 1), in list order, then
// the connectors: the first wire of a net to propagate gives every later
// one its own names, so a net takes the names of its first named wire, or
// of its first wire when none is named.
void TCSchematicManager::PropagateAllWireNames() {
  // The pictures of the shown labels renamed, here and by the connectors,
  // are made on one surface.
  const vel::SharedMemorySurface surface;
  auto& objects = settings_.objects;
  const vel::WireNets nets(objects);
  int32_t count = 0;
  const std::vector<int32_t> netOf = nets.NumberNets(count);
  // Each net's source: its first named wire, else its first wire.
  struct Source {
    int32_t wire = -1;
    bool read = false;  // `names` hold the source's names
    WireNames names;
  };
  std::vector<Source> sources(size_t(std::max(0, count)));
  for (size_t i = 0; i < netOf.size(); ++i) {
    if (netOf[i] < 0) continue;
    Source& source = sources[size_t(netOf[i])];
    if (source.names.named != 0) continue;
    const bool named = nets.IsNamedWire(i);
    if (source.wire < 0 || named) {
      source.wire = int32_t(i);
      source.names.named = named ? 1 : 0;
    }
  }
  // The loops below read a few fields of each wire they visit; on a page
  // larger than the caches each would wait for the memory wire by wire,
  // so the fields they read are asked ahead, and a large page's wires are
  // shared among threads. A piece touches only its own wires: it asks
  // nothing ahead past its end, and of a record that came short from a
  // file it only completes the lists. The label objects of such a wire
  // are built after the sweep, on this thread, whose surface makes the
  // pictures of its shown labels.
  const size_t wireCount = netOf.size();
  const vel::WorkSplit sweep(wireCount);
  auto readSource = [&objects](Source& source, std::vector<int32_t>& grown) {
    TCSchematicObject& wire = *objects[size_t(source.wire)];
    if (GrowWireRecord(wire)) grown.push_back(source.wire);
    source.names = NamesOf(wire, source.names.named);
    source.read = true;
  };
  // The sweep below reads a net's source as it meets it, with the fields
  // it reads there anyway, when the source is the first wire of its net
  // the sweep meets and no other piece holds a wire of the net. The other
  // sources are read before it: the sweep then only reads them.
  std::vector<int32_t> early;
  {
    std::vector<uint8_t> marked(sources.size(), 0);
    for (size_t i = 0; i < wireCount; ++i) {
      if (netOf[i] < 0) continue;
      const size_t net = size_t(netOf[i]);
      const size_t source = size_t(sources[net].wire);
      if (marked[net] != 0 || i == source) continue;
      if (i < source || sweep.PieceOf(i) != sweep.PieceOf(source)) {
        marked[net] = 1;
        early.push_back(sources[net].wire);
      }
    }
  }
  const vel::WorkSplit readEarly(early.size());
  vel::PieceLists<int32_t> grownEarly(readEarly);
  const vel::WireReadAhead earlyAhead(objects, early);
  readEarly.Run([&](size_t piece, size_t begin, size_t end) {
    const vel::WireReadAhead ahead = earlyAhead.Until(end);
    for (size_t k = begin; k < end; ++k) {
      ahead.LabelsBefore(k, vel::kWireValueLabel, vel::kWireNetLabel,
                         vel::WireReadAhead::kCarriedValue);
      readSource(sources[size_t(netOf[size_t(early[k])])], grownEarly.Of(piece));
    }
  });
  // One sweep in list order gives every wire its net's names in the
  // record. The label objects lie on lines of their own: they are read
  // only for the labels whose text changed, in a sweep over those.
  // (Folded into this sweep, with the label objects asked ahead too, the
  // pass took longer on a large page, not less.)
  vel::PieceLists<int32_t> grown(sweep), renamedNets(sweep), renamedValues(sweep);
  const vel::WireReadAhead pageAhead(objects, nets);
  sweep.Run([&](size_t piece, size_t begin, size_t end) {
    const vel::WireReadAhead ahead = pageAhead.Until(end);
    for (size_t i = begin; i < end; ++i) {
      ahead.LabelsBefore(i, vel::kWireValueLabel, vel::kWireNetLabel,
                         vel::WireReadAhead::kCarriedValue);
      if (netOf[i] < 0) continue;
      Source& source = sources[size_t(netOf[i])];
      if (!source.read) readSource(source, grown.Of(piece));
      TCSchematicObject& wire = *objects[i];
      if (GrowWireRecord(wire)) grown.Of(piece).push_back(int32_t(i));
      // The nets read the named flag with the geometry: the sweep reads of
      // the object only its record's label and value lists.
      const RenamedLabels changed = WriteWireNames(wire, source.names, nets.NamedWireFlag(i));
      if (changed.netName) renamedNets.Of(piece).push_back(int32_t(i));
      if (changed.value) renamedValues.Of(piece).push_back(int32_t(i));
    }
  });
  for (const auto* lists : {&grownEarly, &grown}) {
    for (const int32_t wire : lists->Joined()) objects[size_t(wire)]->BuildLabelObjects(nullptr);
  }
  // The renamed labels' objects take their texts, piece by piece; the
  // pictures of shown ones are then made in turn, on one surface.
  for (const size_t label : {vel::kWireNetLabel, vel::kWireValueLabel}) {
    const std::vector<int32_t> wires =
        (label == vel::kWireNetLabel ? renamedNets : renamedValues).Joined();
    const vel::WorkSplit take(wires.size());
    vel::PieceLists<int32_t> toDraw(take);
    const vel::WireReadAhead renamedAhead(objects, wires);
    take.Run([&](size_t piece, size_t begin, size_t end) {
      const vel::WireReadAhead ahead = renamedAhead.Until(end);
      for (size_t n = begin; n < end; ++n) {
        ahead.LabelsBefore(n, label, label, vel::WireReadAhead::kDrawnTexts);
        if (TakeRecordLabelText(*objects[size_t(wires[n])], label)) {
          toDraw.Of(piece).push_back(wires[n]);
        }
      }
    });
    for (const int32_t wire : toDraw.Joined()) MakeLabelPicture(*objects[size_t(wire)], label);
  }
  if (!nets.Connectors().empty()) NameNetsAtConnectors(nets, vel::NetMembers(netOf, count), netOf);
}

void TCSchematicManager::GroupWiresByNet(std::vector<int32_t>& out, bool splitFirst) {
  out.clear();
  if (splitFirst) SplitAllWires();
  auto& objects = settings_.objects;
  const vel::WireNets nets(objects);
  int32_t count = 0;
  const std::vector<int32_t> netOf = nets.NumberNets(count);
  // For each name: the net it was first met on, whether another net
  // carries it too, and whether a connector imposes it (which counts
  // against every net).
  struct Seen {
    int32_t net;
    bool elsewhere;
    bool connector;
  };
  std::unordered_map<std::string, int32_t> slots;
  std::vector<Seen> seen;
  constexpr int32_t kUnnamed = -1;
  std::vector<int32_t> slotOf(objects.size(), kUnnamed);
  const std::string placeholder = vel::NetNameKey(vel::kUnknownNode);
  const vel::WireReadAhead readAhead(objects, nets);
  // The connectors come from the nets, in list order, so an object that is
  // neither a wire nor a connector is never read: a cursor moves along them.
  const std::vector<int32_t>& connectors = nets.Connectors();
  size_t nextConnector = 0;
  for (size_t k = 0; k < objects.size(); ++k) {
    readAhead.LabelsBefore(k, vel::kWireNetLabel, vel::kWireNetLabel,
                           vel::WireReadAhead::kRecordTexts);
    const bool wire = nets.IsWire(k);
    if (!wire) {
      if (nextConnector >= connectors.size() || size_t(connectors[nextConnector]) != k) continue;
      ++nextConnector;
    }
    TCSchematicObject& object = *objects[k];
    std::string key = wire ? vel::NetNameKey(object.GetLabelText(vel::kWireNetLabel))
                           : vel::NetNameKey(PinSlotText(object, 0, vel::kPinNetSlot));
    // A new wire carries the entry's placeholder until its net is named:
    // it names nothing, as an empty label does.
    if (wire && (key.empty() || key == placeholder)) continue;
    const auto [it, added] = slots.try_emplace(std::move(key), int32_t(seen.size()));
    if (added) seen.push_back({kUnnamed, false, false});
    Seen& entry = seen[size_t(it->second)];
    if (!wire) {
      entry.connector = true;
      continue;
    }
    slotOf[k] = it->second;
    if (entry.net == kUnnamed) {
      entry.net = netOf[k];
    } else if (entry.net != netOf[k]) {
      entry.elsewhere = true;
    }
  }
  // One entry per wire is enough: the caller names each run of equal
  // entries once, however many clashes put the wire on the list.
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!nets.IsWire(i)) continue;
    const int32_t slot = slotOf[i];
    if (slot == kUnnamed || seen[size_t(slot)].elsewhere || seen[size_t(slot)].connector) {
      out.push_back(int32_t(i));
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
      object.RebuildPinLabel(p, slot);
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
  const TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  auto& objects = settings_.objects;
  for (auto& owner : objects) {
    TCSchematicObject& probe = *owner;
    if (probe.GetKind() != vel::kProbeObjectKind || probe.GetPinCount() == 0) continue;
    // A marker placed without a display format shows the first one.
    if (probe.GetSubKind() < 0) probe.SetSubKind(0);
    SetPinSlotText(probe, 0, vel::kPinNetSlot, std::string(vel::kUnsetProbeNode));
    const vel::Rect point = probe.GetPinRect(0);

    std::string node;
    bool onPart = false;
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
      std::vector<std::string> quantities;
      if (hit == q.GetPinCount()) {
        // On the body: the device's own probe quantity (a resistor's power),
        // for devices that report more than their terminal currents.
        if (!vel::RectsMeet(q.screenRect, point)) continue;
        q.record.GetQualifiedQuantityNames(quantities);
        if (quantities.size() <= q.GetPinCount()) continue;
        const int type = library.DeviceTypeIndexOf(q.record);
        const int32_t probePin = type != 0 ? library.DeviceQuantityCount(type) : 0;
        if (probePin <= 1) continue;
        hit = size_t(probePin - 1);
      } else {
        q.record.GetQualifiedQuantityNames(quantities);
      }
      onPart = true;
      if (hit < quantities.size()) {
        node = PinQuantityName(q, quantities[hit], hit);
      } else if (!quantities.empty()) {
        node = RunQualifiedPinName(quantities[0]);
      }
      break;
    }
    if (!onPart) {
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
    // Label 0 names the display format, as the test point dialog does.
    const std::string format = library.AcDisplayFormat(probe.GetSubKind());
    if (!format.empty() && probe.record.LabelCount() > 0) SetLabelText(probe, 0, format);
  }
}

// ---- operating-point labels --------------------------------------------------------------------


void TCSchematicManager::ShowOperatingPointLabels(const OperatingPointLookup& lookup) {
  WriteOperatingPointLabels(lookup, nullptr);
}

void TCSchematicManager::WriteOperatingPointLabels(const OperatingPointLookup& lookup,
                                                   const AfterOperatingPointLabels& after) {
  if (!lookup) return;
  // One walk over the page: each object's labels, and what the caller adds
  // to them, are written while the object is at hand. No object's labels
  // read another's, so the order of the objects does not matter.
  std::vector<std::string> quantities;
  const auto& objects = settings_.objects;
  const vel::PageReadAhead readAhead(objects);
  for (size_t i = 0; i < objects.size(); ++i) {
    readAhead.Before(i);
    TCSchematicObject& object = *objects[i];
    bool labelled = false;
    if (object.IsWire()) {
      WriteWireOperatingPoint(lookup, object);
    } else {
      labelled = WritePinOperatingPoints(lookup, object, quantities);
    }
    if (after) after(object, labelled);
  }
}

void TCSchematicManager::WriteWireOperatingPoint(const OperatingPointLookup& lookup,
                                                 TCSchematicObject& wire) {
  if (wire.record.LabelCount() <= vel::kWireNetLabel) return;
  const std::string net = wire.GetLabelText(vel::kWireNetLabel);
  std::string text = "0v";
  if (net != vel::kGroundNetName) {
    // A signal without a value is as good as none.
    double value = 0.0;
    const SignalLookup found = lookup(RunQualifiedName(net), value);
    text = found == SignalLookup::kFound ? FormatSpiceValue(value) + "v" : "V?";
  }
  SetLabelText(wire, vel::kWireValueLabel, text);
}

bool TCSchematicManager::WritePinOperatingPoints(const OperatingPointLookup& lookup,
                                                 TCSchematicObject& q,
                                                 std::vector<std::string>& quantities) {
  constexpr uint8_t kMosfet = 3;
  const size_t pins = q.GetPinCount();
  if ((pins < 2 && q.GetKind() != vel::kProbeObjectKind) || pins == 0) return false;
  q.record.GetQualifiedQuantityNames(quantities);
  if (quantities.size() < pins) return false;
  const bool flat = GetProgramOptionsView().flatNetlist;
  const std::string designator = q.GetLabelText(3);
  const char letter = designator.empty() ? '\0' : char(std::tolower((unsigned char)designator[0]));
  double value = 0.0;
  for (size_t i = 0; i < pins; ++i) {
    bool writeVoltage = true;
    if (letter == 'c') {
      SetPinSlotText(q, i, vel::kPinCurrentSlot, "0a");
    } else if (letter == 'w') {
      SetPinSlotText(q, i, vel::kPinCurrentSlot, "A?");
      writeVoltage = false;
    } else if (letter == 'i') {
      // A current source's current is its own DC value, not a signal of
      // the run; without a source record none is written.
      if (q.record.sourceData) {
        const TCDCGeneratorData& dc = q.record.sourceData->dc;
        double current = dc.dcValue;
        if (q.record.netlister != nullptr) {
          current = q.record.EvaluateExpression(dc.dcText);
        } else if (!dc.dcText.empty()) {
          std::string text = dc.dcText;
          current = ParseSpiceValue(text);
        }
        if (pins == 2 && i == 1) current = -current;
        SetPinSlotText(q, i, vel::kPinCurrentSlot, FormatSpiceValue(current) + "a");
      }
    } else {
      std::string name = PinQuantityName(q, quantities[i], i);
      SignalLookup found = lookup(name, value);
      bool negate = pins == 2 && i == 1 &&
                    (q.record.modelKind == TCSchematicObjectData::kSpiceModel ||
                     q.record.modelKind == TCSchematicObjectData::kIndependentSource);
      if (found != SignalLookup::kFound && q.record.componentKind == kMosfet) {
        const size_t at = name.find("[is]");
        if (at != std::string::npos) {
          name.replace(at, 4, "[id]");
          found = lookup(name, value);
          negate = !negate;
        }
      }
      SetPinSlotText(q, i, vel::kPinCurrentSlot,
                     found == SignalLookup::kFound ? FormatSpiceValue(negate ? -value : value) + "a"
                                                   : "A?");
    }
    if (!writeVoltage) continue;
    const std::string net = PinSlotText(q, i, vel::kPinNetSlot);
    std::string text = "0v";
    if (net != vel::kGroundNetName) {
      const SignalLookup found = lookup(flat ? net : RunQualifiedName(net), value);
      text = found == SignalLookup::kFound ? FormatSpiceValue(value) + "v" : "V?";
    }
    SetPinSlotText(q, i, vel::kPinVoltageSlot, text);
  }
  return true;
}
