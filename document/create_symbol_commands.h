#pragma once
// The schematic document's commands that make parts of it: a block symbol,
// a subcircuit model, both, and a block symbol for a library subcircuit.
// The document answers them after its view has declined them.

#include <cstdint>

#include "platform/command_target.h"

class TCVelmoranthDoc;

namespace vel {

bool IsCreateSymbolCommand(int32_t id);
// Runs `id` on `doc`; false for another id.
bool RunCreateSymbolCommand(TCVelmoranthDoc& doc, int32_t id);
// Always enabled on a schematic; false for another id.
bool UpdateCreateSymbolCommand(int32_t id, CommandState& state);

}  // namespace vel
