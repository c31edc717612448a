/*
 * Moves the transient settings between the record and the controls, and hands the
 * average-frequency settings to a target on request. Sweep fields and switches pass through
 * private members, loaded when the page opens and written back by StoreValues. The FFT, cycle,
 * edge and crossing values are public members that bypass the record, because the sheet keeps them
 * in spare slots. The Calculate button sends its values at once, without waiting for OK.
 */
#include "simulation/setup/transient_setup.h"

#include "foundation/spice_value.h"
#include "results/model/waveform_analysis_data.h"
#include "simulation/setup/transient_frequency_target.h"

namespace {

using K = vel::FormRowKind;
using TransientPage = TCTransientSetup;

const vel::PageFormTable kTransientForm = TCSetupPage::MakeForm(
    3,
    {{nullptr,
      {{K::kField, "Print start time:", TransientPage::kStart},
       {K::kField, "Print stop time:", TransientPage::kStop},
       {K::kField, "Max. time step", TransientPage::kMaxStep},
       {K::kCheck, "Enable Sweep", TransientPage::kEnable},
       {K::kCheck, "Use Initial Conditions", TransientPage::kInitialConditions},
       {K::kCheck, "Linearize transient data for fft", TransientPage::kLinearize},
       {K::kCheck, "Auto Calculate FFT", TransientPage::kAutoFFT},
       {K::kCheck, "Calculate FFT for testpoints only", TransientPage::kTestpointFFT},
       {K::kCheck, "Enable marching waveforms", TransientPage::kMarching},
       {K::kCheck, "Full scale marching x-axis", TransientPage::kFullScale},
       {K::kCheck, "Enable real time component changes", TransientPage::kRealTime},
       {K::kField, "Collated Parameter Plot Test Time:", TransientPage::kCollated}}},
     {"Frequency Calculator",
      {{K::kCheck, "Enable average frequency", TransientPage::kAverageFrequency},
       {K::kRadio, "Positive edge", TransientPage::kPositiveEdge},
       {K::kRadio, "Negative edge", TransientPage::kNegativeEdge},
       {K::kField, "Xing V/I value", TransientPage::kCrossing},
       {K::kField, "First cycle count", TransientPage::kFirstCycle},
       {K::kField, "Last cycle count", TransientPage::kLastCycle},
       {K::kNote, "Output node:"},
       {.kind = K::kCombo, .id = TransientPage::kOutputNode, .editable = true},
       {K::kButton, "Calculate", TransientPage::kCalculate}}},
     {nullptr,
      {{K::kNote, "Start time is usually 0"},
       {K::kNote,
        "In general, make max step size < 1/10 of signal period, or smaller for a smoother graph "
        "waveform, however too many points slows simulation"}}}});

}  // namespace

const vel::PageFormTable& TCTransientSetup::FormTable() const { return kTransientForm; }

// Loads only what lives in Record; the sheet has to set the public members before the page opens,
// since UpdateData shows them too.
bool TCTransientSetup::OnInitDialog() {
  start_ = Record.Sweep.Start;
  stop_ = Record.Sweep.Stop;
  enable_ = Record.Sweep.Enabled;
  maxStep_ = Record.MaxStep;
  initialConditions_ = Record.UseInitialConditions;
  linearize_ = Record.LinearizeForFFT;
  marching_ = Record.MarchingWaveforms;
  fullScale_ = Record.FullScaleMarching;
  realTime_ = Record.RealTimeChanges;
  UpdateData(false);
  // The combo gets its node names before the stored node is looked up among them.
  FillList(kOutputNode, NamesOf(PoleZeroNodes));
  SelectExact(kOutputNode, OutputNode);
  return true;
}

// Serves both directions: UpdateData(false) fills the controls from these members and
// UpdateData(true) reads them back.
void TCTransientSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, start_);
  DDX_SpiceValue(dx, kStop, stop_);
  DDX_SpiceValue(dx, kMaxStep, maxStep_);
  DDX_Check(dx, kEnable, enable_);
  DDX_Check(dx, kInitialConditions, initialConditions_);
  DDX_Check(dx, kLinearize, linearize_);
  DDX_Check(dx, kAutoFFT, AutoFFT);
  DDX_Check(dx, kTestpointFFT, TestpointFFT);
  DDX_Check(dx, kMarching, marching_);
  DDX_Check(dx, kFullScale, fullScale_);
  DDX_Check(dx, kRealTime, realTime_);
  DDX_Text(dx, kCollated, CollatedTime);
  DDX_Check(dx, kAverageFrequency, AverageFrequency);
  // The value is the position in this list, so the order gives 0 for positive and 1 for negative.
  DDX_RadioKeep(dx, {kPositiveEdge, kNegativeEdge}, Edge);
  DDX_SpiceValue(dx, kCrossing, Crossing);
  DDX_Unsigned(dx, kFirstCycle, FirstCycle);
  DDX_Unsigned(dx, kLastCycle, LastCycle);
  DDX_Text(dx, kOutputNode, OutputNode);
}

void TCTransientSetup::StoreValues() {
  // A step of exactly 0 is replaced by a fiftieth of the print interval: start 0 and stop 0.005
  // give 0.0001. Equal start and stop times leave it at 0.
  if (maxStep_ == 0.0) maxStep_ = (stop_ - start_) / 50.0;
  // The sweep step and the maximum step are kept equal; the page has one field for both.
  Record.Sweep.Step = maxStep_;
  Record.MaxStep = maxStep_;
  Record.Sweep.Start = start_;
  Record.Sweep.Stop = stop_;
  Record.Sweep.Enabled = enable_;
  Record.UseInitialConditions = initialConditions_;
  Record.LinearizeForFFT = linearize_;
  Record.MarchingWaveforms = marching_;
  Record.FullScaleMarching = fullScale_;
  Record.RealTimeChanges = realTime_;
  // Set on every store, together with the switches written above.
  Record.FlagsValid = 1;
}

void TCTransientSetup::OnCommand(int id) {
  if (id == kCalculate) OnCalculateFrequency();
}

// Reads the controls first, so the target receives what is typed now. Without a target nothing is
// read, and when a control cannot be read nothing is sent.
void TCTransientSetup::OnCalculateFrequency() {
  if (Target == nullptr) return;
  if (!UpdateData(true)) return;
  TCWaveformAnalyisisData settings;
  settings.FrequencyEnabled = AverageFrequency != 0 ? 1 : 0;
  settings.FrequencyLevel = Crossing;
  settings.FirstCrossing = static_cast<int32_t>(FirstCycle);
  settings.LastCrossing = static_cast<int32_t>(LastCycle);
  // The target takes the edge as a sign, the same form the sheet uses for its spare value: 1 on
  // the page becomes -1, anything else 1.
  settings.FrequencyEdge = Edge == 1 ? -1 : 1;
  Target->SetTransientFrequencySettings(settings);
}
