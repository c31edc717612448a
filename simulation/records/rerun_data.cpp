#include "simulation/records/rerun_data.h"

#include <string_view>
#include <utility>

#include "foundation/ascii_text.h"
#include "foundation/tolerance_random.h"
#include "simulation/records/bill_of_materials.h"
#include "simulation/records/rerun.h"

namespace {

struct NamedIndex {
  std::string_view name;
  int32_t index;
};

constexpr NamedIndex kValueParameters[] = {
    {"dcvalue", -1}, {"acvalue", -2}, {"phase", -3}, {"imd1", -4}, {"imd2", -5}};

struct SourceKindTable {
  std::string_view textWord;
  std::vector<std::string_view> names;
};

const std::vector<SourceKindTable>& SourceKindTables() {
  static const std::vector<SourceKindTable> tables = {
      {"sine", {"offset", "amplitude", "frequency", "delay", "damping"}},
      {"pulse", {"start_amplitude", "stop_amplitude", "delay", "tr", "tf", "width", "period"}},
      {"exp", {"start_amplitude", "stop_amplitude", "tau1_delay", "tau1", "tau2_delay", "tau2"}},
      {"sffm",
       {"offset", "carrier_amplitude", "carrier_frequency", "modulation_index", "modulation_frequency"}},
  };
  return tables;
}

}  // namespace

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
  for (const NamedIndex& known : kValueParameters) {
    if (Parameter == known.name) ParameterIndex = known.index;
  }
  const std::string text = ToLowerAscii(Text);
  for (const SourceKindTable& table : SourceKindTables()) {
    if (text.find(table.textWord) == std::string::npos) continue;
    for (size_t k = 0; k < table.names.size(); ++k) {
      if (Parameter == table.names[k]) ParameterIndex = static_cast<int32_t>(k);
    }
    break;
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
