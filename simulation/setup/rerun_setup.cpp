#include "simulation/setup/rerun_setup.h"

#include <cmath>

namespace {

constexpr TCControlRow kReRunRows[] = {
    {0, TCControlKind::kLabel, "NPN/D"},
    {1273, TCControlKind::kCheck, "Strong"}, {1272, TCControlKind::kCheck, "Nominal"},
    {1271, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, "PNP"},
    {1280, TCControlKind::kCheck, "Strong"}, {1279, TCControlKind::kCheck, "Nominal"},
    {1278, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, "NFET/NMOS"},
    {1286, TCControlKind::kCheck, "Strong"}, {1285, TCControlKind::kCheck, "Nominal"},
    {1284, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, "PFET/PMOS"},
    {1289, TCControlKind::kCheck, "Strong"}, {1288, TCControlKind::kCheck, "Nominal"},
    {1287, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, "R/C-QWC"},
    {1298, TCControlKind::kCheck, "Strong"}, {TCReRunSetup::kQwcValue1, TCControlKind::kEdit, "Strong"},
    {1297, TCControlKind::kCheck, "Nominal"}, {TCReRunSetup::kQwcValue2, TCControlKind::kEdit, "Nominal"},
    {1296, TCControlKind::kCheck, "Weak"}, {TCReRunSetup::kQwcValue3, TCControlKind::kEdit, "Weak"},
    {0, TCControlKind::kLabel, "Res/Cap/Ind"},
    {1283, TCControlKind::kCheck, "S/Min"}, {1282, TCControlKind::kCheck, "Nominal"},
    {1281, TCControlKind::kCheck, "W/Max"},
    {0, TCControlKind::kLabel, "V/I-PSWC"},
    {1301, TCControlKind::kCheck, "Strong"}, {1300, TCControlKind::kCheck, "Nominal"},
    {1299, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, ".Subckt"},
    {1292, TCControlKind::kCheck, "Strong"}, {1291, TCControlKind::kCheck, "Nominal"},
    {1290, TCControlKind::kCheck, "Weak"},
    {0, TCControlKind::kLabel, "Temperature"},
    {1304, TCControlKind::kCheck, "High/S"}, {TCReRunSetup::kHighTemperature, TCControlKind::kEdit, "High/S"},
    {1294, TCControlKind::kCheck, "Nominal"}, {TCReRunSetup::kNominalTemperature, TCControlKind::kEdit, "Nominal"},
    {1293, TCControlKind::kCheck, "Low/W"}, {TCReRunSetup::kLowTemperature, TCControlKind::kEdit, "Low/W"},
    {0, TCControlKind::kLabel, "Tolerance"},
    {TCReRunSetup::kResistorTolerance, TCControlKind::kEdit, "Resistor (%)"},
    {TCReRunSetup::kCapacitorTolerance, TCControlKind::kEdit, "Capacitor (%)"},
    {TCReRunSetup::kInductorTolerance, TCControlKind::kEdit, "Inductor (%)"},
    {TCReRunSetup::kSourceTolerance, TCControlKind::kEdit, "V/I-PSWC (%)"},
    {TCReRunSetup::kModeDisable, TCControlKind::kRadio, "Disable", 1},
    {TCReRunSetup::kModeWC, TCControlKind::kRadio, "WC", 1},
    {TCReRunSetup::kModeMC, TCControlKind::kRadio, "MC", 1},
    {TCReRunSetup::kRuns, TCControlKind::kEdit, "# of runs"},
    {TCReRunSetup::kRunOnce, TCControlKind::kCheck, "Run XSpice engine once"},
    {TCReRunSetup::kUniform, TCControlKind::kRadio, "Uniform", 2},
    {TCReRunSetup::kGaussian, TCControlKind::kRadio, "Gaussian", 2},
    {TCReRunSetup::kSelectAll, TCControlKind::kButton, "Select All"},
    {TCReRunSetup::kClearAll, TCControlKind::kButton, "Clear All"},
    {TCReRunSetup::kAllNominal, TCControlKind::kButton, "All Nominal"},
    {TCReRunSetup::kAllMaxMin, TCControlKind::kButton, "All Max/Min"},
    {TCReRunSetup::kStrongMaxT, TCControlKind::kButton, "S - Max T"},
    {TCReRunSetup::kStrongMinT, TCControlKind::kButton, "S - Min T"},
    {TCReRunSetup::kWeakMaxT, TCControlKind::kButton, "W - Max T"},
    {TCReRunSetup::kWeakMinT, TCControlKind::kButton, "W - Min T"},
    {0, TCControlKind::kLabel, "MC requires run xspice once."},
    {0, TCControlKind::kLabel, "WC subckt and subckt as"},
    {0, TCControlKind::kLabel, "a model type, requires run once"},
    {0, TCControlKind::kLabel, "xspice cleared/disabled"},
};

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
  if (!std::isfinite(runs) || runs < 0.0) return 0;
  if (runs >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(runs);
}

uint32_t CornerRuns(const TCReRun& record) {
  const int count = record.CountCornerRuns();
  return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

}  // namespace

std::span<const TCControlRow> TCReRunSetup::ControlTable() const { return kReRunRows; }

bool TCReRunSetup::OnInitDialog() {
  LoadFromRecord();
  return true;
}

void TCReRunSetup::ShowRunCount(int32_t mode) {
  Ctl().SetReadOnly(kRuns, mode != TCReRun::kModeMonteCarlo);
}

void TCReRunSetup::LoadFromRecord() {
  mode_ = Record.Mode == 3 ? TCReRun::kModeWorstCase : Record.Mode;
  ShowRunCount(mode_);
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
  runs_ = mode_ == TCReRun::kModeMonteCarlo ? TruncatedRuns(Record.MonteCarloRuns)
                                            : CornerRuns(Record);
  UpdateData(false);
}

bool TCReRunSetup::ExchangeValues(bool save) {
  for (size_t box = 0; box < corners_.size(); ++box) {
    ExchangeCheck(save, kCornerIds[box / 3][box % 3], corners_[box]);
  }
  ExchangeRadio(save, {kModeDisable, kModeWC, kModeMC}, mode_);
  ExchangeRadio(save, {kUniform, kGaussian}, distribution_);
  ExchangeCheck(save, kRunOnce, runOnce_);
  return ExchangeValue(save, kResistorTolerance, resistor_) &&
         ExchangeValue(save, kCapacitorTolerance, capacitor_) &&
         ExchangeValue(save, kInductorTolerance, inductor_) &&
         ExchangeValue(save, kSourceTolerance, source_) &&
         ExchangeValue(save, kHighTemperature, high_) &&
         ExchangeValue(save, kNominalTemperature, nominal_) &&
         ExchangeValue(save, kLowTemperature, low_) &&
         ExchangeValue(save, kQwcValue1, qwc1_) && ExchangeValue(save, kQwcValue2, qwc2_) &&
         ExchangeValue(save, kQwcValue3, qwc3_) && ExchangeUnsigned(save, kRuns, runs_);
}

bool TCReRunSetup::SaveToRecord() {
  if (!UpdateData(true)) return false;
  StoreValues();
  return true;
}

void TCReRunSetup::StoreValues() {
  Record.RunEngineOnce = runOnce_ != 0 ? 1.0 : 0.0;
  Record.Mode = mode_;
  if (mode_ == TCReRun::kModeMonteCarlo) Record.MonteCarloRuns = static_cast<double>(runs_);
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
    TCWorstCaseData& data = Record.WorstCase[group];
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
  LoadFromRecord();
}

void TCReRunSetup::OnPreset(int id) {
  if (!SaveToRecord()) {
    LoadFromRecord();
    return;
  }
  for (const Preset& preset : kPresets) {
    if (preset.Id == id) (Record.*preset.Apply)();
  }
  LoadFromRecord();
}

// Only the controls a click changes are shown again: a full exchange would
// write the page values over what was typed since the last store.
void TCReRunSetup::ShowModeAndRuns() {
  CheckRadio({kModeDisable, kModeWC, kModeMC}, mode_);
  ExchangeUnsigned(false, kRuns, runs_);
}

void TCReRunSetup::OnModeDisable() {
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
  CheckRadio({kUniform, kGaussian}, distribution_);
}

void TCReRunSetup::OnRunOnce() {
  runOnce_ = runOnce_ != 0 ? 0 : 1;
  Ctl().SetCheck(kRunOnce, runOnce_ != 0);
}

void TCReRunSetup::OnModeMC() {
  runs_ = TruncatedRuns(Record.MonteCarloRuns);
  ShowRunCount(TCReRun::kModeMonteCarlo);
  mode_ = TCReRun::kModeMonteCarlo;
  Record.Mode = TCReRun::kModeMonteCarlo;
  // Monte Carlo runs every class at one corner.
  if (Record.CountCornerRuns() != 1) Record.SelectNominalCorners();
  LoadFromRecord();
}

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
