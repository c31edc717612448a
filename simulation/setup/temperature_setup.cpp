#include "simulation/setup/temperature_setup.h"

namespace {
constexpr TCControlRow kTemperatureRows[] = {
    {TCTemperatureSetup::kStart, TCControlKind::kEdit, "Start :"},
    {TCTemperatureSetup::kStop, TCControlKind::kEdit, "Stop:"},
    {TCTemperatureSetup::kStep, TCControlKind::kEdit, "Step/# Points:"},
    {TCTemperatureSetup::kDecades, TCControlKind::kRadio, "Decades", 1},
    {TCTemperatureSetup::kLinear, TCControlKind::kRadio, "Linear", 1},
    {TCTemperatureSetup::kEnable, TCControlKind::kCheck, "Enable temperature sweep"},
    {TCTemperatureSetup::kTemperature, TCControlKind::kEdit, "Temperature:"},
    {0, TCControlKind::kLabel, "Use Parameter tab for multi-run sweeps"},
    {0, TCControlKind::kLabel, "DC voltages and currents verses temperature"},
};
}  // namespace

std::span<const TCControlRow> TCTemperatureSetup::ControlTable() const { return kTemperatureRows; }

bool TCTemperatureSetup::OnInitDialog() {
  if (Record.Sweep.Kind != 0) Record.Sweep.Kind = 1;
  start_ = Record.Sweep.Start;
  stop_ = Record.Sweep.Stop;
  step_ = Record.Sweep.Step;
  kind_ = Record.Sweep.Kind;
  enable_ = Record.Sweep.Enabled;
  UpdateData(false);
  shownTemperature_ = TextOf(kTemperature);
  edited_ = false;
  return true;
}

void TCTemperatureSetup::OnOK() {
  // Read while the controls are there: the sheet gathers after its host
  // has gone.
  edited_ = IsCreated() && TextOf(kTemperature) != shownTemperature_;
}

bool TCTemperatureSetup::ExchangeValues(bool save) {
  if (!ExchangeValue(save, kStart, start_) || !ExchangeValue(save, kStop, stop_) ||
      !ExchangeValue(save, kStep, step_)) {
    return false;
  }
  ExchangeRadio(save, {kDecades, kLinear}, kind_);
  ExchangeCheck(save, kEnable, enable_);
  return ExchangeValue(save, kTemperature, Temperature);
}

void TCTemperatureSetup::StoreValues() {
  Record.Sweep.Start = start_;
  Record.Sweep.Stop = stop_;
  Record.Sweep.Step = step_;
  Record.Sweep.Kind = kind_;
  Record.Sweep.Enabled = enable_;
  Record.Sweep.SweepTarget = 1;
}
