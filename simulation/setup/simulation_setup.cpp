/*
 * Carries an analysis setup into the sheet's pages and back again. DoModal sets the order: check
 * the setup's slot counts, fill the pages, choose the first tab, let the base class show the
 * sheet, and gather only after OK, so a cancelled sheet leaves Setup as the caller filled it.
 * Settings without a record field of their own travel through numbered spare slots inside the
 * re-run record, and the numbers used when filling must match those used when gathering. The
 * parametric sweep and the re-run mode are reconciled last.
 */
#include "simulation/setup/simulation_setup.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/spice_value.h"

namespace {

// Drops the fraction toward zero and clamps to the int32 range: 2.9 gives 2, -2.9 gives -2, 3e9
// gives 2147483647, and NaN or infinity gives 0. The comparison is made in double because a float
// cannot hold 2147483647 exactly.
int32_t TruncateToInt(float value) {
  if (!std::isfinite(value)) return 0;
  double truncated = std::trunc(static_cast<double>(value));
  if (truncated <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (truncated >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(truncated);
}

// Cycle counts are kept as unsigned numbers in float slots.
uint32_t TruncateToUnsigned(float value) {
  if (!std::isfinite(value)) return 0;
  double truncated = std::trunc(static_cast<double>(value));
  // Out-of-range values become 0 here instead of being clamped as in TruncateToInt.
  if (truncated <= -2147483648.0 || truncated >= 4294967296.0) return 0;
  // The step through int64 keeps negative input defined and lets it wrap: -1.0 becomes 4294967295.
  return static_cast<uint32_t>(static_cast<int64_t>(truncated));
}

// Engineering values typed on a page may lie beyond a float's range.
float ToSpareValue(double value) {
  // Works in place on the by-value parameter, and must come first because converting a double
  // beyond the float range is undefined.
  ClampToFloatRange(value);
  return static_cast<float>(value);
}

}  // namespace

TCSimulationSetup::TCSimulationSetup(int32_t& lastActivePage)
    : TCPropertySheet(Caption()),
      lastActivePage_(lastActivePage),
      tabs_{&DC,        &AC,        &Noise,        &Transient,    &Distortion,
             &Sensitivity, &PoleZero, &Temperature, &WorstCase, &Parameter,
             &SpiceOptions, &OutputSelect, &ParamDefs} {
  // The order of tabs_ is the tab order, and StartTab answers positions in it. Every page gets the
  // address of the caller's own entry, so that integer must outlive the sheet.
  for (TCSetupPage* page : tabs_) {
    page->SetLastActiveSlot(&lastActivePage_);
    AddPage(*page);
  }
}

void TCSimulationSetup::CheckInvariants() const {
  // Distribute and Gather index the spare slots without checks, up to value 42 and text 20, hence
  // the minimum sizes of 43 and 21. The numeric options must reach as far as the temperature
  // option, which Distribute dereferences.
  const TCReserved& spare = Setup.ReRun.Reserved;
  if (spare.Values.size() < kMinSpareValues || spare.Texts.size() < kMinSpareTexts ||
      Setup.SpiceOptions.ValueOptions.size() < kMinNumericOptions ||
      Setup.ReRun.WorstCase.size() < TCReRun::kPageGroupCount) {
    throw std::invalid_argument("analysis setup without the sheet's spare slots");
  }
}

size_t TCSimulationSetup::StartTab() const {
  // An entry no page writes opens the first page.
  for (size_t tab = 0; tab < kTabCount; ++tab) {
    // Compares the page's own index, while the answer is its position in tabs_.
    if (tabs_[tab]->Index() == lastActivePage_) return tab;
  }
  return 0;
}

// Fills the pages from Setup. Records are copied, so edits stay on the pages until Gather, but
// node and source lists are lent as pointers into Setup, which must stay in place while the sheet
// is shown.
void TCSimulationSetup::Distribute() {
  const TCAnalysisSetup& a = Setup;
  const std::vector<float>& v = a.ReRun.Reserved.Values;
  const std::vector<std::string>& t = a.ReRun.Reserved.Texts;

  AC.Record.Copy(a.AC);
  // Either slot holding 1 means plotted. With slot 0 at 2 and slot 24 at 0, the page shows loop
  // gain, not plotted.
  AC.PlotEnable = v[0] == 1.0f ? 1 : v[24] == 1.0f ? 1 : 0;
  // Slot 0 alone decides the choice, so a setup with both slots at 0 opens on node impedance.
  AC.Choice = v[0] == 0.0f ? TCACSetup::kChoiceNodeImpedance : TCACSetup::kChoiceLoopGain;
  AC.AnalysisSource = t[0];
  AC.ZeroPhase = v[1];
  AC.Sources = &a.Sources;
  AC.RefDes = t[18];
  AC.DeviceFrequency = t[19];
  AC.SweepMode = TruncateToInt(v[42]);

  DC.Record.Copy(a.DC);
  DC.Sources = &a.Sources;
  DC.Parametric = &a.Parametric;

  Noise.Record.Copy(a.Noise);
  Noise.Sources = &a.Sources;
  Noise.Outputs = &a.OutputNodes;
  Noise.ReportFrequency = t[20];

  Transient.Record.Copy(a.Transient);
  Transient.OutputNodes = &a.OutputNodes;
  Transient.PoleZeroNodes = &a.PoleZeroNodes;
  Transient.AverageFrequency = TruncateToInt(v[2]);
  Transient.LastCycle = TruncateToUnsigned(v[6]);
  Transient.FirstCycle = TruncateToUnsigned(v[5]);
  Transient.OutputNode = t[1];
  Transient.Crossing = v[7];
  // The slot holds the edge as a sign: negative selects 1, while zero or positive selects 0.
  Transient.Edge = v[4] < 0.0f ? 1 : 0;
  Transient.Target = FrequencyTarget;

  WorstCase.Record.Copy(a.ReRun);

  Sensitivity.Record.Copy(a.Sensitivity);
  Sensitivity.ACOutputs = &a.OutputNodes;
  Sensitivity.DCOutputs = &a.OutputNodes;

  Parameter.Record.Copy(a.Parametric);
  Parameter.Sources = &a.Sources;
  Parameter.AutoGenerate = TruncateToInt(v[36]);
  Parameter.CollatedEnable = TruncateToInt(v[41]);
  Parameter.CollatedSignal = t[12];

  Temperature.Record.Copy(a.Temperature);
  Temperature.Temperature = a.SpiceOptions.TemperatureOption()->Value;
  SpiceOptions.Record.Copy(a.SpiceOptions);

  Distortion.Record.Copy(a.Distortion);
  PoleZero.Record.Copy(a.PoleZero);
  PoleZero.SourceNodes = &a.PoleZeroNodes;
  PoleZero.OutputNodes = &a.PoleZeroNodes;
  OutputSelect.Record.Copy(a.OutputSelect);
  OutputSelect.Nodes = &a.SpiceNodes;
  OutputSelect.Devices = &a.DeviceOutputs;
  OutputSelect.ADVoltage = t[11];
  OutputSelect.DAOutputResistance = v[35];
  OutputSelect.ADInputCapacitance = v[34];
  OutputSelect.TransitionTime = v[37];
  Transient.AutoFFT = TruncateToInt(v[38]);
  Transient.TestpointFFT = TruncateToInt(v[39]);

  ParamDefs.ParameterSet.Copy(a.Parameters);
  const TCParametricSetupData& p = a.Parametric;
  AC.CollatedFrequency = p.CollatedACFrequency;
  DC.CollatedDCValue = p.CollatedDCValue;
  Noise.CollatedFrequency = p.CollatedNoiseFrequency;
  Transient.CollatedTime = p.CollatedTime;
  // These two follow the reads of spare text 12 and spare value 41 and replace them, so the
  // parametric record decides what the page shows.
  Parameter.CollatedSignal = p.CollatedSignal;
  Parameter.CollatedEnable = p.CollatedEnable;
  Distortion.CollatedPoint = p.CollatedDistortionPoint;
}

// Writes the pages back into Setup. Whole records are copied first, then the single values that
// live in spare slots or in the parametric record, so that no record copy can overwrite them.
void TCSimulationSetup::Gather() {
  TCAnalysisSetup& a = Setup;
  std::vector<float>& v = a.ReRun.Reserved.Values;
  std::vector<std::string>& t = a.ReRun.Reserved.Texts;

  a.AC.Copy(AC.Record);
  a.DC.Copy(DC.Record);
  a.Noise.Copy(Noise.Record);
  a.Transient.Copy(Transient.Record);
  a.Sensitivity.Copy(Sensitivity.Record);
  a.Parametric.Copy(Parameter.Record);
  a.Temperature.Copy(Temperature.Record);
  a.SpiceOptions.Copy(SpiceOptions.Record);
  // A TEMP typed on "Spice Options" survives unless the user changed the
  // temperature on the Temperature page too.
  TCSpiceOptionsData* temperature = a.SpiceOptions.TemperatureOption();
  if (temperature != nullptr && Temperature.TemperatureEdited()) {
    temperature->Value = Temperature.Temperature;
  }
  a.Distortion.Copy(Distortion.Record);
  a.PoleZero.Copy(PoleZero.Record);
  a.OutputSelect.Copy(OutputSelect.Record);
  // The spare slots written through v and t belong to this record, so the copy has to precede
  // those writes.
  a.ReRun.Copy(WorstCase.Record);

  t[11] = OutputSelect.ADVoltage;
  v[35] = ToSpareValue(OutputSelect.DAOutputResistance);
  v[34] = ToSpareValue(OutputSelect.ADInputCapacitance);
  v[37] = ToSpareValue(OutputSelect.TransitionTime);
  v[38] = static_cast<float>(Transient.AutoFFT);
  v[39] = static_cast<float>(Transient.TestpointFFT);
  v[41] = static_cast<float>(Parameter.CollatedEnable);
  t[12] = Parameter.CollatedSignal;

  TCParametricSetupData& p = a.Parametric;
  p.CollatedACFrequency = AC.CollatedFrequency;
  p.CollatedDCValue = DC.CollatedDCValue;
  p.CollatedNoiseFrequency = Noise.CollatedFrequency;
  p.CollatedTime = Transient.CollatedTime;
  p.CollatedSignal = Parameter.CollatedSignal;
  p.CollatedEnable = Parameter.CollatedEnable;
  p.CollatedDistortionPoint = Distortion.CollatedPoint;

  // The loop-gain pair: spare value 0 says loop gain (1 plotted, 2 not),
  // spare value 24 node impedance (1 plotted, 2 not).
  bool impedance = AC.Choice == TCACSetup::kChoiceNodeImpedance;
  // The 2 keeps an unplotted choice readable: unplotted loop gain is stored as 2 and 0, which
  // Distribute reads back as loop gain with plotting off. A 0 in slot 0 would come back as node
  // impedance.
  if (AC.PlotEnable != 0) {
    v[0] = impedance ? 0.0f : 1.0f;
    v[24] = impedance ? 1.0f : 0.0f;
  } else {
    v[0] = impedance ? 0.0f : 2.0f;
    v[24] = impedance ? 2.0f : 0.0f;
  }

  t[20] = Noise.ReportFrequency;
  t[0] = AC.AnalysisSource;
  v[1] = static_cast<float>(AC.ZeroPhase);
  t[18] = AC.RefDes;
  t[19] = AC.DeviceFrequency;
  v[42] = static_cast<float>(AC.SweepMode);
  v[2] = Transient.AverageFrequency != 0 ? 1.0f : 0.0f;
  v[6] = static_cast<float>(Transient.LastCycle);
  v[5] = static_cast<float>(Transient.FirstCycle);
  t[1] = Transient.OutputNode;
  v[7] = static_cast<float>(Transient.Crossing);
  v[4] = Transient.Edge == 1 ? -1.0f : 1.0f;

  // The counts are compared as they were stored, after rounding to float. The last cycle must
  // exceed the first: first 5 and last 3 stores 6 as the last.
  uint32_t first = TruncateToUnsigned(v[5]);
  uint32_t last = TruncateToUnsigned(v[6]);
  if (last <= first) v[6] = static_cast<float>(static_cast<double>(first) + 1.0);

  v[36] = Parameter.AutoGenerate != 0 ? 1.0f : 0.0f;
  // Needs the parametric and re-run records already copied, since it changes both.
  CoupleParametricSweep();
  a.Parameters.Copy(ParamDefs.ParameterSet);
  // Expressions read the list through its text, which a load makes: the
  // edited list is put in that form at once, or "{Rtop}" would be 0 until
  // the schematic is saved and opened again.
  a.ParameterText = a.Parameters.GetAssignmentText();
  a.RunParameters.Copy(a.Parameters);
  a.RunParameterText = a.ParameterText;
}

// Settles sweep against re-run mode. An active re-run mode switches the parametric sweep off; a
// sweep that remains then decides whether the engine runs once.
void TCSimulationSetup::CoupleParametricSweep() {
  TCParametricSetupData& p = Setup.Parametric;
  TCReRun& r = Setup.ReRun;
  if (r.Mode != TCReRun::kModeDisabled) p.Sweep.Enabled = 0;
  if (p.Sweep.Enabled != 0 && p.CountEnabled() > 1) {
    r.RunEngineOnce = 1.0;
    p.DisableSchematicParameters();
  }
  if (p.Sweep.Enabled != 0) {
    // Sweeping schematic parameters clears RunEngineOnce and sweeping anything but devices sets
    // it. A device sweep leaves the flag as it was.
    if (p.IsSweptParameter(kSchematicParametersName)) {
      r.RunEngineOnce = 0.0;
    } else if (!p.EnabledAreDevices()) {
      r.RunEngineOnce = 1.0;
    }
  }
  // Comes last so that Monte Carlo overrides whatever the sweep rules chose.
  if (r.Mode == TCReRun::kModeMonteCarlo) r.RunEngineOnce = 1.0;
}

// The check throws before any page is filled or shown. Any answer other than OK is reported as
// cancel.
int TCSimulationSetup::DoModal() {
  CheckInvariants();
  Distribute();
  SetStartPage(static_cast<int>(StartTab()));
  if (TCPropertySheet::DoModal() != kIdOk) return kIdCancel;
  Gather();
  return kIdOk;
}
