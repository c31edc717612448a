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

// "Create Symbol For Model...": a library command, which needs no
// schematic, so it is the main window's, whatever window is in front. The
// outcome goes to the log pane ("Status"); a cancelled dialog says nothing.
void RunCreateSymbolForModelCommand();

}  // namespace vel
