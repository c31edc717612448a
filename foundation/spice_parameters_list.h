#pragma once
// One model library file in memory: its entries in file order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/spice_parameters.h"
#include "platform/archive.h"

class TCSpiceParametersList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceParametersList)
 public:
  // Index of the first entry named `name` ignoring case, or -1.
  int Find(std::string_view name) const;
  // Appends the name and tree item of every entry whose name contains
  // `text` ignoring case (neither array is emptied first); true when any
  // entry matched.
  bool FindContaining(std::string_view text, std::vector<std::string>& names,
                      std::vector<int32_t>& treeItems) const;
  void Copy(const TCSpiceParametersList& source) { entries = source.entries; }
  // The entry count, then every entry in its full form.
  void Serialize(vel::Archive& ar) override;

  friend bool operator==(const TCSpiceParametersList&, const TCSpiceParametersList&) = default;

  std::vector<TCSpiceParameters> entries;
};
