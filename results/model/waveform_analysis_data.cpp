/*
 * Moves the measurement settings between a working record and the numbered spare slots of a re-run
 * setup, and defines how such records are copied and stored. Loading reads floats and texts by
 * fixed slot number and truncates the whole-number fields; the reverse direction fills a view with
 * named fields, so the slot numbers appear here only on the reading side. The measurement record
 * itself passes nothing through an archive, while a calculator row does.
 */
#include "results/model/waveform_analysis_data.h"

#include <cmath>
#include <climits>
#include <stdexcept>

#include "simulation/records/rerun.h"

VEL_IMPLEMENT_SERIAL(TCWaveformAnalyisisData, 100)
VEL_IMPLEMENT_SERIAL(TCMathFunctionData, 100)
VEL_IMPLEMENT_SERIAL(TCGainPhaseMargin, 100)

namespace {

// Truncation toward zero, inside the int range.
int32_t TruncateToInt(float value) {
  // NaN fails both range tests below, and casting it to an integer is undefined, so it is caught
  // first.
  if (std::isnan(value)) return 0;
  // INT32_MAX has no exact float and rounds up to 2147483648, so the test must be >= to keep that
  // value from the cast.
  if (value >= float(INT32_MAX)) return INT32_MAX;
  if (value <= float(INT32_MIN)) return INT32_MIN;
  return int32_t(value);
}

// Reads the slots one at a time, each checked, so that a short list stops
// at the first missing slot with the earlier fields set.
class SpareSlots {
 public:
  explicit SpareSlots(const TCReserved& reserved) : reserved_(reserved) {}
  float Value(size_t i) const {
    if (i >= reserved_.Values.size()) throw std::invalid_argument("spare value slot missing");
    return reserved_.Values[i];
  }
  const std::string& Text(size_t i) const {
    if (i >= reserved_.Texts.size()) throw std::invalid_argument("spare text slot missing");
    return reserved_.Texts[i];
  }

 private:
  // Held by reference, so the reader must not outlive the setup record it was built from.
  const TCReserved& reserved_;
};

}  // namespace

TCWaveformAnalyisisData::TCWaveformAnalyisisData(const TCWaveformAnalyisisData& other)
    : vel::Serializable(other), TCWaveformAnalyisisFields(other) {
  // Clearing leaves an empty text, not the "Single Run" a default-constructed record starts with.
  PulseRun.clear();
  PowerRun.clear();
}

void TCWaveformAnalyisisData::Serialize(vel::Archive&) {}

void TCWaveformAnalyisisData::Copy(const TCWaveformAnalyisisData& other) {
  if (this == &other) return;
  std::string pulseRun = std::move(PulseRun);
  std::string powerRun = std::move(PowerRun);
  // The base assignment overwrites every field, including both run names, which is why they are
  // moved out before it and back after.
  TCWaveformAnalyisisFields::operator=(other);
  PulseRun = std::move(pulseRun);
  PowerRun = std::move(powerRun);
}

// Slots are not read in ascending order, which decides what a short list leaves unset. With 22
// values, slot 22 fails at PulseDelay, so PulsePeriod and PulseWidth keep their old values
// although slots 21 and 20 exist.
void TCWaveformAnalyisisData::LoadFromSetupValues(const TCReRun& reRun) {
  const SpareSlots slots(reRun.Reserved);
  ShowPulseData = TruncateToInt(slots.Value(8));
  PulseMaxLevel = slots.Value(9);
  PulseMidLevel = slots.Value(10);
  PulseMinLevel = slots.Value(11);
  PulseCount = TruncateToInt(slots.Value(12));
  ReferencePulseCount = TruncateToInt(slots.Value(13));
  RiseMidTime = slots.Value(14);
  RiseTime = slots.Value(15);
  FallMidTime = slots.Value(16);
  FallTime = slots.Value(17);
  PulseCentreTime = slots.Value(19);
  PulsePolarity = TruncateToInt(slots.Value(18));
  PulseDelay = slots.Value(22);
  PeriodStartTime = slots.Value(23);
  PulsePeriod = slots.Value(21);
  PulseWidth = slots.Value(20);
  PulseReferenceSignal = slots.Text(3);
  PulseSignal = slots.Text(2);
  PulseRun = slots.Text(4);
  PowerVoltageSignal = slots.Text(5);
  PowerCurrentSignal = slots.Text(6);
  PowerComponent = slots.Text(7);
  PowerRun = slots.Text(8);
  PowerStartTime = slots.Value(27);
  PowerEndTime = slots.Value(28);
  PowerMouseProbing = TruncateToInt(slots.Value(26));
  AveragesRun = slots.Text(10);
  AveragesSignal = slots.Text(9);
  AveragesStartTime = slots.Value(30);
  AveragesEndTime = slots.Value(31);
  ShowAverages = TruncateToInt(slots.Value(29));
  ExtraSetting = slots.Text(20);
}

// Narrowing to float keeps about seven digits, and counts above 16777216 may change: 16777217
// becomes 16777216. Results such as Rms and AveragePower are not carried.
TCSignalAnalysisSlots TCWaveformAnalyisisData::MakeSignalAnalysisSlots() const {
  TCSignalAnalysisSlots s;
  s.PulseReport = float(ShowPulseData);
  s.PulseMaximum = float(PulseMaxLevel);
  s.PulseMiddle = float(PulseMidLevel);
  s.PulseMinimum = float(PulseMinLevel);
  s.PulseCount = float(PulseCount);
  s.ReferencePulseCount = float(ReferencePulseCount);
  s.RiseMiddleTime = float(RiseMidTime);
  s.RiseTime = float(RiseTime);
  s.FallMiddleTime = float(FallMidTime);
  s.FallTime = float(FallTime);
  s.EdgePolarity = float(PulsePolarity);
  s.WidthCentre = float(PulseCentreTime);
  s.Width = float(PulseWidth);
  s.Period = float(PulsePeriod);
  s.Delay = float(PulseDelay);
  s.PeriodFirstEdgeTime = float(PeriodStartTime);
  s.PowerMouseProbing = float(PowerMouseProbing);
  s.PowerStart = float(PowerStartTime);
  s.PowerEnd = float(PowerEndTime);
  s.AveragesReport = float(ShowAverages);
  s.AveragesStart = float(AveragesStartTime);
  s.AveragesEnd = float(AveragesEndTime);
  s.PulseSignal = PulseSignal;
  s.ReferenceSignal = PulseReferenceSignal;
  s.PulseRun = PulseRun;
  s.VoltageSignal = PowerVoltageSignal;
  s.CurrentSignal = PowerCurrentSignal;
  s.Component = PowerComponent;
  s.PowerRun = PowerRun;
  s.AveragesSignal = AveragesSignal;
  s.AveragesRun = AveragesRun;
  s.LastText = ExtraSetting;
  return s;
}

void TCMathFunctionData::Serialize(vel::Archive& ar) {
  // This order is the stored layout, so reordering the list would put saved values into the wrong
  // fields.
  for (int32_t* value : {&FunctionCode, &OperatorCode, &SignalA, &SignalB, &MagnitudeDisplay,
                         &PhaseDisplay, &CalculatorEnabled, &SourcePlotType, &Spare})
    ar.Transfer(*value);
}

void TCGainPhaseMargin::Serialize(vel::Archive&) {}
