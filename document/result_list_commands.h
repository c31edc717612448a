#pragma once
// Sensitivity and pole-zero results are numbers, not traces: both the
// schematic and a waveform window show them in the list dialogs of the
// schematic that holds the runs.

#include <cstdint>

class TCVelmoranthDoc;

namespace vel {

// The ids are defined here once: the schematic's views and its waveform
// windows both offer the two commands.
namespace result_list_command {
inline constexpr int32_t kSelectSensitivity = 33073;
inline constexpr int32_t kSelectPoleZero = 33074;
}  // namespace result_list_command

// True for the two commands that open a result list dialog.
bool IsResultListCommand(int32_t id);
// The command is offered when the first run of `doc`'s root schematic
// holds the results it lists; a null document offers nothing.
bool CanShowResultList(TCVelmoranthDoc* doc, int32_t id);
// Opens the dialog of the command over the root schematic's runs.
void ShowResultList(TCVelmoranthDoc* doc, int32_t id);

}  // namespace vel
