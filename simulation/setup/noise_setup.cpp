#include "simulation/setup/noise_setup.h"

namespace {
constexpr TCControlRow kNoiseRows[] = {
    {TCNoiseSetup::kSource, TCControlKind::kCombo, "Source to refer ein/iin to"},
    {TCNoiseSetup::kOutput, TCControlKind::kCombo, "Noise output node"},
    {TCNoiseSetup::kEnable, TCControlKind::kCheck, "Enable Noise"},
    {TCNoiseSetup::kComponentNoise, TCControlKind::kCheck, "Enable component noise"},
    {TCNoiseSetup::kPointsPerSummary, TCControlKind::kEdit,
     "At every Nth point, output each individual component noise"},
    {TCNoiseSetup::kReportFrequency, TCControlKind::kEdit, "Report Noise Frequency (Hz)"},
    {TCNoiseSetup::kCollated, TCControlKind::kEdit, "Collated Parameter Plot Test Frequency: (Hz)"},
    {0, TCControlKind::kLabel, "Frequency sweep data is setup from the AC Analysis tab"},
};
}  // namespace

std::span<const TCControlRow> TCNoiseSetup::ControlTable() const { return kNoiseRows; }

bool TCNoiseSetup::OnInitDialog() {
  enable_ = Record.Enabled;
  source_ = Record.InputSource;
  output_ = Record.OutputNode;
  componentNoise_ = Record.ComponentNoise;
  pointsPerSummary_ = Record.PointsPerSummary;
  UpdateData(false);
  // Stored names stay in the fields even when the new lists do not offer them.
  FillList(kSource, NamesOf(Sources));
  SelectExact(kSource, source_);
  std::vector<std::string> outputs;
  outputs.reserve(EntriesOf(Outputs).size());
  for (const TCOutput& entry : EntriesOf(Outputs)) {
    // Currents cannot be a noise output.
    if (entry.Name.empty() || entry.Name.front() != 'I') outputs.push_back(entry.Name);
  }
  FillList(kOutput, outputs);
  SelectExact(kOutput, output_);
  return true;
}

bool TCNoiseSetup::ExchangeValues(bool save) {
  ExchangeText(save, kSource, source_);
  ExchangeText(save, kOutput, output_);
  ExchangeCheck(save, kEnable, enable_);
  ExchangeCheck(save, kComponentNoise, componentNoise_);
  ExchangeText(save, kPointsPerSummary, pointsPerSummary_);
  ExchangeText(save, kReportFrequency, ReportFrequency);
  ExchangeText(save, kCollated, CollatedFrequency);
  return true;
}

void TCNoiseSetup::StoreValues() {
  Record.Enabled = enable_;
  Record.InputSource = source_;
  Record.OutputNode = output_;
  Record.OutputIndex = ComboSelection(kOutput);
  Record.ComponentNoise = componentNoise_ != 0 ? 1 : 0;
  Record.PointsPerSummary = pointsPerSummary_;
}
