#pragma once
// The commands a waveform window hands on to its schematic: the reports,
// the text windows and the FFT of the runs. Those
// whose work is not in this program yet are listed too, shown and never
// enabled.

#include <cstdint>

#include "platform/command_target.h"

class TCOutputWaveformViewPort;
class TCVelmoranthDoc;

namespace vel {

// False when `id` is none of these commands.
bool RunWaveformForwardedCommand(TCOutputWaveformViewPort& view, int32_t id);
bool UpdateWaveformForwardedCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state);

// The same commands for any window that stands for `owner` (a text
// window of the schematic): false when `id` is none of them or, with
// `builtOnly`, one whose work is not in this program yet.
bool RunSchematicForwardedCommand(TCVelmoranthDoc* owner, int32_t id, bool builtOnly);
bool UpdateSchematicForwardedCommand(TCVelmoranthDoc* owner, int32_t id, CommandState& state, bool builtOnly);

}  // namespace vel
