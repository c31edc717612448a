#pragma once
// A block (a part of the schematic model kind) that stands for no
// schematic of its own but names a subcircuit of its model library: it is
// written as an instance of that library subcircuit, as any subcircuit
// part is, rather than asking for a schematic nobody drew.

#include <string>

#include "foundation/database_id_info.h"
#include "netlist/corner_names.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

inline bool IsLibrarySubcircuitBlock(const TCSchematicObjectData& record) {
  return record.modelKind == TCSchematicObjectData::kSchematicModel && record.symbol.schematicPath.empty() &&
         record.model.identity.kind == TCDataBaseIdInfo::kSubcircuit &&
         !(record.model.identity.name.empty() && record.symbol.symbolName.empty());
}

// The subcircuit such a block names: its model name, which for a block is
// its own name (the name its Spice Name label shows), with the nominal
// corner suffix the library's names carry.
inline std::string LibraryBlockModelName(const TCSchematicObjectData& record) {
  const std::string& name = record.model.identity.name.empty() ? record.symbol.symbolName : record.model.identity.name;
  return corner_names::WithoutCornerSuffix(name) + "_XN";
}

}  // namespace vel
