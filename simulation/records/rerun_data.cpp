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

void TCReRunData::SetCornerValue(int k) { Value = (k * Tolerance + 1.0) * Nominal; }

void TCReRunData::SetFromPart(const TCBillOfMaterials& part) {
  Device = part.Designator;
  Text = part.ModelName;
  Value = part.Value;
}

void TCReRunData::ResolveSourceParameter() {
  if (!Device.empty() && !Parameter.empty()) {
    Device = ToLowerAscii(Device);
    Parameter = ToLowerAscii(Parameter);
  }
  if (!Device.empty() && (Device.front() == 'v' || Device.front() == 'i') && !Parameter.empty()) {
    Parameter.erase(0, 1);
  }
  for (const rt::ValueParameter& known : rt::kValueParameters) {
    if (Parameter == known.name) ParameterIndex = known.index;
  }
  if (const rt::WaveformParameters* waveform = rt::FindWaveform(ToLowerAscii(Text))) {
    const int index = rt::WaveformArgumentIndex(*waveform, Parameter);
    if (index >= 0) ParameterIndex = index;
  }
}

TCReRunWCData::TCReRunWCData(const TCReRun& reRun)
    : ResistorTolerance(reRun.ResistorTolerance / 100.0),
      CapacitorTolerance(reRun.CapacitorTolerance / 100.0),
      InductorTolerance(reRun.InductorTolerance / 100.0),
      SourceTolerance(reRun.SourceTolerance / 100.0),
      StrongTemperature(reRun.HighTemperature),
      WeakTemperature(reRun.LowTemperature),
      NominalTemperature(reRun.NominalTemperature) {}
