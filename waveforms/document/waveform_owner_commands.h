#pragma once
// The commands a waveform window carries out for the schematic it belongs
// to: the runs, the analysis switches, the simulation setup and the graph
// windows act on the owner's root schematic, never on whichever schematic
// was active last. The document commands of a schematic (save, save as)
// stop here, disabled; Close closes the layout window's own document.

#include <cstdint>

#include "platform/command_target.h"

class TCOutputWaveformViewPort;

namespace vel {

// False when `id` is none of these commands.
bool RunWaveformOwnerCommand(TCOutputWaveformViewPort& view, int32_t id);
bool UpdateWaveformOwnerCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state);

}  // namespace vel
