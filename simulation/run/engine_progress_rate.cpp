/*
 * Seeds the dialog with the stored wait time and, on OK, posts the dialog's settings first, then
 * writes the wait time back into the setup.
 */
#include "simulation/run/engine_progress_rate.h"

#include <cmath>
#include <limits>

#include "simulation/records/analysis_setup.h"

namespace vel {
namespace {

// The stored option as a whole number of milliseconds; a value no int
// holds (a damaged file) saturates instead of overflowing.
int32_t WaitTimeOf(double value) {
  // Infinities give 0 like NaN; only finite values reach the limits below.
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (whole <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(whole);
}

}  // namespace

bool EditEngineProgressRates(TCXSpiceProgressDlg& dialog, TCAnalysisSetup* setup,
                             const std::function<void(const TCXSpiceProgressData&)>& post,
                             const std::function<void()>& changed) {
  auto* options = setup != nullptr ? &setup->SpiceOptions.ValueOptions : nullptr;
  // Slot 31 needs at least 32 options; with fewer, the dialog keeps its own wait time and OK still
  // posts.
  const bool hasOption = options != nullptr && options->size() > kWaitTimeOption;
  if (hasOption) dialog.Data().WaitTimeMs = WaitTimeOf((*options)[kWaitTimeOption].Value);
  if (dialog.DoModal() != kIdOk) return false;
  if (post) post(dialog.Data());
  if (hasOption) {
    double& stored = (*options)[kWaitTimeOption].Value;
    const double kept = double(dialog.Data().WaitTimeMs);
    // A stored 2.7 enters the dialog as 2, so OK without an edit stores 2.0 and calls `changed`.
    if (stored != kept) {
      stored = kept;
      if (changed) changed();
    }
  }
  return true;
}

}  // namespace vel
