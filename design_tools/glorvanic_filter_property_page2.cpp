/*
 * Runs six formula calculators on one page from a table: each group names its boxes, its radios,
 * the selector of its unknown and its solver, and the methods loop over the groups. ReadBoxes
 * takes the controls into fields_, StoreValues passes those on to Formulars, the solvers work on
 * Formulars, and ShowValues brings the results back to fields_ and the controls. A solve therefore
 * needs StoreValues before it and ShowValues after it. Two maps remember the text and the
 * read-only state last given to each box, so that unchanged ones are left alone.
 */
#include "design_tools/glorvanic_filter_property_page2.h"

#include <algorithm>
#include <string>

#include "foundation/spice_value.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

using F = TCElectronicFormulars;

// Within a group the position of a radio is the selector value, and that value also picks the
// entry in the list of unknown boxes, so the two lists must keep the same order. The accessors
// return references into whichever record they are given, which lets one table both read and
// write. The table is built on the first call and lives until the program ends, so pointers into
// it stay valid.
const std::vector<TCFormulaGroup>& GroupTable() {
  static const std::vector<TCFormulaGroup> groups{
      {"Capacitor", "Cap?", "Z=1/(2.PI.F.C)",
       {{1403, "Capacitance", "F", [](F& f) -> double& { return f.Capacitor.Capacitance; }},
        {1404, "Frequency", "HZ", [](F& f) -> double& { return f.Capacitor.Frequency; }},
        {1406, "Impedance", "Ohms", [](F& f) -> double& { return f.Capacitor.Impedance; }}},
       {1437, 1438, 1439},
       {},
       [](F& f) -> int32_t& { return f.Capacitor.Unknown; },
       {{1403}, {1404}, {1406}},
       {},
       [](F& f) { f.Capacitor.Solve(); }},
      {"Inductor", "Ind ?", "Z=2.PI.F.L",
       {{1407, "Inductance", "H", [](F& f) -> double& { return f.Inductor.Inductance; }},
        {1408, "Frequency", "HZ", [](F& f) -> double& { return f.Inductor.Frequency; }},
        {1409, "Impedance", "Ohms", [](F& f) -> double& { return f.Inductor.Impedance; }}},
       {1440, 1441, 1446},
       {},
       [](F& f) -> int32_t& { return f.Inductor.Unknown; },
       {{1407}, {1408}, {1409}},
       {},
       [](F& f) { f.Inductor.Solve(); }},
      {"Capacitor Slewing", "Capacitor Slew ?", "dv/dt=i/c=wv, t=1/(2pi.f)",
       {{1422, "Capacitance", "F", [](F& f) -> double& { return f.CapacitorSlew.Capacitance; }},
        {1423, "Frequency", "HZ", [](F& f) -> double& { return f.CapacitorSlew.Frequency; }},
        {1424, "Time", "Sec", [](F& f) -> double& { return f.CapacitorSlew.Time; }},
        {1425, "Voltage", "V", [](F& f) -> double& { return f.CapacitorSlew.Voltage; }},
        {1426, "Current", "A", [](F& f) -> double& { return f.CapacitorSlew.Current; }}},
       {1447, 1448, 1449, 1450, 1451},
       {},
       [](F& f) -> int32_t& { return f.CapacitorSlew.Unknown; },
       // t and f are one value: whichever is unknown, both are.
       {{1422}, {1423, 1424}, {1423, 1424}, {1425}, {1426}},
       {},
       [](F& f) { f.CapacitorSlew.Solve(); }},
      {"Inductor Slewing", "Inductor Slew?", "di/dt=e/l=wi, t=1/(2pi.f)",
       {{1432, "Inductance", "H", [](F& f) -> double& { return f.InductorSlew.Inductance; }},
        {1433, "Frequency", "HZ", [](F& f) -> double& { return f.InductorSlew.Frequency; }},
        {1434, "Time", "Sec", [](F& f) -> double& { return f.InductorSlew.Time; }},
        {1435, "Voltage", "V", [](F& f) -> double& { return f.InductorSlew.Voltage; }},
        {1436, "Current", "A", [](F& f) -> double& { return f.InductorSlew.Current; }}},
       {1427, 1428, 1429, 1430, 1431},
       {},
       [](F& f) -> int32_t& { return f.InductorSlew.Unknown; },
       {{1432}, {1433, 1434}, {1433, 1434}, {1435}, {1436}},
       {},
       [](F& f) { f.InductorSlew.Solve(); }},
      {"Series LRC", "?", "Z=R +j(2.PI.F.L - 1/2.PI.F.C)",
       {{1410, "Inductance", "H", [](F& f) -> double& { return f.SeriesLCR.Inductance; }},
        {1413, "Capacitance", "F", [](F& f) -> double& { return f.SeriesLCR.Capacitance; }},
        {1414, "Resistance", "Ohms", [](F& f) -> double& { return f.SeriesLCR.Resistance; }},
        {1411, "Frequency", "HZ", [](F& f) -> double& { return f.SeriesLCR.Frequency; }},
        {1412, "Impedance", "Ohms", [](F& f) -> double& { return f.SeriesLCR.Impedance; }},
        {1415, "Fo", "HZ", [](F& f) -> double& { return f.SeriesLCR.Resonance; }},
        {1442, "Q", nullptr, [](F& f) -> double& { return f.SeriesLCR.Quality; }},
        {1444, "Bandwidth", "HZ", [](F& f) -> double& { return f.SeriesLCR.Bandwidth; }}},
       {1452, 1453, 1454, 1455, 1456, 1462, 1463, 1464},
       {1463, 1464},
       [](F& f) -> int32_t& { return f.SeriesLCR.Unknown; },
       {{1410}, {1413}, {1414}, {1411}, {1415}},
       {1412, 1442, 1444},
       [](F& f) { f.SeriesLCR.Solve(); }},
      {"Parallel LRC", "?", "Z=Big sum, Fo as phase=0",
       {{1416, "Inductance", "H", [](F& f) -> double& { return f.ParallelLCR.Inductance; }},
        {1419, "Capacitance", "F", [](F& f) -> double& { return f.ParallelLCR.Capacitance; }},
        {1420, "Resistance", "Ohms", [](F& f) -> double& { return f.ParallelLCR.Resistance; }},
        {1417, "Frequency", "HZ", [](F& f) -> double& { return f.ParallelLCR.Frequency; }},
        {1418, "Impedance", "Ohms", [](F& f) -> double& { return f.ParallelLCR.Impedance; }},
        {1421, "Fo", "HZ", [](F& f) -> double& { return f.ParallelLCR.Resonance; }},
        {1443, "Q", nullptr, [](F& f) -> double& { return f.ParallelLCR.Quality; }},
        {1445, "Bandwidth", "HZ", [](F& f) -> double& { return f.ParallelLCR.Bandwidth; }}},
       {1457, 1458, 1459, 1460, 1461, 1465, 1466, 1467},
       {1466, 1467},
       [](F& f) -> int32_t& { return f.ParallelLCR.Unknown; },
       {{1416}, {1419}, {1420}, {1417}, {1421}},
       {1418, 1443, 1445},
       [](F& f) { f.ParallelLCR.Solve(); }},
  };
  return groups;
}

// The boxes whose edit ties the slewing time and frequency before a solve.
struct SlewTie {
  int id;
  void (*tie)(F&);
};
// The box just left decides and the other value follows: leaving 1424, a time, derives the
// frequency, and leaving 1423 derives the time. With the two functions swapped, the user's entry
// would be overwritten from the old value of its partner.
constexpr SlewTie kSlewTies[] = {
    {1423, [](F& f) { f.CapacitorSlew.TimeFromFrequency(); }},
    {1424, [](F& f) { f.CapacitorSlew.FrequencyFromTime(); }},
    {1433, [](F& f) { f.InductorSlew.TimeFromFrequency(); }},
    {1434, [](F& f) { f.InductorSlew.FrequencyFromTime(); }},
};

// Null for an id that is no formula box, which OnKillFocus takes as nothing to do.
const TCFormulaGroup* GroupOfBox(int id) {
  for (const TCFormulaGroup& group : GroupTable()) {
    for (const TCFormulaBox& box : group.boxes) {
      if (box.id == id) return &group;
    }
  }
  return nullptr;
}

bool IsRadio(int id) {
  return std::ranges::any_of(GroupTable(), [id](const TCFormulaGroup& group) {
    return std::ranges::find(group.radios, id) != group.radios.end();
  });
}

// A selector outside the list gets the last entry. Series LRC has eight radios but five entries,
// so selector 5 gives box 1415, just as selector 4 does; a negative selector ends there too. The
// list must not be empty.
const std::vector<int>& UnknownBoxes(const TCFormulaGroup& group, int32_t selector) {
  if (selector < 0 || size_t(selector) >= group.unknownBoxes.size()) return group.unknownBoxes.back();
  return group.unknownBoxes[size_t(selector)];
}

}  // namespace

std::span<const TCFormulaGroup> TCGlorvanicFilterPropertyPage2::Groups() { return GroupTable(); }

bool TCGlorvanicFilterPropertyPage2::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  // New controls: none has been made read-only yet.
  readOnly_.clear();
  if (vel::PageControls* controls = Controls()) {
    for (const TCFormulaGroup& group : GroupTable()) {
      for (int id : group.disabledRadios) controls->SetEnabled(id, false);
    }
  }
  // Has to follow the clearing of readOnly_: an old entry equal to the wanted state would make
  // SetReadOnlyFields skip a new control that was never set.
  ShowValues();
  return true;
}

// The first activation relies on the fill already made by OnInitDialog.
bool TCGlorvanicFilterPropertyPage2::OnSetActive() {
  // The designer sheet opens next time on the page shown last.
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage] = 1;
  // Shown again after the sheet's other page: the record may have changed.
  if (!IsFirstActivation()) ShowValues();
  return true;
}

// Never holds the user on the page: a box whose text cannot be read simply keeps its former value.
bool TCGlorvanicFilterPropertyPage2::OnKillActive() {
  StoreValues();
  return true;
}

void TCGlorvanicFilterPropertyPage2::ShowValues() {
  fields_.Copy(Formulars);
  vel::PageControls* controls = Controls();
  if (controls == nullptr) return;
  for (const TCFormulaGroup& group : GroupTable()) {
    for (const TCFormulaBox& box : group.boxes) {
      std::string text;
      DDX_SpiceValue(false, text, box.value(fields_));
      // Most boxes show what they showed: a control given its own text
      // again still redraws and tells the accessibility tools.
      if (controls->GetText(box.id) != text) controls->SetText(box.id, text);
      // Recorded even when the control was not rewritten, since ReadBoxes treats a box with this
      // same text as unedited. A value of 1.23456789 shown with six digits thus stays 1.23456789
      // and does not become 1.23457.
      shown_[box.id] = std::move(text);
    }
    const int32_t selector = group.selector(fields_);
    for (size_t i = 0; i < group.radios.size(); ++i) {
      // A selector that matches no radio unchecks them all, and ReadBoxes then leaves that
      // selector as it is.
      const bool checked = int32_t(i) == selector;
      if (controls->GetCheck(group.radios[i]) != checked) controls->SetCheck(group.radios[i], checked);
    }
  }
  // Comes after the copy into fields_, because the selectors that decide the read-only boxes are
  // taken from there.
  SetReadOnlyFields();
}

void TCGlorvanicFilterPropertyPage2::ReadBoxes() {
  vel::PageControls* controls = Controls();
  if (controls == nullptr) return;
  for (const TCFormulaGroup& group : GroupTable()) {
    for (const TCFormulaBox& box : group.boxes) {
      std::string text = controls->GetText(box.id);
      // A box the user left as shown keeps its value whole: read back from
      // its six digits, every store would round the values a little more.
      if (const auto shown = shown_.find(box.id); shown != shown_.end() && shown->second == text) continue;
      // The text is read into a local, so a failed conversion leaves the field untouched.
      double value = box.value(fields_);
      if (DDX_SpiceValue(true, text, value)) box.value(fields_) = value;
    }
    // None checked (a stored selector no radio names) keeps the selector.
    for (size_t i = 0; i < group.radios.size(); ++i) {
      if (controls->GetCheck(group.radios[i])) {
        group.selector(fields_) = int32_t(i);
        break;
      }
    }
  }
}

// Replaces the whole record, not just the edited boxes, so fields_ must have been loaded from
// Formulars by ShowValues beforehand.
void TCGlorvanicFilterPropertyPage2::StoreValues() {
  ReadBoxes();
  Formulars.Copy(fields_);
}

void TCGlorvanicFilterPropertyPage2::SetReadOnlyFields() {
  vel::PageControls* controls = Controls();
  if (controls == nullptr) return;
  for (const TCFormulaGroup& group : GroupTable()) {
    const std::vector<int>& unknown = UnknownBoxes(group, group.selector(fields_));
    for (const TCFormulaBox& box : group.boxes) {
      // With selector 1 in Capacitor Slewing, boxes 1423 and 1424 are both read-only and the other
      // three writable. In Series LRC selector 0 locks 1410, along with 1412, 1442 and 1444, which
      // are locked under every selector.
      const bool readOnly = std::ranges::find(unknown, box.id) != unknown.end() ||
                            std::ranges::find(group.alwaysReadOnly, box.id) != group.alwaysReadOnly.end();
      // For a box not yet in the map the insertion succeeds and the control is always told its
      // state, even when that is writable. Later calls reach the control only on a change.
      const auto [set, added] = readOnly_.try_emplace(box.id, readOnly);
      if (!added && set->second == readOnly) continue;
      set->second = readOnly;
      controls->SetReadOnly(box.id, readOnly);
    }
  }
}

void TCGlorvanicFilterPropertyPage2::OnKillFocus(int id) {
  const TCFormulaGroup* group = GroupOfBox(id);
  if (group == nullptr) return;
  // The order matters: the ties and the solver read Formulars, so the boxes are stored first, and
  // the tie must bring time and frequency into step before the solver uses them. Only the group of
  // the box left is solved, and that happens even if its text did not change.
  StoreValues();
  for (const SlewTie& tie : kSlewTies) {
    if (tie.id == id) tie.tie(Formulars);
  }
  group->solve(Formulars);
  ShowValues();
}

void TCGlorvanicFilterPropertyPage2::OnCommand(int id) {
  if (id == kUpdate) {
    StoreValues();
    // Solves all groups without running the slewing ties, so time and frequency enter the solvers
    // as they were stored.
    for (const TCFormulaGroup& group : GroupTable()) group.solve(Formulars);
    ShowValues();
    return;
  }
  if (IsRadio(id)) {
    // A new choice of unknown only changes which boxes can be edited. ReadBoxes must run first,
    // because SetReadOnlyFields takes the selector from fields_. Nothing is solved, and Formulars
    // receives the new selector with the next StoreValues.
    ReadBoxes();
    SetReadOnlyFields();
  }
}
