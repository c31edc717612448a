#pragma once
// The library's copy and paste buffer, and the request form of the same
// record that panes and sheets fill to ask for a copy or a paste. In the
// library object's own clipboard the two counts number the pasted copies
// (and are saved with the library set-up, so the numbering goes on after a
// restart); in a request they carry the insert position of the pasted
// model or symbol.

#include <cstdint>
#include <string>

#include "libraries/component_data_base_data.h"
#include "platform/archive.h"

class TCDataBaseClipboard : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCDataBaseClipboard)
 public:
  // No tag of its own: the four selection records (each with its tag),
  // then the model count, the symbol count and the two spare ints.
  void Serialize(vel::Archive& ar) override;

  // "New<count>of<name>" from the model count and the copied entry's model
  // name (symbol count and symbol name), counting up for the next copy.
  std::string MakeModelCopyName();
  std::string MakeSymbolCopyName();

  friend bool operator==(const TCDataBaseClipboard&, const TCDataBaseClipboard&) = default;

  TCComponentDataBaseData copiedEntry;  // the model or symbol last copied
  TCComponentDataBaseData entryTarget;  // where an entry is pasted
  TCComponentDataBaseData copiedFile;   // the model library or symbol file last copied
  TCComponentDataBaseData fileTarget;   // where a copied file is pasted
  int32_t spareInt1 = 1;
  int32_t spareInt2 = 1;
  int32_t modelCount = 1;
  int32_t symbolCount = 1;
};
