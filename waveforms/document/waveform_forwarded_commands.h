#pragma once
// The commands a waveform window hands on to its schematic: the reports,
// the text windows and the FFT of the runs. Those
// whose work is not in this program yet are listed too, shown and never
// enabled.

#include <cstdint>

#include "platform/command_target.h"

class TCOutputWaveformViewPort;

namespace vel {

// False when `id` is none of these commands.
bool RunWaveformForwardedCommand(TCOutputWaveformViewPort& view, int32_t id);
bool UpdateWaveformForwardedCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state);

}  // namespace vel
