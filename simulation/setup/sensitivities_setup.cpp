#include "simulation/setup/sensitivities_setup.h"

namespace {
constexpr TCControlRow kSensitivityRows[] = {
    {TCSensitivitiesSetup::kEnableDC, TCControlKind::kCheck, "Enable DC"},
    {TCSensitivitiesSetup::kDCOutput, TCControlKind::kList, "Output (DC Sensitivity)"},
    {TCSensitivitiesSetup::kEnableAC, TCControlKind::kCheck, "Enable AC"},
    {TCSensitivitiesSetup::kACOutput, TCControlKind::kList, "Output (AC Sensitivity)"},
};
}  // namespace

std::span<const TCControlRow> TCSensitivitiesSetup::ControlTable() const {
  return kSensitivityRows;
}

void TCSensitivitiesSetup::OnInitDialog() {
  enableDC_ = Record.EnableDC;
  enableAC_ = Record.EnableAC;
  dcOutput_ = Record.DCOutput;
  acOutput_ = Record.ACOutput;
  spareA_ = Record.SpareA;
  spareB_ = Record.SpareB;
  UpdateData(false);
  FillOutputLists();
}

void TCSensitivitiesSetup::FillOutputLists() {
  TCSetupControls& controls = Controls();
  controls.ResetContent(kACOutput);
  controls.ResetContent(kDCOutput);
  controls.Reserve(kACOutput, EntriesOf(ACOutputs).size());
  controls.Reserve(kDCOutput, EntriesOf(DCOutputs).size());
  for (const TCOutput& entry : EntriesOf(ACOutputs)) controls.AddString(kACOutput, entry.Name);
  controls.SelectExact(kACOutput, acOutput_);
  for (const TCOutput& entry : EntriesOf(DCOutputs)) controls.AddString(kDCOutput, entry.Name);
  controls.SelectExact(kDCOutput, dcOutput_);
}

bool TCSensitivitiesSetup::DoDataExchange(bool save) {
  ExchangeCheck(save, kEnableDC, enableDC_);
  ExchangeCheck(save, kEnableAC, enableAC_);
  return true;
}

void TCSensitivitiesSetup::OnEnableDC() {
  if (enableDC_ == 0) {
    Controls()[kEnableAC].Checked = 0;
    enableAC_ = 0;
  }
  ExchangeCheck(true, kEnableDC, enableDC_);
}

void TCSensitivitiesSetup::OnEnableAC() {
  if (enableAC_ == 0) {
    Controls()[kEnableDC].Checked = 0;
    enableDC_ = 0;
  }
  ExchangeCheck(true, kEnableAC, enableAC_);
}

void TCSensitivitiesSetup::OnCommand(int id) {
  switch (id) {
    case kEnableDC: OnEnableDC(); break;
    case kEnableAC: OnEnableAC(); break;
    case kDCOutput: Record.DCOutputIndex = Controls()[kDCOutput].Selection; break;
    case kACOutput: Record.ACOutputIndex = Controls()[kACOutput].Selection; break;
    default: break;
  }
}

void TCSensitivitiesSetup::StoreOutput(int listId, std::string& name, int32_t& index) {
  const TCControlState& list = Controls()[listId];
  if (list.Selection < 0 || list.Selection >= static_cast<int>(list.Items.size())) return;
  name = list.Items[static_cast<size_t>(list.Selection)];
  index = list.Selection;
}

void TCSensitivitiesSetup::StoreValues() {
  Record.EnableDC = enableDC_;
  Record.EnableAC = enableAC_;
  StoreOutput(kDCOutput, Record.DCOutput, Record.DCOutputIndex);
  StoreOutput(kACOutput, Record.ACOutput, Record.ACOutputIndex);
  Record.SpareA = spareA_;
  Record.SpareB = spareB_;
}
