#include "netlist/pcb_merge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <unordered_map>

#include "netlist/pcb_export.h"

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::string_view kEagleTitle = "EAGLE Version 3.55";
constexpr std::string_view kEagleColumns = "Net\tPart\tPad\tPin\tSheet ";

void AppendLines(const std::vector<std::string>& lines, std::string& out) {
  for (const std::string& line : lines) {
    out += line;
    out += kCrLf;
  }
}

// Protel, Tango and PC Logic: every component block of every level in
// order, then the net blocks merged by name. Only a line that is a bracket
// alone opens or closes a block: a part's texts and a net's name may begin
// with one ("(DNP)", "[bus]"), and the line after a net's "(" is its name
// whatever it holds.
std::string MergeBlockFormat(const std::vector<std::string>& lines) {
  enum class Inside { kNothing, kComponent, kNetName, kNetPins };
  std::string out;
  TCPCBFileArrayData nets;
  TCPCBFileData current;
  Inside inside = Inside::kNothing;
  for (const std::string& line : lines) {
    switch (inside) {
      case Inside::kNothing:
        if (line == "[") {
          inside = Inside::kComponent;
          out += line;
          out += kCrLf;
        } else if (line == "(") {
          inside = Inside::kNetName;
          current.Lines.push_back(line);
        }
        // Anything else between blocks (an empty line) is no part of the board.
        break;
      case Inside::kComponent:
        out += line;
        out += kCrLf;
        if (line == "]") inside = Inside::kNothing;
        break;
      case Inside::kNetName:
      case Inside::kNetPins:
        if (line == ")") {
          current.Lines.push_back(line);
          nets.Blocks.push_back(std::move(current));
          current = {};
          inside = Inside::kNothing;
        } else if (line == "[" && inside == Inside::kNetPins) {
          // A component block ends the nets; a block it cut short is dropped.
          current = {};
          inside = Inside::kComponent;
          out += line;
          out += kCrLf;
        } else {
          current.Lines.push_back(line);
          inside = Inside::kNetPins;
        }
        break;
    }
  }
  nets.MergeNets();
  nets.WriteToFile(out);
  return out;
}

// EAGLE: the root's header once, then one block per net name with the
// pins of every level. A block is its name line ("name<tab>first pin"),
// further pin lines ("<tab>pin"), a line of one tab and an empty line.
std::string MergeEagle(const std::vector<std::string>& lines) {
  std::vector<std::string> header;
  struct Net {
    std::string name;
    std::vector<std::string> pins;
  };
  std::vector<Net> nets;
  std::unordered_map<std::string, size_t> byName;
  Net* current = nullptr;
  bool headerTaken = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == kEagleTitle) {
      // A header runs to the empty line after its column titles.
      size_t end = i;
      while (end < lines.size() && lines[end] != kEagleColumns) ++end;
      end = std::min(end + 1, lines.size() - 1);
      if (!headerTaken) header.assign(lines.begin() + std::ptrdiff_t(i), lines.begin() + std::ptrdiff_t(end) + 1);
      headerTaken = true;
      i = end;
      current = nullptr;
      continue;
    }
    if (line.empty() || line == "\t") {
      current = nullptr;
      continue;
    }
    if (line.front() == '\t') {
      if (current != nullptr) current->pins.push_back(line.substr(1));
      continue;
    }
    const size_t tab = line.find('\t');
    const std::string name = line.substr(0, tab);
    auto [at, fresh] = byName.emplace(name, nets.size());
    if (fresh) nets.push_back({name, {}});
    current = &nets[at->second];
    if (tab != std::string::npos && tab + 1 < line.size()) current->pins.push_back(line.substr(tab + 1));
  }
  std::string out;
  AppendLines(header, out);
  for (const Net& net : nets) {
    out += net.name + "\t";
    for (size_t p = 0; p < net.pins.size(); ++p) {
      if (p > 0) out += "\t";
      out += net.pins[p] + kCrLf;
    }
    if (!net.pins.empty()) out += "\t";
    out += std::string(kCrLf) + kCrLf;
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Generic: the levels' components and the nets of their pins (see
// TCPCBExport::GenericLevelText), every level's lines written again over
// the nets joined by name. A port's net carries the parent's name in the
// instance, so a pin's partners on the other side of a port are named as
// those on its own level; every other net of an instance carries the
// instance's id and stays its own.
std::string MergeGeneric(const std::vector<std::string>& lines) {
  TCPCBExport board;
  // Every designator arrives with its own level's id already.
  board.level.FlatNetlist = false;
  std::unordered_map<std::string, int32_t> netIndex;
  std::vector<TCPCBComponentData>& records = board.PcbData.Components;
  bool inRecord = false;
  for (const std::string& line : lines) {
    const std::vector<std::string_view> fields = Fields(line);
    // The last field runs to the line's end: a part's or a net's name may
    // itself hold a tab.
    const auto rest = [&line](std::string_view field) {
      return std::string_view(line).substr(size_t(field.data() - line.data()));
    };
    if (fields[0] == "C" && fields.size() >= 3) {
      TCPCBComponentData& record = records.emplace_back();
      record.Designator = fields[1];
      record.ComponentName = rest(fields[2]);
      inRecord = true;
    } else if (fields[0] == "P" && fields.size() >= 4 && inRecord && !fields[3].empty()) {
      TCPCBPinPinListData& pin = records.back().OwnPins.emplace_back();
      pin.Designator = fields[1];
      pin.PinNumberText = fields[2];
      pin.NetName = rest(fields[3]);
      const auto [at, fresh] = netIndex.try_emplace(pin.NetName, int32_t(board.PcbInfos.size()));
      if (fresh) board.PcbInfos.push_back({pin.NetName, {}});
      pin.NetIndex = at->second;
    } else {
      // A line of no record (a level cut short): its pins would land on
      // the component before it.
      inRecord = false;
    }
  }
  board.Connect(true);
  board.WriteGenericPCBNetlist();
  return board.PcbData.SerializeRaw();
}

}  // namespace

void TCPCBFileArrayData::MergeNets() {
  TCPCBFileArrayData merged;
  std::unordered_map<std::string, size_t> byName;
  for (const TCPCBFileData& block : Blocks) {
    if (block.Lines.size() <= 2 || block.Lines[1].empty()) continue;
    const auto [at, fresh] = byName.emplace(block.Lines[1], merged.Blocks.size());
    if (fresh) {
      merged.Blocks.push_back(block);
    } else {
      merged.AppendNetPins(at->second, block);
    }
  }
  Blocks = std::move(merged.Blocks);
}

void TCPCBFileArrayData::AppendNetPins(size_t index, const TCPCBFileData& block) {
  if (index >= Blocks.size() || block.Lines.size() <= 2) return;
  std::vector<std::string>& target = Blocks[index].Lines;
  if (!target.empty()) target.pop_back();
  target.insert(target.end(), block.Lines.begin() + 2, block.Lines.end() - 1);
  target.push_back(")");
}

void TCPCBFileArrayData::WriteToFile(std::string& out) const {
  for (const TCPCBFileData& block : Blocks) AppendLines(block.Lines, out);
}

bool ReadPCBLines(std::istream& in, std::vector<std::string>& lines) {
  lines.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  }
  return !in.bad();
}

std::optional<std::string> MergePCBLines(int code, const std::vector<std::string>& lines) {
  std::string out;
  switch (code) {
    case pcb_format::kGeneric: return MergeGeneric(lines);
    case pcb_format::kOrcad:
      // No level closes its list in flat mode: the merge closes it once.
      AppendLines(lines, out);
      out += std::string(")") + kCrLf;
      return out;
    case pcb_format::kEagle: return MergeEagle(lines);
    case pcb_format::kProtel:
    case pcb_format::kTango:
    case pcb_format::kPCLogic: return MergeBlockFormat(lines);
    default: return std::nullopt;
  }
}
