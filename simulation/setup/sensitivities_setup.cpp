/*
 * Runs the sensitivity page, which loads Record into page values, fills the two output lists and
 * writes the choices back. The check boxes go through DoDataExchange, while the lists are read
 * straight from the controls. Picking a list entry updates its index in Record at once; the
 * matching name waits for StoreValues.
 */
#include "simulation/setup/sensitivities_setup.h"

namespace {

using K = vel::FormRowKind;
using SensitivityPage = TCSensitivitiesSetup;

const vel::PageFormTable kSensitivityForm = TCSetupPage::MakeForm(
    5,
    {{"DC Sensitivity",
      {{K::kCheck, "Enable DC", SensitivityPage::kEnableDC},
       {K::kNote, "Output"},
       {K::kListBox, nullptr, SensitivityPage::kDCOutput}}},
     {"AC Sensitivity",
      {{K::kCheck, "Enable AC", SensitivityPage::kEnableAC},
       {K::kNote, "Output"},
       {K::kListBox, nullptr, SensitivityPage::kACOutput}}}});

}  // namespace

const vel::PageFormTable& TCSensitivitiesSetup::FormTable() const { return kSensitivityForm; }

bool TCSensitivitiesSetup::OnInitDialog() {
  enableDC_ = Record.EnableDC;
  enableAC_ = Record.EnableAC;
  dcOutput_ = Record.DCOutput;
  acOutput_ = Record.ACOutput;
  spareA_ = Record.SpareA;
  spareB_ = Record.SpareB;
  UpdateData(false);
  // The stored names must be loaded by now, because FillOutputLists uses them to select the
  // entries.
  FillOutputLists();
  return true;
}

void TCSensitivitiesSetup::FillOutputLists() {
  FillList(kACOutput, NamesOf(ACOutputs));
  SelectExact(kACOutput, acOutput_);
  FillList(kDCOutput, NamesOf(DCOutputs));
  SelectExact(kDCOutput, dcOutput_);
}

void TCSensitivitiesSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Check(dx, kEnableDC, enableDC_);
  DDX_Check(dx, kEnableAC, enableAC_);
}

// The boxes exclude each other: switching one on switches the other off.
void TCSensitivitiesSetup::OnEnable(int id, int32_t& enable, int otherId, int32_t& other) {
  // The value still holds the state before the click, so 0 means the box is being switched on.
  // With DC at 0 and AC at 1, a click on DC first clears AC, then the exchange below reads DC as
  // 1. That exchange covers the clicked box alone.
  if (enable == 0) {
    Ctl().SetCheck(otherId, false);
    other = 0;
  }
  vel::DataExchange dx(Ctl(), true);
  DDX_Check(dx, id, enable);
}

void TCSensitivitiesSetup::OnEnableDC() { OnEnable(kEnableDC, enableDC_, kEnableAC, enableAC_); }

void TCSensitivitiesSetup::OnEnableAC() { OnEnable(kEnableAC, enableAC_, kEnableDC, enableDC_); }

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
  // A stored name that the list does not offer leaves nothing selected, and this return then keeps
  // that name in Record.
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
