#pragma once
// A schematic level as a PCB netlist in one of six formats: the nets and
// their pins gathered from the netlister's wires and parts, one component
// record per part, and the format's writer composing the records' text.
//
// Nets, pins and lists go through maps keyed by net name, so an export
// costs about one step per pin, not nets x parts x pins.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netlist/pcb_records.h"

class TCSchematicObject;

namespace pcb_format {
inline constexpr int kGeneric = 1;
inline constexpr int kOrcad = 2;
inline constexpr int kEagle = 4;
inline constexpr int kProtel = 5;
inline constexpr int kTango = 6;
inline constexpr int kPCLogic = 9;
}  // namespace pcb_format

class TCPCBExport {
 public:
  // Which level of the hierarchy is written, and where.
  struct Level {
    std::string SubcircuitId;  // empty at the root
    bool FlatNetlist = true;
    bool TopLevel = true;
    std::string NetPath;       // named in the EAGLE header
  };

  // Builds PcbInfos and PcbData from the wires' net names (in wire order)
  // and the parts. The empty text when they could be built, else the
  // reason, naming the part. `withPinLists` fills every component's
  // NetPinLists (only the Generic writer reads them).
  std::string Gather(const std::vector<std::string>& wireNets,
                     const std::vector<TCSchematicObject*>& parts, bool withPinLists);
  // The pins of each net from the components' own pins (their NetIndex
  // set), and with `withPinLists` every component's NetPinLists.
  void Connect(bool withPinLists);
  // The level as the Generic merge reads it from the hierarchy file. The
  // format's lines name no nets, so a level's partners in another level
  // could not be found from them: the level hands on, per component
  // record in order, "C", its designator as its line writes it (with the
  // instance's id) and its component name, then per pin on a net "P", the
  // name its partners write for it, its number text and its net, each
  // field after a tab and each line ending in CR LF.
  std::string GenericLevelText() const;
  // The writer of `code` composes the Line texts; any other code leaves
  // them empty. False when the writer had no component records.
  bool Compose(int code);

  bool WriteGenericPCBNetlist();
  bool WriteOrcadPCBNetlist();
  bool WriteEaglePCBNetlist();
  bool WriteProtelPCBNetlist();
  bool WriteTangoPCBNetlist();
  bool WritePCLogicPCBNetlist();

  Level level;
  std::vector<TCPCBNetListInfo> PcbInfos;
  TCPCBData PcbData;

 private:
  // The designator with ":" and the sub-circuit id in flat mode, appended.
  void AppendQualified(std::string& out, const std::string& designator) const;
  // Protel, Tango and PC Logic: component blocks, then net blocks whose
  // pins read designator + separator + pin number.
  bool WriteBlockFormat(bool pcLogic, std::string_view separator);
  void AppendNetBlocks(std::string_view separator);
};

// True when the text holds CR, LF or a tab, which would break the line
// formats.
bool BreaksPcbLine(const std::string& text);
