#include "netlist/pcb_export.h"

#include <cmath>
#include <cstdio>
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
constexpr size_t kPinLabelCount = TCSchematicPinData::kComponentPartCount;
constexpr const char* kCrLf = "\r\n";
constexpr const char* kGroundDesignator = "GND";

bool IncludedInPcb(const TCSchematicObject& part) {
  return part.record.extension.Values.at(kIncludeInPcbValue) != 0.0f;
}

// The pin number text read as a value and truncated; a text that reads as
// nothing an int holds counts as 0.
int32_t PinNumberOf(const std::string& text) {
  std::string copy = text;
  const double value = std::trunc(ParseSpiceValue(copy));
  if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return 0;
  return int32_t(value);
}

bool IsPcbBlockEdge(const std::string& text) {
  return text == "[" || text == "]" || text == "(" || text == ")";
}

// Why the part cannot be written, or "".
std::string PartFault(const TCSchematicObject& part, bool included) {
  const auto& record = part.record;
  const std::string designator =
      record.LabelCount() > vel::kDesignatorLabel ? LabelTextOf(part, vel::kDesignatorLabel) : std::string("?");
  const std::string head = "Part " + designator + ": ";
  if (record.LabelCount() <= vel::kDesignatorLabel) return head + "its labels are incomplete for a PCB netlist";
  if (record.extension.Values.empty()) return head + "its PCB data is incomplete";
  if (!included) return {};
  if (record.extension.Texts.size() <= kComponentNameText) return head + "its PCB data is incomplete";
  const std::pair<const char*, const std::string*> texts[] = {
      {"designator", &record.LabelAt(vel::kDesignatorLabel).text},
      {"value", &record.LabelAt(kValueLabel).text},
      {"package name", &record.extension.Texts[kPackageText]},
      {"component name", &record.extension.Texts[kComponentNameText]},
  };
  for (const auto& [what, text] : texts) {
    if (BreaksPcbLine(*text)) return head + "its " + what + " holds a line break or a tab";
    // Alone on its line, such a text would read as the edge of a block.
    if (IsPcbBlockEdge(*text)) return head + "its " + what + " is only \"" + *text + "\"";
  }
  for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
    if (pin >= record.pins.size() || record.pins[pin].parts.size() < kPinLabelCount) {
      return head + "the labels of pin " + std::to_string(pin + 1) + " are incomplete";
    }
    for (size_t label : {TCSchematicPinData::kPinName, TCSchematicPinData::kPinNumber,
                         TCSchematicPinData::kNetName}) {
      if (BreaksPcbLine(part.GetPinLabelText(pin, label))) {
        return head + "pin " + std::to_string(pin + 1) + " has a name, number or net that holds a line break or a tab";
      }
    }
  }
  return {};
}

TCPCBPinPinListData PinEntry(const TCSchematicObject& part, size_t partIndex, size_t pin) {
  TCPCBPinPinListData entry;
  entry.Designator = LabelTextOf(part, vel::kDesignatorLabel);
  entry.PinName = part.GetPinLabelText(pin, TCSchematicPinData::kPinName);
  entry.NetName = part.GetPinLabelText(pin, TCSchematicPinData::kNetName);
  entry.PinNumberText = part.GetPinLabelText(pin, TCSchematicPinData::kPinNumber);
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

std::string TCPCBExport::Qualified(const std::string& designator) const {
  if (!level.FlatNetlist || level.SubcircuitId.empty()) return designator;
  return designator + ":" + level.SubcircuitId;
}

std::string TCPCBExport::Gather(const std::vector<std::string>& wireNets,
                                const std::vector<TCSchematicObject*>& parts, bool withPinLists) {
  PcbInfos.clear();
  PcbData.Components.clear();
  std::vector<bool> included(parts.size(), false);
  for (size_t p = 0; p < parts.size(); ++p) {
    const bool in = !parts[p]->record.extension.Values.empty() && IncludedInPcb(*parts[p]);
    if (std::string fault = PartFault(*parts[p], in); !fault.empty()) return fault;
    included[p] = in;
  }
  // Nets: every wire's name in wire order, then the names that only pins
  // carry (parts touching without a wire) in part and pin order, so no
  // connection is lost from the board.
  std::unordered_map<std::string, size_t> netIndex;
  auto addNet = [&](const std::string& name) {
    if (name.empty() || netIndex.count(name) != 0) return;
    netIndex.emplace(name, PcbInfos.size());
    PcbInfos.push_back({name, {}});
  };
  for (const std::string& name : wireNets) {
    if (BreaksPcbLine(name)) return "The net \"" + name + "\" holds a line break or a tab";
    addNet(name);
  }
  for (size_t p = 0; p < parts.size(); ++p) {
    if (!included[p]) continue;
    for (size_t pin = 0; pin < parts[p]->GetPinCount(); ++pin) {
      addNet(parts[p]->GetPinLabelText(pin, TCSchematicPinData::kNetName));
    }
  }
  // Pins of each net and the component records, part by part.
  PcbData.Components.resize(parts.size());
  for (size_t p = 0; p < parts.size(); ++p) {
    if (!included[p]) continue;
    const TCSchematicObject& part = *parts[p];
    TCPCBComponentData& record = PcbData.Components[p];
    record.Designator = LabelTextOf(part, vel::kDesignatorLabel);
    record.Package = part.record.extension.Texts[kPackageText];
    record.Part = &part;
    record.Value = LabelTextOf(part, kValueLabel);
    record.ComponentName = part.record.extension.Texts[kComponentNameText];
    record.HasValues = part.record.model.hasValues != 0;
    record.OwnPins.reserve(part.GetPinCount());
    for (size_t pin = 0; pin < part.GetPinCount(); ++pin) {
      TCPCBPinPinListData entry = PinEntry(part, p, pin);
      const auto net = netIndex.find(entry.NetName);
      if (net != netIndex.end()) PcbInfos[net->second].Pins.push_back(entry);
      record.OwnPins.push_back(std::move(entry));
    }
  }
  if (!withPinLists) return {};
  // A pin's list: every other pin entry of its net. On ground every entry
  // is named "GND".
  for (TCPCBComponentData& record : PcbData.Components) {
    for (const TCPCBPinPinListData& own : record.OwnPins) {
      const auto net = netIndex.find(own.NetName);
      if (net == netIndex.end()) continue;
      TCPCBNetPinList list;
      list.OwnPinNumberText = own.PinNumberText;
      const bool ground = own.NetName == vel::kGroundNetName;
      for (const TCPCBPinPinListData& entry : PcbInfos[net->second].Pins) {
        if (entry.PartIndex == own.PartIndex && entry.PinIndex == own.PinIndex) continue;
        TCPCBPinPinListData& copy = list.Pins.emplace_back(entry);
        if (ground) {
          copy.Designator = kGroundDesignator;
          copy.PinName = kGroundDesignator;
          copy.PinNumber = 0;
        }
      }
      if (!list.Pins.empty()) record.NetPinLists.push_back(std::move(list));
    }
  }
  return {};
}

bool TCPCBExport::Compose(int code) {
  switch (code) {
    case pcb_format::kGeneric: return WriteGenericPCBNetlist();
    case pcb_format::kOrcad: return WriteOrcadPCBNetlist();
    case pcb_format::kEagle: return WriteEaglePCBNetlist();
    case pcb_format::kProtel: return WriteProtelPCBNetlist();
    case pcb_format::kTango: return WriteTangoPCBNetlist();
    case pcb_format::kPCLogic: return WritePCLogicPCBNetlist();
    default: return false;
  }
}

bool TCPCBExport::WriteGenericPCBNetlist() {
  // Both ends of a connection are named by their own pin number texts.
  for (TCPCBComponentData& record : PcbData.Components) {
    const std::string self = Qualified(record.Designator);
    std::string& line = record.Line;
    line = self + "\t" + record.ComponentName + "\t";
    for (const TCPCBNetPinList& list : record.NetPinLists) {
      for (const TCPCBPinPinListData& entry : list.Pins) {
        line += self + " " + list.OwnPinNumberText + ", ";
        if (entry.Designator == kGroundDesignator) {
          line += kGroundDesignator;
        } else {
          line += Qualified(entry.Designator) + " " + entry.PinNumberText;
        }
        line += "\t";
      }
    }
    line += kCrLf;
  }
  return !PcbData.Components.empty();
}

bool TCPCBExport::WriteOrcadPCBNetlist() {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  if (records.empty()) return false;
  const bool header = !level.FlatNetlist || level.TopLevel;
  if (header) records[0].Line = std::string("( {OrCAD PCB II Netlist Format}") + kCrLf;
  bool first = true;
  for (size_t n = 0; n < records.size(); ++n) {
    TCPCBComponentData& record = records[n];
    if (record.Part == nullptr) continue;
    char number[24];
    std::snprintf(number, sizeof(number), "%08d ", int(n + 1));
    if (first) {
      record.Line += std::string(" ( ") + number + " " + record.Package + " ";
      first = false;
    } else {
      record.Line = std::string(" ( ") + number + record.Package + " ";
    }
    record.Line += Qualified(record.Designator) + " " +
                   (record.HasValues ? record.ComponentName : record.Value) + kCrLf;
    // One line for every pin of the part, with its own number and net.
    for (const TCPCBPinPinListData& pin : record.OwnPins) {
      record.Line += "  ( " + std::to_string(pin.PinNumber) + " " + pin.NetName + " )" + kCrLf;
    }
    record.Line += std::string(" )") + kCrLf;
  }
  if (!level.FlatNetlist) records.emplace_back().Line = std::string(")") + kCrLf;
  return true;
}

bool TCPCBExport::WriteEaglePCBNetlist() {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  if (records.empty()) return false;
  const size_t count = records.size();
  records.resize(count + PcbInfos.size() + 2);
  if (!level.FlatNetlist || level.TopLevel) {
    records[count].Line = std::string("EAGLE Version 3.55") + kCrLf + kCrLf + "Netlist " +
                          level.NetPath + kCrLf + kCrLf + "Net\tPart\tPad\tPin\tSheet " + kCrLf + kCrLf;
  }
  for (size_t i = 0; i < PcbInfos.size(); ++i) {
    std::string& line = records[count + 1 + i].Line;
    line = PcbInfos[i].NetName + "\t";
    for (const TCPCBPinPinListData& pin : PcbInfos[i].Pins) {
      line += Qualified(pin.Designator) + "\t" + pin.PinNumberText + "\t" + pin.PinLabel + "\t1" +
              kCrLf + "\t";
    }
    line += std::string(kCrLf) + kCrLf;
  }
  return true;
}

bool TCPCBExport::WriteProtelPCBNetlist() { return WriteBlockFormat(false, '-'); }
bool TCPCBExport::WriteTangoPCBNetlist() { return WriteBlockFormat(false, ','); }
bool TCPCBExport::WritePCLogicPCBNetlist() { return WriteBlockFormat(true, '-'); }

bool TCPCBExport::WriteBlockFormat(bool pcLogic, char separator) {
  for (TCPCBComponentData& record : PcbData.Components) {
    if (record.Part == nullptr) continue;
    std::string& line = record.Line;
    line = std::string("[") + kCrLf + Qualified(record.Designator) + kCrLf + record.Package + kCrLf;
    if (pcLogic) {
      line += record.ComponentName + kCrLf + (record.HasValues ? std::string() : record.Value) + kCrLf;
    } else {
      line += (record.HasValues ? record.ComponentName : record.Value) + kCrLf + kCrLf;
    }
    line += std::string(kCrLf) + "]" + kCrLf;
  }
  if (PcbData.Components.empty()) return false;
  AppendNetBlocks(separator);
  return true;
}

void TCPCBExport::AppendNetBlocks(char separator) {
  std::vector<TCPCBComponentData>& records = PcbData.Components;
  const size_t count = records.size();
  records.resize(count + PcbInfos.size() + 1);
  for (size_t i = 0; i < PcbInfos.size(); ++i) {
    std::string& line = records[count + i].Line;
    line = std::string("(") + kCrLf + PcbInfos[i].NetName + kCrLf;
    for (const TCPCBPinPinListData& pin : PcbInfos[i].Pins) {
      line += Qualified(pin.Designator) + separator + pin.PinNumberText + kCrLf;
    }
    line += std::string(")") + kCrLf;
  }
}
