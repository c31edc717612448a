#pragma once
// What the schematic's create commands read from the create-symbol record:
// the pin of an id (the port order of the subcircuit model) and the side
// texts kept to the pins a collection found.

#include <cstdint>
#include <string>

class TCCreateSymbolFromSchematicData;

namespace vel {

// The name of the first pin, in collection order, whose id is `id`; ""
// for a negative id, one not below the pin count, or one no pin has.
std::string PinNameOfId(const TCCreateSymbolFromSchematicData& data, int32_t id);

// The four side lists made again from the side texts (words split as
// GetFirstWord splits them), then each side text rebuilt from its list
// with only the names of known pins, each followed by one blank. The lists
// keep what was typed until the next parse.
void CleanSidePinNames(TCCreateSymbolFromSchematicData& data);

}  // namespace vel
