// The plot of a test point's value against the swept parameter: each run
// of a parametric sweep gives the value of one signal at one time or
// frequency, and run 0's record of that plot gets the pairs as two new
// signals, "<parameter>_ParamX" against "<test point>_ValueY".

#include <string>
#include <vector>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/records/analysis_setup.h"

namespace {

constexpr int kWarningTitle = 40228;
// One engine run per sweep value: run k is named by value k.
constexpr int kOneRunPerValue = 2;

// The plot types a collation reads, with the setup text of each test
// position; Fourier and the plots derived after the run have none.
struct CollatedPlot {
  int plotType;
  std::string TCParametricSetupData::*position;
};
const CollatedPlot kCollatedPlots[] = {
    {0, &TCParametricSetupData::CollatedDCValue},
    {1, &TCParametricSetupData::CollatedACFrequency},
    {2, &TCParametricSetupData::CollatedNoiseFrequency},
    {3, &TCParametricSetupData::CollatedTime},
    {5, &TCParametricSetupData::CollatedDistortionPoint},
    {6, &TCParametricSetupData::CollatedDistortionPoint},
    {7, &TCParametricSetupData::CollatedDistortionPoint},
};

struct CollatedPoint {
  double parameter = 0.0;
  double value = 0.0;
  double value2 = 0.0;
  bool complex = false;
};

// The sweep value that named each run; runs without one (the base run of
// a list) are left out.
std::vector<std::pair<int, double>> RunParameters(TCParametricSetupData parametric, int runCount) {
  std::vector<std::pair<int, double>> pairs;
  const bool baseRun = parametric.Sweep.SweepTarget != kOneRunPerValue;
  double value = parametric.FirstSweepValue();
  for (int run = baseRun ? 1 : 0; run < runCount; ++run) {
    pairs.emplace_back(run, value);
    value = parametric.NextSweepValue();
  }
  return pairs;
}

// Signal 1's names, colours and scaling without its points: the collated
// pairs hold points of their own, and signal 1's point table indexes
// points they do not have.
TCSignal EmptyCopyOf(const TCSignal& source) {
  TCSignal copy = source;
  copy.Values = TCXArray();
  copy.Values2 = TCXArray();
  copy.PointIndex.clear();
  copy.IsComplex = 0;
  copy.XFromImaginary = 0;
  return copy;
}

void WriteCollatedSignals(TCOutputWaveformDataRecord& record, const std::string& xName,
                          const std::string& yName, const std::vector<CollatedPoint>& points) {
  TCOutputWaveformDataHeader& header = record.Header;
  header.DisplayedSignals.clear();
  record.BindHeader();
  header.ClearSignalSelection();
  TCSignal x = EmptyCopyOf(record.Signals[1]);
  x.Name = xName;
  TCSignal y = x;
  y.Name = yName;
  bool complex = false;
  for (const CollatedPoint& p : points) {
    x.Values.values.push_back(p.parameter);
    y.Values.values.push_back(p.value);
    y.Values2.values.push_back(p.value2);
    complex = complex || p.complex;
  }
  if (!complex) y.Values2.values.clear();
  y.IsComplex = complex ? 1 : 0;
  y.MagnitudeDisplay = 0;
  y.PhaseDisplay = complex ? 0 : -1;
  record.Signals.push_back(std::move(x));
  record.Signals.push_back(std::move(y));
  record.BindHeader();
  const int32_t yIndex = int32_t(record.Signals.size()) - 1;
  header.XAxisSignal = yIndex - 1;
  header.MagnitudeAxisSignal = yIndex;
  header.PhaseAxisSignal = complex ? yIndex : -1;
  header.RebuildDisplayedSignals();
}

}  // namespace

bool TCOutputWaveformData::CollateTestPoint(int plotType, const std::string& signalName, double x) {
  if (plotType < 0 || size_t(plotType) >= Records.size()) return false;
  TCOutputWaveformDataRecord& record = Records[size_t(plotType)];
  // A value from an earlier collation is never taken for this one.
  record.CollatedValue = 0.0;
  record.CollatedValue2 = 0.0;
  record.CollatedComplex = false;
  if (record.Signals.empty()) return false;
  if (plotType == 0) {
    record.BindHeader();
    record.Header.ClearSignalSelection();
  }
  const int point = record.Signals[0].Values.FindCrossing(x, -1, 1);
  if (point < 0) {
    PostStatus(kWarningTitle,
               "Unable to find parameter collated test point: " + RunName + ", " + FormatSpiceValue(x), 0);
    return false;
  }
  const int index = record.Header.FindSignal(signalName);
  if (index < 0 || size_t(index) >= record.Signals.size()) {
    PostStatus(kWarningTitle, "Unable to find parameter collated signal: " + RunName + ", " + signalName, 0);
    return false;
  }
  const TCSignal& signal = record.Signals[size_t(index)];
  if (size_t(point) >= signal.Values.Size()) return false;
  record.CollatedValue = signal.Values.At(size_t(point));
  if (size_t(point) < signal.Values2.Size()) record.CollatedValue2 = signal.Values2.At(size_t(point));
  record.CollatedComplex = !signal.Values2.IsEmpty();
  return true;
}

bool TCWaveformDataRuns::CollateTestPoints(const TCWaveformOwner* document) {
  if (document == nullptr) return false;
  const TCAnalysisSetup* setup = document->GetAnalysisSetup();
  if (setup == nullptr) return false;
  TCOutputWaveformData* first = GetRun(0);
  if (first == nullptr) return true;
  const TCParametricSetupData& parametric = setup->Parametric;
  // The collated flag is saved with the document and outlives the sweep
  // it was set for: a single run read later must keep its records as they are.
  if (parametric.Sweep.Enabled == 0 || GetRunCount() < 2) return true;
  const std::vector<std::pair<int, double>> runs = RunParameters(parametric, GetRunCount());
  for (const CollatedPlot& plot : kCollatedPlots) {
    if (!first->HasRecord(plot.plotType) || size_t(plot.plotType) >= first->Records.size()) continue;
    std::string position = parametric.*plot.position;
    const double at = ParseSpiceValue(position);
    std::vector<CollatedPoint> points;
    for (const auto& [index, parameter] : runs) {
      TCOutputWaveformData* run = GetRun(index);
      if (run == nullptr || !run->CollateTestPoint(plot.plotType, parametric.CollatedSignal, at)) continue;
      const TCOutputWaveformDataRecord& record = run->Records[size_t(plot.plotType)];
      CollatedPoint p;
      p.parameter = parameter;
      p.value = record.CollatedValue;
      p.value2 = record.CollatedValue2;
      p.complex = record.CollatedComplex;
      points.push_back(p);
    }
    TCOutputWaveformDataRecord& target = first->Records[size_t(plot.plotType)];
    if (target.Signals.size() < 2) continue;
    WriteCollatedSignals(target, parametric.GetSweepParameterName() + "_ParamX",
                         parametric.CollatedSignal + "_ValueY", points);
  }
  return true;
}
