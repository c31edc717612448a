#pragma once
// The PCB netlists of a hierarchy's levels, gathered root first in one
// hierarchy file, merged into the root's text: the components of every
// level and one block per net name carrying the pins of all levels.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// One block of a PCB netlist file, its lines without their ends. In a net
// block line 1 is the net's name.
struct TCPCBFileData {
  std::vector<std::string> Lines;
};

class TCPCBFileArrayData {
 public:
  // Every net name ends in one block, at the place of its first block,
  // holding that block's pins and then those of every later block of the
  // same name. Blocks of two lines or fewer, or without a name, go.
  void MergeNets();
  // The pin lines of `block` (all but "(", the name and the closing line)
  // before the closing line of the block at `index`; nothing when there is
  // no such block or `block` has two lines or fewer.
  void AppendNetPins(size_t index, const TCPCBFileData& block);
  // Every line of every block, each followed by CR LF.
  void WriteToFile(std::string& out) const;

  std::vector<TCPCBFileData> Blocks;
};

// Every line of the stream, whole (however long), without its CR LF or
// LF. False when the stream failed before its end.
bool ReadPCBLines(std::istream& in, std::vector<std::string>& lines);

// The merged text of the hierarchy file's lines for PCB format `code`;
// nothing for a format without a merge (the root's text stays as written).
std::optional<std::string> MergePCBLines(int code, const std::vector<std::string>& lines);
