#include "simulation/setup/ac_setup.h"

namespace {
constexpr TCControlRow kACRows[] = {
    {TCACSetup::kStartLabel, TCControlKind::kLabel, "Start Frequency:"},
    {TCACSetup::kStart, TCControlKind::kEdit, ""},
    {TCACSetup::kStopLabel, TCControlKind::kLabel, "Stop Frequency:"},
    {TCACSetup::kStop, TCControlKind::kEdit, ""},
    {TCACSetup::kStepLabel, TCControlKind::kLabel, "Points:"},
    {TCACSetup::kStep, TCControlKind::kEdit, ""},
    {TCACSetup::kDecades, TCControlKind::kRadio, "Decades", 1},
    {TCACSetup::kOctaves, TCControlKind::kRadio, "Octaves", 1},
    {TCACSetup::kLinear, TCControlKind::kRadio, "Linear", 1},
    {TCACSetup::kEnable, TCControlKind::kCheck, "Enable AC Sweep"},
    {TCACSetup::kSource, TCControlKind::kCombo, "Analysis Source"},
    {TCACSetup::kZeroPhase, TCControlKind::kEdit, "Zero phase"},
    {TCACSetup::kPlotEnable, TCControlKind::kCheck, "Enable LG or Z graph plot"},
    {TCACSetup::kLoopGain, TCControlKind::kRadio, "Loop Gain", 2},
    {TCACSetup::kNodeImpedance, TCControlKind::kRadio, "Node Impedance (Z0)", 2},
    {TCACSetup::kCollated, TCControlKind::kEdit, "Collated Parameter Frequency:"},
    {TCACSetup::kModeDevice, TCControlKind::kRadio, "Device", 3},
    {TCACSetup::kModeFrequency, TCControlKind::kRadio, "Frequency", 3},
    {TCACSetup::kRefDes, TCControlKind::kEdit, "Ref Des:"},
    {TCACSetup::kDeviceFrequency, TCControlKind::kEdit, "Freq: (Hz)"},
    {0, TCControlKind::kLabel, "FFT's on Frequency data must use the Linear sweep mode"},
    {0, TCControlKind::kLabel,
     "Zero phase is the phase used as the net zero phase point, typically -180 degrees"},
    {0, TCControlKind::kLabel, "For Device Sweeps, Stop/Start is Device value, Dev = R,L,C,VDC,IDC"},
};

bool IsCurrentSourceName(const std::string& name) {
  return !name.empty() && (name.front() == 'I' || name.front() == 'i');
}
}  // namespace

std::span<const TCControlRow> TCACSetup::ControlTable() const { return kACRows; }

void TCACSetup::UpdateSweepLabels() {
  bool device = SweepMode == 1;
  Ctl().SetText(kStartLabel, device ? "Param Start" : "Start Frequency");
  Ctl().SetText(kStopLabel, device ? "Param Stop" : "Stop Frequency");
  Ctl().SetText(kStepLabel, kind_ == 2 ? "# Points" : kind_ == 1 ? "# Points/Oct" : "# Points/Dec");
}

bool TCACSetup::OnInitDialog() {
  enable_ = Record.Sweep.Enabled;
  kind_ = Record.Sweep.Kind;
  start_ = Record.Sweep.Start;
  stop_ = Record.Sweep.Stop;
  step_ = Record.Sweep.Step;
  UpdateSweepLabels();
  UpdateData(false);
  // The stored source stays in the field even when the list does not offer it.
  std::vector<std::string> names;
  names.reserve(EntriesOf(Sources).size() + 1);
  names.push_back("None");
  for (const TCOutput& entry : EntriesOf(Sources)) {
    if (!IsCurrentSourceName(entry.Name)) names.push_back(entry.Name);
  }
  FillList(kSource, names);
  SelectExact(kSource, AnalysisSource);
  return true;
}

bool TCACSetup::ExchangeValues(bool save) {
  if (!ExchangeValue(save, kStart, start_) || !ExchangeValue(save, kStop, stop_) ||
      !ExchangeValue(save, kStep, step_)) {
    return false;
  }
  ExchangeRadio(save, {kDecades, kOctaves, kLinear}, kind_);
  ExchangeCheck(save, kEnable, enable_);
  ExchangeText(save, kSource, AnalysisSource);
  if (!ExchangeNumber(save, kZeroPhase, ZeroPhase)) return false;
  ExchangeCheck(save, kPlotEnable, PlotEnable);
  ExchangeRadio(save, {kLoopGain, kNodeImpedance}, Choice);
  ExchangeText(save, kCollated, CollatedFrequency);
  ExchangeRadio(save, {kModeFrequency, kModeDevice}, SweepMode);
  ExchangeText(save, kRefDes, RefDes);
  ExchangeText(save, kDeviceFrequency, DeviceFrequency);
  return true;
}

void TCACSetup::OnCommand(int id) {
  switch (id) {
    case kDecades: case kOctaves: case kLinear: case kModeFrequency: case kModeDevice:
      if (!UpdateData(true)) return;
      UpdateSweepLabels();
      UpdateData(false);
      break;
    default:
      break;
  }
}

void TCACSetup::StoreSweepValues() {
  Record.Sweep.Enabled = enable_;
  Record.Sweep.Start = start_;
  Record.Sweep.Stop = stop_;
  Record.Sweep.Step = step_;
}

void TCACSetup::StoreValues() {
  StoreSweepValues();
  Record.Sweep.Kind = kind_;
}

void TCACSetup::OnOK() {
  if (IsCreated()) StoreSweepValues();
}
