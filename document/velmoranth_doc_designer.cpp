// "Designer Setup...": which parts a designer run may size, kept as a float
// among the re-run record's spare values of the root's analysis setup,
// where "Run Device Designer" and the netlister read it.
#include <cmath>
#include <limits>
#include <vector>

#include "document/designer_setup_link.h"
#include "document/velmoranth_doc.h"
#include "platform/dialog_results.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/rerun.h"

namespace {

constexpr size_t kDesignerDevices = 33;

// The stored mode as the dialog takes it: truncated; a value that is not a
// number or lies outside the int range names no mode.
int32_t ModeOfSlot(float value) {
  if (!std::isfinite(value)) return -1;
  const double truncated = std::trunc(double(value));
  if (truncated < double(std::numeric_limits<int32_t>::min()) ||
      truncated > double(std::numeric_limits<int32_t>::max())) {
    return -1;
  }
  return int32_t(truncated);
}

}  // namespace

int TCVelmoranthDoc::OnDesignerSetup() {
  TCVelmoranthDoc* root = GetRootDocument();
  TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : nullptr;
  if (setup == nullptr) return vel::kIdCancel;
  std::vector<float>& values = setup->ReRun.Reserved.Values;
  // A setup short of the designer's slots reads as mode 0, as the run
  // command reads it; it is given the slots rather than refused.
  if (values.size() < TCReRun::kSpareValueCount) values.resize(TCReRun::kSpareValueCount, 0.0f);

  int32_t mode = ModeOfSlot(values[kDesignerDevices]);
  const int result = vel::OpenDesignerSetup(mode);
  // OK with no button checked chooses nothing: a -1 stored would read as a
  // chosen mode and start designer runs.
  if (result != vel::kIdOk || mode < 0) return result;
  const float chosen = float(mode);
  if (values[kDesignerDevices] == chosen) return result;
  values[kDesignerDevices] = chosen;
  // The schematic file keeps the mode: a new one is a change to save.
  root->SetModifiedFlag();
  return result;
}
