/*
 * Builds the form of the worst-case page and moves its settings between Record, the page values
 * and the controls. A corner or preset click first saves the controls to Record, then changes
 * Record where needed and reloads the page from it, so Record decides what is shown. The mode,
 * distribution and run-once handlers change page values and refresh only their own controls,
 * except the switch to Monte Carlo, which ends in a full reload. The run count comes from the
 * stored Monte Carlo number in that mode and from the selected corners otherwise.
 */
#include "simulation/setup/rerun_setup.h"

#include <array>
#include <cmath>
#include <vector>

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using ReRunPage = TCReRunSetup;

// A device class's box: its title, the captions of its strong, nominal
// and weak corners, and beside each corner the edit of its value where the
// class has one.
struct CornerClass {
  const char* Title;
  std::array<const char*, 3> Corners;
  // Control ids of the value edits. An entry of 0 means the corner has no edit, and CornerGroups
  // tests for it before adding a field row.
  std::array<int, 3> Values;
};

constexpr std::array<const char*, 3> kStrongNominalWeak{"Strong", "Nominal", "Weak"};

// In the order of the corner ids, whose boxes they title.
constexpr std::array<CornerClass, TCReRun::kPageGroupCount> kCornerClasses{{
    {"NPN/D", kStrongNominalWeak, {}},
    {"PNP", kStrongNominalWeak, {}},
    {"NFET/NMOS", kStrongNominalWeak, {}},
    {"PFET/PMOS", kStrongNominalWeak, {}},
    {"R/C-QWC", kStrongNominalWeak, {ReRunPage::kQwcValue1, ReRunPage::kQwcValue2, ReRunPage::kQwcValue3}},
    {"Res/Cap/Ind", {"S/Min", "Nominal", "W/Max"}, {}},
    {"V/I-PSWC", kStrongNominalWeak, {}},
    {".Subckt", kStrongNominalWeak, {}},
    {"Temperature",
     {"High/S", "Nominal", "Low/W"},
     {ReRunPage::kHighTemperature, ReRunPage::kNominalTemperature, ReRunPage::kLowTemperature}},
}};

// The classes' boxes, each box's checks named by the corner ids the
// exchange and the commands use.
std::vector<vel::FormGroup> CornerGroups() {
  std::vector<vel::FormGroup> groups;
  groups.reserve(kCornerClasses.size());
  for (size_t group = 0; group < kCornerClasses.size(); ++group) {
    const CornerClass& kind = kCornerClasses[group];
    vel::FormGroup box{kind.Title, {}};
    // A class with values puts each edit right after its check: Temperature yields six rows,
    // starting with the check and the field of "High/S", while PNP yields three checks.
    for (size_t corner = 0; corner < 3; ++corner) {
      box.rows.push_back({K::kCheck, kind.Corners[corner], ReRunPage::kCornerIds[group][corner]});
      if (kind.Values[corner] != 0) box.rows.push_back({K::kField, kind.Corners[corner], kind.Values[corner]});
    }
    groups.push_back(std::move(box));
  }
  return groups;
}

std::vector<vel::FormGroup> ReRunGroups() {
  std::vector<vel::FormGroup> groups = CornerGroups();
  groups.insert(groups.end(), {
    {"Tolerance",
     {{K::kField, "Resistor (%)", ReRunPage::kResistorTolerance},
      {K::kField, "Capacitor (%)", ReRunPage::kCapacitorTolerance},
      {K::kField, "Inductor (%)", ReRunPage::kInductorTolerance},
      {K::kField, "V/I-PSWC (%)", ReRunPage::kSourceTolerance}}},
    {nullptr,
     {{K::kRadio, "Disable", ReRunPage::kModeDisable},
      {K::kRadio, "WC", ReRunPage::kModeWC},
      {K::kRadio, "MC", ReRunPage::kModeMC}}},
    {"# of runs", {{K::kField, "", ReRunPage::kRuns}}},
    {"XSpice", {{K::kCheck, "Run XSpice engine once", ReRunPage::kRunOnce}}},
    {"MC Distribution",
     {{K::kRadio, "Uniform", ReRunPage::kUniform},
      {K::kRadio, "Gaussian", ReRunPage::kGaussian}}},
    {nullptr,
     {{K::kButton, "Select All", ReRunPage::kSelectAll},
      {K::kButton, "Clear All", ReRunPage::kClearAll},
      {K::kButton, "All Nominal", ReRunPage::kAllNominal},
      {K::kButton, "All Max/Min", ReRunPage::kAllMaxMin},
      {K::kButton, "S - Max T", ReRunPage::kStrongMaxT},
      {K::kButton, "S - Min T", ReRunPage::kStrongMinT},
      {K::kButton, "W - Max T", ReRunPage::kWeakMaxT},
      {K::kButton, "W - Min T", ReRunPage::kWeakMinT}}},
    {nullptr,
     {{K::kNote, "MC requires run xspice once."},
      {K::kNote, "WC subckt and subckt as"},
      {K::kNote, "a model type, requires run once"},
      {K::kNote, "xspice cleared/disabled"}}}});
  return groups;
}

// Built once during static initialization; the corner tables it reads are constexpr, so they are
// ready by then. FormTable hands out a reference to this object.
const vel::PageFormTable kReRunForm = TCSetupPage::MakeForm(8, ReRunGroups());

// Pairs a button id with the TCReRun member function that carries it out. OnCommand searches the
// table to recognise a preset and OnPreset searches it to run one, so a further preset needs a row
// here besides its id and its button in the form.
struct Preset {
  int Id;
  void (TCReRun::*Apply)();
};

constexpr Preset kPresets[] = {
    {TCReRunSetup::kSelectAll, &TCReRun::SelectAllCorners},
    {TCReRunSetup::kClearAll, &TCReRun::ClearAllCorners},
    {TCReRunSetup::kAllNominal, &TCReRun::SelectNominalCorners},
    {TCReRunSetup::kAllMaxMin, &TCReRun::SelectMaxMinCorners},
    {TCReRunSetup::kStrongMaxT, &TCReRun::SelectStrongMaxTemperature},
    {TCReRunSetup::kStrongMinT, &TCReRun::SelectStrongMinTemperature},
    {TCReRunSetup::kWeakMaxT, &TCReRun::SelectWeakMaxTemperature},
    {TCReRunSetup::kWeakMinT, &TCReRun::SelectWeakMinTemperature},
};

// A Monte Carlo count as the integer edit shows it: truncated, and 0 for
// what no count can be.
uint32_t TruncatedRuns(double runs) {
  // The range has to be checked before the cast, because converting NaN or a double outside the
  // target's range to an unsigned integer is undefined. So 12.9 gives 12, while -1 and infinity
  // give 0.
  if (!std::isfinite(runs) || runs < 0.0) return 0;
  // Counts beyond 32 bits stop at the largest value: 5e9 gives 4294967295.
  if (runs >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(runs);
}

uint32_t CornerRuns(const TCReRun& record) {
  // The count arrives as a signed int. Without the test below, a negative one would wrap round
  // when converted, -1 becoming 4294967295.
  const int count = record.CountCornerRuns();
  return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

}  // namespace

const vel::PageFormTable& TCReRunSetup::FormTable() const { return kReRunForm; }

bool TCReRunSetup::OnInitDialog() {
  LoadFromRecord();
  return true;
}

// The mode is passed in rather than read from mode_, because the mode handlers call this before
// they assign mode_.
void TCReRunSetup::ShowRunCount(int32_t mode) {
  Ctl().SetReadOnly(kRuns, mode != TCReRun::kModeMonteCarlo);
}

void TCReRunSetup::LoadFromRecord() {
  // A stored mode of 3 is shown as worst case and other values pass through unchanged. StoreValues
  // writes mode_ back, so a later save stores the mapped mode.
  mode_ = Record.Mode == 3 ? TCReRun::kModeWorstCase : Record.Mode;
  ShowRunCount(mode_);
  // corners_ is flat: corner c of class g sits at g * 3 + c, with strong, nominal and weak in that
  // order. StoreValues and DoDataExchange rely on the same layout.
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
    const TCWorstCaseData& data = Record.WorstCase[group];
    corners_[group * 3] = data.Strong;
    corners_[group * 3 + 1] = data.Nominal;
    corners_[group * 3 + 2] = data.Weak;
  }
  resistor_ = Record.ResistorTolerance;
  capacitor_ = Record.CapacitorTolerance;
  inductor_ = Record.InductorTolerance;
  source_ = Record.SourceTolerance;
  high_ = Record.HighTemperature;
  nominal_ = Record.NominalTemperature;
  low_ = Record.LowTemperature;
  qwc1_ = Record.QwcValue1;
  qwc2_ = Record.QwcValue2;
  qwc3_ = Record.QwcValue3;
  distribution_ = Record.Distribution;
  runOnce_ = Record.RunEngineOnce != 0.0 ? 1 : 0;
  // runs_ has two meanings. In Monte Carlo it is the number the user sets; in the other modes it
  // is derived from the selected corners and the edit is read-only.
  runs_ = mode_ == TCReRun::kModeMonteCarlo ? TruncatedRuns(Record.MonteCarloRuns)
                                            : CornerRuns(Record);
  // This comes last because it copies the page values to the controls; a value assigned after it
  // would not be shown.
  UpdateData(false);
}

void TCReRunSetup::DoDataExchange(vel::DataExchange& dx) {
  // Turns the flat index back into class and corner: box 13 is class 4, corner 1, which is control
  // 1297.
  for (size_t box = 0; box < corners_.size(); ++box) {
    DDX_Check(dx, kCornerIds[box / 3][box % 3], corners_[box]);
  }
  DDX_RadioKeep(dx, {kModeDisable, kModeWC, kModeMC}, mode_);
  DDX_RadioKeep(dx, {kUniform, kGaussian}, distribution_);
  DDX_Check(dx, kRunOnce, runOnce_);
  DDX_SpiceValue(dx, kResistorTolerance, resistor_);
  DDX_SpiceValue(dx, kCapacitorTolerance, capacitor_);
  DDX_SpiceValue(dx, kInductorTolerance, inductor_);
  DDX_SpiceValue(dx, kSourceTolerance, source_);
  DDX_SpiceValue(dx, kHighTemperature, high_);
  DDX_SpiceValue(dx, kNominalTemperature, nominal_);
  DDX_SpiceValue(dx, kLowTemperature, low_);
  DDX_SpiceValue(dx, kQwcValue1, qwc1_);
  DDX_SpiceValue(dx, kQwcValue2, qwc2_);
  DDX_SpiceValue(dx, kQwcValue3, qwc3_);
  DDX_Unsigned(dx, kRuns, runs_);
}

bool TCReRunSetup::SaveToRecord() {
  // The corner checks are exchanged before the number edits, so a failure can leave some page
  // values already changed while Record is not. OnCorner and OnPreset reload from Record in that
  // case.
  if (!UpdateData(true)) return false;
  StoreValues();
  return true;
}

void TCReRunSetup::StoreValues() {
  Record.RunEngineOnce = runOnce_ != 0 ? 1.0 : 0.0;
  Record.Mode = mode_;
  // Outside Monte Carlo runs_ holds the corner count, and storing it would overwrite the Monte
  // Carlo number that OnModeMC brings back later.
  if (mode_ == TCReRun::kModeMonteCarlo) Record.MonteCarloRuns = static_cast<double>(runs_);
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
    TCWorstCaseData& data = Record.WorstCase[group];
    // Any nonzero check state is stored as 1, so the record's corner flags are written as 0 or 1
    // only.
    data.Strong = corners_[group * 3] != 0 ? 1 : 0;
    data.Nominal = corners_[group * 3 + 1] != 0 ? 1 : 0;
    data.Weak = corners_[group * 3 + 2] != 0 ? 1 : 0;
  }
  Record.ResistorTolerance = resistor_;
  Record.CapacitorTolerance = capacitor_;
  Record.InductorTolerance = inductor_;
  Record.SourceTolerance = source_;
  Record.HighTemperature = high_;
  Record.NominalTemperature = nominal_;
  Record.LowTemperature = low_;
  Record.QwcValue1 = qwc1_;
  Record.QwcValue2 = qwc2_;
  Record.QwcValue3 = qwc3_;
  Record.Distribution = distribution_;
}

void TCReRunSetup::OnCorner(int id) {
  // What was typed is kept before the click; a value that cannot be read
  // leaves the record as it was, and the reload takes the click back.
  if (!SaveToRecord()) {
    LoadFromRecord();
    return;
  }
  // In Monte Carlo the three checks of a class act like radio buttons: the clicked corner becomes
  // the only one, whatever the checks read before. Clicking control 1278, the weak corner of the
  // second class, leaves strong 0, nominal 0 and weak 1. In the other modes the checks stay as
  // SaveToRecord stored them, so a class may have several corners or none.
  if (mode_ == TCReRun::kModeMonteCarlo) {
    for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
      for (size_t corner = 0; corner < 3; ++corner) {
        if (kCornerIds[group][corner] != id) continue;
        TCWorstCaseData& data = Record.WorstCase[group];
        data.Strong = corner == 0 ? 1 : 0;
        data.Nominal = corner == 1 ? 1 : 0;
        data.Weak = corner == 2 ? 1 : 0;
      }
    }
  }
  // Besides showing the corners, the reload recomputes the run count, which outside Monte Carlo
  // depends on the corners just stored.
  LoadFromRecord();
}

void TCReRunSetup::OnPreset(int id) {
  // The save keeps what was typed in the edits; without it the reload at the end would replace
  // those values with the older ones in Record.
  if (!SaveToRecord()) {
    LoadFromRecord();
    return;
  }
  for (const Preset& preset : kPresets) {
    // Member access binds tighter than the pointer-to-member operator, so preset.Apply is read
    // first and the function it names is then called on Record.
    if (preset.Id == id) (Record.*preset.Apply)();
  }
  LoadFromRecord();
}

// Only the controls a click changes are shown again: a full exchange would
// write the page values over what was typed since the last store.
void TCReRunSetup::ShowModeAndRuns() {
  vel::DataExchange dx(Ctl(), false);
  DDX_RadioKeep(dx, {kModeDisable, kModeWC, kModeMC}, mode_);
  DDX_Unsigned(dx, kRuns, runs_);
}

void TCReRunSetup::OnModeDisable() {
  // The count can be taken from Record because OnCorner and OnPreset store the corners as they
  // change. Only mode_ is set here; Record.Mode follows at the next StoreValues, whereas OnModeWC
  // and OnModeMC write it at once.
  runs_ = CornerRuns(Record);
  ShowRunCount(TCReRun::kModeDisabled);
  mode_ = TCReRun::kModeDisabled;
  ShowModeAndRuns();
}

void TCReRunSetup::OnModeWC() {
  runs_ = CornerRuns(Record);
  ShowRunCount(TCReRun::kModeWorstCase);
  mode_ = TCReRun::kModeWorstCase;
  Record.Mode = TCReRun::kModeWorstCase;
  ShowModeAndRuns();
}

void TCReRunSetup::OnDistribution(int32_t distribution) {
  distribution_ = distribution;
  vel::DataExchange dx(Ctl(), false);
  DDX_RadioKeep(dx, {kUniform, kGaussian}, distribution_);
}

void TCReRunSetup::OnRunOnce() {
  // The page value is flipped first and the box is then set to match it, so the box follows
  // runOnce_ and is not read here.
  runOnce_ = runOnce_ != 0 ? 0 : 1;
  Ctl().SetCheck(kRunOnce, runOnce_ != 0);
}

void TCReRunSetup::OnModeMC() {
  runs_ = TruncatedRuns(Record.MonteCarloRuns);
  ShowRunCount(TCReRun::kModeMonteCarlo);
  mode_ = TCReRun::kModeMonteCarlo;
  // This must precede LoadFromRecord, which takes mode_ from Record and would otherwise put the
  // page back in its earlier mode. The full reload is needed because the nominal corners may have
  // been selected in Record just before it.
  Record.Mode = TCReRun::kModeMonteCarlo;
  // Monte Carlo runs every class at one corner.
  if (Record.CountCornerRuns() != 1) Record.SelectNominalCorners();
  LoadFromRecord();
}

// Tries the fixed controls first, then the presets, then the corner boxes. The ids of the three
// sets do not overlap, so an id has one handler at most. An id found in none of them, such as that
// of a tolerance edit, is ignored.
void TCReRunSetup::OnCommand(int id) {
  switch (id) {
    case kModeDisable: OnModeDisable(); return;
    case kModeWC: OnModeWC(); return;
    case kModeMC: OnModeMC(); return;
    case kUniform: OnDistribution(TCReRun::kUniform); return;
    case kGaussian: OnDistribution(TCReRun::kGaussian); return;
    case kRunOnce: OnRunOnce(); return;
    default: break;
  }
  for (const Preset& preset : kPresets) {
    if (preset.Id == id) {
      OnPreset(id);
      return;
    }
  }
  for (const auto& group : kCornerIds) {
    for (int corner : group) {
      if (corner == id) {
        OnCorner(id);
        return;
      }
    }
  }
}
