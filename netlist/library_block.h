#pragma once
// A block (a part of the schematic model kind) that stands for no
// schematic of its own but names a subcircuit of its model library: it is
// written as an instance of that library subcircuit, as any subcircuit
// part is, rather than asking for a schematic nobody drew.

#include "foundation/database_id_info.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

inline bool IsLibrarySubcircuitBlock(const TCSchematicObjectData& record) {
  return record.modelKind == TCSchematicObjectData::kSchematicModel && record.symbol.schematicPath.empty() &&
         record.model.identity.kind == TCDataBaseIdInfo::kSubcircuit && !record.model.identity.name.empty();
}

}  // namespace vel
