// The range and the expected point count of an analysis, as the analysis
// settings give them: the live display of a run still being written
// scales its axis by them, and the reader sizes the plot it marches.

#include <cmath>
#include <limits>

#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"

namespace {

constexpr int kDCSweepPlot = 0;
constexpr int kACPlot = 1;
constexpr int kNoisePlot = 2;
constexpr int kTransientPlot = 3;
constexpr int kACSensitivityPlot = 14;

bool IsACPlot(int plotType) {
  return plotType == kACPlot || plotType == kNoisePlot || plotType == kACSensitivityPlot;
}

// A count as a non-negative int: damaged settings (NaN, huge values) give
// 0 or the largest int, never an undefined conversion.
int TruncatedCount(double value) {
  value = std::fabs(value);
  if (!std::isfinite(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(value);
}

// (stop - start) / step, or the bare difference when the step is 0.
double StepsOver(const TCSweepData& sweep) {
  const double span = sweep.Stop - sweep.Start;
  return sweep.Step != 0.0 ? span / sweep.Step : span;
}

}  // namespace

bool TCVelmoranthDoc::GetAnalysisAxisLimits(int plotType, double& upper, double& lower) const {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  // Without a full-scale axis the caller's own values stand.
  if (setup->Transient.FullScaleMarching == 0) return true;
  const TCSweepData* sweep = nullptr;
  if (plotType == kDCSweepPlot) sweep = &setup->DC.Sweep1;
  else if (IsACPlot(plotType)) sweep = &setup->AC.Sweep;
  else if (plotType == kTransientPlot) sweep = &setup->Transient.Sweep;
  if (sweep == nullptr) return false;
  upper = sweep->Stop;
  lower = sweep->Start;
  return true;
}

int TCVelmoranthDoc::GetAnalysisAxisSpan(int plotType) const {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return 0;
  if (plotType == kDCSweepPlot) return TruncatedCount(StepsOver(setup->DC.Sweep1));
  // Two points a step: the engine writes points between its steps too.
  if (plotType == kTransientPlot) return TruncatedCount(2.0 * StepsOver(setup->Transient.Sweep));
  if (IsACPlot(plotType)) {
    // The step is the sweep's point count: per decade, per octave or in
    // all, as the analysis card gives it to the engine.
    const TCSweepData& sweep = setup->AC.Sweep;
    if (sweep.Start == 0.0) return 0;
    const double ratio = std::fabs(sweep.Stop / sweep.Start);
    switch (sweep.Kind) {
      case TCSweepData::kDecade: return TruncatedCount(std::log10(ratio) * sweep.Step);
      case TCSweepData::kOctave: return TruncatedCount(std::log2(ratio) * sweep.Step);
      case TCSweepData::kLinear: return TruncatedCount(sweep.Step);
      default: return 0;
    }
  }
  return 0;
}
