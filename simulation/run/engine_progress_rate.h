#pragma once
// "XSpice Progress Rate": the schematic's progress settings edited in
// their dialog and, on OK, sent to its engine. The wait time is kept in
// the analysis setup's "simwaittime" option, so it is saved with the
// schematic; the rates live only in the dialog.

#include <functional>

#include "simulation/run/xspice_progress_dialog.h"

class TCAnalysisSetup;

namespace vel {

// Where the wait time lives among the SPICE options.
inline constexpr size_t kWaitTimeOption = 31;

// Runs `dialog` with the wait time taken from `setup` (when it has the
// option); on OK hands the settings to `post` and keeps the wait time in
// `setup`, calling `changed` when that changed the stored value (the
// schematic then has something to save). False when the dialog was
// cancelled.
bool EditEngineProgressRates(TCXSpiceProgressDlg& dialog, TCAnalysisSetup* setup,
                             const std::function<void(const TCXSpiceProgressData&)>& post,
                             const std::function<void()>& changed = {});

}  // namespace vel
