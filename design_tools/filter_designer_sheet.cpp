/*
 * Lets the user edit a filter's settings, run its design and ask for the circuit to be placed. The
 * settings live in three layers: the controls, the page's values_ and the page's Filter.
 * StoreSettings moves them inward and FormatPoleZeroList outward, so a handler that works on
 * Filter stores first and formats afterwards. The sheet copies its own records into the pages
 * before the modal run and back after it, and the installed opener does the same with its caller's
 * records.
 */
#include "design_tools/filter_designer_sheet.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/filter_designer_link.h"
#include "foundation/spice_value.h"
#include "platform/dialog_results.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

using Page = TCGlorvanicFilterPropertyPage1;

// Returns a reference into the global settings, so assigning to the call changes the page that the
// next DoModal starts on.
int32_t& LastFilterPage() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage];
}

template <size_t N>
bool IsOneOf(const int (&ids)[N], int id) {
  for (int each : ids) {
    if (each == id) return true;
  }
  return false;
}

bool IsRippleApproximation(int32_t approximation) {
  return approximation == TCGlorvanicFilter::kChebyshev || approximation == TCGlorvanicFilter::kElliptic ||
         approximation == TCGlorvanicFilter::kInverseChebyshev;
}

bool IsLadder(int32_t method) {
  return method == TCGlorvanicFilter::kLadderCLC || method == TCGlorvanicFilter::kLadderLCL;
}

// The sign is written apart from the magnitude: an imaginary part of -2 becomes " - i" and the
// text of 2, not " + i" and the text of -2.
std::string PoleLine(const TCComplexPoleZero& pole, int number) {
  const bool below = pole.Imaginary < 0;
  const std::string re = FormatSpiceValue(pole.Real);
  const std::string im = FormatSpiceValue(below ? std::fabs(pole.Imaginary) : pole.Imaginary);
  return pole.Name + " " + std::to_string(number) + " = " + re + (below ? " - i" : " + i") + im;
}

}  // namespace

// The order of the ids in each radio list matters, not their numbers: SetEnables compares the
// resulting values with the record's constants, so a button moved within its list would select
// another setting.
void TCGlorvanicFilterPropertyPage1::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_RadioKeep(dx, {kButterworth, kChebyshev, kBessel, kElliptic, kGaussian, kInverseChebyshev},
                     values_.approximation);
  vel::DDX_RadioKeep(dx, {kLowPass, kBandPass, kBandReject, kHighPass, kNotch}, values_.type);
  vel::DDX_RadioKeep(dx,
                     {kTwoPoleOpAmp, kEqualRCOpAmp, kLadderCLC, kLadderLCL, kStateVariable, kLeapFrog, kGyrator,
                      kNegativeResistor},
                     values_.method);
  DDX_SpiceValue(dx, kFrequency, values_.frequency);
  DDX_SpiceValue(dx, kBandwidth, values_.bandwidth);
  vel::DDX_Int(dx, kOrder, values_.order);
  DDX_SpiceValue(dx, kActiveRipple, values_.activeRipple);
  DDX_SpiceValue(dx, kScalingCapacitance, values_.scalingCapacitance);
  DDX_SpiceValue(dx, kScalingResistance, values_.scalingResistance);
}

bool TCGlorvanicFilterPropertyPage1::OnInitDialog() {
  if (vel::PageControls* controls = Controls()) {
    for (int id : kDisabledRadios) controls->SetEnabled(id, false);
  }
  // The boxes are filled when the page is shown.
  return true;
}

bool TCGlorvanicFilterPropertyPage1::OnSetActive() {
  LastFilterPage() = 0;
  FormatPoleZeroList();
  return true;
}

// False refuses to leave the page, which also refuses an OK, while a box holds no value.
bool TCGlorvanicFilterPropertyPage1::OnKillActive() { return StoreSettings(); }

void TCGlorvanicFilterPropertyPage1::OnCommand(int id) {
  switch (id) {
    case kCreateFilter: OnCreateFilter(); return;
    case kPlaceFilter: OnPlaceFilter(); return;
    case kEditPlaceFilter: OnEditPlaceFilter(); return;
    default: break;
  }
  if (IsOneOf(kApproximationRadios, id) || IsOneOf(kTypeRadios, id) || IsOneOf(kMethodRadios, id)) {
    // The enables follow the choice at once; nothing is designed. A box
    // that holds no value has said so and keeps the user there.
    if (StoreSettings()) FormatPoleZeroList();
  }
}

bool TCGlorvanicFilterPropertyPage1::StoreSettings() {
  vel::PageControls* controls = Controls();
  // Never shown: the filter is as it came in.
  if (controls == nullptr) return true;
  // Runs DoDataExchange towards values_. A refusal has to return before the first assignment
  // below, or Filter would be left half updated.
  if (!UpdateData(true)) return false;
  Filter.Bandwidth = values_.bandwidth;
  Filter.Frequency = values_.frequency;
  Filter.Type = values_.type;
  Filter.ScalingCapacitance = values_.scalingCapacitance;
  Filter.Order = values_.order;
  Filter.ScalingResistance = values_.scalingResistance;
  Filter.ActiveRipple = values_.activeRipple;
  Filter.Method = values_.method;
  Filter.Approximation = values_.approximation;
  // Without a selected row the text comes from the control itself and the index falls back to 0,
  // so index 0 alone does not prove that the first row was chosen. FillRippleList restores the
  // selection from the text.
  const int selected = controls->GetListSelection(kPassiveRipple);
  Filter.RippleText =
      selected >= 0 ? controls->GetListCell(kPassiveRipple, size_t(selected), 0) : controls->GetText(kPassiveRipple);
  Filter.PassiveRippleIndex = selected >= 0 ? selected : 0;
  return true;
}

void TCGlorvanicFilterPropertyPage1::FormatPoleZeroList() {
  values_.bandwidth = Filter.Bandwidth;
  values_.frequency = Filter.Frequency;
  values_.type = Filter.Type;
  values_.scalingCapacitance = Filter.ScalingCapacitance;
  values_.order = Filter.Order;
  values_.scalingResistance = Filter.ScalingResistance;
  values_.activeRipple = Filter.ActiveRipple;
  values_.method = Filter.Method;
  values_.approximation = Filter.Approximation;
  // The copy above is made even without controls; everything below writes to them. SetEnables
  // reads values_, so it too depends on that copy.
  if (Controls() == nullptr) return;
  FillLists();
  FillRippleList();
  SetEnables();
  UpdateData(false);
}

// Dereferences the controls unchecked, as does FillRippleList; FormatPoleZeroList calls both only
// after its null check.
void TCGlorvanicFilterPropertyPage1::FillLists() {
  vel::PageControls& controls = *Controls();
  std::vector<vel::PageControls::ListRow> parts;
  if (partsShown_) {
    for (const TCGlorvanicFilterData& part : Filter.Parts) {
      parts.push_back({part.Name + " = " + FormatSpiceValue(part.Value)});
    }
  }
  controls.SetListRows(kComponentValues, parts);
  std::vector<vel::PageControls::ListRow> poles;
  int number = 1;
  // The numbers start at 1 and run through the whole list; they do not restart when the name
  // changes.
  for (const TCComplexPoleZero& pole : Filter.Poles) poles.push_back({PoleLine(pole, number++)});
  controls.SetListRows(kPoleZeros, poles);
}

void TCGlorvanicFilterPropertyPage1::FillRippleList() {
  vel::PageControls& controls = *Controls();
  std::vector<vel::PageControls::ListRow> rows;
  int selected = -1;
  for (const std::string& text : Filter.RippleTexts) {
    // The row is not yet added, so the size is its index. The first of equal texts wins, and -1
    // stays when none matches, which leaves the list without a selection.
    if (selected < 0 && text == Filter.RippleText) selected = int(rows.size());
    rows.push_back({text});
  }
  controls.SetListRows(kPassiveRipple, rows);
  controls.SetListSelection(kPassiveRipple, selected);
}

void TCGlorvanicFilterPropertyPage1::SetEnables() {
  vel::PageControls* controls = Controls();
  if (controls == nullptr) return;
  bool writable[4] = {false, false, false, false};  // R, C, bandwidth, active ripple
  enum { kR, kC, kB, kRipple };
  const int32_t type = values_.type;
  const int32_t method = values_.method;
  const bool ripple = IsRippleApproximation(values_.approximation);
  // A ripple approximation opens just one of the two ripple controls: the passive list for a
  // ladder, the active box for other methods. The remaining approximations open neither.
  const bool passiveRipple = IsLadder(method) && ripple;
  if (type == TCGlorvanicFilter::kLowPass) writable[kR] = true;
  if (type == TCGlorvanicFilter::kBandPass || type == TCGlorvanicFilter::kBandReject) writable[kB] = true;
  if (type == TCGlorvanicFilter::kHighPass) {
    if (method == TCGlorvanicFilter::kTwoPoleOpAmp) writable[kC] = true;
    // The range test needs the record to number the equal-RC method and the two ladders next to
    // each other. A high pass CLC ladder with Chebyshev thus gets a writable scaling resistance
    // and the passive ripple list, while capacitance, bandwidth and active ripple stay read-only.
    if (method >= TCGlorvanicFilter::kEqualRCOpAmp && method <= TCGlorvanicFilter::kLadderLCL) writable[kR] = true;
  }
  if (ripple && !IsLadder(method)) writable[kRipple] = true;
  controls->SetReadOnly(kScalingResistance, !writable[kR]);
  controls->SetReadOnly(kScalingCapacitance, !writable[kC]);
  controls->SetReadOnly(kBandwidth, !writable[kB]);
  controls->SetReadOnly(kActiveRipple, !writable[kRipple]);
  controls->SetEnabled(kPassiveRipple, passiveRipple);
  controls->SetReadOnly(kFrequency, false);
  controls->SetReadOnly(kOrder, false);
}

void TCGlorvanicFilterPropertyPage1::OnCreateFilter() {
  if (!StoreSettings()) return;
  // Design works on Filter, hence the store before it. On failure the parts list is emptied by
  // FillLists until a later design succeeds; the poles are listed either way.
  partsShown_ = Filter.Design();
  FormatPoleZeroList();
}

void TCGlorvanicFilterPropertyPage1::PlaceWith(int32_t request) {
  if (sheet_ == nullptr) return;
  // Set before OK is pressed, so that the request is already there when the modal run ends and the
  // sheet's DoModal collects it.
  placeRequest_ = request;
  // A refused OK (a box holding no value) leaves the sheet up: the request
  // must not outlive it, or a Cancel after it would still place.
  if (!sheet_->PressOk()) placeRequest_ = 0;
}

// The order of the pages fixes their indexes: each page writes its own, 0 or 1, as the last page
// shown. Without the pointer set here PlaceWith returns at once and the place buttons do nothing.
TCMasterGlorvanicFilterPropertySheet::TCMasterGlorvanicFilterPropertySheet() : TCPropertySheet(kCaption) {
  AddPage(page1_);
  AddPage(page2_);
  page1_.SetSheet(this);
}

int TCMasterGlorvanicFilterPropertySheet::DoModal() {
  // The copies go in before the run because the pages fill their boxes from their own records when
  // they are shown.
  page1_.Filter.Copy(Filter);
  page2_.Formulars.Copy(Formulars);
  SetStartPage(LastFilterPage());
  const int result = TCPropertySheet::DoModal();
  Filter.Copy(page1_.Filter);
  Formulars.Copy(page2_.Formulars);
  placeRequest_ = page1_.GetPlaceRequest();
  return result;
}

void InstallFilterDesigner() {
  vel::InstallFilterDesignerOpener(
      [](TCGlorvanicFilter& filter, TCElectronicFormulars& formulars, int32_t& placeRequest) {
        // The sheet ends with this call, so the records and the request are copied out first. They
        // are copied after a Cancel too; the returned result tells the caller which button it was.
        TCMasterGlorvanicFilterPropertySheet sheet;
        sheet.Filter.Copy(filter);
        sheet.Formulars.Copy(formulars);
        const int result = sheet.DoModal();
        filter.Copy(sheet.Filter);
        formulars.Copy(sheet.Formulars);
        placeRequest = sheet.GetPlaceRequest();
        return result;
      });
}
