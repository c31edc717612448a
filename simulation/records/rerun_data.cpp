/*
 * Gives a re-run row its value, by random draw, tolerance corner or copy from a part, and resolves
 * a source parameter's name to its index. The worst-case settings built here turn the setup's
 * percentages into the fractions that corner arithmetic works with. The value setters overwrite
 * Value and leave Nominal and Tolerance alone, so one row can be drawn again and again.
 */
#include "simulation/records/rerun_data.h"

#include <string_view>
#include <utility>

#include "foundation/ascii_text.h"
#include "foundation/rerun_source_parameters.h"
#include "foundation/tolerance_random.h"
#include "simulation/records/bill_of_materials.h"
#include "simulation/records/rerun.h"

namespace rt = vel::rerun_text;

bool TCReRunData::RandomizeValue() {
  switch (Distribution) {
    case 0: Value = RandomUniformTolerance(Nominal, Tolerance); return true;
    case 1: Value = RandomGaussianTolerance(Nominal, Tolerance); return true;
    case 2: Value = RandomNoTolerance(); return true;
    default: return false;
  }
}

// With Nominal 100 and Tolerance 0.05, k = -1 gives 95, 0 gives 100 and +1 gives 105.
void TCReRunData::SetCornerValue(int k) { Value = (k * Tolerance + 1.0) * Nominal; }

void TCReRunData::SetFromPart(const TCBillOfMaterials& part) {
  Device = part.Designator;
  Text = part.ModelName;
  Value = part.Value;
}

void TCReRunData::ResolveSourceParameter() {
  // Both names must be present; with either one empty, neither is lower-cased.
  if (!Device.empty() && !Parameter.empty()) {
    Device = ToLowerAscii(Device);
    Parameter = ToLowerAscii(Parameter);
  }
  // The stored parameter stays as read: a file written from these rows
  // must read back as the same rows.
  const char letter = Device.empty() ? '\0' : ToLowerAscii(Device.front());
  const std::string_view name = rt::SourceParameterName(letter, Parameter);
  for (const rt::ValueParameter& known : rt::kValueParameters) {
    if (name == known.name) ParameterIndex = known.index;
  }
  // The waveform is looked up last, so its argument index replaces one found among the value
  // parameters. With no match in either place ParameterIndex keeps its earlier value, -1 in a new
  // row.
  if (const rt::WaveformParameters* waveform = rt::FindWaveform(ToLowerAscii(Text))) {
    const int index = rt::WaveformArgumentIndex(*waveform, name);
    if (index >= 0) ParameterIndex = index;
  }
}

// A percentage of 5.0 becomes 0.05. The strong corner takes the high temperature and the weak
// corner the low one.
TCReRunWCData::TCReRunWCData(const TCReRun& reRun)
    : ResistorTolerance(reRun.ResistorTolerance / 100.0),
      CapacitorTolerance(reRun.CapacitorTolerance / 100.0),
      InductorTolerance(reRun.InductorTolerance / 100.0),
      SourceTolerance(reRun.SourceTolerance / 100.0),
      StrongTemperature(reRun.HighTemperature),
      WeakTemperature(reRun.LowTemperature),
      NominalTemperature(reRun.NominalTemperature) {}
