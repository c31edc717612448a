#include "simulation/setup/transient_setup.h"

#include "results/model/waveform_analysis_data.h"
#include "simulation/setup/transient_frequency_target.h"

namespace {
constexpr TCControlRow kTransientRows[] = {
    {TCTransientSetup::kStart, TCControlKind::kEdit, "Print start time:"},
    {TCTransientSetup::kStop, TCControlKind::kEdit, "Print stop time:"},
    {TCTransientSetup::kMaxStep, TCControlKind::kEdit, "Max. time step"},
    {TCTransientSetup::kEnable, TCControlKind::kCheck, "Enable Sweep"},
    {TCTransientSetup::kInitialConditions, TCControlKind::kCheck, "Use Initial Conditions"},
    {TCTransientSetup::kLinearize, TCControlKind::kCheck, "Linearize transient data for fft"},
    {TCTransientSetup::kAutoFFT, TCControlKind::kCheck, "Auto Calculate FFT"},
    {TCTransientSetup::kTestpointFFT, TCControlKind::kCheck, "Calculate FFT for testpoints only"},
    {TCTransientSetup::kMarching, TCControlKind::kCheck, "Enable marching waveforms"},
    {TCTransientSetup::kFullScale, TCControlKind::kCheck, "Full scale marching x-axis"},
    {TCTransientSetup::kRealTime, TCControlKind::kCheck, "Enable real time component changes"},
    {TCTransientSetup::kCollated, TCControlKind::kEdit, "Collated Parameter Plot Test Time:"},
    {TCTransientSetup::kAverageFrequency, TCControlKind::kCheck, "Enable average frequency"},
    {TCTransientSetup::kPositiveEdge, TCControlKind::kRadio, "Positive edge", 1},
    {TCTransientSetup::kNegativeEdge, TCControlKind::kRadio, "Negative edge", 1},
    {TCTransientSetup::kCrossing, TCControlKind::kEdit, "Xing V/I value"},
    {TCTransientSetup::kFirstCycle, TCControlKind::kEdit, "First cycle count"},
    {TCTransientSetup::kLastCycle, TCControlKind::kEdit, "Last cycle count"},
    {TCTransientSetup::kOutputNode, TCControlKind::kCombo, "Output node:"},
    {TCTransientSetup::kCalculate, TCControlKind::kButton, "Calculate"},
    {0, TCControlKind::kLabel, "Start time is usually 0"},
    {0, TCControlKind::kLabel,
     "In general, make max step size < 1/10 of signal period, or smaller for a smoother graph "
     "waveform, however too many points slows simulation"},
};
}  // namespace

std::span<const TCControlRow> TCTransientSetup::ControlTable() const { return kTransientRows; }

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
  FillList(kOutputNode, NamesOf(PoleZeroNodes));
  SelectExact(kOutputNode, OutputNode);
  return true;
}

bool TCTransientSetup::ExchangeValues(bool save) {
  if (!ExchangeValue(save, kStart, start_) || !ExchangeValue(save, kStop, stop_) ||
      !ExchangeValue(save, kMaxStep, maxStep_)) {
    return false;
  }
  ExchangeCheck(save, kEnable, enable_);
  ExchangeCheck(save, kInitialConditions, initialConditions_);
  ExchangeCheck(save, kLinearize, linearize_);
  ExchangeCheck(save, kAutoFFT, AutoFFT);
  ExchangeCheck(save, kTestpointFFT, TestpointFFT);
  ExchangeCheck(save, kMarching, marching_);
  ExchangeCheck(save, kFullScale, fullScale_);
  ExchangeCheck(save, kRealTime, realTime_);
  ExchangeText(save, kCollated, CollatedTime);
  ExchangeCheck(save, kAverageFrequency, AverageFrequency);
  ExchangeRadio(save, {kPositiveEdge, kNegativeEdge}, Edge);
  if (!ExchangeValue(save, kCrossing, Crossing) ||
      !ExchangeUnsigned(save, kFirstCycle, FirstCycle) ||
      !ExchangeUnsigned(save, kLastCycle, LastCycle)) {
    return false;
  }
  ExchangeText(save, kOutputNode, OutputNode);
  return true;
}

void TCTransientSetup::StoreValues() {
  if (maxStep_ == 0.0) maxStep_ = (stop_ - start_) / 50.0;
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
  Record.FlagsValid = 1;
}

void TCTransientSetup::OnCommand(int id) {
  if (id == kCalculate) OnCalculateFrequency();
}

void TCTransientSetup::OnCalculateFrequency() {
  if (Target == nullptr) return;
  if (!UpdateData(true)) return;
  TCWaveformAnalyisisData settings;
  settings.FrequencyEnabled = AverageFrequency != 0 ? 1 : 0;
  settings.FrequencyLevel = Crossing;
  settings.FirstCrossing = static_cast<int32_t>(FirstCycle);
  settings.LastCrossing = static_cast<int32_t>(LastCycle);
  settings.FrequencyEdge = Edge == 1 ? -1 : 1;
  Target->SetTransientFrequencySettings(settings);
}
