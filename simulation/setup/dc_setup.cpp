/*
 * Runs the DC page between its Record and the controls. OnInitDialog loads private working copies
 * and builds the source list, DoDataExchange moves the copies to and from the controls, and
 * StoreValues writes them back to Record. The collated value takes no part in Record: it is
 * exchanged directly with the public member.
 */
#include "simulation/setup/dc_setup.h"

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using DcPage = TCDCSetup;

const vel::PageFormTable kDCForm = TCSetupPage::MakeForm(
    0,
    {{nullptr,
      {{K::kField, "Start V/I:", DcPage::kStart},
       {K::kField, "Stop V/I:", DcPage::kStop},
       {K::kField, "V/I Steps:  No.Points:", DcPage::kStep}}},
     {"Sweep1 Type", {{K::kRadio, "Decades", DcPage::kDecades}, {K::kRadio, "Linear", DcPage::kLinear}}},
     {nullptr,
      {{K::kCheck, "Enable DC Sweep", DcPage::kEnable},
       {K::kNote, "Source"},
       {.kind = K::kCombo, .id = DcPage::kSource, .editable = true},
       {K::kCheck, "Enable operating point", DcPage::kOperatingPoint},
       {K::kCheck, "Display Device Operating Points", DcPage::kDeviceOperatingPoints},
       {K::kField, "Collated Parameter Plot Test Vo/Io:", DcPage::kCollated},
       {K::kNote, "Use parameter sweep setup dialog for nested dc sweeps."}}}});

}  // namespace

const vel::PageFormTable& TCDCSetup::FormTable() const { return kDCForm; }

bool TCDCSetup::OnInitDialog() {
  // A negative kind matches neither radio button, so it becomes 1, Linear. The change is made in
  // Record itself, before anything is stored from the page.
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
  // Stands in for the entries when Parametric is null, so the loop simply runs zero times.
  const std::vector<TCSelectParameter> noEntries;
  for (const TCSelectParameter& entry : Parametric != nullptr ? Parametric->Entries : noEntries) {
    // The empty test must come first, since front() on an empty string is undefined. "R1" and
    // "rload" are offered as sources, "C1" is not.
    if (!entry.ComponentName.empty() &&
        (entry.ComponentName.front() == 'r' || entry.ComponentName.front() == 'R')) {
      names.push_back(entry.ComponentName);
    }
  }
  FillList(kSource, names);
  // Follows FillList, because the stored source can only be matched against a list that is already
  // filled.
  SelectExact(kSource, source_);
  return true;
}

void TCDCSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, start_);
  DDX_SpiceValue(dx, kStop, stop_);
  DDX_SpiceValue(dx, kStep, step_);
  // Decades is 0 and Linear is 1. There is no octave choice here, so Linear has a different number
  // than on the AC page, where it is 2.
  DDX_RadioKeep(dx, {kDecades, kLinear}, kind_);
  DDX_Check(dx, kEnable, enable_);
  DDX_Text(dx, kSource, source_);
  DDX_Check(dx, kOperatingPoint, operatingPoint_);
  DDX_Check(dx, kDeviceOperatingPoints, deviceOperatingPoints_);
  DDX_Text(dx, kCollated, CollatedDCValue);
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
