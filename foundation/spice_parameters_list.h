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
  // Index of the first entry at or after `start` whose name has the same
  // bin key as `name` (BinKey, entry_names.h); -1 when none.
  int FindNextBin(std::string_view name, int start) const;
  // SPICE model library text (model_text_reader.cpp, model_text_writer.cpp).
  // Replaces the entries by those of the file, each with its library file
  // name and folder and a corner suffix on every model and subcircuit
  // name; the first of several entries with one name wins. False only when
  // the file cannot be opened.
  bool LoadFile(const std::string& path);
  // Writes every entry in library form, CR LF after each line and one
  // empty line after each entry, through a temporary file that replaces
  // the target only when everything was written. False when the file
  // cannot be written.
  bool SaveFile(const std::string& path);
  void Copy(const TCSpiceParametersList& source) { entries = source.entries; }
  // The entry count, then every entry in its full form.
  void Serialize(vel::Archive& ar) override;

  friend bool operator==(const TCSpiceParametersList&, const TCSpiceParametersList&) = default;

  std::vector<TCSpiceParameters> entries;
};
