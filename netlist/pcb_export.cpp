/*
 * Turns the parts and wire nets of one level into the text of a PCB netlist in one of six formats.
 * Gather checks the data and builds a record for each part and an entry for each distinct net
 * name; Connect then ties pins and nets together by index. Compose picks a writer, which leaves
 * its text in the Line of the records and may add records for headers, nets or a closing line.
 * Because of those additions, Gather has to run again before another Compose. GenericLevelText
 * reads the same data but returns its text directly.
 */
#include "netlist/pcb_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "foundation/spice_value.h"
#include "netlist/label_text.h"
#include "schematic/net_names.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr size_t kValueLabel = 2;
constexpr size_t kIncludeInPcbValue = 0;
constexpr size_t kPackageText = 0;
constexpr size_t kComponentNameText = 1;
// PartFault demands this many labels on each pin of an included part, which lets PinEntry index
// them without a check.
constexpr size_t kPinLabelCount = TCSchematicPinData::kComponentPartCount;
constexpr const char* kCrLf = "\r\n";
constexpr const char* kGroundDesignator = "GND";

// The texts one after another, the room made once.
void Append(std::string& out, std::initializer_list<std::string_view> texts) {
  size_t size = out.size();
  for (std::string_view text : texts) size += text.size();
  // Grows to at least twice the capacity, so a line built from many small calls is not reallocated
  // each time. None of the texts may view `out` itself, since the reserve can move its buffer
  // before they are copied.
  if (size > out.capacity()) out.reserve(std::max(size, 2 * out.capacity()));
  for (std::string_view text : texts) out.append(text);
}

bool IncludedInPcb(const TCSchematicObject& part) {
  // at() throws on an empty array, so Gather tests for that before it calls this.
  return part.record.extension.Values.at(kIncludeInPcbValue) != 0.0f;
}

// The pin number text read as a value and truncated; a text that reads as
// nothing an int holds counts as 0.
int32_t PinNumberOf(const std::string& text) {
  // Library pins are numbered "1", "2", ...: plain digits read as they are.
  if (!text.empty() && text.size() <= 9 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // Nine digits reach 999999999 at most, which an int32_t holds, so the loop cannot overflow.
    int32_t number = 0;
    for (const char c : text) number = number * 10 + (c - '0');
    return number;
  }
  std::string copy = text;
  const double value = std::trunc(ParseSpiceValue(copy));
  // The range is checked before the cast, because converting a double that does not fit the
  // integer is undefined. A text read as 12.7 has already become 12 here.
  if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return 0;
  return int32_t(value);
}

bool IsPcbBlockEdge(const std::string& text) {
  return text == "[" || text == "]" || text == "(" || text == ")";
}

// Why the part cannot be written, or "".
std::string PartFault(const TCSchematicObject& part, bool included) {
  // The checks run from the outside in: each one makes sure of the sizes that the next one
  // indexes. Gather relies on an empty result before it reads the same fields.
  const auto& record = part.record;
  // The reason is composed only for a part at fault: most parts have none.
  const auto fault = [&record](const std::string& why) {
    const std::string designator =
        record.LabelCount() > vel::kDesignatorLabel ? LabelTextOf(record, vel::kDesignatorLabel) : std::string("?");
    return "Part " + designator + ": " + why;
  };
  // This check and the next also hold for parts kept off the board, as the flag that leaves a part
  // out is itself among the values.
  if (record.LabelCount() <= vel::kDesignatorLabel) return fault("its labels are incomplete for a PCB netlist");
  if (record.extension.Values.empty()) return fault("its PCB data is incomplete");
  if (!included) return {};
  if (record.extension.Texts.size() <= kComponentNameText) return fault("its PCB data is incomplete");
  const std::pair<const char*, const std::string*> texts[] = {
      {"designator", &record.LabelAt(vel::kDesignatorLabel).text},
      {"value", &record.LabelAt(kValueLabel).text},
      {"package name", &record.extension.Texts[kPackageText]},
      {"component name", &record.extension.Texts[kComponentNameText]},
  };
  for (const auto& [what, text] : texts) {
    if (BreaksPcbLine(*text)) return fault(std::string("its ") + what + " holds a line break or a tab");
    // Alone on its line, such a text would read as the edge of a block.
    if (IsPcbBlockEdge(*text)) return fault(std::string("its ") + what + " is only \"" + *text + "\"");
  }
  for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
    // The pin count comes from the drawn part and the labels from its record, so the two sizes are
    // compared instead of assumed equal.
    if (pin >= record.pins.size() || record.pins[pin].parts.size() < kPinLabelCount) {
      // Pins are counted from 1 in the messages, from 0 in the code.
      return fault("the labels of pin " + std::to_string(pin + 1) + " are incomplete");
    }
    const auto& labels = record.pins[pin].parts;
    for (size_t label : {TCSchematicPinData::kPinName, TCSchematicPinData::kPinNumber,
                         TCSchematicPinData::kNetName}) {
      if (BreaksPcbLine(labels[label].text)) {
        return fault("pin " + std::to_string(pin + 1) + " has a name, number or net that holds a line break or a tab");
      }
    }
  }
  return {};
}

// The entry of a pin whose labels PartFault found complete.
TCPCBPinPinListData PinEntry(const TCSchematicObject& part, size_t partIndex, size_t pin) {
  const auto& labels = part.record.pins[pin].parts;
  // NetIndex and NetPosition are not set here: Gather fills in the first, Connect the second.
  TCPCBPinPinListData entry;
  entry.Designator = LabelTextOf(part, vel::kDesignatorLabel);
  entry.PinName = labels[TCSchematicPinData::kPinName].text;
  entry.NetName = labels[TCSchematicPinData::kNetName].text;
  entry.PinNumberText = labels[TCSchematicPinData::kPinNumber].text;
  entry.PinNumber = PinNumberOf(entry.PinNumberText);
  entry.PinLabel = entry.PinName;
  entry.Package = part.record.extension.Texts[kPackageText];
  entry.PartIndex = int32_t(partIndex);
  entry.PinIndex = int32_t(pin);
  return entry;
}

}  // namespace

bool BreaksPcbLine(const std::string& text) {
  return text.find_first_of("\r\n\t") != std::string::npos;
}

void TCPCBExport::AppendQualified(std::string& out, const std::string& designator) const {
  out += designator;
  // In a flat netlist the same designator can occur in several subcircuits; "R1" inside "X2"
  // becomes "R1:X2". Otherwise the plain designator is written.
  if (level.FlatNetlist && !level.SubcircuitId.empty()) Append(out, {":", level.SubcircuitId});
}

// Returns an empty text on success, else the first fault found. After a fault the records are only
// partly filled and Connect has not run, so nothing should be composed from them.
std::string TCPCBExport::Gather(const std::vector<std::string>& wireNets,
                                const std::vector<TCSchematicObject*>& parts, bool withPinLists) {
  PcbInfos.clear();
  PcbData.Components.clear();
  // Nets: every wire's name in wire order, then the names that only pins
  // carry (parts touching without a wire) in part and pin order, so no
  // connection is lost from the board. The keys view the wires' and pins'
  // own texts, which outlive this call.
  std::unordered_map<std::string_view, int32_t> netIndex;
  netIndex.reserve(wireNets.size() + parts.size());
  PcbInfos.reserve(wireNets.size());
  const auto addNet = [&](const std::string& name) -> int32_t {
    // An unnamed net gets -1, which the later steps take as "not connected".
    if (name.empty()) return -1;
    // A new name gets the next free place in PcbInfos; a repeated one gets the place of its first
    // appearance, so equal names share one entry.
    const auto [at, fresh] = netIndex.try_emplace(name, int32_t(PcbInfos.size()));
    // The map must not view this copy of the name, since a growing vector moves its strings.
    if (fresh) PcbInfos.push_back({name, {}});
    return at->second;
  };
  // A part's fault is told before a wire's, as the parts are looked at
  // first.
  std::string wireFault;
  for (const std::string& name : wireNets) {
    if (wireFault.empty() && BreaksPcbLine(name)) wireFault = "The net \"" + name + "\" holds a line break or a tab";
    addNet(name);
  }
  // The component records and their pins, in one pass over the parts: each
  // part's data is read once.
  PcbData.Components.resize(parts.size());
  // One record for each part, included or not, so that a record's index remains the part's index.
  for (size_t p = 0; p < parts.size(); ++p) {
    const TCSchematicObject& part = *parts[p];
    // The emptiness test comes first to keep IncludedInPcb from throwing; PartFault then reports
    // the missing data.
    const bool included = !part.record.extension.Values.empty() && IncludedInPcb(part);
    if (std::string fault = PartFault(part, included); !fault.empty()) return fault;
    if (!included) continue;
    TCPCBComponentData& record = PcbData.Components[p];
    record.Designator = LabelTextOf(part, vel::kDesignatorLabel);
    record.Package = part.record.extension.Texts[kPackageText];
    record.Part = &part;
    record.Value = LabelTextOf(part, kValueLabel);
    record.ComponentName = part.record.extension.Texts[kComponentNameText];
    record.HasValues = part.record.model.hasValues != 0;
    record.OwnPins.reserve(part.GetPinCount());
    for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
      TCPCBPinPinListData& entry = record.OwnPins.emplace_back(PinEntry(part, p, pin));
      // The map keeps a view of what it is given, so it gets the part's own text and not the copy
      // in the entry.
      entry.NetIndex = addNet(part.record.pins[pin].parts[TCSchematicPinData::kNetName].text);
    }
  }
  // Connect runs only once no part and no wire has a fault.
  if (!wireFault.empty()) return wireFault;
  Connect(withPinLists);
  return {};
}

void TCPCBExport::Connect(bool withPinLists) {
  // Pins of each net, part by part: counted first, so each net's array is
  // sized once.
  std::vector<size_t> pinCounts(PcbInfos.size(), 0);
  for (const TCPCBComponentData& record : PcbData.Components) {
    for (const TCPCBPinPinListData& own : record.OwnPins) {
      if (own.NetIndex >= 0) ++pinCounts[size_t(own.NetIndex)];
    }
  }
  // The sums match the pushes below, so no net's array is moved while it fills.
  for (size_t net = 0; net < PcbInfos.size(); ++net) PcbInfos[net].Pins.reserve(pinCounts[net]);
  for (TCPCBComponentData& record : PcbData.Components) {
    for (TCPCBPinPinListData& own : record.OwnPins) {
      if (own.NetIndex < 0) continue;
      std::vector<TCPCBPinPinListData>& netPins = PcbInfos[size_t(own.NetIndex)].Pins;
      // The position is taken before the push and stored in `own` first, so the copy on the net
      // carries it too and Pins[NetPosition] is this very pin.
      own.NetPosition = int32_t(netPins.size());
      netPins.push_back(own);
    }
  }
  // Of the writers, only the generic one reads these lists.
  if (!withPinLists) return;
  // A pin's list: every other pin of its net, the pin itself left out by
  // its place on the net.
  for (TCPCBComponentData& record : PcbData.Components) {
    for (const TCPCBPinPinListData& own : record.OwnPins) {
      // A net with a single pin has nothing to connect to and gets no list.
      if (own.NetIndex < 0 || PcbInfos[size_t(own.NetIndex)].Pins.size() < 2) continue;
      // The list refers to the net and does not copy its pins: on a net of 1000 pins, copies would
      // come to 999000 entries.
      TCPCBNetPinList& list = record.NetPinLists.emplace_back();
      list.NetIndex = own.NetIndex;
      list.OwnPosition = own.NetPosition;
      list.Ground = own.NetName == vel::kGroundNetName;
      list.OwnPinNumberText = own.PinNumberText;
    }
  }
}

// Writes a C line for each component record, followed by a P line for each of its connected pins:
// designator, pin number and net, set apart by tabs. The Line fields stay as they are.
std::string TCPCBExport::GenericLevelText() const {
  std::string out;
  for (const TCPCBComponentData& record : PcbData.Components) {
    Append(out, {"C\t"});
    AppendQualified(out, record.Designator);
    Append(out, {"\t", record.ComponentName, kCrLf});
    for (const TCPCBPinPinListData& own : record.OwnPins) {
      if (own.NetIndex < 0) continue;
      out += "P\t";
      // A part that is itself called "GND" is written as the ground is,
      // whatever its level.
      if (own.Designator == kGroundDesignator) {
        out += kGroundDesignator;
      } else {
        AppendQualified(out, own.Designator);
      }
      Append(out, {"\t", own.PinNumberText, "\t", own.NetName, kCrLf});
    }
  }
  return out;
}

bool TCPCBExport::Compose(int code) {
  switch (code) {
    case pcb_format::kGeneric: return WriteGenericPCBNetlist();
    case pcb_format::kOrcad: return WriteOrcadPCBNetlist();
    case pcb_format::kEagle: return WriteEaglePCBNetlist();
    case pcb_format::kProtel: return WriteProtelPCBNetlist();
    case pcb_format::kTango: return WriteTangoPCBNetlist();
    case pcb_format::kPCLogic: return WritePCLogicPCBNetlist();
    // An unknown code writes nothing and reports failure.
    default: return false;
  }
}

// Each component gets one line with all its connections. If pin 1 of R1 meets pin 2 of C1, R1's
// line holds "R1 1, C1 2" and C1's line holds "C1 2, R1 1", so a connection is told from both
// ends. It needs the lists that Connect builds on request.
bool TCPCBExport::WriteGenericPCBNetlist() {
  // Both ends of a connection are named by their own pin number texts.
  for (TCPCBComponentData& record : PcbData.Components) {
    std::string self;
    AppendQualified(self, record.Designator);
    std::string& line = record.Line;
    line.clear();
    Append(line, {self, "\t", record.ComponentName, "\t"});
    for (const TCPCBNetPinList& list : record.NetPinLists) {
      const std::vector<TCPCBPinPinListData>& netPins = PcbInfos[size_t(list.NetIndex)].Pins;
      for (size_t k = 0; k < netPins.size(); ++k) {
        if (int32_t(k) == list.OwnPosition) continue;
        Append(line, {self, " ", list.OwnPinNumberText, ", "});
        // A part that is itself called "GND" is written as the ground is.
        if (list.Ground || netPins[k].Designator == kGroundDesignator) {
          // The ground is written by name alone, without a pin number.
          line += kGroundDesignator;
        } else {
          AppendQualified(line, netPins[k].Designator);
          Append(line, {" ", netPins[k].PinNumberText});
        }
        line += '\t';
      }
    }
    line += kCrLf;
  }
  return !PcbData.Components.empty();
}

bool TCPCBExport::WriteOrcadPCBNetlist() {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  if (records.empty()) return false;
  // A flat netlist joins several levels into one text, so only its top level brings the header;
  // otherwise each level has its own.
  const bool header = !level.FlatNetlist || level.TopLevel;
  if (header) records[0].Line = std::string("( {OrCAD PCB II Netlist Format}") + kCrLf;
  bool first = true;
  for (size_t n = 0; n < records.size(); ++n) {
    TCPCBComponentData& record = records[n];
    // Skips the places of parts kept off the board. The number below comes from the place, so
    // skipped parts leave gaps: with the second part left out, the third is still 00000003.
    if (record.Part == nullptr) continue;
    char number[24];
    std::snprintf(number, sizeof(number), "%08d ", int(n + 1));
    std::string& line = record.Line;
    // The first part written adds to its line instead of clearing it, because that line may be
    // records[0] with the header in it.
    if (first) {
      Append(line, {" ( ", number, " ", record.Package, " "});
      first = false;
    } else {
      line.clear();
      Append(line, {" ( ", number, record.Package, " "});
    }
    AppendQualified(line, record.Designator);
    // A part with model values is listed by its component name, any other by its value.
    Append(line, {" ", record.HasValues ? record.ComponentName : record.Value, kCrLf});
    // One line for every pin of the part, with its own number and net.
    for (const TCPCBPinPinListData& pin : record.OwnPins) {
      Append(line, {"  ( ", std::to_string(pin.PinNumber), " ", pin.NetName, " )", kCrLf});
    }
    Append(line, {" )", kCrLf});
  }
  // The closing parenthesis gets a record of its own after the parts. In a flat netlist it is not
  // written here, since other levels may follow.
  if (!level.FlatNetlist) records.emplace_back().Line = std::string(")") + kCrLf;
  return true;
}

bool TCPCBExport::WriteEaglePCBNetlist() {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  if (records.empty()) return false;
  const size_t count = records.size();
  // The added records follow the parts: first the header, then one for each net, then one left
  // empty. With 3 parts and 2 nets there are 7 records, the header at 3 and the nets at 4 and 5.
  records.resize(count + PcbInfos.size() + 2);
  // On the lower levels of a flat netlist the header's record stays empty, but it keeps its place
  // so the net offsets are the same.
  if (!level.FlatNetlist || level.TopLevel) {
    records[count].Line = std::string("EAGLE Version 3.55") + kCrLf + kCrLf + "Netlist " +
                          level.NetPath + kCrLf + kCrLf + "Net\tPart\tPad\tPin\tSheet " + kCrLf + kCrLf;
  }
  for (size_t i = 0; i < PcbInfos.size(); ++i) {
    // Bound after the resize, which may move the records.
    std::string& line = records[count + 1 + i].Line;
    Append(line, {PcbInfos[i].NetName, "\t"});
    for (const TCPCBPinPinListData& pin : PcbInfos[i].Pins) {
      AppendQualified(line, pin.Designator);
      // The tab after the line end indents the next pin past the net column, as the net's name
      // stands on its first line only.
      Append(line, {"\t", pin.PinNumberText, "\t", pin.PinLabel, "\t1", kCrLf, "\t"});
    }
    Append(line, {kCrLf, kCrLf});
  }
  return true;
}

bool TCPCBExport::WriteProtelPCBNetlist() { return WriteBlockFormat(false, "-"); }
// The separator stands between designator and pin number: pin 2 of R1 is "R1,2" here and "R1-2" in
// the other two block formats.
bool TCPCBExport::WriteTangoPCBNetlist() { return WriteBlockFormat(false, ","); }
bool TCPCBExport::WritePCLogicPCBNetlist() { return WriteBlockFormat(true, "-"); }

// Writes the component blocks into the parts' own records, then lets AppendNetBlocks add the nets
// behind them.
bool TCPCBExport::WriteBlockFormat(bool pcLogic, std::string_view separator) {
  for (TCPCBComponentData& record : PcbData.Components) {
    if (record.Part == nullptr) continue;
    std::string& line = record.Line;
    line.clear();
    Append(line, {"[", kCrLf});
    AppendQualified(line, record.Designator);
    Append(line, {kCrLf, record.Package, kCrLf});
    if (pcLogic) {
      // Both branches write two lines, so a block has the same number of lines in either layout.
      // Here an unused value leaves its line empty instead of dropping it.
      Append(line, {record.ComponentName, kCrLf, record.HasValues ? std::string_view() : record.Value, kCrLf});
    } else {
      Append(line, {record.HasValues ? record.ComponentName : record.Value, kCrLf, kCrLf});
    }
    Append(line, {kCrLf, "]", kCrLf});
  }
  // Without components no net blocks are written either, and the caller is told that there is no
  // netlist.
  if (PcbData.Components.empty()) return false;
  AppendNetBlocks(separator);
  return true;
}

void TCPCBExport::AppendNetBlocks(std::string_view separator) {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  const size_t count = records.size();
  // The nets start right after the parts and one last record stays empty: 3 parts and 2 nets make
  // 6 records, with the nets at 3 and 4.
  records.resize(count + PcbInfos.size() + 1);
  for (size_t i = 0; i < PcbInfos.size(); ++i) {
    std::string& line = records[count + i].Line;
    Append(line, {"(", kCrLf, PcbInfos[i].NetName, kCrLf});
    for (const TCPCBPinPinListData& pin : PcbInfos[i].Pins) {
      // Qualified in the same way as in the component blocks, so that both name a part alike.
      AppendQualified(line, pin.Designator);
      Append(line, {separator, pin.PinNumberText, kCrLf});
    }
    Append(line, {")", kCrLf});
  }
}
