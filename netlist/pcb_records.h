#pragma once
// The records a PCB netlist is composed from: the nets with their pins, and
// one component record per part with the pin lists the writers read. They
// are rebuilt for every export and never stored, so they carry no archive
// form.

#include <cstdint>
#include <string>
#include <vector>

class TCSchematicObject;

// One pin on a net.
struct TCPCBPinPinListData {
  std::string Designator;  // of the pin's part, without any sub-circuit id
  std::string PinName;
  std::string NetName;
  int32_t PinNumber = 0;   // the number text read as a value, truncated
  std::string PinNumberText;
  std::string PinLabel;
  std::string Package;
  // Which pin this is: the part's place in the netlister's parts and the
  // pin's place in its part. A pin's own list leaves out exactly this
  // entry, whatever the designators say.
  int32_t PartIndex = -1;
  int32_t PinIndex = -1;
  // Its net's place in the export's nets; -1 for a pin on no net.
  int32_t NetIndex = -1;
  // Its place among the pins of that net.
  int32_t NetPosition = -1;
};

// One net and its pins, part by part and within a part by pin position.
struct TCPCBNetListInfo {
  std::string NetName;
  std::vector<TCPCBPinPinListData> Pins;
};

// The other pins on the net of one pin of a component: every pin of the
// net but the one at OwnPosition. They are read where the net holds them,
// not copied; on ground each of them stands for "GND".
struct TCPCBNetPinList {
  int32_t Spare = 0;
  int32_t NetIndex = -1;
  int32_t OwnPosition = -1;
  bool Ground = false;
  // The pin the list belongs to: its number text as written.
  std::string OwnPinNumberText;
};

// One component of the PCB netlist. A part left out of the PCB netlist
// keeps an empty record at its place.
struct TCPCBComponentData {
  std::string Line;  // the output text, with its own CR LF ends
  std::string Designator;
  std::string Package;
  std::string ComponentName;
  std::string Value;
  const TCSchematicObject* Part = nullptr;  // not owned; null when not included
  // The part's has-values flag: the value names the part by its component
  // name instead of its value text.
  bool HasValues = false;
  std::vector<TCPCBNetPinList> NetPinLists;
  // Every pin of the part in pin order (number text and net).
  std::vector<TCPCBPinPinListData> OwnPins;
};

// The .net file is exactly the concatenation of the Line texts.
struct TCPCBData {
  std::vector<TCPCBComponentData> Components;
  std::string SerializeRaw() const;
};

inline std::string TCPCBData::SerializeRaw() const {
  std::string out;
  size_t size = 0;
  for (const TCPCBComponentData& component : Components) size += component.Line.size();
  out.reserve(size);
  for (const TCPCBComponentData& component : Components) out += component.Line;
  return out;
}
