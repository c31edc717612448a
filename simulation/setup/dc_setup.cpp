#include "simulation/setup/dc_setup.h"

namespace {
constexpr TCControlRow kDCRows[] = {
    {TCDCSetup::kStart, TCControlKind::kEdit, "Start V/I:"},
    {TCDCSetup::kStop, TCControlKind::kEdit, "Stop V/I:"},
    {TCDCSetup::kStep, TCControlKind::kEdit, "V/I Steps:  No.Points:"},
    {TCDCSetup::kDecades, TCControlKind::kRadio, "Decades", 1},
    {TCDCSetup::kLinear, TCControlKind::kRadio, "Linear", 1},
    {TCDCSetup::kEnable, TCControlKind::kCheck, "Enable DC Sweep"},
    {TCDCSetup::kSource, TCControlKind::kCombo, "Source"},
    {TCDCSetup::kOperatingPoint, TCControlKind::kCheck, "Enable operating point"},
    {TCDCSetup::kDeviceOperatingPoints, TCControlKind::kCheck, "Display Device Operating Points"},
    {TCDCSetup::kCollated, TCControlKind::kEdit, "Collated Parameter Plot Test Vo/Io:"},
    {0, TCControlKind::kLabel, "Use parameter sweep setup dialog for nested dc sweeps."},
};
}  // namespace

std::span<const TCControlRow> TCDCSetup::ControlTable() const { return kDCRows; }

bool TCDCSetup::OnInitDialog() {
  if (Record.Sweep1.Kind < 0) Record.Sweep1.Kind = 1;
  start_ = Record.Sweep1.Start;
  stop_ = Record.Sweep1.Stop;
  step_ = Record.Sweep1.Step;
  kind_ = Record.Sweep1.Kind;
  enable_ = Record.Sweep1.Enabled;
  operatingPoint_ = Record.OperatingPoint;
  deviceOperatingPoints_ = Record.ShowDeviceOperatingPoints;
  source_ = Record.Source1;
  UpdateData(false);
  std::vector<std::string> names = NamesOf(Sources);
  const std::vector<TCSelectParameter> noEntries;
  for (const TCSelectParameter& entry : Parametric != nullptr ? Parametric->Entries : noEntries) {
    if (!entry.ComponentName.empty() &&
        (entry.ComponentName.front() == 'r' || entry.ComponentName.front() == 'R')) {
      names.push_back(entry.ComponentName);
    }
  }
  FillList(kSource, names);
  SelectExact(kSource, source_);
  return true;
}

bool TCDCSetup::ExchangeValues(bool save) {
  if (!ExchangeValue(save, kStart, start_) || !ExchangeValue(save, kStop, stop_) ||
      !ExchangeValue(save, kStep, step_)) {
    return false;
  }
  ExchangeRadio(save, {kDecades, kLinear}, kind_);
  ExchangeCheck(save, kEnable, enable_);
  ExchangeText(save, kSource, source_);
  ExchangeCheck(save, kOperatingPoint, operatingPoint_);
  ExchangeCheck(save, kDeviceOperatingPoints, deviceOperatingPoints_);
  ExchangeText(save, kCollated, CollatedDCValue);
  return true;
}

void TCDCSetup::StoreValues() {
  Record.Sweep1.Kind = kind_;
  Record.Sweep1.Enabled = enable_;
  Record.Sweep1.Start = start_;
  Record.Sweep1.Stop = stop_;
  Record.Sweep1.Step = step_;
  Record.OperatingPoint = operatingPoint_;
  Record.ShowDeviceOperatingPoints = deviceOperatingPoints_;
  Record.Source1 = source_;
}
