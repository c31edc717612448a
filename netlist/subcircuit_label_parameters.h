#pragma once
// A library subcircuit's parameters given by the part's own labels: a
// transformer's K, L1 and L2 reach the subcircuit that models it.

#include <string>

#include "schematic/records/schematic_object_data.h"

namespace vel::netlist_parts {

// "name=value ..." for every label from 4 on whose name is a parameter of
// the part's library subcircuit header (case aside) and whose value is not
// blank; empty when the part's model is no subcircuit with parameters.
std::string SubcircuitLabelParameters(const TCSchematicObjectData& record);

}  // namespace vel::netlist_parts
