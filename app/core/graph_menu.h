#pragma once
// The "&Graph" menu: the schematic's graph windows and, for a waveform
// window, the plot each view shows and the page's graph commands.

#include "app/core/menu_tables.h"

namespace vel {

inline constexpr int32_t kGraphicalDisplayCommand = 32777;
inline constexpr int32_t kNewGraphWindowCommand = 33051;
// Probe Mode: forwarded from the waveform window, program-wide.
inline constexpr int32_t kProbeModeCommand = 33382;

MenuNode GraphMenu();
// The right-button menu of a waveform window's view.
std::vector<MenuNode> WaveformContextMenu();

}  // namespace vel
