/*
 * Shows the temperature sweep and the circuit temperature, holding sweep fields in private members
 * between Record and the controls. The circuit temperature bypasses Record: the sheet sets it
 * beforehand and takes it back only if its text was edited.
 */
#include "simulation/setup/temperature_setup.h"

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using TemperaturePage = TCTemperatureSetup;

const vel::PageFormTable kTemperatureForm = TCSetupPage::MakeForm(
    7,
    {{"Temperature Sweep Values",
      {{K::kField, "Start :", TemperaturePage::kStart},
       {K::kField, "Stop:", TemperaturePage::kStop},
       {K::kField, "Step/# Points:", TemperaturePage::kStep}}},
     {"Sweep Type", {{K::kRadio, "Decades", TemperaturePage::kDecades}, {K::kRadio, "Linear", TemperaturePage::kLinear}}},
     {nullptr,
      {{K::kCheck, "Enable temperature sweep", TemperaturePage::kEnable},
       {K::kField, "Temperature:", TemperaturePage::kTemperature}}},
     {"Notes", {{K::kNote, "Use Parameter tab for multi-run sweeps"}}},
     {"Sweep Type", {{K::kNote, "DC voltages and currents verses temperature"}}}});

}  // namespace

const vel::PageFormTable& TCTemperatureSetup::FormTable() const { return kTemperatureForm; }

bool TCTemperatureSetup::OnInitDialog() {
  // The page has two sweep kinds, 0 for decades and 1 for linear, so a stored 2 is shown as
  // linear.
  if (Record.Sweep.Kind != 0) Record.Sweep.Kind = 1;
  start_ = Record.Sweep.Start;
  stop_ = Record.Sweep.Stop;
  step_ = Record.Sweep.Step;
  kind_ = Record.Sweep.Kind;
  enable_ = Record.Sweep.Enabled;
  UpdateData(false);
  // Taken after UpdateData has put the formatted text into the control. Taken earlier, it would
  // differ from the shown text and OnOK would report an edit nobody made.
  shownTemperature_ = TextOf(kTemperature);
  edited_ = false;
  return true;
}

void TCTemperatureSetup::OnOK() {
  // Read while the controls are there: the sheet gathers after its host
  // has gone.
  edited_ = IsCreated() && TextOf(kTemperature) != shownTemperature_;
}

void TCTemperatureSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, start_);
  DDX_SpiceValue(dx, kStop, stop_);
  DDX_SpiceValue(dx, kStep, step_);
  DDX_RadioKeep(dx, {kDecades, kLinear}, kind_);
  DDX_Check(dx, kEnable, enable_);
  DDX_SpiceValue(dx, kTemperature, Temperature);
}

void TCTemperatureSetup::StoreValues() {
  Record.Sweep.Start = start_;
  Record.Sweep.Stop = stop_;
  Record.Sweep.Step = step_;
  Record.Sweep.Kind = kind_;
  Record.Sweep.Enabled = enable_;
  // No control sets the target, so every store writes 1, whatever the record held before.
  Record.Sweep.SweepTarget = 1;
}
