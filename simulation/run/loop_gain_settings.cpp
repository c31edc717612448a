#include "simulation/run/loop_gain_settings.h"

#include <cmath>
#include <limits>
#include <vector>

#include "document/velmoranth_doc.h"
#include "results/model/waveform_analysis_data.h"
#include "schematic/net_names.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_texts.h"

namespace vel {
namespace {

constexpr size_t kLoopGainSlot = 0;
constexpr size_t kLoopGainValueSlot = 1;
constexpr size_t kImpedanceSlot = 24;
constexpr size_t kPowerSlot = 25;

// The transient page's frequency measurement, kept beside the loop-gain
// settings: its switch, edge, first and last cycle, signal and level.
constexpr size_t kFrequencyEnabledSlot = 2;
constexpr size_t kFrequencyEdgeSlot = 4;
constexpr size_t kFirstCycleSlot = 5;
constexpr size_t kLastCycleSlot = 6;
constexpr size_t kFrequencyLevelSlot = 7;
constexpr size_t kFrequencySignalText = 1;

// A stored float as a whole number; a value no int holds (a damaged
// file) saturates instead of overflowing, and NaN is 0.
int32_t WholeNumberOf(float value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(double(value));
  if (whole >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (whole <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(whole);
}

// Each slot a setup from before it existed lacks leaves its field as it is.
void CopyFrequencyMeasurementSettings(const TCReserved& spare, TCWaveformAnalyisisData& measurements) {
  const std::vector<float>& values = spare.Values;
  const auto has = [&values](size_t slot) { return values.size() > slot; };
  if (has(kFrequencyEnabledSlot)) measurements.FrequencyEnabled = values[kFrequencyEnabledSlot] != 0.0f ? 1 : 0;
  if (has(kFrequencyEdgeSlot)) measurements.FrequencyEdge = WholeNumberOf(values[kFrequencyEdgeSlot]);
  if (has(kLastCycleSlot)) measurements.LastCrossing = WholeNumberOf(values[kLastCycleSlot]);
  if (has(kFirstCycleSlot)) measurements.FirstCrossing = WholeNumberOf(values[kFirstCycleSlot]);
  if (spare.Texts.size() > kFrequencySignalText) measurements.FrequencySignal = spare.Texts[kFrequencySignalText];
  if (has(kFrequencyLevelSlot)) measurements.FrequencyLevel = double(values[kFrequencyLevelSlot]);
}

// 0 none, 1 loop gain, 2 impedance, 3 power. A setup from before a slot
// existed simply does not choose that form.
int LoopGainForm(const std::vector<float>& values) {
  if (values.size() > kLoopGainSlot && values[kLoopGainSlot] == 1.0f) return 1;
  if (values.size() > kImpedanceSlot && values[kImpedanceSlot] == 1.0f) return 2;
  if (values.size() > kPowerSlot && values[kPowerSlot] != 0.0f) return 3;
  return 0;
}

}  // namespace

bool FindLoopGainSourceNodes(TCVelmoranthDoc& doc, const std::string& name, std::string& node1,
                             std::string& node2, bool allowGround) {
  TCSchematicManager* manager = nullptr;
  const TCSchematicObject* part = doc.FindComponentByName(name, manager);
  if (part == nullptr || part->record.pins.size() != 2) return false;
  node1 = part->GetPinLabelText(0, TCSchematicPinData::kNetName);
  node2 = part->GetPinLabelText(1, TCSchematicPinData::kNetName);
  if (!allowGround && (node1 == kGroundNetName || node2 == kGroundNetName)) return false;
  return node1 != node2;
}

void ApplyLoopGainSettings(TCVelmoranthDoc& doc) {
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  if (setup == nullptr) return;
  TCReserved& spare = setup->ReRun.Reserved;
  std::vector<float>& values = spare.Values;
  TCWaveformAnalyisisData& measurements = doc.Measurements();
  const std::string source = spare.Texts.empty() ? std::string() : spare.Texts[0];
  measurements.Text1 = source;
  if (values.size() > kLoopGainValueSlot) measurements.LoopGainPhaseReference = double(values[kLoopGainValueSlot]);
  // The last run's frequency results go before this run measures anew: a
  // run that finds no crossing reports them undefined, not stale.
  measurements.Frequency = -1.0;
  measurements.FirstCrossingTime = -1.0;
  measurements.LastCrossingTime = -1.0;
  CopyFrequencyMeasurementSettings(spare, measurements);
  const int form = LoopGainForm(values);
  if (form <= 1 && values.size() > kPowerSlot) values[kPowerSlot] = 0.0f;
  if (form == 0 && values.size() > kImpedanceSlot) values[kImpedanceSlot] = 0.0f;
  measurements.DerivedSignalsEnabled = form != 0 ? 1 : 0;
  if (form == 0) return;
  measurements.DerivedSignalKind = form - 1;
  std::string node1;
  std::string node2;
  if (FindLoopGainSourceNodes(doc, source, node1, node2, true)) {
    measurements.DerivedSignalA = node1;
    measurements.DerivedSignalB = node2;
    return;
  }
  measurements.DerivedSignalA.clear();
  measurements.DerivedSignalB.clear();
  doc.ReportMessage(run_text::kWarning, run_text::kNoLoopGainSource);
}

}  // namespace vel
