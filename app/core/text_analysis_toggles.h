#pragma once
// The analysis toggles a text window offers for its schematic, as a table:
// each flips one flag of the linked schematic's own analysis setup and,
// when the flag comes on, settles what the flag cannot run with. They are
// the text window's own rules, kept apart from the schematic window's
// switches, which settle other things.

#include <cstdint>
#include <span>

#include "document/analysis_switches.h"

namespace vel {

// Switched, marked and shown as the schematic window's switches are
// (ApplyAnalysisSwitch, UpdateAnalysisSwitchState); only the table differs.
using TextAnalysisToggle = AnalysisSwitch;

// In the text window's menu order.
std::span<const TextAnalysisToggle> TextAnalysisToggles();
const TextAnalysisToggle* FindTextAnalysisToggle(int32_t id);

}  // namespace vel
