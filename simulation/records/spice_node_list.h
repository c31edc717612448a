#pragma once
// The names a schematic's setup pages offer (nodes, sources, device
// outputs), filled by the netlister when it collects a schematic's names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"

class TCOutput : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCOutput)
 public:
  // Text, Name, Type.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCOutput& source) { *this = source; }
  friend bool operator==(const TCOutput&, const TCOutput&) = default;

  std::string Text;
  // The name that lookups compare.
  std::string Name;
  int32_t Type = 0;
};

class TCSpiceNodeList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceNodeList)
 public:
  // A count, then the entries.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSpiceNodeList& source) { *this = source; }
  friend bool operator==(const TCSpiceNodeList&, const TCSpiceNodeList&) = default;

  // Index of the first entry whose Name equals `name` ignoring case, or -1.
  int Find(std::string_view name) const;

  std::vector<TCOutput> Entries;
};
