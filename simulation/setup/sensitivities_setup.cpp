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

bool TCSensitivitiesSetup::OnInitDialog() {
  enableDC_ = Record.EnableDC;
  enableAC_ = Record.EnableAC;
  dcOutput_ = Record.DCOutput;
  acOutput_ = Record.ACOutput;
  spareA_ = Record.SpareA;
  spareB_ = Record.SpareB;
  UpdateData(false);
  FillOutputLists();
  return true;
}

void TCSensitivitiesSetup::FillOutputLists() {
  FillList(kACOutput, NamesOf(ACOutputs));
  SelectExact(kACOutput, acOutput_);
  FillList(kDCOutput, NamesOf(DCOutputs));
  SelectExact(kDCOutput, dcOutput_);
}

bool TCSensitivitiesSetup::ExchangeValues(bool save) {
  ExchangeCheck(save, kEnableDC, enableDC_);
  ExchangeCheck(save, kEnableAC, enableAC_);
  return true;
}

void TCSensitivitiesSetup::OnEnableDC() {
  if (enableDC_ == 0) {
    Ctl().SetCheck(kEnableAC, false);
    enableAC_ = 0;
  }
  ExchangeCheck(true, kEnableDC, enableDC_);
}

void TCSensitivitiesSetup::OnEnableAC() {
  if (enableAC_ == 0) {
    Ctl().SetCheck(kEnableDC, false);
    enableDC_ = 0;
  }
  ExchangeCheck(true, kEnableAC, enableAC_);
}

void TCSensitivitiesSetup::OnCommand(int id) {
  switch (id) {
    case kEnableDC: OnEnableDC(); break;
    case kEnableAC: OnEnableAC(); break;
    case kDCOutput: Record.DCOutputIndex = Ctl().GetListSelection(kDCOutput); break;
    case kACOutput: Record.ACOutputIndex = Ctl().GetListSelection(kACOutput); break;
    default: break;
  }
}

void TCSensitivitiesSetup::StoreOutput(int listId, std::string& name, int32_t& index) {
  const int selection = Ctl().GetListSelection(listId);
  if (selection < 0 || static_cast<size_t>(selection) >= Ctl().GetListRowCount(listId)) return;
  name = EntryText(listId, selection);
  index = selection;
}

void TCSensitivitiesSetup::StoreValues() {
  Record.EnableDC = enableDC_;
  Record.EnableAC = enableAC_;
  StoreOutput(kDCOutput, Record.DCOutput, Record.DCOutputIndex);
  StoreOutput(kACOutput, Record.ACOutput, Record.ACOutputIndex);
  Record.SpareA = spareA_;
  Record.SpareB = spareB_;
}
