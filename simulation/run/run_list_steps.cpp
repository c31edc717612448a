/*
 * Turns the analysis setup into the document's run list, then answers the run road's questions
 * between launches from the same setup. BuildDocumentRunList must come first, because it may
 * switch off settings that the later checks read.
 */
#include "simulation/run/run_list_steps.h"

#include "document/run_list_texts.h"
#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/run_list_kinds.h"

namespace vel {
namespace {

bool IsPlainRun(const TCAnalysisSetup& setup) {
  const TCSweepData& temperature = setup.Temperature.Sweep;
  return setup.ReRun.Mode == TCReRun::kModeDisabled && setup.Parametric.Sweep.Enabled == 0 &&
         (temperature.Enabled == 0 || temperature.SweepTarget != 0);
}

bool SingleRun(TCVelmoranthDoc& doc) {
  TCWaveformDataRuns& runs = doc.Data().m_runs;
  runs.SetRunCount(1, 8);
  TCOutputWaveformData* first = runs.GetRun(0);
  if (first == nullptr) return false;
  first->RunName = run_list_text::kSingleRun;
  return true;
}

}  // namespace

bool IsTemperatureRunList(const TCAnalysisSetup* setup) {
  return setup != nullptr && setup->Temperature.Sweep.Enabled != 0 &&
         setup->Temperature.Sweep.SweepTarget != kSweepTargetEngine && setup->ReRun.Mode == 0 &&
         setup->Parametric.Sweep.Enabled == 0;
}

bool BuildDocumentRunList(TCVelmoranthDoc& doc, TCAnalysisSetup& setup) {
  const TCSweepData& temperature = setup.Temperature.Sweep;
  if (IsPlainRun(setup)) return SingleRun(doc) && doc.PrepareRunControlFile(0);
  if (temperature.Enabled != 0 && temperature.SweepTarget != kSweepTargetEngine) {
    // A front-end temperature list outranks re-runs and parametric sweeps. Both are cleared in the
    // setup itself, since IsTemperatureRunList rejects a setup where either is still on.
    setup.ReRun.Mode = TCReRun::kModeDisabled;
    setup.Parametric.Sweep.Enabled = 0;
    if (doc.BuildTemperatureRunList({}) && doc.PrepareRunControlFile(0)) return true;
    // A failed build may already have changed TEMP, so it is put back before the run is refused.
    doc.RestoreTemperature();
    return false;
  }
  if (setup.ReRun.Mode == TCReRun::kModeWorstCase || setup.ReRun.Mode == kReRunModeAllCornersInOneRun) {
    setup.Parametric.Sweep.Enabled = 0;
    return !doc.BuildWorstCaseRunList().empty();
  }
  if (setup.Parametric.Sweep.Enabled != 0) return doc.BuildSweepRunList() && doc.PrepareRunControlFile(0);
  // Monte Carlo, or temperatures the engine sweeps itself: one engine run.
  return SingleRun(doc) && doc.PrepareRunControlFile(0);
}

std::optional<double> TemperatureBeforeList(TCVelmoranthDoc& doc, std::optional<double> saved) {
  // The run road saves its state after the list is built, when TEMP may already be the list's; the
  // document's own copy is used instead.
  if (IsTemperatureRunList(doc.GetAnalysisSetup())) return doc.SavedTemperature;
  return saved;
}

bool HasFurtherRuns(const TCAnalysisSetup* setup) {
  if (setup == nullptr) return false;
  const TCSweepData& temperature = setup->Temperature.Sweep;
  const TCSweepData& parametric = setup->Parametric.Sweep;
  const bool inOneProcess = parametric.SweepTarget == kSweepTargetParameterListFile ||
                            parametric.SweepTarget == kSweepTargetMultiParameterFile;
  const bool frontEndList = (temperature.Enabled != 0 && temperature.SweepTarget == 0) ||
                            setup->ReRun.Mode == TCReRun::kModeWorstCase;
  if (!frontEndList) return parametric.Enabled != 0 && !inOneProcess;
  // The target counts only while the parametric sweep is enabled: a worst-case list with a
  // leftover file target but Enabled 0 still has further runs.
  return !(parametric.Enabled != 0 && inOneProcess);
}

std::string NumberedOutputPath(const std::string& netlistPath, int index) {
  // For example, "amp.net" with index 2 gives "amp2.out".
  return RemoveExtension(netlistPath) + std::to_string(index) + ".out";
}

}  // namespace vel
